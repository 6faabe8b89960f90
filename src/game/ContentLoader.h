#pragma once
// Loading the content files (JSON, see content/README.md) into GameContent. Parse errors
// name the file, line and column; every field of the wrong type, unknown enumeration name
// or unknown key becomes a problem. The cross-file rules are ContentCheck's.

#include <map>
#include <string>

#include "src/game/Content.h"
#include "src/game/ContentProblem.h"

namespace mb {

/// File name → file text.
using ContentTexts = std::map<std::string, std::string>;

struct ContentLoadResult {
  GameContent content;
  ContentProblems problems;
  /// Every file was present and well-formed JSON (the problems are then about values).
  bool allFilesParsed = true;
};

ContentLoadResult LoadContent(const ContentTexts& texts);

/// Reads every content file of `dir`; a file that cannot be read is a problem.
ContentTexts ReadContentDir(const std::string& dir, ContentProblems& problems);

/// The content compiled into the program.
const ContentTexts& BundledContentTexts();

}  // namespace mb
