#include "src/ui/AlertJumperController.h"

#include <algorithm>
#include <vector>

#include "tests/ui/UiFixture.h"

namespace mb::test {
namespace {

constexpr Vec2 kRest{30, 40};

class AlertJumperTest : public UiFixture {
 protected:
  AlertJumperController* MakeBadge() {
    badge = MakeElement("Badge", kRest);
    return badge->AddComponent<AlertJumperController>();
  }
  Vec2 Position() const { return badge->GetComponent<RectTransform>()->GetAnchoredPosition(); }

  /// Anchored positions after each frame, for `seconds`.
  std::vector<Vec2> Record(double seconds) {
    std::vector<Vec2> positions;
    for (int i = 0; i < FramesFor(seconds); ++i) {
      engine.RunFrames(1);
      positions.push_back(Position());
    }
    return positions;
  }

  GameObject* badge = nullptr;
};

TEST_F(AlertJumperTest, TakesItsRectAndRestPositionAtCreation) {
  AlertJumperController* jumper = MakeBadge();
  EXPECT_EQ(jumper->rect, badge->GetComponent<RectTransform>());
  EXPECT_EQ(jumper->startPos, kRest);
  EXPECT_FLOAT_EQ(jumper->jumpAmount, 25.0f);
}

TEST_F(AlertJumperTest, FirstFramePutsTheBadgeBackAtItsRestPosition) {
  MakeBadge();
  badge->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
  engine.RunFrames(1);
  EXPECT_EQ(Position(), kRest);
}

// Frames whose time since the first frame lies in [from, to) seconds.
struct Window {
  double from;
  double to;
};

std::vector<Vec2> Slice(const std::vector<Vec2>& frames, Window w) {
  const auto first = static_cast<std::size_t>(w.from * 60);
  const auto last = std::min(frames.size(), static_cast<std::size_t>(w.to * 60));
  return {frames.begin() + static_cast<std::ptrdiff_t>(first),
          frames.begin() + static_cast<std::ptrdiff_t>(last)};
}

// Every three seconds: two seconds at rest, then a one-second punch up that swings below
// the rest as well (elasticity 1) and ends exactly where it began.
TEST_F(AlertJumperTest, JumpsEveryThreeSecondsAndSettlesExactlyAtRest) {
  MakeBadge();
  const std::vector<Vec2> frames = Record(9.0);
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    const double start = 3.0 * cycle;
    // Each new cycle may start a frame late, so the windows keep a few frames clear.
    for (Vec2 p : Slice(frames, {start + 0.05, start + 1.95})) ASSERT_EQ(p, kRest);
    const std::vector<Vec2> jump = Slice(frames, {start + 2.0, start + 3.0});
    float high = kRest.y;
    float low = kRest.y;
    for (Vec2 p : jump) {
      ASSERT_EQ(p.x, kRest.x);
      high = std::max(high, p.y);
      low = std::min(low, p.y);
    }
    EXPECT_NEAR(high, kRest.y + 25.0f, 1.5f);
    EXPECT_LE(high, kRest.y + 25.0f + 1e-3f);
    EXPECT_LT(low, kRest.y - 5.0f);
  }
}

TEST_F(AlertJumperTest, JumpHeightFollowsJumpAmount) {
  AlertJumperController* jumper = MakeBadge();
  jumper->jumpAmount = 60.0f;
  const std::vector<Vec2> frames = Record(3.1);
  float high = kRest.y;
  for (Vec2 p : frames) high = std::max(high, p.y);
  EXPECT_NEAR(high, kRest.y + 60.0f, 3.0f);
  EXPECT_EQ(frames.back(), kRest);
}

TEST_F(AlertJumperTest, BadgeWithoutRectDoesNothing) {
  GameObject* plain = engine.GetScene().CreateObject("Plain", &canvas->GetTransform());
  AlertJumperController* jumper = plain->AddComponent<AlertJumperController>();
  EXPECT_EQ(jumper->rect, nullptr);
  RunSeconds(4.0);
  EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

TEST_F(AlertJumperTest, DestroyedBadgeStopsJumping) {
  MakeBadge();
  RunSeconds(2.5);
  engine.GetScene().Destroy(badge->GetComponent<AlertJumperController>());
  engine.RunFrames(1);
  EXPECT_EQ(tweens.GetActiveCount(), 0u);
  RunSeconds(4.0);  // past where the jump would have called back into the component
}

}  // namespace
}  // namespace mb::test
