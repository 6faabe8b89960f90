#pragma once
// The player's progress in the browser's localStorage: one storage item per key, named after
// the profile folder's name ("<name>:<key>" holding "i:42", "f:0.5" or "s:text"), written at
// every Set, so a closed tab loses nothing. Reads come from a copy in memory made when the
// store opens.

#include <string>

#include "engine/prefs/TablePrefStore.h"

namespace mb {

/// "<name>:", the start of the store's item names, from the profile folder "/.../<name>".
std::string BrowserItemPrefix(const std::string& profileDir);
/// "<name>-damaged:", where damaged items are moved.
std::string BrowserDamagedPrefix(const std::string& profileDir);

class BrowserPrefStore : public TablePrefStore {
 public:
  /// Takes the values read by OpenPrefStore, stored under items that start with `prefix`.
  BrowserPrefStore(PrefTable values, std::string prefix)
      : TablePrefStore(std::move(values)), prefix_(std::move(prefix)) {}

 private:
  void Store(const std::string& key, PrefValue value) override;

  std::string prefix_;
  bool warnedUnsaved_ = false;
};

}  // namespace mb
