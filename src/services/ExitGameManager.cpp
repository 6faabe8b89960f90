/*
 * Polls the back key each frame, stops time and sends the press to one of two exits. The channel's
 * dialog sets isGameExit, after which Update restores the time scale on the next press of mouse
 * button 0. The exit panel restores it itself when it closes. The static isExistExitPanel is
 * shared with ExitPanelUI: it is set here and cleared there, which keeps a second panel from being
 * spawned over the first.
 */
#include "src/services/ExitGameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "src/services/AdNames.h"
#include "src/services/ExitPanelUI.h"
#include "src/services/HostAds.h"
#include "src/services/HostChannel.h"

namespace mb {
namespace {

constexpr const char* kExitPanel = "ExitPanel";

// Accepts null so that OpenExitPanel can pass a search result straight in; without an object or a
// RectTransform the area is all zeros.
ScreenRect ScreenRectOf(GameObject* object) {
  const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!rect) return {};
  const Rect r = rect->GetWorldRect();
  return {r.x, r.y, r.width, r.height};
}

// Depth-first: a child is tested before its own subtree, and that subtree before the next sibling.
// The parent itself is not tested, and the first match wins.
GameObject* FindChild(GameObject& parent, const std::string& name) {
  for (Transform* child : parent.GetTransform().GetChildren()) {
    if (child->GetGameObject().GetName() == name) return &child->GetGameObject();
    if (GameObject* below = FindChild(child->GetGameObject(), name)) return below;
  }
  return nullptr;
}

}  // namespace

bool ExitGameManager::isExistExitPanel = false;
bool ExitGameManager::isExistExit = false;

void ExitGameManager::Awake() {
  GetGameObject().SetKeepAlive(true);
  // A new game has neither panel nor dialog up, whatever an earlier game in this process
  // left behind.
  isExistExitPanel = false;
  isExistExit = false;
}

GameObject* ExitGameManager::SpawnExitPanel() {
  GameObject* panelTemplate = GetEngine().GetResources().Load(kExitPanel);
  if (!panelTemplate) return nullptr;
  GameObject* panel = GetScene().Instantiate(*panelTemplate);
  panel->SetName(kExitPanel);
  return panel;
}

void ExitGameManager::Update() {
  const Input* input = GetEngine().Find<Input>();
  if (!input) return;
  if (input->GetBackKeyDown()) OnBackKey();
  if (isGameExit && input->GetMouseButtonDown(0)) {
    isExistExit = false;
    isGameExit = false;
    GetEngine().SetTimeScale(1);
  }
}

void ExitGameManager::OnBackKey() {
  Log::Info("exitGame");
  GetEngine().SetTimeScale(0);
  if (channel && channel->IsExitDialogSupported()) {
    isGameExit = true;
    channel->ShowExitDialog();
    isExistExit = true;
  } else if (!isExistExitPanel) {
    isExistExitPanel = true;
    OpenExitPanel();
  }
  // Reached on every back key press, even when a panel is already open and no second one is made.
  if (ads) ads->OpenPlacementAd(AdNames::Plaque_Exit);
}

void ExitGameManager::OpenExitPanel() {
  GameObject* panel = SpawnExitPanel();
  if (!panel) return;
  if (auto* ui = panel->GetComponent<ExitPanelUI>()) ui->quitOnConfirm = quitOnConfirm;
  if (ads) ads->OpenNativePlacementAd(ScreenRectOf(FindChild(*panel, "AdYuans")), AdNames::LoadMsg);
}

}  // namespace mb
