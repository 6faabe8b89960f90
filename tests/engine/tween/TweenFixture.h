#pragma once
// An engine at 60 frames per second with a tween runner in its frame loop.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/VecExpect.h"

namespace mb::test {

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() {
    engine.AddSystem(tweens);
    engine.Provide(&tweens);
  }

  GameObject* MakeObject(std::string name = "object") {
    return engine.GetScene().CreateObject(std::move(name));
  }
  Transform& TransformOf(GameObject* object) { return object->GetTransform(); }
  std::uint64_t Frame() const { return engine.GetTime().frameCount; }

  Engine engine;
  TweenRunner tweens{engine};
};

/// Rotations compared by the angle between them, in degrees.
inline void ExpectSameRotation(Quat actual, Quat expected, float degrees = 0.05f) {
  EXPECT_LT(Angle(actual, expected), degrees);
}

}  // namespace mb::test
