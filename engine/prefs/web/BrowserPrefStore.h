#pragma once
// The player's progress in the browser's localStorage: one storage item per key
// ("magbead:<key>" holding "i:42", "f:0.5" or "s:text"), written at every Set, so a closed
// tab loses nothing. Reads come from a copy in memory made when the store opens.

#include <string>

#include "engine/prefs/TablePrefStore.h"

namespace mb {

/// The storage items of the store; damaged ones are moved to kBrowserDamagedPrefix.
inline constexpr const char* kBrowserPrefPrefix = "magbead:";
inline constexpr const char* kBrowserDamagedPrefix = "magbead-damaged:";

class BrowserPrefStore : public TablePrefStore {
 public:
  /// Takes the values read by OpenPrefStore.
  explicit BrowserPrefStore(PrefTable values) : TablePrefStore(std::move(values)) {}

 private:
  void Store(const std::string& key, PrefValue value) override;

  bool warnedUnsaved_ = false;
};

}  // namespace mb
