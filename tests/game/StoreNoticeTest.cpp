// A damaged or unwritable progress store is told to the player in the game itself, as a
// toast at start-up, besides the sentence on stderr.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "engine/core/Log.h"
#include "src/ui/ToastTexts.h"
#include "tests/services/ProfileDir.h"
#include "tests/support/ShownToasts.h"

namespace mb {
namespace {

namespace fs = std::filesystem;

class StoreNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override { options.profileDir = dir.File("profile"); }
  void TearDown() override {
    session.reset();
    Log::SetFile("");
    Log::SetStderrLevel(LogLevel::Warning);
  }
  /// The toasts shown once the game has started (its first frame run).
  std::vector<std::string> ToastsAtStart() {
    ::testing::internal::CaptureStderr();
    std::ostringstream err;
    session = GameSession::Start(options, err);
    stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(session, nullptr) << err.str();
    if (!session) return {};
    session->GetEngine().RunFrames(1);
    return test::ShownToasts();
  }

  testing::ProfileDir dir;
  RunOptions options;
  std::unique_ptr<GameSession> session;
  std::string stderrText;
};

TEST_F(StoreNoticeTest, AFreshProfileSaysNothing) {
  EXPECT_TRUE(ToastsAtStart().empty());
}

TEST_F(StoreNoticeTest, ADamagedStoreSetAsideIsToldInAToast) {
  fs::create_directories(options.profileDir);
  std::ofstream(fs::path(options.profileDir) / "prefs.sqlite") << "not a store at all, just words";
  EXPECT_EQ(ToastsAtStart(), std::vector<std::string>{toasts::kStoreSetAside});
  EXPECT_NE(stderrText.find("was moved to"), std::string::npos) << stderrText;
}

TEST_F(StoreNoticeTest, AStoreThatCannotBeWrittenIsToldInAToast) {
  // A file where the profile's folder should be: nothing can be made inside it.
  dir.Write("blocked", "a file");
  options.profileDir = dir.File("blocked") + "/profile";
  EXPECT_EQ(ToastsAtStart(), std::vector<std::string>{toasts::kStoreNotSaved});
}

}  // namespace
}  // namespace mb
