#pragma once
// Which of the 32 object layers collide with which. The matrix is symmetric and starts with
// every pair colliding. Triggers are filtered by the same matrix as contacts.

#include <array>
#include <cstdint>

namespace mb {

class LayerMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerMatrix() { rows_.fill(~std::uint32_t{0}); }

  /// Out-of-range layers are ignored.
  void Set(int a, int b, bool collide);
  bool Collides(int a, int b) const;
  /// Bit i set when `layer` collides with layer i.
  std::uint32_t Row(int layer) const;
  bool operator==(const LayerMatrix&) const = default;

 private:
  std::array<std::uint32_t, kLayerCount> rows_;
};

constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < LayerMatrix::kLayerCount; }

}  // namespace mb
