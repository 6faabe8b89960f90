#pragma once
// A whole game on the bundled content with recording fakes for its services, built once per
// process, for the targets that feed the game's remote interstitial settings.

#include "src/game/GameManager.h"

namespace mb::fuzz {

GameManager& AdGame();

}  // namespace mb::fuzz
