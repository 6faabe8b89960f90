// The gallery plays to every one of its moments and writes each picture, leaving no
// throwaway profile behind; a moment that is not reached fails the command.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/GalleryCommand.h"
#include "engine/core/Engine.h"
#include "engine/render/Offscreen.h"
#include "tests/support/NoPicture.h"

namespace mb {
namespace {

namespace fs = std::filesystem;

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine engine;
    std::string error;
    if (!RenderOffscreen(engine.GetScene(), 64, 64, error)) MB_SKIP_ONLY_WITHOUT_GL(error);
    dir = fs::temp_directory_path() / ("magbead-gallery-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(GalleryTest, EveryMomentIsReachedAndWritten) {
  std::ostringstream out, err;
  ASSERT_EQ(RunGallery(dir.string(), "", out, err), 0) << err.str();
  const auto names = GalleryMomentNames();
  ASSERT_GE(names.size(), 11u);
  for (const std::string& name : names) {
    const fs::path file = dir / (name + ".png");
    EXPECT_TRUE(fs::exists(file)) << name;
    if (fs::exists(file)) {
      EXPECT_GT(fs::file_size(file), 1000u) << name;
    }
  }
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_EQ(entry.path().extension(), ".png") << "left behind: " << entry.path();
  }
}

// A mistyped moment is refused before anything is made, with the names to choose from.
TEST_F(GalleryTest, AnUnknownMomentIsRefusedByNameWithTheMomentsThereAre) {
  std::ostringstream out, err;
  EXPECT_EQ(RunGallery(dir.string(), "no-such-moment", out, err), 2);
  const std::string said = err.str();
  EXPECT_NE(said.find("no-such-moment"), std::string::npos);
  for (const std::string& name : GalleryMomentNames()) {
    EXPECT_NE(said.find(name), std::string::npos) << name << " is not offered: " << said;
  }
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_FALSE(fs::exists(dir)) << "a refused command made its folder";
}

}  // namespace
}  // namespace mb
