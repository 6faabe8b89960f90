// The content loader and checker on one damaged content file. The first byte picks the file
// (modulo the number of files), the rest replaces its text in the bundled content; the
// program must come back with problems or content, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>

#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"
#include "src/game/ContentReaders.h"

// With MAGBEAD_FUZZ_SEED_DIR set, writes the seed corpus first: one input per bundled file,
// in the form the target reads, so the seeds follow the content and its file list.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = std::getenv("MAGBEAD_FUZZ_SEED_DIR");
  if (!dir) return 0;
  const mb::ContentTexts bundled = mb::BundledContentTexts();
  for (std::size_t i = 0; i < std::size(mb::contentfiles::kAll); ++i) {
    const char* file = mb::contentfiles::kAll[i];
    const std::string path = std::string(dir) + "/" + file;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    const std::string& text = bundled.at(file);
    std::fputc(static_cast<int>(i), out);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
  return 0;
}

// The other eight files, parsed once: parsing them again for every input would take most of
// the time.
const mb::ParsedContentFiles& ParsedBundledFilesExcept(const char* file) {
  static std::map<std::string, mb::ParsedContentFiles> all;
  auto [it, added] = all.try_emplace(file);
  if (added) {
    for (const auto& [name, text] : mb::BundledContentTexts()) {
      if (name != file) it->second.emplace(name, mb::Json::parse(text));
    }
  }
  return it->second;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::size_t kFiles = std::size(mb::contentfiles::kAll);
  const char* file = mb::contentfiles::kAll[data[0] % kFiles];
  const mb::ContentTexts texts = {{file, std::string(reinterpret_cast<const char*>(data + 1), size - 1)}};
  mb::ContentLoadResult result = mb::LoadContent(texts, ParsedBundledFilesExcept(file));
  mb::CheckLoadedContent(result);
  // Touch what a level load reads first, so a checker that passes bad content shows here.
  if (result.problems.empty() && !result.content.levels.empty()) {
    const mb::LevelController& level = result.content.levels.front();
    (void)result.content.boards.at(static_cast<std::size_t>(level.boardIndex));
  }
  return 0;
}
