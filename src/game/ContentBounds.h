#pragma once
// Ranges for the counts and the physical and layout values of the content: every value a real
// level can use, and nothing that exhausts memory, stalls the physics or leaves a level that
// can never be cleared. The ranges are listed in content/README.md.

#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "src/game/ContentProblem.h"

namespace mb {

/// Adds one problem per value of an entry that lies outside its range.
class BoundsCheck {
 public:
  BoundsCheck(const char* file, std::string entry, ContentProblems& problems)
      : file_(file), entry_(std::move(entry)), problems_(problems) {}

  void Number(const char* key, double value, double min, double max) const;
  void Vec2Field(const char* key, Vec2 value, double min, double max) const;
  void Vec3Field(const char* key, Vec3 value, double min, double max) const;
  /// A list of at most `max` entries.
  void Count(const char* key, std::size_t count, std::size_t max) const;

 private:
  const char* file_;
  std::string entry_;
  ContentProblems& problems_;
};

struct GameContent;
void CheckContentBounds(const GameContent& content, ContentProblems& problems);

}  // namespace mb
