// Skin objects are drawn as large as their colliders (fruits lie side by side, never through
// each other or the walls), and the spinning copy on the tube sits inside the tube's glass.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshData.h"
#include "src/board/BallController.h"
#include "src/board/MagTubeController.h"
#include "src/game/Progress.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

struct Box {
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  float Largest() const { return std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}); }
};

/// The box of the meshes drawn under `root`, in `root`'s frame.
Box ModelBox(const Transform& root) {
  Box box;
  for (const Transform* child : root.GetChildren()) {
    const auto* renderer = child->GetGameObject().GetComponent<MeshRenderer>();
    if (!renderer) continue;
    const std::optional<MeshData> mesh = MakeBuiltinMesh(renderer->mesh);
    EXPECT_TRUE(mesh) << "no mesh " << renderer->mesh;
    if (!mesh) continue;
    for (const MeshVertex& v : mesh->vertices) {
      const Vec3 p = root.InverseTransformPoint(child->TransformPoint(v.position));
      box.lo = {std::min(box.lo.x, p.x), std::min(box.lo.y, p.y), std::min(box.lo.z, p.z)};
      box.hi = {std::max(box.hi.x, p.x), std::max(box.hi.y, p.y), std::max(box.hi.z, p.z)};
    }
  }
  return box;
}

class SkinModelSizeTest : public StartupFixture {};

TEST_F(SkinModelSizeTest, EverySkinObjectIsDrawnAsLargeAsItsCollider) {
  Start();
  ASSERT_FALSE(Game().skinObjects.empty());
  for (const SkinObjectData& data : Game().skinObjects) {
    const BallController* bead = data.skinObjectPrefab;
    ASSERT_NE(bead, nullptr);
    const auto* sphere = dynamic_cast<const SphereCollider*>(bead->collider);
    ASSERT_NE(sphere, nullptr);
    const Box box = ModelBox(bead->GetTransform());
    const std::string name = bead->GetGameObject().GetName();
    // A sphere's mesh has no vertex on its equator: it reaches 2.5 % short of its size.
    EXPECT_NEAR(box.Largest(), 2 * sphere->GetRadius(), 0.02f) << name;
    // Centred on the collider: no side sticks out further than the collider's radius.
    for (const float v : {box.lo.x, box.lo.y, box.lo.z, box.hi.x, box.hi.y, box.hi.z}) {
      EXPECT_LE(std::fabs(v), sphere->GetRadius() + 0.01f) << name;
    }
  }
}

TEST_F(SkinModelSizeTest, TheSpinningCopySitsInsideTheTubesGlass) {
  store.SetInt(prefkeys::kCurrentLevel, 3);
  store.SetInt(prefkeys::kSkinMode, 1);
  store.SetInt(prefkeys::kCurrentSkinID, 1);
  store.SetInt(std::string(prefkeys::kSkinAcquiredPrefix) + "1", 1);
  Start();
  RunSeconds(2);
  MagTubeController& tube = *Game().magTube;
  ASSERT_EQ(Game().skinMode, SkinMode::Skin);
  EXPECT_FLOAT_EQ(tube.SkinObjectScale, 6);
  const Transform& container = tube.SkinObjectContainer->GetTransform();
  ASSERT_EQ(container.GetChildren().size(), 1u);
  const Transform& copy = *container.GetChildren().front();
  EXPECT_FLOAT_EQ(copy.GetLocalScale().x, 6) << "the copy keeps the scale of 6";
  // The glass: the tube's widest cylinder.
  float glass = 0;
  for (const Transform* part : tube.GetTransform().GetChildren()) {
    const auto* mesh = part->GetGameObject().GetComponent<MeshRenderer>();
    if (mesh && mesh->mesh == "cylinder") glass = std::max(glass, part->GetLocalScale().x);
  }
  ASSERT_GT(glass, 0);
  const float across = ModelBox(copy).Largest() * copy.GetLossyScale().x / tube.GetTransform().GetLossyScale().x;
  EXPECT_LT(across, glass) << "inside the glass";
  EXPECT_GT(across, 0.5f * glass) << "and large enough to see";
}

}  // namespace
}  // namespace mb::test
