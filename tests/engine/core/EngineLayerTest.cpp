// The engine knows nothing of the game: no engine file includes the game's or the
// executable's headers, and no engine code (comments aside) names the game, so a second game
// could stand on it and the game's name is given by the application.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace mb {
namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".js";
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// The line without its `//` comment (a `//` inside a string literal is rare enough here).
std::string CodeOf(const std::string& line) { return line.substr(0, line.find("//")); }

TEST(EngineLayerTest, NoEngineFileIncludesTheGameOrNamesIt) {
  const fs::path engine = fs::path(MAGBEAD_SOURCE_DIR) / "engine";
  ASSERT_TRUE(fs::is_directory(engine));
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(engine)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    ++files;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string code = Lowered(CodeOf(line));
      const std::string where = fs::relative(entry.path(), engine.parent_path()).string() + ":" +
                                std::to_string(number) + ": " + line;
      EXPECT_EQ(code.find("#include \"src/"), std::string::npos) << where;
      EXPECT_EQ(code.find("#include \"app/"), std::string::npos) << where;
      EXPECT_EQ(code.find("magbead"), std::string::npos) << where;
    }
  }
  EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace mb
