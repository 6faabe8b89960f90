#pragma once
// The player's progress in the browser's localStorage: one storage item per key
// ("magbead:<key>" holding "i:42", "f:0.5" or "s:text"), written at every Set, so a closed
// tab loses nothing. Reads come from a copy in memory made when the store opens.

#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/PrefTable.h"

namespace mb {

/// The storage items of the store; damaged ones are moved to kBrowserDamagedPrefix.
inline constexpr const char* kBrowserPrefPrefix = "magbead:";
inline constexpr const char* kBrowserDamagedPrefix = "magbead-damaged:";

class BrowserPrefStore : public PrefStore {
 public:
  /// Takes the values read by OpenPrefStore.
  explicit BrowserPrefStore(PrefTable values) : table_(std::move(values)) {}

  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  void SetFloat(const std::string& key, float value) override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  std::vector<std::pair<std::string, std::string>> Entries() const override;

 private:
  void Write(const std::string& key, PrefValue value);

  PrefTable table_;
  bool warnedUnsaved_ = false;
};

}  // namespace mb
