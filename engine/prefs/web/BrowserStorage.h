#pragma once
// The browser's localStorage, item by item (emscripten only).

#include <optional>
#include <string>
#include <vector>

namespace mb::browser_storage {

/// False when the page may not use storage (blocked, private mode with no quota).
bool Available();
/// Every item's name that starts with `prefix`.
std::vector<std::string> Names(const std::string& prefix);
std::optional<std::string> Get(const std::string& name);
/// False when the browser refused the write (quota).
bool Set(const std::string& name, const std::string& value);
void Remove(const std::string& name);

}  // namespace mb::browser_storage
