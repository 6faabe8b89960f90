#pragma once
// The player's progress and settings: a flat map from key to an int, a float or a string,
// like the "player prefs" of the common engines. Game code reads and writes one key at a time
// and never deletes keys.

#include <string>
#include <utility>
#include <vector>

namespace mb {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  /// The stored int, or `defaultValue` when the key is missing or holds another type (a key
  /// written with SetString reads as the default through GetInt, as in the common engines).
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  /// Stores an int under `key`, replacing whatever type the key held before.
  virtual void SetInt(const std::string& key, int value) = 0;

  /// The stored float, or `defaultValue` when the key is missing or holds another type.
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;

  /// The stored string, or `defaultValue` when the key is missing or holds another type.
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;

  /// True when the key holds a value of any type.
  virtual bool HasKey(const std::string& key) const = 0;

  /// Every key with its value as text, sorted by key (byte order), for display and tools.
  /// Floats are written with the fewest digits that read back to the same value.
  virtual std::vector<std::pair<std::string, std::string>> Entries() const = 0;
};

}  // namespace mb
