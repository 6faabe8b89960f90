/*
 * Turns the live game into one JSON text for the page's script. The screen size goes in first, and
 * without a game manager it is the whole answer. Otherwise the tap state comes from the manager's
 * UI objects, and the tube, beads and compartments from one BoardView filled by a single See call.
 */
#include "app/web/BoardHook.h"

#include <nlohmann/json.hpp>

#include "app/autoplay/BoardView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiQuery.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

nlohmann::json Flat(Vec3 v) { return {v.x, v.z}; }

nlohmann::json DescribeTube(const TubeSeen& tube) {
  // The JSON library makes an object of a list whose items are all pairs starting with a string,
  // and an array of plain numbers such as unitsPerPixel.
  return {{"present", tube.present}, {"at", Flat(tube.position)}, {"kind", tube.kind},
          {"right", Flat(tube.right)}, {"forward", Flat(tube.forward)},
          {"unitsPerPixel", {tube.unitsPerPixel.x, tube.unitsPerPixel.y}}, {"reach", tube.reach}};
}

}  // namespace

std::string DescribeBoardForPage(GameWorld& world) {
  nlohmann::json out;
  const GameManager* game = world.gameManager;
  const Screen& screen = world.input.GetScreen();
  out["screen"] = {screen.width, screen.height};
  if (!game) return out.dump();
  const GameObject* tap = game->TapToStartImage ? &game->TapToStartImage->GetGameObject() : nullptr;
  const bool splash = game->SplashScreenPanel && game->SplashScreenPanel->IsActiveInHierarchy();
  out["waitsForTap"] = !splash && !game->userTapped && game->gameInProgress && tap &&
                       tap->IsActiveInHierarchy();
  if (tap) {
    // The y axis is flipped for the page: on a screen 1170 high, 200 becomes 970.
    const Vec2 c = GetScreenCenter(*tap);
    out["tapAt"] = {c.x, static_cast<float>(screen.height) - c.y};
  }
  BoardView view;
  view.See(*game);
  out["tube"] = DescribeTube(view.Tube());
  nlohmann::json beads = nlohmann::json::array();
  for (const BeadSeen& b : view.Beads()) {
    // Absent beads leave no gap, so an array index is not a bead's index in the view.
    if (!b.present) continue;
    beads.push_back({{"at", Flat(b.position)}, {"kind", b.kind}, {"home", b.home}, {"lifted", b.lifted}});
  }
  out["beads"] = beads;
  nlohmann::json compartments = nlohmann::json::array();
  for (const CompartmentSeen& c : view.Compartments()) {
    compartments.push_back({{"at", Flat(c.center)}, {"kind", c.kind}, {"enabled", c.enabled}});
  }
  out["compartments"] = compartments;
  return out.dump();
}

}  // namespace mb
