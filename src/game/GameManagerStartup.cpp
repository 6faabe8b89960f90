// GameManager's start-up: what it does at creation and on its first frame, the one-time
// preparation of the game and the splash screen that hides the first level load.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerOptions.h"
#include "src/game/Progress.h"
#include "src/services/Channel.h"
#include "src/ui/ColorSymbolController.h"
#include "src/ui/EventTriggerListener.h"

namespace mb {
namespace {

// A UI element answers with its rectangle's world height, anything else with its transform's; a
// null element gives 0.
float ScreenHeightOf(const Component* element) {
  if (!element) return 0;
  const auto* rect = element->GetGameObject().GetComponent<RectTransform>();
  return rect ? rect->GetWorldPosition().y : element->GetTransform().GetPosition().y;
}

// Fades `image` to transparent like the splash screen does; `done` runs when it is clear.
void FadeOut(Engine& engine, Image* image, float duration, std::function<void()> done) {
  // Without an image nothing is faded and done is not called.
  if (!image) return;
  TweenRunner* tweens = engine.Find<TweenRunner>();
  // With no tween runner the end state is set at once and done runs before this returns, so
  // callers must not rely on a delay.
  if (!tweens) {
    image->SetAlpha(0);
    if (done) done();
    return;
  }
  Tween fade = tweens->TweenAlpha(
      image, [image] { return image->GetColor(); }, [image](Color c) { image->SetColor(c); }, 0,
      duration);
  fade.SetEase(Ease::InOutQuad);
  if (done) fade.OnComplete(std::move(done));
}

}  // namespace

// Only the store's address is kept, so the store must outlive its use here.
GameManager::GameManager(const Services& outside, PrefStore& store) : prefs(&store) {
  services = outside;
}

GameManager::~GameManager() { UnregisterRemoteSettingsHandlers(); }

// Without a given store, one MemoryPrefStore is made on first use and shared by later calls, so
// the short-lived Progress objects built on it all see the same values.
PrefStore& GameManager::Prefs() {
  if (prefs) return *prefs;
  if (!ownPrefs_) ownPrefs_ = std::make_shared<MemoryPrefStore>();
  return *ownPrefs_;
}

void GameManager::Awake() {
  gameTJ = GameTJ(services.points);
  myAD = MyAD(services.ads, services.points);
  // The application key is this object's own setting (from the content); it is checked
  // for presence only and never written to the log.
  if (remoteSettingsAppKey.empty()) Log::Warning("remote settings: the game has no application key");
  // The handlers go in before InitRemoteSettings, so an answer arriving during that call is not
  // missed.
  RegisterRemoteSettingsHandlers();
  if (services.remoteSettings) services.remoteSettings->InitRemoteSettings(remoteSettingsAppKey);
  // Runs only while the store holds no vibration choice yet, through the same handler the button
  // uses.
  if (!Progress(Prefs()).HasEnableHaptic()) OnEnableVibrateButtonPressed();
  colorBlindSymbols = playerOptions && playerOptions->Get().colorBlindSymbols;
  GetScene().WakeUpdatesOf<ColorSymbolController>();  // any symbol made before sleeps while they are off
}

void GameManager::RegisterRemoteSettingsHandlers() {
  RemoteSettingsService* remote = services.remoteSettings;
  if (!remote) return;
  settingsLoadedHandler_ =
      remote->AddSettingsLoadedHandler([this](const RemoteSettings& s) { OnPublisherSettingsLoaded(s); });
  settingsErrorHandler_ =
      remote->AddSettingsErrorHandler([this](RemoteSettingsError e) { OnPublisherSettingsError(e); });
}

// Both handlers capture this object, so they must be gone before it is. OnDestroy and the
// destructor both come here; zeroing the ids makes the second call remove nothing.
void GameManager::UnregisterRemoteSettingsHandlers() {
  RemoteSettingsService* remote = services.remoteSettings;
  if (!remote) return;
  if (settingsLoadedHandler_) remote->RemoveHandler(settingsLoadedHandler_);
  if (settingsErrorHandler_) remote->RemoveHandler(settingsErrorHandler_);
  settingsLoadedHandler_ = settingsErrorHandler_ = 0;
}

void GameManager::OnDestroy() {
  UnregisterRemoteSettingsHandlers();
  // The roulette's steps call into this game.
  randomSelection_.Kill();
}

// The two heights are recorded before PrepareGame and the first level load, so they are the
// controls' positions as laid out.
void GameManager::Start() {
  if (services.ads) services.ads->OpenPlacementAd("banner");
  originalNextBtnPosY = ScreenHeightOf(GetTheGiftButton);
  originalNoThanksPosY = ScreenHeightOf(LoseTheGiftText);
  if (G_GengDuoJingCai) {
    G_GengDuoJingCai->SetActive(Channel::GetChannel(services.channel) == Enum_Channel::Oppo);
  }
  PrepareGame();
  HideSplashScreen();
  // Attached after the first level is loaded, so no press reaches TapToStartButton this way any
  // earlier.
  if (TapToStartImage) {
    EventTriggerListener::Get(&TapToStartImage->GetGameObject())->onDown =
        [this](GameObject* go) { TapToStartButton(go); };
  }
}

void GameManager::PrepareGame() {
  if (services.analytics) services.analytics->InitAnalytics();
  GetEngine().SetTargetFrameRate(60);
  if (SkipButton) SkipButton->SetActive(false);
  MakeBeacons();
  // The offer panel is kept active but parked at its start position.
  if (BonusLevelOfferPanel) {
    BonusLevelOfferPanel->GetGameObject().SetActive(true);
    if (BonusLevelOfferPanelStartPosition) {
      BonusLevelOfferPanel->SetAnchoredPosition(
          BonusLevelOfferPanelStartPosition->GetAnchoredPosition());
    }
  }
  SetVibrateActive(Progress(Prefs()).GetEnableHaptic());
  InitABTests();
  InitSkinsUI();
}

// Beacons are made once in advance and left inactive; a count of 0 or less makes none.
void GameManager::MakeBeacons() {
  if (!beaconPrefab) return;
  for (int i = 0; i < numberOfBeadsToShine; ++i) {
    GameObject* beacon = GetScene().Instantiate(*beaconPrefab);
    beacons.push_back(beacon);
    beacon->SetActive(false);
  }
}

// Replaces whatever the content gave for the three feature switches: dividers end up on, and the
// two effects follow their designer switches.
void GameManager::InitABTests() {
  enableLastBeadShine = false;
  enableSwirlOnComplete = false;
  enableTransparentDividers = true;
  // Preparation keeps both effects off; a designer turns them on from the content.
  enableLastBeadShine = designerLastBeadShine;
  enableSwirlOnComplete = designerSwirlOnComplete;
}

// The level is loaded while the splash still covers it, and only then do the image and the panel's
// own image fade together, 0.25 seconds by default. The panel is switched off when the first of
// these fades completes.
void GameManager::HideSplashScreen() {
  LoadLevel();
  // A local copy lets the callback hold the panel's pointer instead of this object.
  GameObject* panel = SplashScreenPanel;
  FadeOut(GetEngine(), SplashScreenImage, SplashScreenFadeDuration, [panel] {
    if (panel) panel->SetActive(false);
  });
  if (panel) FadeOut(GetEngine(), panel->GetComponent<Image>(), SplashScreenFadeDuration, {});
}

void GameManager::ShowSplashScreen() {
  PrepareGame();
  HideSplashScreen();
}

void GameManager::OnClickStartButton() {
  Log::Info("OnClickStartButton");
  PromotionItemVisibleState(false);
}

// Does nothing unless the game has both a promotion item and a channel service.
void GameManager::PromotionItemVisibleState(bool isVisible) {
  if (promotionItem && services.channel) services.channel->SetPromotionItemVisible(isVisible);
}

// The flag is true when the game is visible again: time then runs at normal speed, while false
// sets the scale to 0 and halts scaled time.
void GameManager::OnHideGame(bool isGameShown) { GetEngine().SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace mb
