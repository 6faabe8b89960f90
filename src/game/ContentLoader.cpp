#include "src/game/ContentLoader.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <sstream>
#include <utility>

#include "src/game/ContentJson.h"
#include "src/game/ContentReaders.h"

namespace mb {
namespace {

std::string ParseErrorMessage(const std::string& text, const Json::parse_error& error) {
  std::size_t line = 1, column = 1;
  LineAndColumn(text, error.byte > 0 ? error.byte - 1 : 0, line, column);
  std::string what = error.what();
  // Keep only the reason, not the library's own prefix and position.
  const auto columnAt = what.find("column ");
  const auto reasonAt = what.find(": ", columnAt == std::string::npos ? 0 : columnAt);
  if (reasonAt != std::string::npos) what = what.substr(reasonAt + 2);
  return "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
         ": " + what;
}

bool ParseFile(const ContentTexts& texts, const char* file, Json& out,
               ContentProblems& problems) {
  const auto found = texts.find(file);
  if (found == texts.end()) {
    problems.push_back({file, "", "the file is missing"});
    return false;
  }
  try {
    out = Json::parse(found->second);
  } catch (const Json::parse_error& error) {
    problems.push_back({file, "", ParseErrorMessage(found->second, error)});
    return false;
  }
  return true;
}

}  // namespace

void LineAndColumn(const std::string& text, std::size_t offset, std::size_t& line,
                   std::size_t& column) {
  line = 1;
  column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

ContentLoadResult LoadContent(const ContentTexts& texts) {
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
    Json json;
    if (!ParseFile(texts, file, json, result.problems)) {
      result.allFilesParsed = false;
      continue;
    }
    read(json, result.content, result.problems);
  }
  return result;
}

ContentTexts ReadContentDir(const std::string& dir, ContentProblems& problems) {
  ContentTexts texts;
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) {
    problems.push_back({dir, "", "is not a content directory"});
    return texts;
  }
  for (const char* file : contentfiles::kAll) {
    const std::filesystem::path path = std::filesystem::path(dir) / file;
    if (!std::filesystem::exists(path, error)) continue;  // LoadContent names missing files
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      problems.push_back({file, "", "cannot read " + dir + "/" + file});
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    texts[file] = text.str();
  }
  return texts;
}

}  // namespace mb
