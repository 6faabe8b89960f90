/*
 * Polled as an input source, it lets the player act and then reads the game's state to tell where
 * the run stands. A change of beadsGeneration marks a new load of beads. StartLevel stores
 * baselines for frames, time, moves and purchases; Finish turns them into an outcome and reports
 * it; End closes the run and asks the engine to quit.
 */
#include "app/autoplay/AutoplaySession.h"

#include "engine/core/DecimalText.h"
#include "engine/core/Engine.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"

namespace mb {

std::string LevelOutcome::Describe() const {
  const std::string name = (bonus ? "bonus level after level " : "level ") + std::to_string(number);
  const std::string timing = RoundedDecimal(seconds, 1) + " s of game time (" + std::to_string(frames) + " frames, " +
                             std::to_string(moves) + " moves)";
  if (cleared) return name + " complete in " + timing;
  return name + " not cleared: " + problem + ", after " + timing;
}

AutoplaySession::AutoplaySession(GameWorld& world, Autoplayer& player, SessionSettings settings)
    : world_(world), player_(player), settings_(settings) {}

void AutoplaySession::Poll(Input& input) {
  if (over_) return;
  ++frames_;
  // The player acts between levels too, since its taps on the completion panel lead to the next
  // load.
  player_.Act(input);
  const GameManager* game = world_.gameManager;
  if (!game) return;
  const bool loaded = game->currentLevel && !game->balls.empty();
  if (!inLevel_) {
    // The finished level can still be loaded at this point; its unchanged generation keeps it from
    // being started twice.
    if (loaded && game->beadsGeneration != generation_) {
      StartLevel();
    } else if (generation_ >= 0 && frames_ - completedFrame_ > settings_.wayOnBudget) {
      End("level " + std::to_string(current_.number) +
          " was complete, but no next level was loaded within " + std::to_string(settings_.wayOnBudget) +
          " frames; the player was " + player_.GetPhaseName());
    }
    return;
  }
  current_.frames = static_cast<int>(frames_ - levelStartFrame_);
  // Order matters: completion counts only for the generation being watched, then a changed
  // generation is explained by a purchase or treated as leaving, and the budget comes last. A
  // level completed on the very frame it exceeds its budget is therefore still cleared.
  if (game->levelComplete && game->beadsGeneration == generation_) {
    Finish(true, "");
  } else if (game->beadsGeneration != generation_ && player_.GetSkinsBought() > skinsBoughtAtStart_) {
    // Closing the skins panel after a purchase starts the level over in the new pack.
    if (loaded) StartLevel();
  } else if (game->beadsGeneration != generation_) {
    Finish(false, "the level was left before it was cleared");
  } else if (current_.frames > settings_.frameBudget) {
    Finish(false, std::string("not cleared within ") + std::to_string(settings_.frameBudget) +
                      " frames, the player was " + player_.GetPhaseName());
  }
}

// Works on copies, so asking midway changes nothing. Poll keeps the frames of the current level up
// to date, while seconds and moves are worked out here.
std::vector<LevelOutcome> AutoplaySession::GetPlayed() const {
  std::vector<LevelOutcome> played = outcomes_;
  if (!inLevel_) return played;
  LevelOutcome unfinished = current_;
  unfinished.seconds = world_.engine.GetTime().unscaledTime - levelStartTime_;
  unfinished.moves = player_.GetMoves() - movesAtStart_;
  played.push_back(unfinished);
  return played;
}

// Also runs again after a skin purchase, which drops the figures of the abandoned load without
// recording an outcome.
void AutoplaySession::StartLevel() {
  const GameManager& game = *world_.gameManager;
  inLevel_ = true;
  generation_ = game.beadsGeneration;
  current_ = LevelOutcome{};
  current_.number = game.GetUserFacingLevelNumber();
  current_.bonus = game.playingBonusLevel;
  current_.beads = static_cast<int>(game.balls.size());
  levelStartFrame_ = frames_;
  levelStartTime_ = world_.engine.GetTime().unscaledTime;
  movesAtStart_ = player_.GetMoves();
  skinsBoughtAtStart_ = player_.GetSkinsBought();
}

// The outcome is completed before it is stored and reported, and only then may the run end.
void AutoplaySession::Finish(bool cleared, const std::string& problem) {
  const GameManager& game = *world_.gameManager;
  inLevel_ = false;
  completedFrame_ = frames_;
  current_.cleared = cleared;
  current_.problem = problem;
  current_.seconds = world_.engine.GetTime().unscaledTime - levelStartTime_;
  current_.moves = player_.GetMoves() - movesAtStart_;
  current_.beadsHome = game.CalculatedNumberOfBallsHome();
  if (!cleared) current_.problem += " (" + std::to_string(current_.beadsHome) + " of " +
                                    std::to_string(current_.beads) + " beads home)";
  outcomes_.push_back(current_);
  if (report_) report_(current_);
  // One uncleared level ends the run. Bonus levels count towards the target: with levels = 3, a
  // level, its bonus and the next level finish it.
  if (!cleared) {
    End(current_.Describe());
  } else if (static_cast<int>(outcomes_.size()) >= settings_.levels) {
    End("");
  }
}

// An empty failure means success. Once over_ is set, Poll returns at once, so frames still run
// before the engine quits alter nothing.
void AutoplaySession::End(const std::string& failure) {
  over_ = true;
  failure_ = failure;
  world_.engine.RequestQuit();
}

}  // namespace mb
