#pragma once
// A PrefStore that lives only as long as the object: for tests, and for the game when the
// profile cannot be written (progress then lasts for the session only).

#include "engine/prefs/TablePrefStore.h"

namespace mb {

class MemoryPrefStore : public TablePrefStore {
 public:
  MemoryPrefStore() = default;
  /// Starts from `initial`, for instance the progress read from a file that cannot be written.
  explicit MemoryPrefStore(PrefTable initial) : TablePrefStore(std::move(initial)) {}

 private:
  void Store(const std::string& key, PrefValue value) override {
    MutableTable()[key] = std::move(value);
  }
};

}  // namespace mb
