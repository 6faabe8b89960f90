#pragma once
// The bundled content, loaded and checked once per test program.

#include <gtest/gtest.h>

#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"

namespace mb::test {

inline const GameContent& CheckedBundledContent() {
  static const GameContent content = [] {
    ContentLoadResult result = LoadAndCheckContent(BundledContentTexts());
    EXPECT_TRUE(result.problems.empty());
    return result.content;
  }();
  return content;
}

}  // namespace mb::test
