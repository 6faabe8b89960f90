#include "engine/prefs/web/BrowserPrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/StoredValueText.h"
#include "engine/prefs/web/BrowserStorage.h"

namespace mb {

int BrowserPrefStore::GetInt(const std::string& key, int defaultValue) const {
  return LookUpPref(table_, key, defaultValue);
}

void BrowserPrefStore::SetInt(const std::string& key, int value) { Write(key, value); }

float BrowserPrefStore::GetFloat(const std::string& key, float defaultValue) const {
  return LookUpPref(table_, key, defaultValue);
}

void BrowserPrefStore::SetFloat(const std::string& key, float value) { Write(key, value); }

std::string BrowserPrefStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
  return LookUpPref(table_, key, defaultValue);
}

void BrowserPrefStore::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

bool BrowserPrefStore::HasKey(const std::string& key) const { return table_.count(key) != 0; }

std::vector<std::pair<std::string, std::string>> BrowserPrefStore::Entries() const {
  return PrefTableEntries(table_);
}

void BrowserPrefStore::Write(const std::string& key, PrefValue value) {
  const std::string text = EncodeStoredValue(value);
  table_[key] = std::move(value);
  if (browser_storage::Set(kBrowserPrefPrefix + key, text) || warnedUnsaved_) return;
  warnedUnsaved_ = true;
  Log::Warning("The browser refused to store \"" + key +
               "\" (its storage is full or blocked); changes last for this session only.");
}

}  // namespace mb
