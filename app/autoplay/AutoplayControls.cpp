// The autoplay player's taps: the tap-to-start area, the color buttons and the controls of
// the completion panel and the bonus offer. A control is tapped only once a person could:
// shown, on the screen, opaque and no longer moving.

#include <cstddef>

#include "app/autoplay/Autoplayer.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

constexpr int kSteadyFrames = 3;
constexpr float kOpaque = 0.95f;

const GameObject* ObjectOf(const Component* component) {
  return component ? &component->GetGameObject() : nullptr;
}

// Text is looked at before Image, so an object with both is judged by its text alone; one with
// neither counts as opaque.
bool Opaque(const GameObject& object) {
  if (const auto* text = object.GetComponent<Text>()) return text->GetAlpha() >= kOpaque;
  if (const auto* image = object.GetComponent<Image>()) return image->GetAlpha() >= kOpaque;
  return true;
}

const GameObject* ChildNamed(const Component* parent, const char* name) {
  if (!parent) return nullptr;
  const Transform* child = parent->GetTransform().FindChild(name);
  return child ? &child->GetGameObject() : nullptr;
}

}  // namespace

Vec2 Autoplayer::ScreenSize() const {
  const Screen& screen = world_.input.GetScreen();
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// Looks at a control once per call and remembers the last one in steadyObject_, steadyCenter_ and
// steadyFrames_. A null or hidden object is simply not seen, so callers pass lookups on unchecked.
bool Autoplayer::SeesSteady(const GameObject* object, Vec2& center, bool mustBeOpaque) {
  if (!object || !object->IsActiveInHierarchy()) return false;
  if (mustBeOpaque && !Opaque(*object)) return false;
  center = GetScreenCenter(*object);
  const Vec2 screen = ScreenSize();
  if (center.x < 0 || center.y < 0 || center.x > screen.x || center.y > screen.y) return false;
  // The center is compared with the one stored at the last restart, not with the previous call's,
  // so small steps add up: at 0.3 a call, the third sighting is 0.6 away and starts the count
  // again.
  if (object != steadyObject_ || (center - steadyCenter_).Length() > 0.5f) {
    steadyObject_ = object;
    steadyCenter_ = center;
    steadyFrames_ = 0;
  }
  // The sighting that restarts the count is itself number one, so a resting control passes on its
  // third.
  return ++steadyFrames_ >= kSteadyFrames;
}

// Only moves the pointer and stores the spot and the phase to follow; the press is left to
// TapDown.
void Autoplayer::StartTap(Input& input, Vec2 where, Phase after) {
  // Resting the pointer on the spot first keeps the tube still: it moves by the pointer's
  // travel between frames while the button is down.
  Push(input, InputEventType::PointerMove, where);
  tapAt_ = where;
  afterTap_ = after;
  // Forgetting the object makes the next control, even the same one, prove itself steady afresh.
  steadyObject_ = nullptr;
  Enter(Phase::TapDown);
}

// True means this turn is taken, which includes Shop merely waiting for something in the skins
// panel.
bool Autoplayer::TapSomething(Input& input) {
  GameManager& game = *world_.gameManager;
  Vec2 center;
  if (Shop(input)) return true;
  // A completed level never falls through to the tap-to-start check below.
  if (game.levelComplete) {
    const GameObject* offer = ObjectOf(game.BonusLevelOfferPanel);
    const GameObject* choices[] = {
        ChildNamed(game.BonusLevelOfferPanel, "PlayBonusLevelButton"),  // the offer's only way on
        ObjectOf(game.LoseTheGiftText),
        game.GoToNextButton,
        ObjectOf(game.SkipBonusLevelRewardText),
    };
    // Order is preference: the first choice seen steady gets the tap.
    for (const GameObject* choice : choices) {
      if (choice == choices[0] && !(offer && offer->IsActiveInHierarchy())) continue;
      if (!SeesSteady(choice, center)) continue;
      ++panelTaps_;
      StartTap(input, center, Phase::Settle);
      return true;
    }
    return false;
  }
  const bool splash = game.SplashScreenPanel && game.SplashScreenPanel->IsActiveInHierarchy();
  // The start area may be translucent, hence the false that waives the opacity test.
  if (!splash && !game.userTapped && game.gameInProgress &&
      SeesSteady(ObjectOf(game.TapToStartImage), center, false)) {
    StartTap(input, center, Phase::Watch);
    return true;
  }
  return false;
}

// The kind's place in Kinds() is also its button's place in the layout: with kinds {4, 2}, kind 2
// is entry 1 and taps buttons[1]. False means no tap was started, and kind_ is then unchanged.
bool Autoplayer::TapColorButton(Input& input, int kind) {
  GameManager& game = *world_.gameManager;
  const std::vector<int>& kinds = view_.Kinds();
  std::size_t entry = 0;
  while (entry < kinds.size() && kinds[entry] != kind) ++entry;
  // A negative ID would turn into a huge index here, so the single upper bound check rejects it
  // too.
  const auto layoutIndex = static_cast<std::size_t>(game.currentUiButtonConfigID);
  if (entry == kinds.size() || layoutIndex >= game.uiButtonConfigs.size()) return false;
  const UIButtonConfig& layout = game.uiButtonConfigs[layoutIndex];
  if (entry >= layout.buttons.size()) return false;
  Vec2 center;
  if (!SeesSteady(ObjectOf(layout.buttons[entry]), center)) return false;
  kind_ = kind;
  StartTap(input, center, Phase::WaitKind);
  return true;
}

}  // namespace mb
