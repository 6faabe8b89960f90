// Numbers in the log and on the command line read as people write them: "3 s", "2.5 s",
// never "3.000000 s" nor an exponent.
#include "engine/core/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace mb {
namespace {

TEST(DecimalTextTest, ShortestDecimalsReadBackAsTheSameValue) {
  const struct {
    double value;
    const char* text;
  } doubles[] = {{3, "3"},         {2.5, "2.5"},      {0.1, "0.1"},     {1.0 / 3, "0.3333333333333333"},
                 {-0.0, "0"},      {-2.25, "-2.25"},  {1e7, "10000000"}, {1e-5, "0.00001"},
                 {std::nan(""), "NaN"}, {HUGE_VAL, "Infinity"}, {-HUGE_VAL, "-Infinity"}};
  for (const auto& c : doubles) EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.value;
  // Floats need their own shortest form: 0.1f widened to a double is about 0.10000000149, and its
  // shortest double text would show those extra digits.
  const struct {
    float value;
    const char* text;
  } floats[] = {{30, "30"}, {12.5f, "12.5"}, {0.1f, "0.1"}, {1234567, "1234567"}, {0.07f, "0.07"}};
  for (const auto& c : floats) EXPECT_EQ(ShortestDecimal(c.value), c.text) << c.value;
  // The smallest positive double, about 4.9e-324. Its text without an exponent has over three
  // hundred zeros, so it is checked by reading it back.
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(std::strtod(ShortestDecimal(tiny).c_str(), nullptr), tiny);
}

TEST(DecimalTextTest, RoundedDecimalsDropTheirTrailingZeros) {
  // The less obvious rows: 0.96 rounds to 1.0 and loses its zero, -0.04 loses its sign along with
  // its digits, 2.5 without decimals goes to the even 2, and -1 decimals leaves 7 as it is instead
  // of rounding to tens.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{12.04, 1, "12"}, {45.38, 1, "45.4"}, {3, 1, "3"},     {0.96, 1, "1"},  {-0.04, 1, "0"},
               {2.5, 0, "2"},    {2.5, 3, "2.5"},   {1e9, 1, "1000000000"}, {7, -1, "7"}};
  for (const auto& c : cases) EXPECT_EQ(RoundedDecimal(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

}  // namespace
}  // namespace mb
