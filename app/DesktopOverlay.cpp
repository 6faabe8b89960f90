#include "app/DesktopOverlay.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/Text.h"
#include "src/game/GameSceneUi.h"
#include "src/services/desktop/DesktopDevice.h"
#include "src/services/desktop/DesktopHost.h"

namespace mb {
namespace {

using ui::At;
using ui::Fill;

constexpr Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
constexpr Color kShade{0.04f, 0.05f, 0.08f, 0.94f};
constexpr Color kPanel{0.16f, 0.19f, 0.28f, 0.97f};
constexpr Color kCloseColor{0.85f, 0.3f, 0.25f, 1};
constexpr Color kQuiet{0.8f, 0.83f, 0.9f, 1};
constexpr Color kStayColor{0.3f, 0.75f, 0.35f, 1};
constexpr Color kStarColor{1, 0.82f, 0.2f, 1};
constexpr int kStars = 5;
constexpr float kStarPitch = 110;  ///< canvas units from one star to the next

const char* PageTitle(HostPage page) {
  switch (page) {
    case HostPage::PrivacyPolicy: return "隐私政策";
    case HostPage::MoreGames: return "更多精彩游戏";
    case HostPage::ExitDialog: return "退出游戏？";
    case HostPage::None: break;
  }
  return "";
}

std::string CountdownText(double secondsLeft) {
  return "剩余 " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " 秒";
}

struct OverlayBuilder {
  Scene& scene;
  Transform* root;

  Button* CloseButton(Transform* parent, const RectLayout& layout) {
    Image* image = ui::LabelledImage(scene, "Close", parent, layout, kCloseColor, "关闭", 56);
    return image->GetGameObject().AddComponent<Button>();
  }
  Text* Label(const std::string& name, Transform* parent, const RectLayout& layout,
              const std::string& text, int size, Color color = Color::White()) {
    return ui::AddText(ui::Element(scene, name, parent, layout), text, size, color);
  }
  /// A small panel in the middle of the screen; its image takes the pointer.
  GameObject* SmallPanel(const std::string& name) {
    GameObject* panel = ui::Element(scene, name, root, At(kCenter, {0, 0}, {900, 520}));
    ui::AddImage(panel, kPanel);
    panel->AddComponent<ScreenCover>();  // a modal page of the host: the game waits under it
    return ui::Hidden(panel);
  }

  void Ad(DesktopOverlay& o) {
    o.adPanel = ui::Hidden(ui::Element(scene, "AdPanel", root, Fill()));
    ui::AddImage(o.adPanel, kShade, "");  // a raycast target over the whole screen
    o.adPanel->AddComponent<ScreenCover>();
    Transform* t = &o.adPanel->GetTransform();
    // A player sees a plain label; the placement's id is for the log only.
    o.adLabel = Label("Label", t, At(kCenter, {0, 160}, {1150, 160}), "广告", 96);
    o.adCountdown = Label("Countdown", t, At(kCenter, {0, -60}, {900, 120}), "", 64, kQuiet);
    o.adClose = CloseButton(t, At(kBottom, {0, 700}, {420, 150}));
  }
  void Rate(DesktopOverlay& o) {
    o.ratePanel = SmallPanel("RatePanel");
    Transform* t = &o.ratePanel->GetTransform();
    Label("Title", t, At(kTop, {0, -60}, {860, 110}), "给我们评个分吧", 64);
    // Each star rates, as the prompt of a phone's store does: a star that did nothing when
    // tapped looked broken.
    for (int i = 0; i < kStars; ++i) {
      const float x = kStarPitch * (static_cast<float>(i) - 0.5f * (kStars - 1));
      GameObject* star = ui::Element(scene, "Star" + std::to_string(i + 1), t, At(kCenter, {x, 20}, {kStarPitch, 120}));
      ui::AddImage(star, Color{1, 1, 1, 0}, "");  // the tap area round the glyph
      Label("Label", &star->GetTransform(), Fill(), "★", 80, kStarColor);
      o.rateStars.push_back(star->AddComponent<Button>());
    }
    o.rateClose = CloseButton(t, At(kBottom, {0, 50}, {360, 130}));
  }
  void Page(DesktopOverlay& o) {
    o.pagePanel = SmallPanel("PagePanel");
    Transform* t = &o.pagePanel->GetTransform();
    o.pageTitle = Label("Title", t, At(kTop, {0, -80}, {860, 120}), "", 68);
    Label("Note", t, At(kCenter, {0, 10}, {860, 100}), "（桌面版的占位页面）", 44, kQuiet);
    o.pageClose = CloseButton(t, At(kBottom, {0, 50}, {360, 130}));
    // The channel's exit dialog answers by itself: leaving quits the game, staying closes it.
    o.pageQuit = ui::LabelledImage(scene, "Quit", t, At(kBottom, {-200, 50}, {360, 130}), kCloseColor, "退出", 56)
                     ->GetGameObject().AddComponent<Button>();
    o.pageStay = ui::LabelledImage(scene, "Stay", t, At(kBottom, {200, 50}, {360, 130}), kStayColor, "继续游戏", 56)
                     ->GetGameObject().AddComponent<Button>();
  }
};

}  // namespace

DesktopOverlay* DesktopOverlay::Build(Scene& scene, DesktopHost& host,
                                      DesktopRatePrompt& ratePrompt) {
  GameObject* object = scene.CreateObject("DesktopOverlay");
  // Laid out as the game's canvas is: a landscape window's short canvas put the ad's close
  // button over its label.
  object->AddComponent<Canvas>(CanvasScaler{.minimumHeight = ui::kMinimumCanvasHeight})->SetSortingOrder(kSortingOrder);
  auto* overlay = object->AddComponent<DesktopOverlay>(host, ratePrompt);
  OverlayBuilder b{scene, &object->GetTransform()};
  b.Page(*overlay);
  b.Rate(*overlay);
  b.Ad(*overlay);  // last: drawn over the panels when both are up
  overlay->Wire();
  overlay->Sync();
  return overlay;
}

void DesktopOverlay::Wire() {
  adClose->AddListener([this] {
    if (PlaceholderAd* ad = host_->GetFullScreenAd()) ad->PressClose();
    Sync();
  });
  rateClose->AddListener([this] {
    ratePrompt_->Dismiss();
    Sync();
  });
  for (std::size_t i = 0; i < rateStars.size(); ++i) {
    rateStars[i]->AddListener([this, stars = static_cast<int>(i) + 1] {
      ratePrompt_->Rate(stars);
      Sync();
    });
  }
  pageClose->AddListener([this] {
    host_->ClosePage();
    Sync();
  });
  pageQuit->AddListener([this] {
    host_->ClosePage();
    host_->QuitApplication();
  });
  pageStay->AddListener([this] {
    host_->ClosePage();
    Sync();
  });
}

void DesktopOverlay::Sync() {
  const PlaceholderAd* ad = host_->GetFullScreenAd();
  adPanel->SetActive(ad != nullptr);
  if (ad) {
    adCountdown->SetText(CountdownText(ad->GetSecondsLeft()));
  }
  ratePanel->SetActive(ratePrompt_->IsShown());
  const HostPage page = host_->GetOpenPage();
  pagePanel->SetActive(page != HostPage::None);
  pageTitle->SetText(PageTitle(page));
  const bool exitDialog = page == HostPage::ExitDialog;
  pageQuit->GetGameObject().SetActive(exitDialog);
  pageStay->GetGameObject().SetActive(exitDialog);
  pageClose->GetGameObject().SetActive(!exitDialog);
}

}  // namespace mb
