/*
 * Checks that a value encoded to text decodes to an equal value, and that malformed text decodes
 * to nothing instead of to a guess.
 */
#include <gtest/gtest.h>

#include "engine/prefs/StoredValueText.h"

namespace mb {
namespace {

TEST(StoredValueTextTest, EveryTypeReadsBackAsItWasWritten) {
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal
  // before the minus sign applies.
  const PrefValue values[] = {PrefValue(0), PrefValue(-2147483647 - 1), PrefValue(2147483647),
                              PrefValue(0.1f), PrefValue(-3.5e-8f), PrefValue(std::string()),
                              PrefValue(std::string("关卡 1:2\nmore"))};
  for (const PrefValue& v : values) {
    const std::optional<PrefValue> back = DecodeStoredValue(EncodeStoredValue(v));
    ASSERT_TRUE(back) << EncodeStoredValue(v);
    EXPECT_EQ(*back, v) << EncodeStoredValue(v);
  }
}

TEST(StoredValueTextTest, DamagedTextIsRefusedRatherThanReadAsAWrongValue) {
  // 2147483648 is one past the largest int, so it must be refused, not wrapped to a negative
  // number.
  for (const char* text : {"", "i", "i:", "i:12x", "i: 12", "i:+1", "i:2147483648", "i:1e3",
                           "f:", "f:nan", "f:inf", "f:1.5.2", "x:1", "12", "s", "is:1"}) {
    EXPECT_FALSE(DecodeStoredValue(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace mb
