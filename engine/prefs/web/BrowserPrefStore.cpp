/*
 * Derives item names from the profile folder and writes each Set to memory first, then to the
 * browser, whose refusal leaves the memory value in place.
 */
#include "engine/prefs/web/BrowserPrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/StoredValueText.h"
#include "engine/prefs/web/BrowserStorage.h"

namespace mb {
namespace {

// "/saves/anna/" gives "anna"; without a slash find_last_of returns npos, npos + 1 is 0, and the
// whole name is kept.
std::string FolderName(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir.substr(dir.find_last_of('/') + 1);
}

}  // namespace

std::string BrowserItemPrefix(const std::string& profileDir) { return FolderName(profileDir) + ":"; }

std::string BrowserDamagedPrefix(const std::string& profileDir) { return FolderName(profileDir) + "-damaged:"; }

void BrowserPrefStore::Store(const std::string& key, PrefValue value) {
  // Encoded before the move below, which may empty value.
  const std::string text = EncodeStoredValue(value);
  MutableTable()[key] = std::move(value);
  // Set comes first in the condition, so later writes are still tried after the one warning.
  if (browser_storage::Set(prefix_ + key, text) || warnedUnsaved_) return;
  warnedUnsaved_ = true;
  Log::Warning("The browser refused to store \"" + key +
               "\" (its storage is full or blocked); changes last for this session only.");
}

}  // namespace mb
