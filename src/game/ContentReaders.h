#pragma once
// One reader per content file: fills its part of GameContent from the file's JSON.

#include "src/game/Content.h"
#include "src/game/ContentJson.h"
#include "src/game/ContentProblem.h"

namespace mb {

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
