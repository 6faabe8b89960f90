/*
 * Runs the guide from Update, which takes the first case that holds each frame. A finished guide
 * hides its steps, and a showing completion panel hides and remembers them. Otherwise the
 * remembered steps return and, unless toOtherPanel is set, the timers count and the pointer is
 * read. Presses and releases only set start flags; the countdowns call the steps, and step 1 must
 * run before a release can start the countdown to step 2.
 */
#include "src/ui/Guide_scr.h"

#include <cstddef>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"

namespace mb {

Guide_scr* Guide_scr::Instance = nullptr;

Guide_scr::Guide_scr(const Guide_scr& other)
    : Component(other),
      guideAnimations(other.guideAnimations),
      guideImgs(other.guideImgs),
      prefs(other.prefs),
      step1Timer(other.step1Timer),
      step2Timer(other.step2Timer) {}

Guide_scr::~Guide_scr() {
  // Awake overwrites Instance, so an older guide going away must not clear a newer one's entry.
  if (Instance == this) Instance = nullptr;
}

void Guide_scr::Awake() {
  Instance = this;
  if (prefs && Progress(*prefs).HasNewUser()) GetGameObject().SetActive(false);
}

void Guide_scr::Start() {
  GameObject* hub = GetScene().Find("GameManager");
  gameManager = hub ? hub->GetComponent<GameManager>() : nullptr;
}

void Guide_scr::OnDestroy() {
  // A Step0 still queued by ResetGuide captures this, so it must not outlive the guide.
  if (Engine* engine = GetScene().GetEngine()) engine->GetScheduler().CancelOwner(this);
  if (Instance == this) Instance = nullptr;
}

void Guide_scr::RemapReferences(const CloneMap& map) {
  map.RemapAll(guideAnimations);
  map.RemapAll(guideImgs);
}

void Guide_scr::Update() {
  if (hasFinishAllStep) {
    for (int step = 0; step < 3; ++step) ShowStep(step, false);
    // Forgotten as well, so that nothing comes back if hasFinishAllStep is cleared later.
    hiddenUnderPanel_ = {};
    return;
  }
  if (CompletionPanelShows()) {
    HideStepsUnderPanel();
    return;
  }
  BringBackHiddenSteps();
  if (toOtherPanel) return;
  CountDown();
  FollowPointer();
}

// The count runs before the pointer is read, so the frame of the press itself does not count: from
// 180, step 1 shows on the 180th counted frame after it.
void Guide_scr::CountDown() {
  if (step1TimerStart) --step1Timer;
  if (step2TimerStart) --step2Timer;
  if (step1Timer == 0) Step1();
  if (step2Timer == 0) Step2();
}

void Guide_scr::FollowPointer() {
  const Input* input = GetEngine().Find<Input>();
  if (!input) return;
  if (input->GetMouseButtonDown(0) && gameManager && gameManager->userTapped) {
    step1TimerStart = true;
    return;
  }
  if (input->GetMouseButtonUp(0) && hasFinishFirstTap) step2TimerStart = true;
}

// Step 0 starts the guide. A level started over (a pack won in the skins panel) calls it at
// its first tap again: once step 1 has taken over it stays away, or two hands would show.
void Guide_scr::Step0() {
  if (hasFinishFirstTap) return;
  ShowStep(0, true);
}

void Guide_scr::Step1() {
  if (hasFinishStep1) return;
  ShowStep(1, true);
  hasFinishFirstTap = true;
  ShowStep(0, false);
  hasFinishStep1 = true;
}

void Guide_scr::Step2() {
  ShowStep(0, false);
  ShowStep(1, false);
  ShowStep(2, true);
}

// Only marks the guide as done and stores that; the next Update hides the steps.
void Guide_scr::HasFinishAllStep() {
  hasFinishAllStep = true;
  if (prefs) Progress(*prefs).SetNewUser();
}

void Guide_scr::HideAll() {
  GetGameObject().SetActive(false);
  for (GameObject* object : guideAnimations) {
    if (object) object->SetActive(false);
  }
  for (GameObject* object : guideImgs) {
    if (object) object->SetActive(false);
  }
}

void Guide_scr::ResetGuide() {
  Scheduler& scheduler = GetEngine().GetScheduler();
  scheduler.CancelOwner(this);
  scheduler.After(0, [this] { Step0(); }, TimeClock::Scaled, this);
  hasFinishAllStep = false;
}

bool Guide_scr::CompletionPanelShows() const {
  return gameManager && gameManager->GameCompletePanel && gameManager->GameCompletePanel->IsActiveInHierarchy();
}

// A step counts as shown when either of its objects has its own active flag set, even under an
// inactive parent.
bool Guide_scr::StepShows(int step) const {
  const auto index = static_cast<std::size_t>(step);
  const auto shows = [index](const std::vector<GameObject*>& objects) {
    return index < objects.size() && objects[index] && objects[index]->IsActiveSelf();
  };
  return shows(guideAnimations) || shows(guideImgs);
}

void Guide_scr::HideStepsUnderPanel() {
  for (int step = 0; step < 3; ++step) {
    if (!StepShows(step)) continue;
    // Marks are only added here, so they last through later frames under the panel, when the steps
    // are already hidden.
    hiddenUnderPanel_[static_cast<std::size_t>(step)] = true;
    ShowStep(step, false);
  }
}

void Guide_scr::BringBackHiddenSteps() {
  for (int step = 0; step < 3; ++step) {
    if (hiddenUnderPanel_[static_cast<std::size_t>(step)]) ShowStep(step, true);
  }
  hiddenUnderPanel_ = {};
}

// A missing or null entry is skipped, so a step may have only a hand or only a hint.
void Guide_scr::ShowStep(int step, bool visible) {
  const auto index = static_cast<std::size_t>(step);
  if (index < guideAnimations.size() && guideAnimations[index]) {
    guideAnimations[index]->SetActive(visible);
  }
  if (index < guideImgs.size() && guideImgs[index]) guideImgs[index]->SetActive(visible);
}

}  // namespace mb
