#include "src/ui/Guide_scr.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"

namespace mb {

Guide_scr* Guide_scr::Instance = nullptr;

Guide_scr::Guide_scr(const Guide_scr& other)
    : Component(other),
      guideAnimations(other.guideAnimations),
      guideImgs(other.guideImgs),
      prefs(other.prefs) {}

Guide_scr::~Guide_scr() {
  if (Instance == this) Instance = nullptr;
}

void Guide_scr::Awake() {
  Instance = this;
  if (prefs && Progress(*prefs).HasNewUser()) GetGameObject().SetActive(false);
}

void Guide_scr::Start() {
  GameObject* hub = GetScene().Find("GameManager");
  GameManager* gameManager = hub ? hub->GetComponent<GameManager>() : nullptr;
  if (gameManager) gameManager->finishTutorialGuide = [this] { HasFinishAllStep(); };
}

void Guide_scr::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Guide_scr::Step0() { ShowStep(0, true); }

void Guide_scr::HasFinishAllStep() {
  hasFinishAllStep = true;
  for (int step = 0; step < 3; ++step) ShowStep(step, false);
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

void Guide_scr::ShowStep(int step, bool visible) {
  const auto index = static_cast<std::size_t>(step);
  if (index < guideAnimations.size() && guideAnimations[index]) {
    guideAnimations[index]->SetActive(visible);
  }
  if (index < guideImgs.size() && guideImgs[index]) guideImgs[index]->SetActive(visible);
}

}  // namespace mb
