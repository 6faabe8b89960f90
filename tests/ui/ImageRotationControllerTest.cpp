/*
 * Spins a UI element for a set number of frames and compares its final rotation with the starting
 * tilt turned about the element's own forward axis. Each case sets the tilt, speed and time scale
 * before the frames run.
 */
#include "src/ui/ImageRotationController.h"

#include <vector>

#include "tests/ui/UiFixture.h"

namespace mb::test {
namespace {

struct RotationCase {
  float speed;      ///< degrees per second
  int frames;       ///< at 60 frames per second
  float timeScale;
  Vec3 tilt;        ///< the image's own rotation before it spins (Euler degrees)
  float expected;   ///< degrees turned about its forward axis
};

class ImageRotationTest : public UiFixture, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(ImageRotationTest, TurnsAboutItsOwnForwardAxisBySpeedTimesFrameTime) {
  const RotationCase c = GetParam();
  GameObject* image = MakeElement("Glow");
  const Quat initial = Quat::Euler(c.tilt);
  image->GetTransform().SetLocalRotation(initial);
  image->AddComponent<ImageRotationController>()->rotationSpeed = c.speed;
  engine.SetTimeScale(c.timeScale);

  engine.RunFrames(c.frames);
  const Quat actual = image->GetTransform().GetLocalRotation();
  // Multiplying on the right turns the image in its own tilted frame. With the {30, 20, 0} tilt, a
  // turn about the parent's forward axis would end elsewhere.
  const Quat expected = initial * Quat::AngleAxis(c.expected, Vec3::Forward());
  EXPECT_LT(Angle(actual, expected), 0.05f);
  // A spin about forward leaves that direction where it was, whatever the angle.
  const Vec3 forward = actual * Vec3::Forward();
  const Vec3 initialForward = initial * Vec3::Forward();
  EXPECT_NEAR(forward.x, initialForward.x, 1e-4f);
  EXPECT_NEAR(forward.y, initialForward.y, 1e-4f);
  EXPECT_NEAR(forward.z, initialForward.z, 1e-4f);
}

// Worked case: -120 degrees per second for 45 frames is 0.75 seconds, so -90.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRotationTest,
    ::testing::Values(RotationCase{90, 60, 1, {0, 0, 0}, 90},
                      RotationCase{90, 30, 1, {0, 0, 0}, 45},
                      RotationCase{-120, 45, 1, {0, 0, 0}, -90},
                      RotationCase{200, 60, 1, {30, 20, 0}, 200},
                      RotationCase{90, 60, 0.5f, {0, 0, 0}, 45},
                      RotationCase{90, 60, 0, {0, 0, 0}, 0},
                      RotationCase{0, 60, 1, {0, 0, 15}, 0}));

}  // namespace
}  // namespace mb::test
