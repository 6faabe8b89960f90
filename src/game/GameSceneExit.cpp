// The exit flow of the game scene: the "ExitGameManager" object that answers the back key,
// and the "ExitPanel" template it clones, a card over a dimmed screen with the native-ad
// slot "AdYuans" and the confirm, no and close buttons. Reference pixels of 1242 x 2688.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Text.h"
#include "src/game/GameSceneParts.h"
#include "src/game/GameSceneUi.h"
#include "src/services/ExitGameManager.h"
#include "src/services/ExitPanelUI.h"

namespace mb {
namespace {

using ui::At;

constexpr Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottom{0.5f, 0};
constexpr Color kShade{0.03f, 0.04f, 0.08f, 0.6f};
constexpr Color kCard{0.16f, 0.19f, 0.3f, 0.98f};
constexpr Color kAdSlot{1, 1, 1, 0.12f};
constexpr Color kStay{0.3f, 0.75f, 0.35f, 1};
constexpr Color kLeave{0.9f, 0.36f, 0.3f, 1};
constexpr Color kQuiet{0.82f, 0.85f, 0.92f, 1};
/// Above the game's canvas; the desktop stand-ins' overlay still draws over it.
constexpr int kExitPanelSortingOrder = 500;

Button* ButtonOn(Image* image) { return image->GetGameObject().AddComponent<Button>(); }

void BuildExitPanel(Scene& scene, GameObject& root, const Services& services) {
  root.AddComponent<Canvas>()->SetSortingOrder(kExitPanelSortingOrder);
  auto* panel = root.AddComponent<ExitPanelUI>();
  panel->ads = services.ads;
  panel->channel = services.channel;
  // The shade takes every press, and the tube leaves the pointer alone while it is up.
  root.AddComponent<ScreenCover>();
  GameObject* shade = ui::Element(scene, "Shade", &root.GetTransform(), ui::Fill());
  ui::AddImage(shade, kShade, "");
  GameObject* card = ui::Element(scene, "Card", &shade->GetTransform(), At(kCenter, {0, 0}, {1000, 1240}));
  ui::AddImage(card, kCard);
  Transform* c = &card->GetTransform();
  ui::AddText(ui::Element(scene, "Title", c, At(kTop, {0, -70}, {900, 120})), "退出游戏", 80);
  ui::AddText(ui::Element(scene, "Question", c, At(kTop, {0, -190}, {900, 90})), "确定要离开吗？进度已自动保存", 48,
              kQuiet);
  GameObject* slot = ui::Element(scene, "AdYuans", c, At(kCenter, {0, 60}, {880, 500}));
  ui::AddImage(slot, kAdSlot)->SetRaycastTarget(false);
  ui::AddText(ui::Element(scene, "Label", &slot->GetTransform(), ui::Fill()), "广告", 44, kQuiet);
  panel->noButton = ButtonOn(ui::LabelledImage(scene, "NoButton", c, At(kBottom, {0, 230}, {640, 150}), kStay,
                                               "继续游戏", 64));
  panel->yesButton = ButtonOn(ui::LabelledImage(scene, "YesButton", c, At(kBottom, {0, 70}, {640, 130}), kLeave,
                                                "退出", 56));
  panel->closeButton = ButtonOn(ui::LabelledImage(scene, "CloseButton", c, At(kTopRight, {-30, -30}, {110, 110}),
                                                  Color{1, 1, 1, 0.18f}, "×", 72));
}

}  // namespace

ExitGameManager* BuildExitFlow(Engine& engine, const Services& services) {
  engine.GetResources().Register("ExitPanel", [&scene = engine.GetScene(), services](GameObject& root) {
    BuildExitPanel(scene, root, services);
  });
  auto* exit = engine.GetScene().CreateObject("ExitGameManager")->AddComponent<ExitGameManager>();
  exit->ads = services.ads;
  exit->channel = services.channel;
  return exit;
}

}  // namespace mb
