#pragma once
// The rules the game's content must keep so that no level load, bead placement or button
// layout ever indexes out of range or leaves a level that cannot be finished. One problem per
// broken rule, naming the file, the entry and the rule.

#include <string>

#include "src/game/Content.h"
#include "src/game/ContentLoader.h"
#include "src/game/ContentProblem.h"

namespace mb {

ContentProblems CheckContent(const GameContent& content);

/// Loads and checks: the load's problems, then (when every file parsed) the check's. The
/// content is fit to play only when `problems` is empty.
ContentLoadResult LoadAndCheckContent(const ContentTexts& texts);
/// The check's part of LoadAndCheckContent: adds the check's problems when every file parsed.
void CheckLoadedContent(ContentLoadResult& result);

// Per-file parts of CheckContent, for the checker's own files.
void CheckColors(const GameContent& content, ContentProblems& problems);
void CheckSkins(const GameContent& content, ContentProblems& problems);
void CheckBeads(const GameContent& content, ContentProblems& problems);
void CheckBoardsAndTubes(const GameContent& content, ContentProblems& problems);
void CheckButtons(const GameContent& content, ContentProblems& problems);
void CheckLevels(const GameContent& content, ContentProblems& problems);
void CheckTuning(const GameContent& content, ContentProblems& problems);
/// Every model the content draws (skin objects, bead templates, tubes): known primitives of
/// a size above 0, at least one part.
void CheckModel(const ModelDef& model, const char* file, const std::string& entry, ContentProblems& problems);

}  // namespace mb
