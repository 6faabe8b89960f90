// Frame-time percentiles of a window run: the slow frames a mean hides must show.

#include <gtest/gtest.h>

#include "engine/core/FrameHistogram.h"

namespace mb {
namespace {

TEST(FrameHistogramTest, PercentilesShowTheSlowFramesThatAMeanHides) {
  FrameHistogram h;
  for (int i = 0; i < 940; ++i) h.Add(5.0);
  for (int i = 0; i < 50; ++i) h.Add(20.0);
  for (int i = 0; i < 10; ++i) h.Add(400.0);  // beyond the last bin: counted there
  EXPECT_EQ(h.GetCount(), 1000);
  EXPECT_NEAR(h.Percentile(0.5), 5.1, 1e-9);
  EXPECT_NEAR(h.Percentile(0.95), 20.1, 1e-9);
  EXPECT_NEAR(h.Percentile(0.99), 20.1, 1e-9);
  EXPECT_NEAR(h.Percentile(1.0), 250.0, 1e-9);
  EXPECT_EQ(h.CountOver(16.7), 60);
  EXPECT_EQ(h.CountOver(1000), 0);
}

TEST(FrameHistogramTest, AnEmptyRunHasNoPercentiles) {
  const FrameHistogram h;
  EXPECT_EQ(h.Percentile(0.5), 0);
  EXPECT_EQ(h.CountOver(0), 0);
}

// A level's percentiles out of a run's histogram: the frames of the levels before do not
// hide a level that grew slow.
TEST(FrameHistogramTest, TheFramesSinceACopyAreTheLaterOnesAlone) {
  FrameHistogram run;
  for (int i = 0; i < 900; ++i) run.Add(5.0);
  const FrameHistogram atLevelStart = run;
  for (int i = 0; i < 100; ++i) run.Add(12.0);
  const FrameHistogram level = run.Since(atLevelStart);
  EXPECT_EQ(level.GetCount(), 100);
  EXPECT_NEAR(level.Percentile(0.5), 12.1, 1e-9);
  EXPECT_EQ(level.CountOver(10), 100);
  EXPECT_NEAR(run.Percentile(0.5), 5.1, 1e-9);
}

}  // namespace
}  // namespace mb
