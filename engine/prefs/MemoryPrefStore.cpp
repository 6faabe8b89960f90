/*
 * Serves preferences from table_ alone, with no file behind it. Getters share one lookup that
 * falls back to the caller's default, and setters change the same table, so the next read sees the
 * new value.
 */
#include "engine/prefs/MemoryPrefStore.h"

namespace mb {

int MemoryPrefStore::GetInt(const std::string& key, int defaultValue) const {
  return LookUpPref(table_, key, defaultValue);
}

void MemoryPrefStore::SetInt(const std::string& key, int value) { table_[key] = value; }

float MemoryPrefStore::GetFloat(const std::string& key, float defaultValue) const {
  return LookUpPref(table_, key, defaultValue);
}

// The held type is replaced too: after SetInt("a", 1) and SetFloat("a", 2), GetInt("a", 7) returns
// 7.
void MemoryPrefStore::SetFloat(const std::string& key, float value) { table_[key] = value; }

std::string MemoryPrefStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
  return LookUpPref(table_, key, defaultValue);
}

void MemoryPrefStore::SetString(const std::string& key, const std::string& value) {
  table_[key] = value;
}

bool MemoryPrefStore::HasKey(const std::string& key) const { return table_.count(key) != 0; }

std::vector<std::pair<std::string, std::string>> MemoryPrefStore::Entries() const {
  return PrefTableEntries(table_);
}

}  // namespace mb
