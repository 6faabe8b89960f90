/*
 * Builds small scenes and checks what is gathered from them for drawing: instances with a model
 * matrix and a color, batches that name a mesh and a range of those instances, texts, and bounds.
 * Most tests fill the fixture's scene through its helpers, call CollectScene once and read the
 * list it returns. The camera lookup is tested on its own, and a SceneCollector that is used again
 * is compared with a fresh CollectScene after each change to the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderList.h"
#include "engine/ui/TextMesh.h"

namespace mb {
namespace {

// GoogleTest constructs the fixture anew for each test, so every test starts with its own scene
// and sees only the objects it adds.
class RenderListTest : public ::testing::Test {
 protected:
  // The position is local: with a parent it is relative to that parent, without one it is the
  // place in the world. Passing the same material to several calls makes the renderers share it.
  GameObject* Add(const std::string& name, const std::string& mesh, Vec3 position,
                  MaterialRef material, Transform* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(std::move(material));
    return o;
  }
  static MaterialRef Colored(Color c, bool transparent = false) {
    Material m;
    m.mainColor = c;
    m.transparent = transparent;
    return MakeMaterial(m);
  }
  // The model matrix is stored column by column, so its translation is in elements 12 to 14.
  static Vec3 PositionOf(const DrawInstance& d) { return {d.model[12], d.model[13], d.model[14]}; }

  Scene scene;
};

TEST_F(RenderListTest, InactiveObjectsTheirChildrenAndDisabledRenderersAreNotDrawn) {
  const MaterialRef red = Colored({1, 0, 0, 1});
  GameObject* hidden = Add("hidden", "cube", {}, red);
  Add("child of hidden", "cube", {}, red, &hidden->GetTransform());
  // Only the parent is switched off. The child stays active itself, so it can drop out of the list
  // only through its parent.
  hidden->SetActive(false);
  Add("off", "cube", {}, red)->GetComponent<MeshRenderer>()->SetEnabled(false);
  Add("shown", "sphere", {1, 2, 3}, red);
  const RenderList list = CollectScene(scene, 1);
  ASSERT_EQ(list.instances.size(), 1u);
  EXPECT_EQ(PositionOf(list.instances[0]), (Vec3{1, 2, 3}));
}

TEST_F(RenderListTest, OpaqueObjectsShareABatchPerMeshWithTheirOwnColors) {
  const MaterialRef red = Colored({1, 0, 0, 1});
  Add("a", "sphere", {0, 0, 0}, red);
  GameObject* tinted = Add("b", "sphere", {1, 0, 0}, red);
  // GetMaterial must give this renderer a material of its own. If it changed the shared one, "a"
  // and "c" would turn green too and the counts below would be 3 and 0 instead of 1 and 2.
  tinted->GetComponent<MeshRenderer>()->GetMaterial().mainColor = {0, 1, 0, 1};
  Add("c", "cube", {2, 0, 0}, red);
  const RenderList list = CollectScene(scene, 1);
  ASSERT_EQ(list.batches.size(), 2u);
  for (const DrawBatch& b : list.batches) {
    // Batches are matched by mesh, so the test does not depend on which opaque mesh comes first.
    EXPECT_EQ(b.count, b.mesh == "sphere" ? 2u : 1u);
  }
  int green = 0, redCount = 0;
  for (const DrawInstance& d : list.instances) {
    if (d.color[1] == 1) ++green;
    if (d.color[0] == 1) ++redCount;
  }
  EXPECT_EQ(green, 1);
  EXPECT_EQ(redCount, 2);
}

TEST_F(RenderListTest, TransparentObjectsComeLastFarthestFirst) {
  GameObject* camera = scene.CreateObject("camera");
  camera->AddComponent<Camera>();
  // From z -10 the near glass is 5 away and the far glass 15. Blending needs what lies behind a
  // pane to be drawn already, hence the farthest first.
  camera->GetTransform().SetPosition({0, 0, -10});
  Add("near glass", "cube", {0, 0, -5}, Colored({1, 1, 1, 0.5f}, true));
  Add("far glass", "cube", {0, 0, 5}, Colored({1, 1, 1, 0.5f}, true));
  Add("solid", "cube", {0, 0, 0}, Colored({1, 1, 1, 1}));
  Add("invisible", "cube", {0, 0, 1}, Colored({1, 1, 1, 0}, true));
  const RenderList list = CollectScene(scene, 1);
  // One batch for the solid cube and one for each pane: the panes share a mesh but stay apart
  // here, and the cube with alpha 0 is left out altogether.
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_FALSE(list.batches[0].transparent);
  EXPECT_TRUE(list.batches[1].transparent);
  // A batch's first is an index into instances, so the drawing order is read through the batches.
  EXPECT_EQ(PositionOf(list.instances[list.batches[1].first]).z, 5);
  EXPECT_EQ(PositionOf(list.instances[list.batches[2].first]).z, -5);
  EXPECT_FLOAT_EQ(list.instances[list.batches[2].first].color[3], 0.5f);
}

TEST_F(RenderListTest, ChildrenAreDrawnWhereTheirParentsPutThem) {
  GameObject* parent = scene.CreateObject("parent");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  GameObject* child = Add("child", "cube", {0, 0, 1}, Colored({1, 1, 1, 1}), &parent->GetTransform());
  const RenderList list = CollectScene(scene, 1);
  ASSERT_EQ(list.instances.size(), 1u);
  // The child's local z of 1 is doubled by the parent's scale and turned onto the x axis, 2 away
  // from the parent's x of 10. The turn goes through floating-point sines, hence the tolerance.
  const Vec3 expected = child->GetTransform().GetPosition();
  const Vec3 got = PositionOf(list.instances[0]);
  EXPECT_NEAR(got.x, expected.x, 1e-4f);
  EXPECT_NEAR(got.z, expected.z, 1e-4f);
  EXPECT_FALSE(list.bounds.empty);
}

TEST_F(RenderListTest, ObjectsThatDrawNothingStillShowTheirTextsAndTheirChildren) {
  // The walk passes over an object that draws nothing and holds nothing without placing it
  // in the world; its text must come all the same, and a parent that draws nothing must
  // still place its children.
  GameObject* label = scene.CreateObject("label");
  const TextMesh* labelText = label->AddComponent<TextMesh>("7");
  GameObject* holder = scene.CreateObject("holder");
  holder->GetTransform().SetLocalPosition({0, 5, 0});
  GameObject* mark = scene.CreateObject("mark", &holder->GetTransform());
  const TextMesh* markText = mark->AddComponent<TextMesh>("A");
  Add("bead", "sphere", {1, 0, 0}, Colored({1, 1, 1, 1}), &mark->GetTransform());
  const RenderList list = CollectScene(scene, 1);
  ASSERT_EQ(list.texts.size(), 2u);
  // Texts are held as pointers to the components in the scene, in the order the objects were
  // created here.
  EXPECT_EQ(list.texts[0], labelText);
  EXPECT_EQ(list.texts[1], markText);
  ASSERT_EQ(list.instances.size(), 1u);
  // The holder's y of 5 has to pass through the mark, which has a text but no mesh, to reach the
  // bead at local x 1.
  EXPECT_EQ(PositionOf(list.instances[0]), (Vec3{1, 5, 0}));
}

TEST_F(RenderListTest, TheMainCameraGivesTheViewAndBackground) {
  GameObject* other = scene.CreateObject("other");
  // This camera is created first, so a search that took the first camera without looking at isMain
  // would return the wrong view.
  other->AddComponent<Camera>()->isMain = false;
  GameObject* main = scene.CreateObject("main");
  auto* camera = main->AddComponent<Camera>();
  camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  main->GetTransform().SetPosition({0, 5, 0});
  const CameraView view = FindCameraView(scene, 0.5f);
  EXPECT_TRUE(view.found);
  EXPECT_EQ(view.background, camera->backgroundColor);
  EXPECT_EQ(view.position, (Vec3{0, 5, 0}));
  main->SetActive(false);
  EXPECT_EQ(FindCameraView(scene, 0.5f).position, Vec3{});
}

TEST_F(RenderListTest, ACollectorUsedAgainGivesEachPictureAsIfGatheredAnew) {
  // A collector keeps its lists between pictures: what the last picture held (a mesh no
  // longer drawn, a text, a pane of glass, the bounds) must not stay behind in the next.
  const MaterialRef red = Colored({1, 0, 0, 1});
  GameObject* ball = Add("ball", "sphere", {0, 0, 0}, red);
  GameObject* box = Add("box", "cube", {1, 0, 0}, red);
  GameObject* glass = Add("glass", "cube", {0, 0, 2}, Colored({1, 1, 1, 0.5f}, true));
  GameObject* label = scene.CreateObject("label");
  label->AddComponent<TextMesh>("3");
  SceneCollector collector;
  // A failed ASSERT leaves only this lambda, so the later stages still run; the text in when tells
  // which stage differed. The sizes are asserted before each loop because the loop indexes both
  // lists by the fresh one's size.
  const auto expectSameAsAnew = [&](const char* when) {
    const RenderList& reused = collector.Collect(scene, 1);
    const RenderList anew = CollectScene(scene, 1);
    ASSERT_EQ(reused.batches.size(), anew.batches.size()) << when;
    for (std::size_t i = 0; i < anew.batches.size(); ++i) {
      EXPECT_EQ(reused.batches[i].mesh, anew.batches[i].mesh) << when;
      EXPECT_EQ(reused.batches[i].first, anew.batches[i].first) << when;
      EXPECT_EQ(reused.batches[i].count, anew.batches[i].count) << when;
      EXPECT_EQ(reused.batches[i].transparent, anew.batches[i].transparent) << when;
    }
    ASSERT_EQ(reused.instances.size(), anew.instances.size()) << when;
    for (std::size_t i = 0; i < anew.instances.size(); ++i) {
      EXPECT_EQ(PositionOf(reused.instances[i]), PositionOf(anew.instances[i])) << when;
    }
    EXPECT_EQ(reused.texts, anew.texts) << when;
    EXPECT_EQ(reused.bounds.empty, anew.bounds.empty) << when;
    EXPECT_EQ(reused.bounds.radius, anew.bounds.radius) << when;
  };
  expectSameAsAnew("first picture");
  box->SetActive(false);
  glass->SetActive(false);
  label->SetActive(false);
  expectSameAsAnew("box, glass and label gone");
  box->SetActive(true);
  // The move makes a leftover matrix visible: if the box came back with its old place, x would be
  // 1 instead of 4.
  box->GetTransform().SetLocalPosition({4, 0, 0});
  expectSameAsAnew("box back, moved");
  ball->SetActive(false);
  // Glass and label are still off, so nothing is left to draw. The loops have nothing to compare,
  // and this stage rests on the list sizes, the texts and the bounds.
  box->SetActive(false);
  expectSameAsAnew("nothing drawn");
}

}  // namespace
}  // namespace mb
