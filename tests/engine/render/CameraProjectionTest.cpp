// Camera::WorldToScreenPoint lands where the renderer draws: the same points through the
// render list's view and projection matrices, for a tilted perspective camera and an
// orthographic one, on a portrait and a landscape screen.

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderList.h"

namespace mb {
namespace {

Vec2 AsDrawn(Scene& scene, Vec3 world, Vec2 screen) {
  const RenderList list = CollectScene(scene, screen.x / screen.y);
  const Vec3 ndc = (list.camera.projection * list.camera.view).ProjectPoint(world);
  return {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y};
}

TEST(CameraProjectionTest, PointsShowWhereTheRendererDrawsThem) {
  for (const bool orthographic : {false, true}) {
    Scene scene;
    GameObject* eye = scene.CreateObject("Camera");
    eye->GetTransform().SetPosition({1.5f, 20, -12});
    eye->GetTransform().SetRotation(Quat::Euler(55, 8, 0));
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->fieldOfView = 50;
    for (const Vec2 screen : {Vec2{540, 1170}, Vec2{1600, 900}}) {
      for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{-4, 0.5f, 3}, Vec3{3, 2, -2}}) {
        const Vec2 drawn = AsDrawn(scene, world, screen);
        const Vec2 got = camera->WorldToScreenPoint(world, screen);
        EXPECT_NEAR(got.x, drawn.x, 0.5f) << orthographic << " " << screen.x;
        EXPECT_NEAR(got.y, drawn.y, 0.5f) << orthographic << " " << screen.x;
      }
    }
  }
}

}  // namespace
}  // namespace mb
