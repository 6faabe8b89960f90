#pragma once
// The engine's one source of random numbers (xoshiro128**), seedable so that runs repeat.
// Its own algorithm, not the standard library's distributions, so that every platform
// draws the same numbers from the same seed.

#include <cstdint>

#include "engine/core/Math.h"

namespace mb {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();
  /// Uniform in [0, 1].
  float Value();
  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// A uniformly distributed rotation.
  Quat Rotation();
  /// A point inside the unit sphere.
  Vec3 InsideUnitSphere();

 private:
  std::uint32_t s_[4];
};

}  // namespace mb
