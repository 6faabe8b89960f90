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

}  // namespace
}  // namespace mb
