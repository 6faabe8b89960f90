/*
 * Stores the layer matrix as one 32-bit row per layer, and each write changes two mirrored bits so
 * that either layer's row gives the same answer for a pair.
 */
#include "engine/physics/PhysicsLayers.h"

namespace mb {

void LayerMatrix::Set(int a, int b, bool collide) {
  if (!IsValidLayer(a) || !IsValidLayer(b)) return;
  const auto bitA = std::uint32_t{1} << a;
  const auto bitB = std::uint32_t{1} << b;
  auto& rowA = rows_[static_cast<std::size_t>(a)];
  auto& rowB = rows_[static_cast<std::size_t>(b)];
  // Set(1, 3, false) clears bit 3 of row 1 and bit 1 of row 3.
  if (collide) {
    rowA |= bitB;
    rowB |= bitA;
  } else {
    rowA &= ~bitB;
    rowB &= ~bitA;
  }
}

bool LayerMatrix::Collides(int a, int b) const {
  if (!IsValidLayer(a) || !IsValidLayer(b)) return false;
  return (Row(a) >> b) & 1u;
}

std::uint32_t LayerMatrix::Row(int layer) const {
  return IsValidLayer(layer) ? rows_[static_cast<std::size_t>(layer)] : 0;
}

}  // namespace mb
