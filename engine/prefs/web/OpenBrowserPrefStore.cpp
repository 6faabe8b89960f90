// OpenPrefStore in the browser: the store lives in localStorage, not in a file of the
// profile; the profile folder's name names its items. A damaged item is moved to
// "<name>-damaged:<key>@<time>" (kept for a person to look at) and the game goes on without
// it; a page that may not use storage plays from memory.

#include <ctime>
#include <iostream>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/OpenPrefStore.h"
#include "engine/prefs/StoredValueText.h"
#include "engine/prefs/web/BrowserPrefStore.h"
#include "engine/prefs/web/BrowserStorage.h"

namespace mb {
namespace {

void Notify(const std::string& sentence, std::ostream& notices) {
  Log::Warning(sentence);
  notices << sentence << "\n";
}

/// Moves a damaged item aside; false when the browser would not keep the copy (the item
/// then stays where it is, so nothing is lost).
bool SetAside(const std::string& name, const std::string& damagedPrefix, const std::string& key,
              const std::string& text, std::ostream& notices) {
  const std::string aside = damagedPrefix + key + "@" + std::to_string(std::time(nullptr));
  if (!browser_storage::Set(aside, text)) {
    Notify("The stored value of \"" + key + "\" is damaged and could not be moved aside; it "
           "is left as it is and the game plays without it.", notices);
    return false;
  }
  browser_storage::Remove(name);
  Notify("The stored value of \"" + key + "\" was damaged, so it was moved to \"" + aside +
         "\" and the game goes on without it.", notices);
  return true;
}

}  // namespace

std::string PrefFilePath(const std::string& profileDir) {
  return "localStorage " + BrowserItemPrefix(profileDir);
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir) {
  return OpenPrefStore(profileDir, std::cerr);
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& profileDir, std::ostream& notices,
                                         PrefStoreNotice* notice) {
  PrefStoreNotice ignored = PrefStoreNotice::None;
  PrefStoreNotice& told = notice ? *notice : ignored;
  told = PrefStoreNotice::None;
  if (!browser_storage::Available()) {
    told = PrefStoreNotice::NotSaved;
    Notify("This browser does not let the page keep data, so progress lasts for this visit only.",
           notices);
    return std::make_unique<MemoryPrefStore>();
  }
  PrefTable values;
  const std::string prefix = BrowserItemPrefix(profileDir);
  for (const std::string& name : browser_storage::Names(prefix)) {
    const std::string key = name.substr(prefix.size());
    const std::optional<std::string> text = browser_storage::Get(name);
    if (!text) continue;
    if (std::optional<PrefValue> value = DecodeStoredValue(*text)) {
      values[key] = std::move(*value);
    } else if (SetAside(name, BrowserDamagedPrefix(profileDir), key, *text, notices)) {
      told = PrefStoreNotice::SetAside;
    }
  }
  Log::Info("Preferences: " + std::to_string(values.size()) + " keys in the browser's storage.");
  return std::make_unique<BrowserPrefStore>(std::move(values), prefix);
}

}  // namespace mb
