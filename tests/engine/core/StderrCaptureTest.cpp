// What libraries print on stderr while a device is probed is held back and handed over.

#include "engine/core/StderrCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace mb {
namespace {

TEST(StderrCaptureTest, HoldsBackWhatIsWrittenToTheDescriptorAndGivesStderrBack) {
  ::testing::internal::CaptureStderr();
  StderrCapture held;
  std::fprintf(stderr, "from stdio\n");
  const char raw[] = "ALSA lib pcm.c: straight to the descriptor\n";
  ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
  EXPECT_EQ(held.Finish(), "from stdio\nALSA lib pcm.c: straight to the descriptor\n");
  std::fprintf(stderr, "after\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "after\n");
}

TEST(StderrCaptureTest, FinishingTwiceGivesNothingMore) {
  StderrCapture held;
  std::fprintf(stderr, "once\n");
  EXPECT_EQ(held.Finish(), "once\n");
  EXPECT_EQ(held.Finish(), "");
}

}  // namespace
}  // namespace mb
