/*
 * Joins the level, the home counts and a hash of ball positions into one line, with PositionBytes
 * packing the coordinates for HashBytes. The order of the balls in the list counts: the same
 * positions in another order hash differently.
 */
#include "app/replay/GameFingerprint.h"

#include <cstring>

#include "app/replay/ReplayFile.h"
#include "engine/core/Transform.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"

namespace mb {
namespace {

std::string PositionBytes(const std::vector<BallController*>& balls) {
  std::string bytes;
  for (const BallController* ball : balls) {
    const Vec3 p = ball->GetTransform().GetPosition();
    // Twelve bytes a ball, copied out so that no padding in Vec3 can reach the hash.
    const float xyz[3] = {p.x, p.y, p.z};
    bytes.append(reinterpret_cast<const char*>(xyz), sizeof xyz);
  }
  return bytes;
}

}  // namespace

std::string GameFingerprint(const GameWorld& world) {
  const GameManager* game = world.gameManager;
  if (!game) return "no game";
  std::string text = "level " + std::to_string(game->GetUserFacingLevelNumber());
  if (game->playingBonusLevel) text += " bonus";
  text += ", home";
  // Without a board the text says "home" with no counts.
  if (game->board) {
    for (const HomeCompartmentController* home : game->board->homeCompartments) {
      text += " " + std::to_string(home->ballsHomeCount);
    }
  }
  return text + ", positions " + HexOf(HashBytes(PositionBytes(game->balls)));
}

}  // namespace mb
