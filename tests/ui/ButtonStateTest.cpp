/*
 * Runs EnableButtonState over a list of images that differ in tint and holds a gap, once per
 * state, and checks that the state alone decides the result: alpha 1.0 when enabled, 0.6 when
 * disabled.
 */
#include <vector>

#include "src/game/GameManager.h"
#include "tests/ui/UiFixture.h"

namespace mb::test {
namespace {

struct ButtonStateCase {
  bool enabled;
  float alpha;
};

class ButtonStateTest : public UiFixture, public ::testing::WithParamInterface<ButtonStateCase> {};

TEST_P(ButtonStateTest, EveryImageBecomesWhiteWithTheStatesAlpha) {
  const ButtonStateCase c = GetParam();
  std::vector<Image*> images;
  for (const Color tint : {Color{1, 0, 0, 0.3f}, Color{0.2f, 0.4f, 0.6f, 1}, Color::White()}) {
    Image* image = MakeElement("Image")->GetComponent<Image>();
    image->SetColor(tint);
    images.push_back(image);
  }
  // The gap sits at index 1, between real images, so the two after it also show that the loop went
  // on.
  images.insert(images.begin() + 1, nullptr);  // a missing image is skipped

  GameManager::EnableButtonState(images, c.enabled);
  for (Image* image : images) {
    if (!image) continue;
    EXPECT_EQ(image->GetColor(), Color::White().WithAlpha(c.alpha));
  }
}

INSTANTIATE_TEST_SUITE_P(States, ButtonStateTest,
                         ::testing::Values(ButtonStateCase{true, 1.0f},
                                           ButtonStateCase{false, 0.6f}));

}  // namespace
}  // namespace mb::test
