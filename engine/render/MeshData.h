#pragma once
// Triangle meshes built in code for the mesh ids a MeshRenderer names. Sizes follow the
// common engines' primitives so that scene data reads the same: a sphere of diameter 1, a
// cube of side 1, a capsule and a cylinder 2 high and 1 across (axis y), a plane of 10 x 10
// facing +y, a quad of 1 x 1 facing -z (towards a camera that looks along +z). The bead
// shapes that lie flat (coin, donut, ring, star) have their axis along y. A cone is 1 high
// and 1 across (apex up), a disc a cylinder 1 high (scale y gives its thickness), a
// hemisphere the upper half of the sphere with its flat face at y 0. A soft disc and a soft
// ring are flat marks of diameter 1 facing +y whose vertex alpha fades their edges (drawn
// with a transparent material).
//
// Every triangle is wound so that Cross(b - a, c - a) points out of the surface; with the
// left-handed projection of Matrix.h that is clockwise on screen (glFrontFace(GL_CW)).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mb {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  /// Multiplied by the material's color (model parts); its alpha fades a transparent
  /// material (soft-edged marks).
  Color color = Color::White();
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  ///< three per triangle

  std::size_t GetTriangleCount() const { return indices.size() / 3; }
};

/// An axis-aligned box.
struct MeshBox {
  Vec3 min, max;
};

/// The box around every vertex of `mesh` (a zero box at the origin when it has none).
MeshBox BoundsOf(const MeshData& mesh);

/// Detail of the round shapes: rings around the axis and rows along it. Drawing on a
/// software renderer costs per vertex, so beads stay coarse.
struct MeshDetail {
  int segments = 12;  ///< around the axis
  int rows = 7;       ///< from pole to pole (spheres), or around a torus tube
  /// Flat faces of four corners (a star's or a cube's sides) as two triangles instead of a fan
  /// of four round their middle: for crowds, where every triangle counts and a face's light
  /// need not bend towards its middle.
  bool lean = false;
};

/// The mesh for a built-in id ("sphere", "cube", "capsule", "coin", "donut" or "torus",
/// "ring", "star", "icosphere", "cylinder", "pyramid", "plane", "quad", "cone", "disc",
/// "hemisphere", "softdisc", "softring"); none when unknown.
std::optional<MeshData> MakeBuiltinMesh(std::string_view id, MeshDetail detail = {});

/// Every id MakeBuiltinMesh knows.
const std::vector<std::string>& BuiltinMeshIds();

/// The built-in "star"'s outline in its xz plane (x, z), counterclockwise from its top point
/// at +z: its ten corners, points and notches in turn. The star is this outline extruded
/// kStarMeshThickness (PartMesh.h) along y, centred on 0.
std::vector<Vec2> StarOutline();

}  // namespace mb
