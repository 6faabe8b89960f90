/*
 * Checks the matrices that Mat4 builds against points worked out by hand and against Transform
 * itself, within small tolerances. The projection is given points in view space directly; the view
 * and TRS matrices take their position, rotation and scale from a Transform placed in a fresh
 * Scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Matrix.h"
#include "tests/support/VecExpect.h"

namespace mb {
namespace {

using test::ExpectNear;

TEST(Matrix, PerspectiveMapsNearAndFarToTheDepthRange) {
  const Mat4 p = Mat4::Perspective(60, 0.5f, 0.3f, 100);
  EXPECT_NEAR(p.ProjectPoint({0, 0, 0.3f}).z, -1, 1e-4f);
  EXPECT_NEAR(p.ProjectPoint({0, 0, 100}).z, 1, 1e-3f);
  // The top edge of the view at distance d is d * tan(fov / 2) up.
  const float top = 10 * std::tan(30 * kDegToRad);
  EXPECT_NEAR(p.ProjectPoint({0, top, 10}).y, 1, 1e-4f);
  // The aspect of 0.5 makes the view half as wide as it is high: at distance 10 the top edge is at
  // about 5.77 and the right edge at about 2.89.
  EXPECT_NEAR(p.ProjectPoint({top * 0.5f, 0, 10}).x, 1, 1e-4f);
}

TEST(Matrix, ViewPutsWhatTheCameraLooksAtInFrontAndRightOnTheRight) {
  Scene scene;
  Transform& camera = scene.CreateObject("camera")->GetTransform();
  camera.SetPosition({3, 8, -6});
  camera.LookAt({3, 0, 0});
  const Mat4 view = Mat4::View(camera.GetPosition(), camera.GetRotation());
  const Vec3 target = view.TransformPoint({3, 0, 0});
  EXPECT_NEAR(target.x, 0, 1e-4f);
  EXPECT_NEAR(target.y, 0, 1e-4f);
  // The camera is 8 above and 6 behind its target, so sqrt(64 + 36) = 10 away, and view space
  // looks along +z.
  EXPECT_NEAR(target.z, 10, 1e-4f);
  EXPECT_GT(view.TransformPoint({4, 0, 0}).x, 0);
}

TEST(Matrix, TrsAgreesWithTheTransform) {
  Scene scene;
  Transform& t = scene.CreateObject("object")->GetTransform();
  t.SetLocalPosition({1, 2, 3});
  t.SetLocalEulerAngles({30, 45, 10});
  t.SetLocalScale({2, 0.5f, 3});
  const Mat4 m = Mat4::TRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0.3f, -2, 5}}) {
    ExpectNear(m.TransformPoint(p), t.TransformPoint(p));
  }
  // View takes no scale, so it undoes only a TRS whose scale is one; the object's own scale would
  // remain in the product.
  const Mat4 inverse = Mat4::View(t.GetPosition(), t.GetRotation());
  const Mat4 rigid = Mat4::TRS(t.GetPosition(), t.GetRotation(), Vec3::One());
  ExpectNear((inverse * rigid).TransformPoint({4, 5, 6}), {4, 5, 6});
}

}  // namespace
}  // namespace mb
