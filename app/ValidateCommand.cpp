/*
 * Checks the content and reports the result as text and an exit status, without starting the game.
 * Problems from reading the files and from checking them are joined in one list; when it is empty
 * the counts go to out, otherwise the problems go to err.
 */
#include "app/ValidateCommand.h"

#include <ostream>

#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"

namespace mb {

int RunValidateCommand(const std::string& dirOrEmpty, std::ostream& out, std::ostream& err) {
  ContentProblems problems;
  const ContentTexts texts =
      dirOrEmpty.empty() ? BundledContentTexts() : ReadContentDir(dirOrEmpty, problems);
  const std::string source = dirOrEmpty.empty() ? "the bundled content" : dirOrEmpty;
  // When nothing at all could be read there is no content to check, so the first reading problem
  // is the whole answer.
  if (texts.empty() && !problems.empty()) {
    err << problems.front().ToString() << "; give a folder that holds the content files.\n";
    return 1;
  }
  ContentLoadResult result = LoadAndCheckContent(texts);
  problems.insert(problems.end(), result.problems.begin(), result.problems.end());
  if (problems.empty()) {
    const GameContent& c = result.content;
    out << "content OK: " << source << ": " << c.levels.size() << " levels, "
        << c.skinLevels.size() << " skin levels, " << c.bonusLevels.size() << " bonus levels, "
        << c.boards.size() << " boards, " << c.magTubes.size() << " tubes, "
        << c.skinPacks.size() << " skin packs, " << c.skinObjects.size() << " skin objects\n";
    return 0;
  }
  for (const ContentProblem& problem : problems) err << problem.ToString() << "\n";
  err << problems.size() << (problems.size() == 1 ? " rule is" : " rules are") << " broken in "
      << source << "; fix the lines above and run the check again.\n";
  return 1;
}

}  // namespace mb
