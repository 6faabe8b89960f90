#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace mb::test {
namespace {

TEST(BodyTest, SphereFallsAndRestsOnBox) {
  PhysicsScene s;
  s.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* bead = s.Bead("bead", {0, 5, 0});
  s.Steps(10);
  EXPECT_LT(bead->GetTransform().GetPosition().y, 5.0f);
  s.Steps(200);
  EXPECT_NEAR(bead->GetTransform().GetPosition().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace mb::test
