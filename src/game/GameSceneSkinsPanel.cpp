// The skins panel of the overlay canvas: one button per pack in a grid, the balance, the
// unlock and video buttons, the close control and the two elements of the hidden unlock-all
// gesture; and the main-screen badge on the button that opens the panel. Pixels of the
// 1242 x 2688 reference screen.

#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/IconData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/GameSceneParts.h"
#include "src/game/GameSceneUi.h"
#include "src/skins/PackGridController.h"
#include "src/skins/SkinSelectButtonController.h"
#include "src/ui/AlertJumperController.h"
#include "src/ui/ButtonPulseController.h"
#include "src/ui/EventTriggerListener.h"

namespace mb {
namespace {

using ui::At;
using ui::Fill;

constexpr Vec2 kTop{0.5f, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0};
/// Opaque: the panel is a screen of its own, and the HUD under it showed as a faint second
/// title and shadows of the corner buttons.
constexpr Color kBackdrop{0.09f, 0.11f, 0.19f, 1};
constexpr Color kDarkText{0.33f, 0.35f, 0.4f, 1};
constexpr Color kBadgeRed{0.93f, 0.22f, 0.2f, 1};

// Button faces carry their colors in the icon, so that dimming (white at alpha 0.6) keeps
// them and only fades them.
constexpr const char* kUnlockFace = "ui/unlockFace";
constexpr const char* kVideoFace = "ui/videoFace";
constexpr const char* kCoin = "ui/coin";
constexpr const char* kPlay = "ui/play";

// The pack grid's cells (laid out by PackGridController).
constexpr float kCell = 280, kGap = 36;
constexpr float kGridTop = 430, kGridBottom = 640;  ///< room kept above and below the grid
constexpr float kBigButton = 300;

IconData Face(Color color) {
  IconData face;
  face.shapes.push_back({.shape = "roundrect", .color = color, .center = {0.5f, 0.5f}, .size = {1, 1}});
  // The sheen on the upper half stays inside the face's rounded corners: its own corners are
  // rounder for its size, so at 0.02 from the edges they stood out of the face as pale
  // patches on the dark panel.
  face.shapes.push_back({.shape = "roundrect", .color = Color::White().WithAlpha(0.18f),
                         .center = {0.5f, 0.73f}, .size = {0.9f, 0.44f}});
  return face;
}

struct SkinsPanelBuilder {
  Scene& scene;
  GameManager& game;

  GameObject* Element(const std::string& name, Transform* parent, const RectLayout& layout) {
    return ui::Element(scene, name, parent, layout);
  }
  Text* Label(const std::string& name, Transform* parent, const RectLayout& layout, const std::string& text,
              int size, Color color = Color::White()) {
    return ui::AddText(Element(name, parent, layout), text, size, color);
  }
  Image* Icon(const std::string& name, Transform* parent, const RectLayout& layout, const char* icon) {
    Image* image = ui::AddImage(Element(name, parent, layout), Color::White(), IconSpriteId(icon));
    image->SetRaycastTarget(false);
    return image;
  }

  SkinSelectButtonController* PackButton(Transform* grid, std::size_t index) {
    GameObject* object = Element("SkinButton" + std::to_string(index), grid, At(kCenter, {0, 0}, {kCell, kCell}));
    auto* button = object->AddComponent<SkinSelectButtonController>();
    button->mainButton = ui::AddImage(object, button->ButtonBackgroundUnacquiredColor);
    object->AddComponent<Outline>()->SetEnabled(false);
    Transform* t = &object->GetTransform();
    button->skinIcon = Icon("skinIcon", t, At(kCenter, {0, 0}, {220, 220}), "");
    button->questionMarkText = Label("questionMarkText", t, At(kCenter, {0, 0}, {200, 170}), "?", 140, kDarkText);
    button->requiredLevelText = Label("requiredLevelText", t, At(kCenter, {0, -80}, {260, 110}), "", 38, kDarkText);
    button->comingSoonText = Label("comingSoonText", t, Fill(12), "敬请期待", 46, kDarkText);
    button->AlertImage = Badge("AlertImage", t, 64);
    object->AddComponent<Button>()->AddListener([button] { button->OnButtonPressed(); });
    return button;
  }

  Image* Badge(const std::string& name, Transform* parent, float size) {
    GameObject* object = Element(name, parent, At(kTopRight, {size * 0.3f, size * 0.3f}, {size, size}));
    Image* badge = ui::AddImage(object, kBadgeRed, "circle");
    badge->SetRaycastTarget(false);
    Label("Mark", &object->GetTransform(), Fill(), "!", static_cast<int>(size * 0.7f));
    object->AddComponent<AlertJumperController>();
    object->SetActive(false);
    return badge;
  }

  void PackGrid(Transform* panel) {
    // The space between the balance and the big buttons, whatever the screen's height; the
    // grid is centred in it, also at half scale (tablets).
    const RectLayout layout{.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 1}, .pivot = kCenter,
                            .anchoredPosition = {0, (kGridBottom - kGridTop) * 0.5f},
                            .sizeDelta = {0, -(kGridTop + kGridBottom)}};
    game.skinButtonsContainer = Element("skinButtonsContainer", panel, layout);
    Transform* grid = &game.skinButtonsContainer->GetTransform();
    const std::size_t count = game.skinPacks.size();
    for (std::size_t i = 0; i < count; ++i) game.skinSelectButtons.push_back(PackButton(grid, i));
    auto* arrangement = game.skinButtonsContainer->AddComponent<PackGridController>();
    arrangement->cell = kCell;
    arrangement->gap = kGap;
    arrangement->Arrange();
  }

  void Balance(Transform* panel) {
    Label("Title", panel, At(kTop, {0, -170}, {800, 140}), "皮肤", 100);
    GameObject* balance = Element("Balance", panel, At(kTop, {0, -320}, {420, 110}));
    ui::AddImage(balance, Color{0, 0, 0, 0.3f});
    Icon("CoinIcon", &balance->GetTransform(), At({0, 0.5f}, {18, 0}, {80, 80}), kCoin);
    game.skinsUiCoinCountText =
        Label("skinsUiCoinCountText", &balance->GetTransform(), At({1, 0.5f}, {-24, 0}, {290, 100}), "0", 68);
    game.skinsUiCoinCountText->SetAlignment(TextAnchor::MiddleRight);
  }

  // Square, because icons keep their aspect: the face is an icon so that dimming keeps its
  // color.
  GameObject* BigButton(Transform* panel, const std::string& name, float x, const char* face,
                        const std::string& title, std::vector<Image*>& images) {
    GameObject* object = Element(name, panel, At(kBottom, {x, 300}, {kBigButton, kBigButton}));
    images = {ui::AddImage(object, Color::White(), IconSpriteId(face))};
    Label("Title", &object->GetTransform(), At(kTop, {0, -30}, {290, 90}), title, 56);
    object->AddComponent<ButtonPulseController>()->scaleAmount = 1.08f;
    return object;
  }

  /// A coin (and an optional play mark) with a count, across the lower half of a big button.
  Text* CoinRow(Transform* button, std::vector<Image*>& images, const std::string& count, bool play) {
    GameObject* row = Element("CoinRow", button, At(kBottom, {0, 50}, {280, 110}));
    Transform* r = &row->GetTransform();
    // With the play mark the three sit side by side with a little air, inside the button's
    // face (the mark stood on its edge and touched the coin).
    if (play) images.push_back(Icon("PlayIcon", r, At({0, 0.5f}, {6, 0}, {62, 62}), kPlay));
    images.push_back(Icon("CoinIcon", r, At({0, 0.5f}, {play ? 76.0f : 20.0f, 0}, {play ? 72.0f : 80.0f, play ? 72.0f : 80.0f}), kCoin));
    Text* text = Label("CoinCount", r, At({1, 0.5f}, {-10, 0}, {play ? 120.0f : 170.0f, 100}), count, play ? 64 : 70);
    text->SetAlignment(TextAnchor::MiddleRight);
    return text;
  }

  void UnlockAndVideo(Transform* panel) {
    GameObject* unlock = BigButton(panel, "skinsUiUnlockRandomButton", -190, kUnlockFace, "随机解锁",
                                   game.skinsUiUnlockRandomButtonImages);
    game.skinsUnlockRandomButtonCoinCountText =
        CoinRow(&unlock->GetTransform(), game.skinsUiUnlockRandomButtonImages, "300", false);
    unlock->AddComponent<Button>()->AddListener([g = &game] { g->OnSelectRandomSkinSelected(); });
    game.skinsUiUnlockRandomButton = unlock;

    GameObject* video = BigButton(panel, "skinsUiWatchRVButton", 190, kVideoFace, "免费金币",
                                  game.skinsUiWatchRVButtonImages);
    game.skinsUiWatchRVButtonCoinCountText =
        CoinRow(&video->GetTransform(), game.skinsUiWatchRVButtonImages, "200", true);
    video->AddComponent<Button>()->AddListener([g = &game] { g->OnWatchRVForCoinsSelected(); });
    game.skinsUiWatchRVButton = video;
  }

  void CloseControl(Transform* panel) {
    // In the screen's corner, as large as the HUD's corner buttons on a landscape window.
    Transform* corner = BuildCornerHolder(scene, "CloseCorner", panel, kTopRight);
    Image* close = ui::AddImage(Element("CloseSkinsUiButton", corner, At(kTopRight, {-50, -120}, {150, 150})),
                                Color{1, 1, 1, 0.16f}, "circle");
    Label("Label", &close->GetTransform(), Fill(), "×", 110);
    close->GetGameObject().AddComponent<Button>()->AddListener([g = &game] { g->OnCloseSkinsUiPanel(); });
  }

  // The gesture's elements are unmarked squares in the panel's bottom corners, below the
  // unlock and video buttons: nothing to press there, and a phone's edge gestures sit
  // there, so nobody holds them for five seconds by chance.
  void GestureElements(Transform* panel) {
    const std::pair<int, RectLayout> corners[] = {{1, At(kBottomLeft, {0, 0}, {220, 220})},
                                                  {2, At(kBottomRight, {0, 0}, {220, 220})}};
    for (const auto& [number, layout] : corners) {
      GameObject* area = Element("SkinDevAccess" + std::to_string(number), panel, layout);
      ui::AddImage(area, Color::Clear(), "");
      EventTriggerListener* listener = EventTriggerListener::Get(area);
      listener->onDown = [g = &game, n = number](GameObject*) { g->OnSkinDevAccessTouchStart(n); };
      listener->onUp = [g = &game, n = number](GameObject*) { g->OnSkinDevAccessTouchStop(n); };
    }
  }
};

}  // namespace

void AddSkinsPanelIcons(IconLibrary& icons) {
  icons.Set(kUnlockFace, Face({0.98f, 0.62f, 0.16f, 1}));
  icons.Set(kVideoFace, Face({0.3f, 0.75f, 0.35f, 1}));
  IconData coin;
  coin.shapes.push_back({.shape = "circle", .color = {1.0f, 0.82f, 0.2f, 1}});
  coin.shapes.push_back({.shape = "ring", .color = {0.85f, 0.6f, 0.1f, 1}, .size = {0.72f, 0.72f}});
  icons.Set(kCoin, coin);
  IconData play;
  play.shapes.push_back({.shape = "circle", .color = Color::White()});
  play.shapes.push_back({.shape = "triangle", .color = {0.3f, 0.75f, 0.35f, 1}, .center = {0.54f, 0.5f},
                         .size = {0.5f, 0.5f}, .rotationDeg = -90});
  icons.Set(kPlay, play);
}

void BuildSkinsPanel(Scene& scene, Transform* root, GameManager& game) {
  GameObject* panel = ui::Hidden(ui::Element(scene, "SkinsPanel", root, Fill()));
  ui::AddImage(panel, kBackdrop, "");
  panel->AddComponent<ScreenCover>();
  game.skinsUiPanel = panel;
  SkinsPanelBuilder b{scene, game};
  Transform* p = &panel->GetTransform();
  b.Balance(p);
  b.PackGrid(p);
  b.UnlockAndVideo(p);
  b.CloseControl(p);
  b.GestureElements(p);
  if (game.openSkinsUIButton) {
    game.HudAlertImage = b.Badge("HudAlertImage", &game.openSkinsUIButton->GetTransform(), 64);
    game.openSkinsUIButton->AddComponent<Button>()->AddListener([g = &game] { g->OnOpenSkinsUiPanel(); });
  }
}

}  // namespace mb
