/*
 * Bridges C++ strings to localStorage through small JavaScript functions that pass text as UTF-8.
 * Text coming back is allocated with _malloc on the JavaScript side, and Take copies and frees it.
 * Writes and removals catch browser exceptions, but listing and reading do not, so callers check
 * Available() before using them.
 */
#include "engine/prefs/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace {

EM_JS(int, mb_storage_available, (), {
  try {
    // A real write is tried because localStorage can exist and still refuse every item.
    localStorage.setItem("storage-probe", "1");
    localStorage.removeItem("storage-probe");
    return 1;
  } catch (e) {
    return 0;
  }
});

// A string made for C: UTF-8 in memory from malloc, freed by the caller.
EM_JS(char*, mb_storage_names, (const char* prefix), {
  const p = UTF8ToString(prefix);
  const names = [];
  for (let i = 0; i < localStorage.length; ++i) {
    const k = localStorage.key(i);
    if (k !== null && k.startsWith(p)) names.push(k);
  }
  const text = JSON.stringify(names);
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// Returning 0 gives C++ a null pointer for a missing item; an empty item gives a one-byte block
// holding just the terminator, so the two stay distinct.
EM_JS(char*, mb_storage_get, (const char* name), {
  const v = localStorage.getItem(UTF8ToString(name));
  if (v === null) return 0;
  const size = lengthBytesUTF8(v) + 1;
  const out = _malloc(size);
  stringToUTF8(v, out, size);
  return out;
});

EM_JS(int, mb_storage_set, (const char* name, const char* value), {
  try {
    localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, mb_storage_remove, (const char* name), {
  try { localStorage.removeItem(UTF8ToString(name)); } catch (e) {}
});

// Takes ownership of text, which must not be null and must not be used afterwards.
std::string Take(char* text) {
  std::string s = text;
  std::free(text);
  return s;
}

}  // namespace

namespace mb::browser_storage {

bool Available() { return mb_storage_available() != 0; }

// The result is a snapshot: callers can add or remove items while walking it, which would shift
// the indexes of localStorage.key.
std::vector<std::string> Names(const std::string& prefix) {
  // The names come back as a JSON array of strings.
  const nlohmann::json names = nlohmann::json::parse(Take(mb_storage_names(prefix.c_str())), nullptr, false);
  std::vector<std::string> out;
  // With exceptions switched off, a failed parse gives a discarded value, which is not an array
  // and so yields an empty list.
  if (!names.is_array()) return out;
  for (const nlohmann::json& n : names) {
    if (n.is_string()) out.push_back(n.get<std::string>());
  }
  return out;
}

std::optional<std::string> Get(const std::string& name) {
  char* v = mb_storage_get(name.c_str());
  if (!v) return std::nullopt;
  return Take(v);
}

bool Set(const std::string& name, const std::string& value) {
  return mb_storage_set(name.c_str(), value.c_str()) != 0;
}

void Remove(const std::string& name) { mb_storage_remove(name.c_str()); }

}  // namespace mb::browser_storage
