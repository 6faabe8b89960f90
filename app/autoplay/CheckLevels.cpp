/*
 * Checks whether the autoplayer can clear the levels of a content set. The levels become a task
 * list; workers play each task in a fresh game with its own profile, and the result travels back
 * as text that is parsed into a `LevelCheck`. `CheckLevel` plays one level, `CheckAllLevels`
 * spreads the list over the workers, and `RunCheckLevels` prints the table and turns uncleared
 * levels into exit status 1. The task number ties an answer to its level.
 */
#include "app/autoplay/CheckLevels.h"

#include <cstdio>
#include <optional>
#include <ostream>

#include "app/GameSetup.h"
#include "app/autoplay/AutoplaySession.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/WorkerProcesses.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/game/Progress.h"

namespace mb {
namespace {

constexpr int kHandOverFrames = 600;  ///< frames allowed before the level is on the board

struct LevelTask {
  LevelList list;
  int index;
  int pack;
};

/// The stored progress that makes the game load this level first.
void PrepareProfile(PrefStore& store, LevelList list, int index, int pack) {
  Progress progress(store);
  progress.SetNewUser();  // no tutorial steps over the board
  if (list == LevelList::Bonus) {
    progress.SetPlayBonusLevel(true);
    progress.SetCurrentBonusLevel(index);
    return;
  }
  progress.SetCurrentLevel(index);
  if (list == LevelList::Skin) {
    progress.SetSkinAcquired(pack);
    progress.SetSkinMode(true);
    progress.SetCurrentSkinID(pack);
  }
}

const char* ListName(LevelList list) {
  switch (list) {
    case LevelList::Standard: return "level";
    case LevelList::Skin: return "skin level";
    case LevelList::Bonus: return "bonus level";
  }
  return "";
}

/// A worker's result as text: the numbers on the first line, the problem after it.
std::string WriteCheck(const LevelCheck& check) {
  char numbers[160];
  // `%a` writes the seconds in hexadecimal floating point, so `%la` in `ReadCheck` restores the
  // exact value. The order of the eight fields must match there.
  std::snprintf(numbers, sizeof numbers, "%d %d %d %a %d %d %d %d\n", check.colors, check.beads,
                check.cleared ? 1 : 0, check.seconds, check.frames, check.moves, check.lost, check.returned);
  return numbers + check.problem;
}

LevelCheck ReadCheck(const LevelTask& task, const WorkerAnswer& answer) {
  LevelCheck check;
  // These come from the task and not from the text, so even a worker that gave no result yields a
  // check that names its level.
  check.list = task.list;
  check.index = task.index;
  check.pack = task.pack;
  int cleared = 0;
  if (!answer.text || std::sscanf(answer.text->c_str(), "%d %d %d %la %d %d %d %d", &check.colors, &check.beads,
                                  &cleared, &check.seconds, &check.frames, &check.moves, &check.lost,
                                  &check.returned) != 8) {
    check.problem = "the level could not be played: " + (answer.failure.empty() ? "no result" : answer.failure);
    return check;
  }
  check.cleared = cleared != 0;
  // Only the first newline separates, so a problem text of several lines survives whole.
  const std::size_t newline = answer.text->find('\n');
  check.problem = answer.text->substr(newline + 1);
  return check;
}

std::vector<LevelTask> LevelTasks(const GameContent& content, bool allPacks) {
  std::vector<LevelTask> tasks;
  for (std::size_t i = 0; i < content.levels.size(); ++i) tasks.push_back({LevelList::Standard, static_cast<int>(i), 0});
  const std::vector<int> packs = SelectableSkinPacks(content);
  for (std::size_t i = 0; i < content.skinLevels.size(); ++i) {
    const int index = static_cast<int>(i);
    if (packs.empty()) {
      tasks.push_back({LevelList::Skin, index, 0});
    } else if (allPacks) {
      for (int pack : packs) tasks.push_back({LevelList::Skin, index, pack});
    } else {
      // Deals the packs out in turn, so one pass covers several packs without playing each
      // pairing: with packs 1, 2 and 4, the fourth level (i = 3) gets packs[3 % 3], which is pack
      // 1.
      tasks.push_back({LevelList::Skin, index, packs[i % packs.size()]});
    }
  }
  for (std::size_t i = 0; i < content.bonusLevels.size(); ++i) tasks.push_back({LevelList::Bonus, static_cast<int>(i), 0});
  return tasks;
}

void CountLostBeads(const GameManager& game, LevelCheck& check) {
  if (!game.board) return;
  check.returned = game.board->lostBeadsReturned;
  for (const BallController* ball : game.balls) {
    // A bead already being carried back is not lost; one below the board that is not on its way
    // back is.
    if (!ball->ballIsReturningToBoard && game.board->IsBelowBoard(*ball)) ++check.lost;
  }
}

}  // namespace

std::vector<int> SelectableSkinPacks(const GameContent& content) {
  std::vector<int> ids;
  // Entry 0 is left out, as pack 0 means "none chosen" to `CheckLevel`. The ids are positions in
  // `skinPacks`, in ascending order.
  for (std::size_t i = 1; i < content.skinPacks.size(); ++i) {
    const SkinPack& pack = content.skinPacks[i].pack;
    if (!pack.ComingSoon && !pack.skinsInPack.empty()) ids.push_back(static_cast<int>(i));
  }
  return ids;
}

LevelCheck CheckLevel(const GameContent& content, LevelList list, int index, const CheckSettings& settings,
                      int pack) {
  LevelCheck check;
  check.list = list;
  check.index = index;
  if (list == LevelList::Skin && pack == 0) {
    const std::vector<int> packs = SelectableSkinPacks(content);
    pack = packs.empty() ? 0 : packs.front();
  }
  check.pack = list == LevelList::Skin ? pack : 0;
  // Kept in memory, so the check starts from just what `PrepareProfile` writes and leaves a
  // player's stored progress alone.
  MemoryPrefStore store;
  PrepareProfile(store, list, index, check.pack);
  const Services none;  // no ads, analytics or haptics: the board alone is being checked
  Engine engine(EngineSettings{.seed = settings.seed});
  {
    auto world = BuildGame(engine, content, store, none, GameOptions{.screen = Screen{540, 1170}});
    Autoplayer player(*world, AutoplaySettings{.seed = settings.seed});
    AutoplaySession session(*world, player, SessionSettings{.levels = 1, .frameBudget = settings.frameBudget});
    world->input.AddSource(session);
    // Widened before adding, so a budget near the largest int cannot overflow. The cap ends the
    // loop even if the session never reports that it is over.
    const long long cap = static_cast<long long>(settings.frameBudget) + kHandOverFrames;
    for (long long frame = 0; frame < cap && !session.IsOver(); ++frame) {
      // A fixed step instead of measured time, so the game time played does not depend on the
      // machine's speed.
      engine.Frame(engine.GetTargetFrameTime());
    }
    // The session is declared after `world` and so destroyed before it; the input has to let go of
    // it first.
    world->input.RemoveSource(session);
    const GameManager& game = *world->gameManager;
    check.colors = static_cast<int>(game.skinMode == SkinMode::Skin ? game.finalSkinIdsInLevel.size()
                                                                    : game.finalColorsInLevel.size());
    check.beads = static_cast<int>(game.balls.size());
    CountLostBeads(game, check);
    if (!session.GetOutcomes().empty()) {
      const LevelOutcome& outcome = session.GetOutcomes().front();
      check.cleared = outcome.cleared;
      check.seconds = outcome.seconds;
      check.frames = outcome.frames;
      check.moves = outcome.moves;
      check.problem = outcome.problem;
    } else {
      check.problem = session.GetFailure().empty() ? "the level never came onto the board" : session.GetFailure();
    }
    // A run outside the requested pack proves nothing about that pack, so it counts as not cleared
    // even if the player finished it.
    const bool inPack = game.skinMode == SkinMode::Skin && game.currentSkinPackIndex == check.pack;
    if (list == LevelList::Skin && !inPack) {
      check.cleared = false;
      check.problem = "it was not played in pack " + std::to_string(check.pack) + " but in the standard colors";
    }
  }
  return check;
}

std::string LevelCheckName(const LevelCheck& check) {
  // Indexes count from 0 and names from 1: index 4 of the skin list with pack 2 reads "skin level
  // 5 / pack 2".
  std::string name = std::string(ListName(check.list)) + " " + std::to_string(check.index + 1);
  if (check.list == LevelList::Skin) name += " / pack " + std::to_string(check.pack);
  return name;
}

std::vector<LevelCheck> CheckAllLevels(const GameContent& content, const CheckSettings& settings,
                                       const std::function<void(const LevelCheck&)>& onEach) {
  const std::vector<LevelTask> tasks = LevelTasks(content, settings.allPacks);
  std::vector<LevelCheck> checks;
  const auto play = [&](int task) {
    const LevelTask& t = tasks[static_cast<std::size_t>(task)];
    return WriteCheck(CheckLevel(content, t.list, t.index, settings, t.pack));
  };
  RunInWorkers(static_cast<int>(tasks.size()), settings.jobs, play, [&](int task, const WorkerAnswer& answer) {
    const LevelTask& t = tasks[static_cast<std::size_t>(task)];
    // Checks are stored in the order the answers are handed over. A later `push_back` may move
    // them, so an `onEach` that wants to keep its check must copy it.
    checks.push_back(ReadCheck(t, answer));
    if (onEach) onEach(checks.back());
  });
  return checks;
}

int RunCheckLevels(const std::string& contentDir, const CheckSettings& settings, std::ostream& out,
                   std::ostream& err) {
  std::optional<GameContent> content = LoadCheckedContent(contentDir, err);
  if (!content) return 1;
  Log::SetStderrLevel(LogLevel::Error);
  char line[200];
  std::snprintf(line, sizeof line, "%-22s %6s %6s  %-11s %9s %7s %5s\n", "level", "colors", "beads", "cleared",
                "time (s)", "moves", "lost");
  out << line;
  int failures = 0, lost = 0, returned = 0;
  CheckAllLevels(*content, settings, [&](const LevelCheck& c) {
    const std::string name = LevelCheckName(c);
    std::snprintf(line, sizeof line, "%-22s %6d %6d  %-11s %9.1f %7d %5d\n", name.c_str(), c.colors, c.beads,
                  c.cleared ? "yes" : "NO", c.seconds, c.moves, c.lost);
    lost += c.lost;
    returned += c.returned;
    // Flushed row by row, so progress shows during a long run.
    out << line << std::flush;
    // Lost beads are only reported; once the content has loaded, the exit status depends on
    // uncleared levels alone.
    if (!c.cleared) {
      ++failures;
      err << name << ": " << c.problem << "\n";
    }
  });
  out << "beads lost: " << lost << " (" << returned << " fell below a board and were carried back)\n";
  if (failures == 0) {
    out << "every level was cleared\n";
    return 0;
  }
  err << failures << (failures == 1 ? " level was" : " levels were") << " not cleared";
  // Read from a default `CheckSettings`, so the message follows the default budget if that
  // changes.
  const int designBudget = CheckSettings{}.frameBudget;
  if (settings.frameBudget < designBudget) {
    // Fewer frames than a level is meant to clear in: the cut, not the content, may be at fault.
    err << " within --frame-budget " << settings.frameBudget << " (levels are meant to clear within "
        << designBudget << "; see the lines above).\n";
  } else {
    err << ": the content needs a fix there (see the lines above).\n";
  }
  return 1;
}

}  // namespace mb
