/*
 * Turns the text of the content files into one GameContent and gathers what went wrong as
 * ContentProblems instead of stopping at the first mistake. ReadContentDir can supply the texts
 * from a directory; LoadContent then parses each file and hands the JSON to that file's reader. A
 * bad file costs only its own part of the content, since the loop goes on to the next one.
 */
#include "src/game/ContentLoader.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/FileText.h"
#include "engine/json/ParseJson.h"
#include "src/game/ContentJson.h"
#include "src/game/ContentReaders.h"

namespace mb {
namespace {

bool ParseFile(const ContentTexts& texts, const char* file, Json& out,
               ContentProblems& problems) {
  const auto found = texts.find(file);
  if (found == texts.end()) {
    problems.push_back({file, "", "the file is missing"});
    return false;
  }
  if (const auto failure = ParseJson(found->second, out)) {
    problems.push_back({file, "", "invalid JSON at " + failure->Describe()});
    return false;
  }
  return true;
}

}  // namespace

ContentLoadResult LoadContent(const ContentTexts& texts) { return LoadContent(texts, {}); }

// A file found in `parsed` is read from that JSON, and its text is neither looked up nor parsed.
ContentLoadResult LoadContent(const ContentTexts& texts, const ParsedContentFiles& parsed) {
  ContentLoadResult result;
  using Reader = void (*)(const Json&, GameContent&, ContentProblems&);
  const std::pair<const char*, Reader> files[] = {
      {contentfiles::kColors, ReadColorsFile},   {contentfiles::kSkinObjects, ReadSkinObjectsFile},
      {contentfiles::kSkinPacks, ReadSkinPacksFile}, {contentfiles::kBeads, ReadBeadsFile},
      {contentfiles::kLevels, ReadLevelsFile},   {contentfiles::kBoards, ReadBoardsFile},
      {contentfiles::kTubes, ReadTubesFile},     {contentfiles::kButtons, ReadButtonsFile},
      {contentfiles::kTuning, ReadTuningFile},
  };
  for (const auto& [file, read] : files) {
    Json fresh;
    const auto known = parsed.find(file);
    if (known != parsed.end()) {
      read(known->second, result.content, result.problems);
    } else if (ParseFile(texts, file, fresh, result.problems)) {
      read(fresh, result.content, result.problems);
    } else {
      // Only a missing or malformed file clears the flag; JSON that parses but holds wrong values
      // leaves it true.
      result.allFilesParsed = false;
    }
  }
  return result;
}

ContentTexts ReadContentDir(const std::string& dir, ContentProblems& problems) {
  ContentTexts texts;
  std::error_code error;
  // With an error_code the call returns false on failure instead of throwing, so a path that
  // cannot be examined ends here too.
  if (!std::filesystem::is_directory(dir, error)) {
    problems.push_back({dir, "", "is not a content directory"});
    return texts;
  }
  for (const char* file : contentfiles::kAll) {
    const std::filesystem::path path = std::filesystem::path(dir) / file;
    FileReadResult read = ReadRegularFile(path.string());
    if (read.status == FileReadStatus::Missing) continue;  // LoadContent names missing files
    if (read.status != FileReadStatus::Read) {
      problems.push_back({file, "", "cannot read " + path.string() + ": " + read.reason});
      continue;
    }
    texts[file] = std::move(read.text);
  }
  return texts;
}

}  // namespace mb
