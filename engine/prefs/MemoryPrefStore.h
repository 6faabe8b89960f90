#pragma once
// A PrefStore that lives only as long as the object: for tests, and for the game when the
// profile cannot be written (progress then lasts for the session only).

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/PrefTable.h"

namespace mb {

class MemoryPrefStore : public PrefStore {
 public:
  MemoryPrefStore() = default;
  /// Starts from `initial`, for instance the progress read from a file that cannot be written.
  explicit MemoryPrefStore(PrefTable initial) : table_(std::move(initial)) {}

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
  PrefTable table_;
};

}  // namespace mb
