// Every standard bead is drawn as its content declares it and as the body it plays with: the
// drawn shape fills the box its parts declare, turned as they are, and its collider (a box
// or a capsule exactly, a sphere out to its surface on every axis and nowhere past it), so a
// bead neither floats above the floor nor sinks into it, nor overlaps the bead beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshData.h"
#include "src/board/BallController.h"
#include "src/board/BeadBuilder.h"
#include "tests/board/BoardFixture.h"

namespace mb {
namespace {

// A bead at scale 1 is half a unit across: 0.03 is a pixel or two on the board, and about
// what a star's points lack of filling its box.
constexpr float kTolerance = 0.03f;

struct Drawn {
  MeshBox box{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  float farthest = 0;  ///< from the bead's centre
  int vertices = 0;
};

void Take(Drawn& drawn, Vec3 p) {
  drawn.box.min = {std::min(drawn.box.min.x, p.x), std::min(drawn.box.min.y, p.y),
                   std::min(drawn.box.min.z, p.z)};
  drawn.box.max = {std::max(drawn.box.max.x, p.x), std::max(drawn.box.max.y, p.y),
                   std::max(drawn.box.max.z, p.z)};
  drawn.farthest = std::max(drawn.farthest, p.Length());
  ++drawn.vertices;
}

/// Every vertex the renderers under `t` draw, in `root`'s space.
void TakeRenderers(Drawn& drawn, const Transform& root, const Transform& t) {
  if (const auto* renderer = t.GetGameObject().GetComponent<MeshRenderer>()) {
    const std::optional<MeshData> mesh = MakeBuiltinMesh(renderer->mesh);
    EXPECT_TRUE(mesh) << "no mesh " << renderer->mesh;
    if (mesh) {
      for (const MeshVertex& v : mesh->vertices) {
        Take(drawn, root.InverseTransformPoint(t.TransformPoint(v.position)));
      }
    }
  }
  for (const Transform* child : t.GetChildren()) TakeRenderers(drawn, root, *child);
}

/// The box the content's parts declare: each part fills the box of its scale (a cylinder and
/// a capsule twice as high; a star, pointing up, reaches down to its lower points only),
/// turned by its rotation.
MeshBox DeclaredBox(const ModelDef& model) {
  Drawn declared;
  for (const ModelPart& part : model.parts) {
    const bool tall = part.primitive == "cylinder" || part.primitive == "capsule";
    const Vec3 half{std::fabs(part.scale.x) / 2, std::fabs(part.scale.y) / (tall ? 1 : 2),
                    std::fabs(part.scale.z) / 2};
    const float low = part.primitive == "star" ? half.y * std::cos(36 * kDegToRad) : half.y;
    const Quat turn = Quat::Euler(part.rotation);
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 c{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -low,
                   corner & 4 ? half.z : -half.z};
      Take(declared, part.position + turn * c);
    }
  }
  return declared.box;
}

void ExpectAxis(const char* what, const char* axis, float min, float max, float wantMin,
                float wantMax) {
  EXPECT_TRUE(std::fabs(min - wantMin) <= kTolerance && std::fabs(max - wantMax) <= kTolerance)
      << axis << " drawn from " << min << " to " << max << ", " << what << " from " << wantMin
      << " to " << wantMax;
}

void ExpectBox(const char* what, const MeshBox& drawn, const MeshBox& want) {
  ExpectAxis(what, "x", drawn.min.x, drawn.max.x, want.min.x, want.max.x);
  ExpectAxis(what, "y", drawn.min.y, drawn.max.y, want.min.y, want.max.y);
  ExpectAxis(what, "z", drawn.min.z, drawn.max.z, want.min.z, want.max.z);
}

TEST(BeadShapeTest, EveryBeadIsDrawnFillingItsCollider) {
  const GameContent& content = test::BundledContent();
  ASSERT_FALSE(content.ballPrefabs.empty());
  for (const BallPrefabDef& def : content.ballPrefabs) {
    SCOPED_TRACE(BallShapeName(def.shape));
    Engine engine;
    BallController* bead = BuildBeadTemplate(engine.GetScene(), def, nullptr);
    ASSERT_TRUE(bead && bead->mesh);
    Drawn drawn;
    TakeRenderers(drawn, bead->GetTransform(), bead->GetTransform());
    ASSERT_GT(drawn.vertices, 0);
    const MeshBox& b = drawn.box;
    ExpectBox("its parts' box", b, DeclaredBox(def.model));
    if (def.collider == "sphere") {
      // A sphere rests on whichever side is down: the drawing must reach its surface on
      // every axis, or the bead floats whenever it lies on a short one.
      EXPECT_LE(drawn.farthest, def.colliderRadius + kTolerance) << "drawn past its sphere";
      const Vec3 reach{def.colliderRadius, def.colliderRadius, def.colliderRadius};
      ExpectBox("its sphere", b, {reach * -1.0f, reach});
      continue;
    }
    const bool capsule = def.collider == "capsule";
    const Vec3 size = capsule ? Vec3{2 * def.colliderRadius, def.colliderSize.y, 2 * def.colliderRadius}
                              : def.colliderSize;
    ExpectBox("its collider", b, {size * -0.5f, size * 0.5f});
  }
}

}  // namespace
}  // namespace mb
