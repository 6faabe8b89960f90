#pragma once
// The first-time player's guide: three hint steps over the first level, each a hand
// animation with a hint image. One instance, reached through Guide_scr::Instance.
//
// For now it is shown and hidden by the level flow (Step0 on the first tap, HideAll from
// the second level on) and finished by the second color button; the per-frame timers that
// lead through steps 1 and 2 come with the guide's own work.

#include <vector>

#include "engine/core/Component.h"

namespace mb {

class GameObject;
class PrefStore;

class Guide_scr : public Component {
 public:
  /// The one guide; null while none is alive.
  static Guide_scr* Instance;

  std::vector<GameObject*> guideAnimations;  ///< hand animation of steps 0, 1, 2
  std::vector<GameObject*> guideImgs;        ///< hint image of steps 0, 1, 2
  PrefStore* prefs = nullptr;                ///< where "NewUser" is kept
  bool hasFinishAllStep = false;
  bool toOtherPanel = false;                 ///< paused while another panel is open

  Guide_scr() = default;
  Guide_scr(const Guide_scr& other);
  ~Guide_scr() override;

  void Step0();
  void HasFinishAllStep();
  void HideAll();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowStep(int step, bool visible);
};

}  // namespace mb
