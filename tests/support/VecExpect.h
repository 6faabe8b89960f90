#pragma once
// Points and directions compared component by component.

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace mb::test {

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace mb::test
