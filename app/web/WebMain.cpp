// The browser build's program: starts the game on the page's canvas and hands the frame
// loop to the browser; main returns while the page keeps running. The page's script reads
// the game through the functions below (window.magbead in the page).

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/web/BoardHook.h"
#include "app/web/WebGame.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/game/Progress.h"

namespace {

std::unique_ptr<mb::WebGame> game;

mb::GameManager* Manager() { return game ? game->GetSession().GetWorld().gameManager : nullptr; }

}  // namespace

extern "C" {

/// Beads of the current level lying in their compartments; -1 before the game runs.
EMSCRIPTEN_KEEPALIVE int mb_beads_home() {
  mb::GameManager* m = Manager();
  return m ? m->CalculatedNumberOfBallsHome() : -1;
}

/// Beads of the current level in all.
EMSCRIPTEN_KEEPALIVE int mb_bead_count() {
  mb::GameManager* m = Manager();
  return m ? static_cast<int>(m->balls.size()) : -1;
}

/// The level number the player sees.
EMSCRIPTEN_KEEPALIVE int mb_level_number() {
  mb::GameManager* m = Manager();
  return m ? m->GetUserFacingLevelNumber() : -1;
}

EMSCRIPTEN_KEEPALIVE int mb_level_complete() {
  mb::GameManager* m = Manager();
  return m && m->levelComplete ? 1 : 0;
}

/// The level index in the player's store (the next level to play).
EMSCRIPTEN_KEEPALIVE int mb_stored_level() {
  return game ? game->GetSession().GetStore().GetInt(mb::prefkeys::kCurrentLevel, -1) : -1;
}

/// DescribeBoardForPage as text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* mb_board_json() {
  static std::string text;
  text = game ? mb::DescribeBoardForPage(game->GetSession().GetWorld()) : "{}";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void mb_autoplay(int levels) {
  if (game) game->StartAutoplay(levels);
}

EMSCRIPTEN_KEEPALIVE int mb_autoplay_state() { return game ? game->GetAutoplayState() : 0; }

/// Why the built-in player's run failed (empty while it plays or when it succeeded).
EMSCRIPTEN_KEEPALIVE const char* mb_autoplay_failure() {
  static std::string text;
  text = game ? game->GetAutoplayFailure() : "";
  return text.c_str();
}

/// Average and worst milliseconds of work per frame since the last reset; frames counted.
EMSCRIPTEN_KEEPALIVE double mb_frame_work_ms() { return game ? game->GetLoop().GetFrameTimes().work : 0; }
EMSCRIPTEN_KEEPALIVE double mb_frame_worst_ms() { return game ? game->GetLoop().GetFrameTimes().worst : 0; }
EMSCRIPTEN_KEEPALIVE double mb_frame_count() {
  return game ? static_cast<double>(game->GetLoop().GetFrameTimes().frames) : 0;
}
/// 1: wait for the GPU after each picture, so the frame times include the drawing.
EMSCRIPTEN_KEEPALIVE void mb_finish_each_picture(int on) {
  if (game) game->GetLoop().SetFinishEachPicture(on != 0);
}
EMSCRIPTEN_KEEPALIVE void mb_reset_frame_times() {
  if (game) game->GetLoop().ResetFrameTimes();
}

}  // extern "C"

int main() {
  game = mb::WebGame::Start();
  if (!game) {
    // Why went to the console (stderr); the player sees that the game did not start.
    EM_ASM({ document.getElementById("status").textContent = "游戏无法启动"; });
    return 1;
  }
  game->GetLoop().Start();
  return 0;
}
