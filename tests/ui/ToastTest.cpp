// Toasts in the game's own scene: their size by message length, their slots in the stack,
// their fade and end, and their place over the game's panels.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElements.h"
#include "src/ui/ToastHandler.h"
#include "src/ui/ToastManager.h"
#include "tests/services/GameTestWorld.h"

namespace mb::test {
namespace {

class ToastTest : public GameTestWorld {
 protected:
  void SetUp() override { Start(); }
  ToastManager& Manager() {
    EXPECT_NE(ToastManager::GetInstance(), nullptr);
    return *ToastManager::GetInstance();
  }
  ToastHandler* Toast(std::size_t index) { return Manager().ToastList.at(index); }
  static RectTransform& RectOf(const Component* c) {
    return *c->GetGameObject().GetComponent<RectTransform>();
  }
  static Vec2 Size(ToastHandler* toast) { return RectOf(toast->image).GetSize(); }
  static float Height(ToastHandler* toast) { return RectOf(toast).GetAnchoredPosition().y; }
};

struct SizeCase {
  const char* message;
  Vec2 size;
};

class ToastSizeTest : public ToastTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ToastSizeTest, BackgroundFollowsTheLengthInUtf16Units) {
  Manager().CreatToast(GetParam().message);
  ToastHandler* toast = Toast(0);
  EXPECT_EQ(toast->text->GetText(), GetParam().message);
  EXPECT_FLOAT_EQ(Size(toast).x, GetParam().size.x);
  EXPECT_FLOAT_EQ(Size(toast).y, GetParam().size.y);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ToastSizeTest,
    ::testing::Values(SizeCase{"", {100, 150}}, SizeCase{"abcd", {300, 150}},
                      SizeCase{"abcdefghij", {600, 150}}, SizeCase{"abcdefghijk", {600, 200}},
                      SizeCase{"abcdefghijklmnopqrs", {600, 200}},
                      SizeCase{"abcdefghijklmnopqrstuvwxy", {600, 250}},
                      // Three CJK characters are nine UTF-8 bytes but three code units.
                      SizeCase{"太棒了", {250, 150}},
                      // Eleven CJK characters wrap to a second line.
                      SizeCase{"视频暂时无法播放请稍后", {600, 200}},
                      // A character beyond the basic plane is a surrogate pair: two units.
                      SizeCase{"\xF0\x9F\x8E\x81", {200, 150}}));

TEST_F(ToastTest, TwoQuickToastsTakeSlotsTwoAndOne) {
  Manager().CreatToast("older");
  RunFrames(3);
  Manager().CreatToast("newer");
  RunSeconds(0.5);
  ASSERT_EQ(Manager().ToastList.size(), 2u);
  EXPECT_EQ(Toast(0)->text->GetText(), "newer");
  EXPECT_NEAR(Height(Toast(0)), 150, 0.01f);
  EXPECT_NEAR(Height(Toast(1)), 300, 0.01f);
}

TEST_F(ToastTest, ThreeOfOneHeightTakeSlotsAtOneTwoAndThreeHeights) {
  for (const char* text : {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy"}) {
    Manager().CreatToast(text);  // 250 high each
    RunFrames(2);
  }
  RunSeconds(0.5);
  EXPECT_NEAR(Height(Toast(0)), 250, 0.01f);
  EXPECT_NEAR(Height(Toast(1)), 500, 0.01f);
  EXPECT_NEAR(Height(Toast(2)), 750, 0.01f);
}

struct MixedCase {
  const char* older;
  const char* newer;
};

class MixedToastTest : public ToastTest, public ::testing::WithParamInterface<MixedCase> {};

// A taller toast under a shorter one, or the reverse: each bar rests on the one below and
// none covers another's text.
TEST_P(MixedToastTest, BarsOfDifferentHeightsNeverOverlap) {
  Manager().CreatToast(GetParam().older);
  RunFrames(2);
  Manager().CreatToast(GetParam().newer);
  RunSeconds(0.5);
  ToastHandler* newer = Toast(0);
  ToastHandler* older = Toast(1);
  EXPECT_NEAR(Height(newer), Size(newer).y, 0.01f) << "the newest one height above the parent";
  const float newerTop = Height(newer) + Size(newer).y / 2;
  const float olderBottom = Height(older) - Size(older).y / 2;
  EXPECT_NEAR(olderBottom, newerTop, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Heights, MixedToastTest,
                         ::testing::Values(MixedCase{"abcdefghijklmnopqrstuvwxy", "ab"},
                                           MixedCase{"ab", "abcdefghijklmnopqrstuvwxy"}));

TEST_F(ToastTest, FadesAndLeavesAfterThreeSecondsThenTheNextStandsAlone) {
  Manager().CreatToast("first");
  ToastHandler* first = Toast(0);
  const Transform& parent = Manager().Parent->GetTransform();
  EXPECT_EQ(parent.GetChildCount(), 1);
  RunSeconds(2.9);
  ASSERT_EQ(Manager().ToastList.size(), 1u);
  // Both fade out-quad from the start: the background is all but gone, the text (five
  // seconds) still reads.
  EXPECT_LT(first->image->GetAlpha(), 0.01f);
  EXPECT_GT(first->image->GetAlpha(), 0.0f);
  EXPECT_NEAR(first->text->GetAlpha(), 0.176f, 0.02f);
  RunSeconds(0.2);
  EXPECT_TRUE(Manager().ToastList.empty());
  EXPECT_EQ(parent.GetChildCount(), 0);
  Manager().CreatToast("second");
  RunSeconds(0.5);
  ASSERT_EQ(Manager().ToastList.size(), 1u);
  EXPECT_NEAR(Height(Toast(0)), 150, 0.01f);
}

TEST_F(ToastTest, DrawnOverTheCompletionPanelAndNeverTakesThePointer) {
  Game().GameCompletePanel->SetActive(true);
  Manager().CreatToast("abcd");
  RunSeconds(0.5);
  GameObject* toast = &Toast(0)->GetGameObject();
  const std::vector<UiElement> drawn = CollectUiElements(engine->GetScene());
  int panelAt = -1, toastAt = -1;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i].object == Game().GameCompletePanel) panelAt = static_cast<int>(i);
    if (drawn[i].object == toast) toastAt = static_cast<int>(i);
  }
  ASSERT_GE(panelAt, 0);
  EXPECT_GT(toastAt, panelAt);
  const Vec2 centre = RectOf(Toast(0)).GetWorldCenter();
  GameObject* hit = RaycastUi(engine->GetScene(), centre);
  EXPECT_NE(hit, toast);
  EXPECT_NE(hit, &Toast(0)->text->GetGameObject());
}

}  // namespace
}  // namespace mb::test
