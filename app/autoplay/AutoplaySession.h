#pragma once
// A run of the autoplay player over several levels: the player acts every frame, and the
// session watches the game's levels come and go, records how each one went and asks the
// engine to quit when the run is over (every level played, or one not cleared in time).
// Add it as an input source: it works alike in a headless loop and in the window's loop.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/Autoplayer.h"
#include "engine/input/InputSource.h"

namespace mb {

class GameWorld;

struct LevelOutcome {
  int number = 0;         ///< the user-facing level number (bonus levels: the one they follow)
  bool bonus = false;
  bool cleared = false;
  int frames = 0;         ///< from the load to the completion
  double seconds = 0;     ///< simulated (real-clock) seconds over those frames
  int moves = 0;          ///< strokes of the player
  int beads = 0;
  int beadsHome = 0;
  std::string problem;    ///< why the level did not end well; empty when it did

  /// "level 3 complete in 21.4 s (1284 frames, 11 moves)", or what went wrong.
  std::string Describe() const;
};

struct SessionSettings {
  int levels = 1;              ///< levels to complete before the run ends
  int frameBudget = 7200;      ///< frames a level may take, from its load to its completion
  int wayOnBudget = 1800;      ///< frames from a completion to the next level's load
};

class AutoplaySession : public InputSource {
 public:
  AutoplaySession(GameWorld& world, Autoplayer& player, SessionSettings settings);

  void Poll(Input& input) override;

  /// Called with each level's outcome as soon as it is known.
  void SetReporter(std::function<void(const LevelOutcome&)> report) { report_ = std::move(report); }

  bool IsOver() const { return over_; }
  bool Succeeded() const { return over_ && failure_.empty(); }
  const std::vector<LevelOutcome>& GetOutcomes() const { return outcomes_; }
  /// The outcomes, and then the level in play as far as it went (not cleared, no problem):
  /// what a run stopped mid-level, its window closed, really played.
  std::vector<LevelOutcome> GetPlayed() const;
  /// What ended the run early, as a sentence; empty when it did not fail.
  const std::string& GetFailure() const { return failure_; }
  /// Frames the session has watched.
  std::int64_t GetFrames() const { return frames_; }

 private:
  void StartLevel();
  void Finish(bool cleared, const std::string& problem);
  void End(const std::string& failure);

  GameWorld& world_;
  Autoplayer& player_;
  SessionSettings settings_;
  std::function<void(const LevelOutcome&)> report_;
  std::vector<LevelOutcome> outcomes_;
  LevelOutcome current_;
  bool inLevel_ = false;
  int generation_ = -1;
  std::int64_t frames_ = 0;
  std::int64_t levelStartFrame_ = 0;
  std::int64_t completedFrame_ = 0;
  double levelStartTime_ = 0;
  int movesAtStart_ = 0;
  int skinsBoughtAtStart_ = 0;
  std::string failure_;
  bool over_ = false;
};

}  // namespace mb
