#pragma once
// One preference value as a line of text, for stores that keep text only (the browser's
// storage): "i:42", "f:0.5", "s:any text". Reading refuses anything else, so a damaged value
// is recognised and set aside instead of being read as a wrong number.

#include <optional>
#include <string>

#include "engine/prefs/PrefTable.h"

namespace mb {

std::string EncodeStoredValue(const PrefValue& value);
/// The value `text` holds; nullopt when it is not one that EncodeStoredValue writes.
std::optional<PrefValue> DecodeStoredValue(const std::string& text);

}  // namespace mb
