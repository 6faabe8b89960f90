#pragma once
// What every PrefStore of ours shares: the values live in memory and every read comes from
// there, so all stores agree on defaults and types. A store says only what a Set does beyond
// that (write the file at once, write the browser's storage item).

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/PrefTable.h"

namespace mb {

class TablePrefStore : public PrefStore {
 public:
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override { Store(key, value); }
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  void SetFloat(const std::string& key, float value) override { Store(key, value); }
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override {
    Store(key, value);
  }
  bool HasKey(const std::string& key) const override { return table_.count(key) != 0; }
  std::vector<std::pair<std::string, std::string>> Entries() const override;

  /// The values as loaded and set so far.
  const PrefTable& Table() const { return table_; }

 protected:
  TablePrefStore() = default;
  explicit TablePrefStore(PrefTable table) : table_(std::move(table)) {}

  /// Every Set ends here: puts `value` under `key` in Table() (through MutableTable()), and
  /// wherever else the store keeps it.
  virtual void Store(const std::string& key, PrefValue value) = 0;
  PrefTable& MutableTable() { return table_; }

 private:
  PrefTable table_;
};

}  // namespace mb
