/*
 * Serves reads from the table in memory alone, so a value is visible as soon as a subclass's Store
 * puts it in MutableTable(), whether or not it could be saved elsewhere.
 */
#include "engine/prefs/TablePrefStore.h"

namespace mb {

int TablePrefStore::GetInt(const std::string& key, int defaultValue) const {
  return LookUpPref(table_, key, defaultValue);
}

float TablePrefStore::GetFloat(const std::string& key, float defaultValue) const {
  return LookUpPref(table_, key, defaultValue);
}

std::string TablePrefStore::GetString(const std::string& key,
                                      const std::string& defaultValue) const {
  return LookUpPref(table_, key, defaultValue);
}

std::vector<std::pair<std::string, std::string>> TablePrefStore::Entries() const {
  return PrefTableEntries(table_);
}

}  // namespace mb
