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
#include "src/game/GameManager.h"
#include "src/game/GameScene.h"
#include "src/game/Progress.h"

namespace mb {
namespace {

constexpr int kHandOverFrames = 600;  ///< frames allowed before the level is on the board

/// The first pack other than the standard colors that a player can own.
int FirstSkinPack(const GameContent& content) {
  for (std::size_t i = 1; i < content.skinPacks.size(); ++i) {
    const SkinPack& pack = content.skinPacks[i].pack;
    if (!pack.ComingSoon && !pack.skinsInPack.empty()) return static_cast<int>(i);
  }
  return 0;
}

/// The stored progress that makes the game load this level first.
void PrepareProfile(PrefStore& store, const GameContent& content, LevelList list, int index) {
  Progress progress(store);
  progress.SetNewUser();  // no tutorial steps over the board
  if (list == LevelList::Bonus) {
    progress.SetPlayBonusLevel(true);
    progress.SetCurrentBonusLevel(index);
    return;
  }
  progress.SetCurrentLevel(index);
  if (list == LevelList::Skin) {
    const int pack = FirstSkinPack(content);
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
  std::snprintf(numbers, sizeof numbers, "%d %d %d %a %d %d\n", check.colors, check.beads, check.cleared ? 1 : 0,
                check.seconds, check.frames, check.moves);
  return numbers + check.problem;
}

LevelCheck ReadCheck(LevelList list, int index, const WorkerAnswer& answer) {
  LevelCheck check;
  check.list = list;
  check.index = index;
  int cleared = 0;
  if (!answer.text || std::sscanf(answer.text->c_str(), "%d %d %d %la %d %d", &check.colors, &check.beads, &cleared,
                                  &check.seconds, &check.frames, &check.moves) != 6) {
    check.problem = "the level could not be played: " + (answer.failure.empty() ? "no result" : answer.failure);
    return check;
  }
  check.cleared = cleared != 0;
  const std::size_t newline = answer.text->find('\n');
  check.problem = answer.text->substr(newline + 1);
  return check;
}

}  // namespace

LevelCheck CheckLevel(const GameContent& content, LevelList list, int index, const CheckSettings& settings) {
  LevelCheck check;
  check.list = list;
  check.index = index;
  MemoryPrefStore store;
  PrepareProfile(store, content, list, index);
  const Services none;  // no ads, analytics or haptics: the board alone is being checked
  Engine engine(EngineSettings{.seed = settings.seed});
  {
    auto world = BuildGame(engine, content, store, none, GameOptions{.screen = Screen{540, 1170}});
    Autoplayer player(*world, AutoplaySettings{.seed = settings.seed});
    AutoplaySession session(*world, player, SessionSettings{.levels = 1, .frameBudget = settings.frameBudget});
    world->input.AddSource(session);
    const long long cap = static_cast<long long>(settings.frameBudget) + kHandOverFrames;
    for (long long frame = 0; frame < cap && !session.IsOver(); ++frame) {
      engine.Frame(engine.GetTargetFrameTime());
    }
    world->input.RemoveSource(session);
    const GameManager& game = *world->gameManager;
    check.colors = static_cast<int>(game.skinMode == SkinMode::Skin ? game.finalSkinIdsInLevel.size()
                                                                    : game.finalColorsInLevel.size());
    check.beads = static_cast<int>(game.balls.size());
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
  }
  return check;
}

std::string LevelCheckName(const LevelCheck& check) {
  return std::string(ListName(check.list)) + " " + std::to_string(check.index + 1);
}

std::vector<LevelCheck> CheckAllLevels(const GameContent& content, const CheckSettings& settings,
                                       const std::function<void(const LevelCheck&)>& onEach) {
  std::vector<std::pair<LevelList, int>> levels;
  const std::pair<LevelList, std::size_t> lists[] = {{LevelList::Standard, content.levels.size()},
                                                     {LevelList::Skin, content.skinLevels.size()},
                                                     {LevelList::Bonus, content.bonusLevels.size()}};
  for (const auto& [list, count] : lists) {
    for (std::size_t i = 0; i < count; ++i) levels.emplace_back(list, static_cast<int>(i));
  }
  std::vector<LevelCheck> checks;
  const auto play = [&](int task) {
    const auto& [list, index] = levels[static_cast<std::size_t>(task)];
    return WriteCheck(CheckLevel(content, list, index, settings));
  };
  RunInWorkers(static_cast<int>(levels.size()), settings.jobs, play, [&](int task, const WorkerAnswer& answer) {
    const auto& [list, index] = levels[static_cast<std::size_t>(task)];
    checks.push_back(ReadCheck(list, index, answer));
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
  std::snprintf(line, sizeof line, "%-16s %6s %6s  %-11s %9s %7s\n", "level", "colors", "beads", "cleared",
                "time (s)", "moves");
  out << line;
  int failures = 0;
  CheckAllLevels(*content, settings, [&](const LevelCheck& c) {
    const std::string name = LevelCheckName(c);
    std::snprintf(line, sizeof line, "%-16s %6d %6d  %-11s %9.1f %7d\n", name.c_str(), c.colors, c.beads,
                  c.cleared ? "yes" : "NO", c.seconds, c.moves);
    out << line << std::flush;
    if (!c.cleared) {
      ++failures;
      err << name << ": " << c.problem << "\n";
    }
  });
  if (failures == 0) {
    out << "every level was cleared\n";
    return 0;
  }
  err << failures << (failures == 1 ? " level was" : " levels were")
      << " not cleared: the content needs a fix there (see the lines above).\n";
  return 1;
}

}  // namespace mb
