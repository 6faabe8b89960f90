#pragma once
// The first-time player's guide: three hint steps over the first level, each a hand
// animation with a hint image. One instance, reached through Guide_scr::Instance.
//
// The first tap of the level shows step 0. A press seen once the player has tapped starts
// a countdown of 180 frames to step 1; the first release after step 1 starts a countdown of
// 300 frames to step 2. Both stand still while another panel is open (toOtherPanel). The
// second color button finishes the guide and stores "NewUser", so that the guide never runs
// again. The countdowns count frames and go on below 0, so each step fires exactly once.
// A level won before the guide ends: the hand and hint hide under the completion panel (the
// countdowns wait) and come back when it is gone, if the guide still has steps.

#include <array>
#include <vector>

#include "engine/core/Component.h"

namespace mb {

class GameManager;
class GameObject;
class PrefStore;

class Guide_scr : public Component {
 public:
  /// The one guide; null while none is alive.
  static Guide_scr* Instance;

  std::vector<GameObject*> guideAnimations;  ///< hand animation of steps 0, 1, 2
  std::vector<GameObject*> guideImgs;        ///< hint image of steps 0, 1, 2
  PrefStore* prefs = nullptr;                ///< where "NewUser" is kept
  bool hasFinishFirstTap = false;            ///< step 1 has been shown
  bool hasFinishAllStep = false;             ///< finished: every step hidden
  GameManager* gameManager = nullptr;        ///< found on the first frame
  int step1Timer = 180;                      ///< frames to step 1, once started
  int step2Timer = 300;                      ///< frames to step 2, once started
  bool step1TimerStart = false;
  bool step2TimerStart = false;
  bool toOtherPanel = false;                 ///< paused while another panel is open
  bool hasFinishStep1 = false;               ///< step 1 runs once

  Guide_scr() = default;
  /// Copies the scene's steps and store; the run-time state starts fresh.
  Guide_scr(const Guide_scr& other);
  ~Guide_scr() override;

  static Guide_scr* GetInstance() { return Instance; }

  void Step0();
  void Step1();
  void Step2();
  void HasFinishAllStep();
  void NotFinishAllStep() { hasFinishAllStep = false; }
  void HideAll();
  /// Back to step 0 on the next delayed-call pass, with pending steps cancelled.
  void ResetGuide();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void ShowStep(int step, bool visible);
  bool StepShows(int step) const;
  bool CompletionPanelShows() const;
  /// Hides the shown steps while the completion panel is up and remembers them.
  void HideStepsUnderPanel();
  /// Shows again the steps hidden under the completion panel.
  void BringBackHiddenSteps();
  void CountDown();
  void FollowPointer();

  std::array<bool, 3> hiddenUnderPanel_{};  ///< steps hidden while the completion panel is up
};

}  // namespace mb
