#pragma once
// The typed values behind every PrefStore, and the lookups that all stores share so that
// they agree on defaults and on how values read as text.

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mb {

using PrefValue = std::variant<int, float, std::string>;
using PrefTable = std::map<std::string, PrefValue>;

/// The value of `key` when it holds a T, else `defaultValue`.
template <typename T>
T LookUpPref(const PrefTable& table, const std::string& key, const T& defaultValue) {
  auto it = table.find(key);
  if (it == table.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

/// Shortest decimal text that reads back as the same float ("0.1", not "0.100000001").
std::string FloatToText(float value);
/// The value as it is shown to people: ints and floats in decimal, strings unchanged.
std::string PrefValueText(const PrefValue& value);
/// Every entry as text, in key order.
std::vector<std::pair<std::string, std::string>> PrefTableEntries(const PrefTable& table);

}  // namespace mb
