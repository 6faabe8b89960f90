#pragma once
// A tween's name: a slot and the generation of its use. A handle kept after its tween
// finished or was killed names nothing (the slot's generation moved on), so using it is
// harmless.

#include <cstdint>

namespace mb {

struct TweenHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  ///< 0: the null handle; live slots start at 1

  bool IsNull() const { return generation == 0; }
  explicit operator bool() const { return !IsNull(); }
  bool operator==(const TweenHandle&) const = default;
};

}  // namespace mb
