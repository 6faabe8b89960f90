/*
 * Prepares a run before any scene exists: it loads and checks content, can raise the bead count of
 * levels, and points the log at a profile folder. Content is handed out only when the joined list
 * of reading and checking problems is empty. The functions keep no state of their own, but
 * RouteLogToProfile changes the static settings of Log.
 */
#include "app/GameSetup.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <ostream>

#include "engine/core/Log.h"
#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"

#ifndef MAGBEAD_VERSION
#define MAGBEAD_VERSION "0.0.0"
#endif

namespace mb {

std::optional<GameContent> LoadCheckedContent(const std::string& contentDir, std::ostream& err) {
  ContentProblems problems;
  const ContentTexts texts =
      contentDir.empty() ? BundledContentTexts() : ReadContentDir(contentDir, problems);
  ContentLoadResult result = LoadAndCheckContent(texts);
  // Reading problems come first, then those of the check, so one attempt reports both kinds.
  problems.insert(problems.end(), result.problems.begin(), result.problems.end());
  if (problems.empty()) return std::move(result.content);
  for (const ContentProblem& problem : problems) err << problem.ToString() << "\n";
  const std::string source = contentDir.empty() ? "the bundled content" : contentDir;
  err << "The game cannot start: " << problems.size()
      << (problems.size() == 1 ? " rule is" : " rules are") << " broken in " << source
      << "; fix the lines above (magbead validate checks them) and start again.\n";
  return std::nullopt;
}

void RescaleLevel(LevelController& level, int beads) {
  if (beads <= 0) return;
  // Taken before BallCount is overwritten, since the shrink below needs the old count.
  const int own = level.BallCount + 1;  // BallCount + 1 are made
  level.BallCount = beads - 1;
  if (beads <= own) return;
  // The same volume of beads as the level's own count: the piles stand as high as the
  // level's own, inside the walls and rim that hold those.
  const float shrink = static_cast<float>(std::cbrt(static_cast<double>(own) / beads));
  // With BallCount 99 the level makes 100 beads; asked for 800, shrink is cbrt(100 / 800) = 0.5,
  // and half the width is an eighth of the volume.
  level.BallScale *= shrink;
  for (float& scale : level.BallScales) scale *= shrink;
}

void RescaleLevels(GameContent& content, int beads) {
  for (auto* levels : {&content.levels, &content.skinLevels, &content.bonusLevels}) {
    for (LevelController& level : *levels) RescaleLevel(level, beads);
  }
}

std::string LogFilePath(const std::string& profileDir) {
  return (std::filesystem::path(profileDir) / "magbead.log").string();
}

std::string RunMarker(const std::string& profileDir) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  char when[32] = "unknown time";
  // If the time cannot be converted, the buffer keeps its initial text and the marker is still
  // whole.
  if (gmtime_r(&now, &utc)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return std::string("===== magbead ") + MAGBEAD_VERSION + " started " + when + ", profile " + profileDir +
         " =====";
}

void RouteLogToProfile(const std::string& profileDir, bool verbose) {
  std::error_code ec;
  // A failure here is not reported by itself; it shows when the log file cannot be opened.
  std::filesystem::create_directories(profileDir, ec);
  Log::SetFileLevel(verbose ? LogLevel::Detail : LogLevel::Info);
  if (Log::SetFile(LogFilePath(profileDir))) {
    // Narrowed only once the file is open, so that the warning in the other branch is not held
    // back.
    Log::SetStderrLevel(LogLevel::Error);
    Log::Info(RunMarker(profileDir));
  } else {
    Log::Warning("cannot write the log in " + profileDir + "; logging to stderr only");
  }
}

}  // namespace mb
