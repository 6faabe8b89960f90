// The overlay canvas of the game scene, laid out for a portrait phone (1242 x 2688
// reference pixels; the canvas scales it to the real screen).

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/IconData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Text.h"
#include "src/game/CameraFramingController.h"
#include "src/game/GameManager.h"
#include "src/game/GameManagerCompleteParts.h"
#include "src/game/GameSceneParts.h"
#include "src/game/GameSceneLook.h"
#include "src/game/GameSceneUi.h"
#include "src/services/AdYuans.h"
#include "src/services/BtnManager.h"
#include "src/services/ResultPanel.h"
#include "src/ui/ButtonColumnController.h"
#include "src/ui/ColorSymbolController.h"
#include "src/ui/ButtonPulseController.h"
#include "src/ui/ConfettiController.h"
#include "src/ui/DimUnderPanelsController.h"
#include "src/ui/HudCornerController.h"
#include "src/ui/ImageRotationController.h"
#include "src/ui/ToastHandler.h"
#include "src/ui/ToastManager.h"

namespace mb {
namespace {

using ui::At;
using ui::Fill;

constexpr Vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};
constexpr Color kPanelColor{0.13f, 0.16f, 0.25f, 0.88f};
constexpr Color kButtonColor{0.98f, 0.62f, 0.16f, 1};
constexpr Color kQuietText{0.85f, 0.87f, 0.92f, 1};
constexpr Color kCoinColor{1.0f, 0.82f, 0.2f, 1};
constexpr Color kMenuColor{0.16f, 0.2f, 0.32f, 0.94f};
constexpr Color kMenuOnColor{0.2f, 0.56f, 0.36f, 0.96f};  ///< a switch that is on
// A toast's letters, as large as its bar (50 units a character) holds them, with a rim.
constexpr int kToastFontSize = 50;
constexpr float kToastTextInset = 24;
constexpr float kToastRim = 6;

void TapColorButton(GameManager& game, std::size_t i) {
  switch (i) {
    case 0: return game.OnButton1Tapped();
    case 1: return game.OnButton2Tapped();
    case 2: return game.OnButton3Tapped();
    case 3: return game.OnButton4Tapped();
    case 4: return game.OnButton5Tapped();
    case 5: return game.OnButton6Tapped();
    default: return;
  }
}

struct CanvasBuilder {
  Scene& scene;
  const GameContent& content;
  GameManager& game;
  Transform* root;

  GameObject* Element(const std::string& name, Transform* parent, const RectLayout& layout) {
    return ui::Element(scene, name, parent ? parent : root, layout);
  }
  Text* Label(const std::string& name, Transform* parent, const RectLayout& layout,
              const std::string& text, int size, Color color = Color::White()) {
    return ui::AddText(Element(name, parent, layout), text, size, color);
  }
  void OnClick(GameObject* object, Button::Listener listener) {
    object->AddComponent<Button>()->AddListener(std::move(listener));
  }
  Transform* Corner(const std::string& name, Vec2 corner) { return BuildCornerHolder(scene, name, root, corner); }
  Image* Picture(const std::string& name, Transform* parent, const RectLayout& layout, Color color,
                 const std::string& label = "", int fontSize = 56) {
    return ui::LabelledImage(scene, name, parent ? parent : root, layout, color, label, fontSize);
  }

  void TapToStart() {
    // The whole screen takes the press; the HUD drawn later stays on top of it. Twice the
    // screen each way, so that a tablet, which shows it at half size, still covers it all
    // (the prompt under the board included).
    const RectLayout twice{.anchorMin = {-0.5f, -0.5f}, .anchorMax = {1.5f, 1.5f}, .pivot = {0.5f, 0.5f}};
    GameObject* area = Element("TapToStartImage", root, twice);
    game.TapToStartImage = ui::AddImage(area, Color::Clear(), "");
    // In the color buttons' row, which stays hidden until the first tap and which the framing
    // keeps the board above; not a child of the press area, which a tablet shows at half size.
    game.TapToStartText = Label("TapToStartText", root, At(kBottom, {0, 260}, {1100, 140}), "珠子加载中...", 84);
  }

  /// Confetti over the board and the completion panel when a level is won.
  void Celebration() {
    game.WinCelebration = ui::Hidden(Element("WinCelebration", root, Fill()));
    static constexpr Color kConfettiColors[] = {
        {0.95f, 0.26f, 0.3f, 1}, {1.0f, 0.8f, 0.16f, 1}, {0.2f, 0.55f, 0.98f, 1}, {0.3f, 0.8f, 0.38f, 1},
        {1.0f, 0.45f, 0.75f, 1}, {0.62f, 0.38f, 0.95f, 1}, {1.0f, 0.58f, 0.16f, 1}, {0.15f, 0.78f, 0.78f, 1}};
    constexpr int kPieces = 90;
    auto* confetti = game.WinCelebration->AddComponent<ConfettiController>();
    for (int i = 0; i < kPieces; ++i) {
      const Color color = kConfettiColors[static_cast<std::size_t>(i) % std::size(kConfettiColors)];
      const Vec2 size = i % 3 == 0 ? Vec2{34, 34} : Vec2{24, 44};
      Image* piece = ui::AddImage(Element("Confetti" + std::to_string(i), &game.WinCelebration->GetTransform(),
                                          At(kCenter, {0, 0}, size)),
                                  color, i % 3 == 0 ? "circle" : "");
      piece->SetRaycastTarget(false);
      confetti->pieces.push_back(piece);
    }
  }

  void Hud() {
    game.LevelText = Label("LevelText", root, At(kTop, {0, -170}, {800, 150}), "关卡 1", 100);
    GameObject* progress = Element("ProgressContainer", root, At(kTop, {0, -340}, {760, 54}));
    ui::AddImage(progress, Color{1, 1, 1, 0.55f});
    game.ProgressContainer = ui::Hidden(progress);
    game.progressFillImage = ui::AddImage(Element("ProgressFill", &progress->GetTransform(), Fill(8)),
                                          Color{0.35f, 0.78f, 0.32f, 1});
    game.progressFillImage->SetType(ImageType::Filled);
    game.progressFillImage->SetFillMethod(FillMethod::Horizontal);
    game.progressFillImage->SetFillAmount(0);
    game.StarBarContainer = ui::Hidden(Element("StarBarContainer", root, At(kTop, {0, -420}, {600, 90})));
    for (int i = 0; i < 3; ++i) {
      ui::AddImage(Element("Star" + std::to_string(i), &game.StarBarContainer->GetTransform(),
                           At(kCenter, {-180.0f + 180.0f * static_cast<float>(i), 0}, {90, 90})),
                   kCoinColor, "circle");
    }
    Transform* corner = Corner("TopRightCorner", kTopRight);
    GameObject* coins = Element("HudCoins", corner, At(kTopRight, {-40, -60}, {330, 110}));
    ui::AddImage(coins, Color{0, 0, 0, 0.25f});
    ui::AddImage(Element("CoinIcon", &coins->GetTransform(), At({0, 0.5f}, {15, 0}, {80, 80})),
                 kCoinColor, "circle");
    game.HudCoinCountText =
        Label("HudCoinCountText", &coins->GetTransform(), At({1, 0.5f}, {-20, 0}, {210, 100}), "0", 64);
    game.openSkinsUIButton =
        &Picture("openSkinsUIButton", corner, At(kTopRight, {-40, -210}, {170, 170}), kButtonColor, "皮肤", 48)
             ->GetGameObject();
  }

  // Built after the completion panel and the bonus offer, so that it draws over them and
  // takes its taps there: it stays while they are up.
  void SkipButton() {
    game.SkipButton = &Picture("SkipButton", Corner("SkipCorner", kTopRight), At(kTopRight, {-40, -420}, {220, 110}),
                               Color{0.3f, 0.62f, 0.95f, 1}, "跳过", 52)->GetGameObject();
    OnClick(game.SkipButton, [g = &game] { g->ShowRewardAdForLevelSkip(); });
    // Dimmed as the completion panel dims the HUD, also over the opaque bonus offer above
    // it, which would tint it into its own color (a button unseen but taking taps).
    auto* dim = game.SkipButton->AddComponent<DimUnderPanelsController>();
    if (game.GameCompletePanel) dim->panels.push_back(game.GameCompletePanel->GetComponent<Image>());
  }

  void SettingsMenu() {
    Transform* corner = Corner("TopLeftCorner", kTopLeft);
    game.SettingsButton = &Picture("SettingsButton", corner, At(kTopLeft, {40, -60}, {130, 130}),
                                   Color{0.22f, 0.3f, 0.45f, 0.9f}, "设置", 40)->GetGameObject();
    OnClick(game.SettingsButton, [g = &game] { g->SettingsButtonTapped(); });
    // The menu folds out under the settings button; its column stacks the buttons that show.
    GameObject* column = Element("SettingsMenu", corner, At(kTopLeft, {40, -214}, {340, 0}));
    column->AddComponent<ButtonColumnController>()->spacing = 22;
    Transform* c = &column->GetTransform();
    auto item = [&](const std::string& name, const std::string& label, Color color = kMenuColor) {
      return ui::Hidden(&Picture(name, c, At(kTop, {0, 0}, {340, 116}), color, label, 46)->GetGameObject());
    };
    // In the order they show; a further switch of the menu is one more item in this list.
    game.PrivacyPolicyButton = item("PrivacyPolicyButton", "隐私政策");
    OnClick(game.PrivacyPolicyButton, [g = &game] { g->PrivacyPolicyButtonTapped(); });
    game.DisableVibrateButton = item("DisableVibrateButton", "震动：开", kMenuOnColor);
    OnClick(game.DisableVibrateButton, [g = &game] { g->OnDisableVibrateButtonPressed(); });
    game.EnableVibrateButton = item("EnableVibrateButton", "震动：关");
    OnClick(game.EnableVibrateButton, [g = &game] { g->OnEnableVibrateButtonPressed(); });
    game.DisableSymbolsButton = item("DisableSymbolsButton", "色盲符号：开", kMenuOnColor);
    OnClick(game.DisableSymbolsButton, [g = &game] { g->SetColorBlindSymbols(false); });
    game.EnableSymbolsButton = item("EnableSymbolsButton", "色盲符号：关");
    OnClick(game.EnableSymbolsButton, [g = &game] { g->SetColorBlindSymbols(true); });
    game.btn_feedBack = item("btn_feedBack", "意见反馈");  // the channel's own page; no handler
    game.G_GengDuoJingCai = item("G_GengDuoJingCai", "更多精彩");
    auto* pages = game.G_GengDuoJingCai->AddComponent<BtnManager>();
    pages->channel = game.services.channel;
    OnClick(game.G_GengDuoJingCai, [pages] { pages->OnClickGengDuoJingCai(); });
  }

  /// White with a dark rim, over the middle of the button: over its skin icon too, which
  /// keeps its shape round the symbol.
  void ColorButtonSymbol(GameObject* button, std::size_t entry, Vec2 size) {
    GameObject* object = Element("ColorSymbol", &button->GetTransform(), At(kCenter, {0, 0}, size));
    Text* text = ui::AddText(object, "", static_cast<int>(size.y * 0.55f));
    auto* outline = object->AddComponent<Outline>();
    outline->SetEffectColor(Color{0.08f, 0.08f, 0.12f, 1});
    outline->SetEffectDistance({4, -4});
    auto* symbol = object->AddComponent<ColorSymbolController>();
    symbol->uiMark = text;
    symbol->buttonEntry = static_cast<int>(entry);
    symbol->gameManager = &game;
  }

  void ButtonLayouts() {
    GameObject* all = Element("ColorButtons", root, Fill());
    for (const ButtonLayoutDef& def : content.uiButtonConfigs) {
      UIButtonConfig layout;
      layout.numColorsForLevel = def.numColorsForLevel;
      const RectLayout panelLayout{.anchorMin = kBottom, .anchorMax = kBottom, .pivot = kCenter,
                                   .anchoredPosition = def.panelPosition, .sizeDelta = {1242, 260}};
      layout.buttonConfigPanel = ui::Hidden(Element(
          "ButtonLayout" + std::to_string(def.numColorsForLevel), &all->GetTransform(), panelLayout));
      // The panel's first child holds the buttons, so that it can be scaled as one.
      Transform* row = &Element("Buttons", &layout.buttonConfigPanel->GetTransform(), Fill())->GetTransform();
      // The marker is a ring drawn behind the buttons, around the selected one.
      GameObject* marker = Element("SelectedButtonImage", row, At(kCenter, {0, 0}, def.buttonSize + Vec2{40, 40}));
      layout.SelectedButtonImage = ui::AddImage(marker, Color{1, 1, 1, 0.9f}, "circle");
      layout.SelectedButtonImage->SetRaycastTarget(false);
      for (std::size_t i = 0; i < def.buttons.size(); ++i) {
        GameObject* button = Element("Button" + std::to_string(i + 1), row, At(kCenter, def.buttons[i], def.buttonSize));
        layout.buttons.push_back(ui::AddImage(button, Color::White(), "circle"));
        // A white ring in a dark one: the button stands out on any floor or background.
        ui::AddImage(Element("Ring", &button->GetTransform(), At(kCenter, {0, 0}, def.buttonSize + Vec2{24, 24})),
                     Color::White(), IconSpriteId(look::kButtonRingIcon))
            ->SetRaycastTarget(false);
        button->AddComponent<Button>()->AddListener([g = &game, i] { TapColorButton(*g, i); });
        GameObject* iconObject = ui::Hidden(Element("SkinIcon", &button->GetTransform(), At(kCenter, {0, 0}, def.iconSize)));
        Image* icon = ui::AddImage(iconObject, Color::White(), "");
        icon->SetRaycastTarget(false);
        layout.skinIcons.push_back(icon);
        ColorButtonSymbol(button, i, def.buttonSize);
      }
      game.uiButtonConfigs.push_back(layout);
    }
  }

  void CompletePanel() {
    GameObject* panel = ui::Hidden(Element("GameCompletePanel", root, Fill()));
    game.GameCompletePanel = panel;
    ui::AddImage(panel, kPanelColor, "");
    panel->AddComponent<ScreenCover>();
    // The content is laid out about the screen's middle; a canvas shorter than a phone's
    // moves it down under the level title and progress bar at start-up.
    Transform* p = &Element(complete::kCompletePanelContent, &panel->GetTransform(), Fill())->GetTransform();
    GiftBox(p);
    game.GiftSkinImageContainer = ui::Hidden(Element("GiftSkinImageContainer", p, At(kCenter, {0, 250}, {300, 300})));
    game.GiftSkinImage = ui::AddImage(Element("GiftSkinImage", &game.GiftSkinImageContainer->GetTransform(), Fill()),
                                      Color::White(), "");
    game.GiftPercentageText = Label("GiftPercentageText", p, At(kCenter, {0, 0}, {600, 110}), "", 72);
    game.WinText = Label("WinText", p, At(kCenter, {0, 800}, {1100, 200}), "", 130, kCoinColor);
    game.WinText->GetGameObject().SetActive(false);
    game.WinCoinCount = Label("WinCoinCount", p, At(kCenter, {0, 600}, {600, 120}), "+0", 90, kCoinColor);
    game.GetTheGiftButton = Picture("GetTheGiftButton", p, At(kCenter, {0, -250}, {620, 160}), kButtonColor, "领取礼包", 64);
    ui::Hidden(&game.GetTheGiftButton->GetGameObject());
    game.GetTheGiftButton->GetGameObject().AddComponent<ButtonPulseController>();
    OnClick(&game.GetTheGiftButton->GetGameObject(), [g = &game] { g->OnGetTheGiftButtonPressed(); });
    game.LoseTheGiftText = Label("LoseTheGiftText", p, At(kCenter, {0, -420}, {600, 100}), "放弃礼包", 52, kQuietText);
    game.LoseTheGiftText->SetRaycastTarget(true);
    ui::Hidden(&game.LoseTheGiftText->GetGameObject());
    OnClick(&game.LoseTheGiftText->GetGameObject(), [g = &game] { g->OnLoseTheGiftButtonPressed(); });
    // The ten-times button rises from anchored height -200 into its place: it is laid out
    // from the bottom of a slot that reaches below the screen, so that -200 lies off-screen
    // under the place it rises to (the centre of the get-the-gift button's place).
    Transform* slot = &Element("BonusLevel10xButtonSlot", p, At(kCenter, {0, -800}, {620, 1100}))->GetTransform();
    GameObject* tenTimes = ui::Hidden(&Picture("BonusLevel10xButton", slot, RectLayout{.anchorMin = kBottom, .anchorMax = kBottom, .pivot = kCenter,
                                                          .anchoredPosition = {0, 1100}, .sizeDelta = {620, 160}},
                                               Color{0.3f, 0.75f, 0.35f, 1})->GetGameObject());
    game.BonusLevel10xButton = tenTimes;
    tenTimes->AddComponent<ButtonPulseController>();
    OnClick(tenTimes, [g = &game] { g->ShowRewardAdForBonusLevel(); });
    // What the button pays and how: a video mark, "x10", then the coins.
    Transform* ten = &tenTimes->GetTransform();
    ui::AddImage(Element("VideoMark", ten, At(kCenter, {-225, 0}, {100, 100})), Color::White(),
                 IconSpriteId(look::kVideoIcon))->SetRaycastTarget(false);
    Label("Times", ten, At(kCenter, {-95, 0}, {150, 120}), "x10", 68)->SetRaycastTarget(false);
    ui::AddImage(Element("CoinIcon", ten, At(kCenter, {35, 0}, {70, 70})), kCoinColor, "circle")->SetRaycastTarget(false);
    game.BonusLevel10xButtonCoinCount =
        Label("BonusLevel10xButtonCoinCount", ten, At(kCenter, {170, 0}, {200, 120}), "", 64);
    game.SkipBonusLevelRewardText = Label("SkipBonusLevelRewardText", p, At(kCenter, {0, -440}, {600, 100}),
                                          "不用了，谢谢", 52, kQuietText);
    game.SkipBonusLevelRewardText->SetRaycastTarget(true);
    ui::Hidden(&game.SkipBonusLevelRewardText->GetGameObject());
    OnClick(&game.SkipBonusLevelRewardText->GetGameObject(), [g = &game] { g->SkipBonusLevelButton(); });
    game.GoToNextButton = ui::Hidden(&Picture("GoToNextButton", p, At(kCenter, {0, -620}, {520, 150}),
                                              kButtonColor, "下一关", 64)->GetGameObject());
    OnClick(game.GoToNextButton, [g = &game] { g->GoToNextLevel(); });
    // Native-ad slots: the completion panel's, and the bonus offer's (shown while it is up).
    for (const char* slotName : {"AdYuansInGameCompletePanel", "AdYuansInBonusLevelOfferPanel"}) {
      // Below the next button, and drawn by nobody but the host: where no ad is placed, the
      // player sees nothing (no empty box).
      GameObject* area = ui::Hidden(Element(slotName, &panel->GetTransform(), At(kBottom, {0, 40}, {1100, 420})));
      area->AddComponent<AdYuans>()->ads = game.services.ads;
    }
    panel->AddComponent<ResultPanel>()->ads = game.services.ads;
  }

  /// The gift: its sunrays turning behind, the empty box, and the box body that fills up
  /// from the bottom under its lid, ribbon and bow; at rest at 0.6 of its size, so that the
  /// pop when it is full (0.5, then elastic back to 0.6) bounces it. The empty box is a dusky
  /// shade of the box, opaque: see-through, the board behind the panel showed in it.
  void GiftBox(Transform* p) {
    constexpr Vec2 kAt{0, 240};
    constexpr Vec2 kBody{600, 520};
    constexpr float kRestScale = 0.6f;
    GameObject* rays = ui::Hidden(Element("Sunrays", p, At(kCenter, kAt + Vec2{0, 30}, {860, 860})));
    game.Sunrays = ui::AddImage(rays, Color{1, 0.9f, 0.5f, 0.32f}, IconSpriteId(look::kSunraysIcon));
    game.Sunrays->SetRaycastTarget(false);
    rays->AddComponent<ImageRotationController>()->rotationSpeed = 24;
    game.GiftBackground = ui::AddImage(ui::Hidden(Element("GiftBackground", p, At(kCenter, kAt, kBody * kRestScale))),
                                       Color{0.6f, 0.46f, 0.54f, 1}, "panel");
    GameObject* fill = ui::Hidden(Element("GiftFill", p, At(kCenter, kAt, kBody)));
    fill->GetTransform().SetLocalScale({kRestScale, kRestScale, 1});
    game.GiftFill = ui::AddImage(fill, Color{0.93f, 0.26f, 0.32f, 1}, "panel");
    game.GiftFill->SetType(ImageType::Filled);
    game.GiftFill->SetFillMethod(FillMethod::Vertical);
    ui::AddImage(Element("Ribbon", &fill->GetTransform(), Fill()), Color::White(), IconSpriteId(look::kGiftRibbonIcon))
        ->SetRaycastTarget(false);
  }

  void BonusOffer() {
    // The screen's whole width, and taller than any screen's canvas (a phone's is 2,688
    // high, a taller phone's a little more): it covers the screen while it is up and waits
    // wholly below it.
    constexpr float kHeight = 3200;
    auto across = [](float y) {
      return RectLayout{.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = kCenter,
                        .anchoredPosition = {0, y}, .sizeDelta = {0, kHeight}};
    };
    GameObject* start = Element("BonusLevelOfferPanelStartPosition", root, across(-kHeight));
    // It leaves upwards, off the screen: at (0, 0) it would stay over the bonus level.
    GameObject* end = Element("BonusLevelOfferPanelEndPosition", root, across(kHeight));
    game.BonusLevelOfferPanelStartPosition = start->GetComponent<RectTransform>();
    game.BonusLevelOfferPanelEndPosition = end->GetComponent<RectTransform>();
    GameObject* panel = ui::Hidden(Element("BonusLevelOfferPanel", root, across(-kHeight)));
    // Opaque: through it the completion panel's win text showed as a faint second title.
    ui::AddImage(panel, Color{kPanelColor.r, kPanelColor.g, kPanelColor.b, 1}, "");
    game.BonusLevelOfferPanel = panel->GetComponent<RectTransform>();
    Transform* p = &panel->GetTransform();
    Label("Title", p, At(kCenter, {0, 500}, {1000, 160}), "奖励关卡", 110, kCoinColor);
    // What the bonus level pays, so the offer is worth taking.
    GameObject* pays = Element("BonusLevelReward", p, At(kCenter, {0, 250}, {900, 130}));
    ui::AddImage(Element("CoinIcon", &pays->GetTransform(), At({0, 0.5f}, {120, 0}, {90, 90})), kCoinColor, "circle");
    Label("BonusLevelRewardText", &pays->GetTransform(), At(kCenter, {50, 0}, {700, 130}),
          "通关奖励 " + std::to_string(game.BonusLevelRewardCoinCount) + " 金币", 72);
    OnClick(&Picture("PlayBonusLevelButton", p, At(kCenter, {0, -100}, {560, 160}), kButtonColor, "开始", 64)
                 ->GetGameObject(),
            [g = &game] { g->PlayBonusLevelButton(); });
    // No decline: the offer leads on only through its play button.
  }

  // Toasts stack upwards from just above the board (lifted clear of its far rim where the
  // camera frames it higher), over the plain sky under the progress bar, drawn over every
  // panel.
  void Toasts() {
    GameObject* holder = ui::Hidden(Element("ToastTemplates", root, Fill()));
    GameObject* toast = Element("Toast", &holder->GetTransform(), At(kCenter, {0, 0}, ToastBackgroundSize(0)));
    auto* handler = toast->AddComponent<ToastHandler>();
    // Opaque at first: the fade starts at once and quickest, so the bar must begin solid.
    handler->image = ui::AddImage(toast, Color{0.08f, 0.09f, 0.14f, 1});
    handler->image->SetRaycastTarget(false);
    handler->text = Label("Text", &toast->GetTransform(), Fill(kToastTextInset), "", kToastFontSize);
    // The text outlives its bar by two seconds of fading, and the bar itself fades from the
    // start: a solid dark rim, fading with the text, keeps white letters readable on light
    // tiles and floors as the bar clears.
    auto* edge = handler->text->GetGameObject().AddComponent<Outline>();
    edge->SetEffectColor(Color{0.03f, 0.03f, 0.06f, 1});
    edge->SetEffectDistance({kToastRim, -kToastRim});
    GameObject* parent = Element("Toasts", root, At(kTop, {0, -900}, {0, 0}));
    auto* manager = parent->AddComponent<ToastManager>();
    manager->ToastPrefab = toast;
    manager->Parent = parent;
    manager->keepAbove = [camera = game.mainCamera] {
      const auto* framing = camera ? camera->GetGameObject().GetComponent<CameraFramingController>() : nullptr;
      return framing ? framing->BoardTopOnScreen() : 0.0f;
    };
  }

  void DebugAndSplash() {
    game.debugText = Label("DebugText", root, At({0, 0}, {20, 20}, {1200, 600}), "", 30);
    game.debugText->SetAlignment(TextAnchor::LowerLeft);
    game.debugText->GetGameObject().SetActive(game.EnableDebugText);
    GameObject* splash = Element("SplashScreenPanel", root, Fill());
    ui::AddImage(splash, Color{0.48f, 0.71f, 0.92f, 1}, "");
    splash->AddComponent<ScreenCover>();
    game.SplashScreenPanel = splash;
    GameObject* logo = Element("SplashScreenImage", &splash->GetTransform(), At(kCenter, {0, 200}, {520, 520}));
    game.SplashScreenImage = ui::AddImage(logo, Color::White(), "circle");
    Label("Title", &splash->GetTransform(), At(kCenter, {0, -250}, {1000, 200}), "Magbead", 140);
  }
};

}  // namespace

Transform* BuildCornerHolder(Scene& scene, const std::string& name, Transform* parent, Vec2 corner) {
  const RectLayout whole{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = corner};
  GameObject* holder = ui::Element(scene, name, parent, whole);
  holder->AddComponent<HudCornerController>();
  return &holder->GetTransform();
}

Canvas* BuildCanvas(Scene& scene, const GameContent& content, GameManager& game, PrefStore& store,
                    Guide_scr*& guide) {
  GameObject* object = scene.CreateObject("Canvas");
  auto* canvas = object->AddComponent<Canvas>(CanvasScaler{.minimumHeight = ui::kMinimumCanvasHeight});
  CanvasBuilder b{scene, content, game, &object->GetTransform()};
  b.TapToStart();
  b.Hud();
  b.SettingsMenu();
  b.ButtonLayouts();
  guide = BuildGuide(scene, game, b.root, store);
  b.CompletePanel();
  b.Celebration();  // over the board and the completion panel
  b.BonusOffer();
  b.SkipButton();
  BuildSkinsPanel(scene, &object->GetTransform(), game);
  b.Toasts();
  b.DebugAndSplash();
  return canvas;
}

}  // namespace mb
