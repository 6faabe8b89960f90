#pragma once
// One reader per content file: fills its part of GameContent from the file's JSON.

#include <map>
#include <string>

#include "src/game/Content.h"
#include "src/game/ContentJson.h"
#include "src/game/ContentLoader.h"
#include "src/game/ContentProblem.h"

namespace mb {

/// Content files already parsed, by file name.
using ParsedContentFiles = std::map<std::string, Json>;
/// LoadContent, taking the files in `parsed` as they are instead of parsing their texts (the
/// content fuzz target changes one file and keeps the others parsed).
ContentLoadResult LoadContent(const ContentTexts& texts, const ParsedContentFiles& parsed);

void ReadColorsFile(const Json& json, GameContent& content, ContentProblems& problems);
void ReadSkinObjectsFile(const Json& json, GameContent& content, ContentProblems& problems);
void ReadSkinPacksFile(const Json& json, GameContent& content, ContentProblems& problems);
void ReadBeadsFile(const Json& json, GameContent& content, ContentProblems& problems);
void ReadLevelsFile(const Json& json, GameContent& content, ContentProblems& problems);
void ReadBoardsFile(const Json& json, GameContent& content, ContentProblems& problems);
void ReadTubesFile(const Json& json, GameContent& content, ContentProblems& problems);
void ReadButtonsFile(const Json& json, GameContent& content, ContentProblems& problems);
void ReadTuningFile(const Json& json, GameContent& content, ContentProblems& problems);

/// Reads one level object (levels.json) into `level`; missing fields keep their values.
void ReadLevel(FieldReader& reader, LevelController& level);

}  // namespace mb
