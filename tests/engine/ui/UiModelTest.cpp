/*
 * Checks the UI components' value rules without drawing anything: bare Image and Button objects
 * cover the setters and listener calls, while a Scene is built where hierarchy or cloning matters.
 * The scene tests change one thing at a time and read the result back at once, with no frame run
 * in between. The button tests record calls in a vector, so both the order and the number of
 * listener runs are compared.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Text.h"

namespace mb {
namespace {

TEST(ImageTest, FillAmountIsClampedAndIgnoresNonFiniteValues) {
  Image image;
  const struct {
    float in;
    float out;
  } cases[] = {{0.25f, 0.25f}, {-1, 0}, {2, 1}, {NAN, 1}, {INFINITY, 1}};
  for (const auto& c : cases) {
    // Starting from 0.5 tells an ignored value from a clamped one: -1 must give 0 and 2 must give
    // 1, while NAN and INFINITY must leave 0.5. The `out` entries of those last two cases are not
    // used.
    image.SetFillAmount(0.5f);
    image.SetFillAmount(c.in);
    EXPECT_EQ(image.GetFillAmount(), std::isfinite(c.in) ? c.out : 0.5f) << c.in;
  }
}

TEST(ImageTest, AlphaSetterKeepsTheTint) {
  Image image(Color{0.2f, 0.4f, 0.6f, 1});
  image.SetAlpha(0.5f);
  EXPECT_EQ(image.GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST(ScreenCoverTest, CoversExactlyWhileLiveInTheHierarchy) {
  Scene scene;
  GameObject* holder = scene.CreateObject("Holder");
  GameObject* panel = scene.CreateObject("Panel", &holder->GetTransform());
  auto* cover = panel->AddComponent<ScreenCover>();
  EXPECT_TRUE(ScreenCover::IsScreenCovered(scene));
  // Only the parent is switched off, so the cover has to follow its ancestors' state and not just
  // its own object's.
  holder->SetActive(false);
  EXPECT_FALSE(ScreenCover::IsScreenCovered(scene)) << "hidden with its parent";
  // Shown again first, so that the disabled component alone can explain the next result.
  holder->SetActive(true);
  cover->SetEnabled(false);
  EXPECT_FALSE(ScreenCover::IsScreenCovered(scene)) << "disabled";
  cover->SetEnabled(true);
  scene.Destroy(panel);
  EXPECT_FALSE(ScreenCover::IsScreenCovered(scene)) << "destroyed, before it is freed";
}

TEST(UiCloneTest, CloneCopiesAuthoredValuesButNotRuntimeListeners) {
  Scene scene;
  GameObject* original = scene.CreateObject("Buy");
  original->AddComponent<RectTransform>(RectLayout{.anchoredPosition = {3, 4}});
  auto* image = original->AddComponent<Image>(Color::Black());
  image->SetSprite("coin");
  image->SetRaycastTarget(false);
  original->AddComponent<Outline>()->SetEffectDistance({2, -2});
  original->AddComponent<Text>("价格")->SetFontSize(40);
  auto* button = original->AddComponent<Button>();
  button->SetInteractable(false);
  // Added at run time, unlike the values set above, so the clone must start with no listeners.
  button->AddListener([] {});

  GameObject* copy = scene.Instantiate(*original);
  EXPECT_EQ(copy->GetComponent<RectTransform>()->GetAnchoredPosition(), (Vec2{3, 4}));
  EXPECT_EQ(copy->GetComponent<Image>()->GetSprite(), "coin");
  EXPECT_FALSE(copy->GetComponent<Image>()->GetRaycastTarget());
  EXPECT_EQ(copy->GetComponent<Outline>()->GetEffectDistance(), (Vec2{2, -2}));
  EXPECT_EQ(copy->GetComponent<Text>()->GetText(), "价格");
  EXPECT_EQ(copy->GetComponent<Text>()->GetFontSize(), 40);
  EXPECT_FALSE(copy->GetComponent<Button>()->IsInteractable());
  EXPECT_EQ(copy->GetComponent<Button>()->GetListenerCount(), 0);
}

TEST(ButtonTest, ListenersRunInOrderAndMayAddMoreForNextTime) {
  Button button;
  std::vector<int> calls;
  button.AddListener([&] {
    calls.push_back(1);
    button.AddListener([&] { calls.push_back(3); });
  });
  button.AddListener([&] { calls.push_back(2); });
  button.AddListener(nullptr);
  button.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  // The two listeners added up front plus the one added during the call; the null one is not
  // counted.
  EXPECT_EQ(button.GetListenerCount(), 3);
}

TEST(ButtonTest, AListenerThatRemovesEveryListenerLetsThisClickFinishAndTheNextCallNone) {
  Button button;
  std::vector<int> calls;
  button.AddListener([&] {
    calls.push_back(1);
    // The lambda still uses its captures after this call, so Invoke must keep the running listener
    // alive even once the list is emptied.
    button.RemoveAllListeners();
    button.AddListener([&] { calls.push_back(3); });
  });
  button.AddListener([&] { calls.push_back(2); });
  button.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  button.Invoke();
  // The first call gave 1 and 2 although the list was cleared midway; the second runs just the
  // replacement, which appends 3.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(button.GetListenerCount(), 1);
}

}  // namespace
}  // namespace mb
