#include "engine/prefs/web/BrowserPrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/StoredValueText.h"
#include "engine/prefs/web/BrowserStorage.h"

namespace mb {

void BrowserPrefStore::Store(const std::string& key, PrefValue value) {
  const std::string text = EncodeStoredValue(value);
  MutableTable()[key] = std::move(value);
  if (browser_storage::Set(kBrowserPrefPrefix + key, text) || warnedUnsaved_) return;
  warnedUnsaved_ = true;
  Log::Warning("The browser refused to store \"" + key +
               "\" (its storage is full or blocked); changes last for this session only.");
}

}  // namespace mb
