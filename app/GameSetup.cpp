#include "app/GameSetup.h"

#include <filesystem>
#include <ostream>

#include "engine/core/Log.h"
#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"

namespace mb {

std::optional<GameContent> LoadCheckedContent(const std::string& contentDir, std::ostream& err) {
  ContentProblems problems;
  const ContentTexts texts =
      contentDir.empty() ? BundledContentTexts() : ReadContentDir(contentDir, problems);
  ContentLoadResult result = LoadAndCheckContent(texts);
  problems.insert(problems.end(), result.problems.begin(), result.problems.end());
  if (problems.empty()) return std::move(result.content);
  for (const ContentProblem& problem : problems) err << problem.ToString() << "\n";
  const std::string source = contentDir.empty() ? "the bundled content" : contentDir;
  err << "The game cannot start: " << problems.size()
      << (problems.size() == 1 ? " rule is" : " rules are") << " broken in " << source
      << "; fix the lines above (magbead validate checks them) and start again.\n";
  return std::nullopt;
}

std::string LogFilePath(const std::string& profileDir) {
  return (std::filesystem::path(profileDir) / "magbead.log").string();
}

void RouteLogToProfile(const std::string& profileDir) {
  std::error_code ec;
  std::filesystem::create_directories(profileDir, ec);
  if (Log::SetFile(LogFilePath(profileDir))) {
    Log::SetStderrLevel(LogLevel::Error);
  } else {
    Log::Warning("cannot write the log in " + profileDir + "; logging to stderr only");
  }
}

}  // namespace mb
