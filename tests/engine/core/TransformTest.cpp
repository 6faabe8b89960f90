/*
 * Checks the rotation conventions and the parent chain arithmetic that world positions, rotations
 * and scales rest on. The quaternion tests fix the Euler order and the sense of each turn; the
 * transform tests build small hierarchies in a Scene, change local or world values and read the
 * other side back. Reparenting, the chain version and kept world values are tested together with
 * changes further up the chain, where a stale result would show.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/support/VecExpect.h"

namespace mb {
namespace {

using test::ExpectNear;

TEST(Quat, EulerRoundTripsInTheEnginesOrder) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 200, 350}};
  for (Vec3 e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Quat q = Quat::Euler(e);
    // The comparison is between rotations, not angles, because different Euler triples can
    // describe the same rotation.
    const Quat back = Quat::Euler(q.EulerAngles());
    EXPECT_LT(Angle(q, back), 0.01f);
  }
  // Yaw turns forward toward +x; pitch turns forward downward; roll turns right upward.
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), {1, 0, 0});
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), {0, -1, 0});
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), {0, 1, 0});
}

TEST(Quat, LookRotationFacesTheTargetWithUpHint) {
  // The direction is not of unit length; LookRotation has to cope with that itself.
  const Quat q = Quat::LookRotation({1, 0, 1}, Vec3::Up());
  ExpectNear(q * Vec3::Forward(), Vec3{1, 0, 1}.Normalized());
  ExpectNear(q * Vec3::Up(), {0, 1, 0});
  // Forward parallel to the hint still gives a valid rotation.
  ExpectNear(Quat::LookRotation({0, 1, 0}) * Vec3::Forward(), {0, 1, 0});
}

TEST(Transform, WorldValuesFollowParentsAndSettersInvertThem) {
  Scene scene;
  GameObject* board = scene.CreateObject("board");
  GameObject* bead = scene.CreateObject("bead", &board->GetTransform());
  Transform& b = board->GetTransform();
  Transform& t = bead->GetTransform();
  b.SetLocalPosition({10, 0, 0});
  b.SetLocalRotation(Quat::Euler(0, 90, 0));
  b.SetLocalScale({2, 2, 2});
  t.SetLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: (0,0,1) doubles to (0,0,2), the 90 degree yaw turns it
  // to (2,0,0), and the board's position makes it (12,0,0).
  ExpectNear(t.GetPosition(), {12, 0, 0});
  ExpectNear(t.GetForward(), {1, 0, 0});
  ExpectNear(t.GetLossyScale(), {2, 2, 2});

  t.SetPosition({10, 4, 0});
  // The world offset from the board is (0,4,0). The yaw leaves it alone and the scale of 2 halves
  // it to (0,2,0).
  ExpectNear(t.GetLocalPosition(), {0, 2, 0});
  t.SetRotation(Quat::Identity());
  ExpectNear(t.GetForward(), {0, 0, 1});
  t.SetLossyScale({1, 1, 1});
  ExpectNear(t.GetLocalScale(), {0.5f, 0.5f, 0.5f});
}

TEST(Transform, ReparentingKeepsWorldPoseUnlessAskedNot) {
  Scene scene;
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b");
  a->GetTransform().SetPosition({5, 0, 0});
  b->GetTransform().SetPosition({1, 2, 3});
  b->GetTransform().SetParent(&a->GetTransform());
  ExpectNear(b->GetTransform().GetPosition(), {1, 2, 3});
  // By default the world position is kept, so the local one becomes (1,2,3) - (5,0,0).
  ExpectNear(b->GetTransform().GetLocalPosition(), {-4, 2, 3});
  b->GetTransform().SetParent(nullptr);
  // Passing false keeps the local values instead. As a root, b had local (1,2,3), so under a it
  // lands at (6,2,3).
  b->GetTransform().SetParent(&a->GetTransform(), false);
  ExpectNear(b->GetTransform().GetPosition(), {6, 2, 3});
  // A cycle is refused.
  a->GetTransform().SetParent(&b->GetTransform());
  EXPECT_EQ(a->GetTransform().GetParent(), nullptr);
}

TEST(Transform, ChainVersionGrowsWhenAnythingUpTheChainChanges) {
  Scene scene;
  GameObject* root = scene.CreateObject("root");
  GameObject* mid = scene.CreateObject("mid", &root->GetTransform());
  GameObject* leaf = scene.CreateObject("leaf", &mid->GetTransform());
  const auto v0 = leaf->GetTransform().GetChainVersion();
  root->GetTransform().SetLocalPosition({1, 0, 0});
  const auto v1 = leaf->GetTransform().GetChainVersion();
  EXPECT_GT(v1, v0);
  // Reading must not raise the version, or a caller comparing versions would see a change each
  // time.
  EXPECT_EQ(leaf->GetTransform().GetChainVersion(), v1);
  mid->GetTransform().SetParent(nullptr);
  // The leaf's chain is now one object shorter and its own local values are untouched, yet the
  // version must still rise, so that a remembered number cannot pass as current.
  EXPECT_GT(leaf->GetTransform().GetChainVersion(), v1);
}

// World values are kept between changes: each change anywhere up the chain, read in between,
// must show at once, and equal the values derived from scratch (a fresh copy of the chain).
TEST(Transform, KeptWorldValuesFollowEveryChangeUpTheChain) {
  Scene scene;
  GameObject* root = scene.CreateObject("root");
  GameObject* board = scene.CreateObject("board", &root->GetTransform());
  GameObject* bead = scene.CreateObject("bead", &board->GetTransform());
  GameObject* other = scene.CreateObject("other");
  Transform& r = root->GetTransform();
  Transform& b = board->GetTransform();
  Transform& t = bead->GetTransform();
  t.SetLocalPosition({1, 0, 0});
  // Rebuilds the current chain in a scene of its own from local values and compares world results.
  // The bead must have a parent whenever this runs; a grandparent is optional.
  const auto expectFresh = [&](const char* step) {
    SCOPED_TRACE(step);
    // The same chain made anew: nothing kept.
    Scene fresh;
    GameObject* fr = fresh.CreateObject("root");
    GameObject* fb = fresh.CreateObject("board", &fr->GetTransform());
    GameObject* ft = fresh.CreateObject("bead", &fb->GetTransform());
    const Transform* parent = t.GetParent();
    const Transform* grand = parent ? parent->GetParent() : nullptr;
    if (grand) fr->GetTransform().SetLocalPose(grand->GetLocalPosition(), grand->GetLocalRotation());
    if (grand) fr->GetTransform().SetLocalScale(grand->GetLocalScale());
    fb->GetTransform().SetLocalPose(parent->GetLocalPosition(), parent->GetLocalRotation());
    fb->GetTransform().SetLocalScale(parent->GetLocalScale());
    // The false keeps the local values just copied, so the detached board matches the live one
    // exactly.
    if (!grand) fb->GetTransform().SetParent(nullptr, false);
    ft->GetTransform().SetLocalPose(t.GetLocalPosition(), t.GetLocalRotation());
    // Tolerance 0 asks for the identical floats: a kept value must equal the one worked out
    // afresh, not merely come close.
    ExpectNear(t.GetPosition(), ft->GetTransform().GetPosition(), 0);
    EXPECT_EQ(Angle(t.GetRotation(), ft->GetTransform().GetRotation()), 0.0f);
  };
  expectFresh("start");
  t.GetPosition();
  r.SetLocalPosition({0, 5, 0});
  expectFresh("the root moved");
  r.SetLocalRotation(Quat::Euler(0, 90, 0));
  expectFresh("the root turned");
  b.SetLocalScale({2, 2, 2});
  expectFresh("the board scaled");
  b.SetPosition({3, 0, 3});
  expectFresh("the board moved");
  t.SetLocalPosition({0, 0, 1});
  expectFresh("the bead moved");
  other->GetTransform().SetPosition({9, 9, 9});
  // Keeping local values makes the world pose jump to the new parent, so a value kept from the old
  // chain would be noticed.
  board->GetTransform().SetParent(&other->GetTransform(), false);
  expectFresh("the board re-parented");
  other->GetTransform().Rotate(Vec3::Up(), 30);
  expectFresh("the new grandparent turned");
  board->GetTransform().SetParent(nullptr, false);
  expectFresh("the board made a root");
}

TEST(Transform, RotateAboutOwnAxisAndLookAt) {
  Scene scene;
  Transform& t = scene.CreateObject("t")->GetTransform();
  t.SetRotation(Quat::Euler(0, 90, 0));
  t.Rotate(Vec3::Forward(), 90);  // roll about its own forward (world +x)
  ExpectNear(t.GetForward(), {1, 0, 0});
  // The yaw had turned own right to world -z. Rolling by 90 turns up to the opposite of that,
  // which is +z.
  ExpectNear(t.GetUp(), {0, 0, 1});
  t.SetPosition({0, 0, 0});
  t.LookAt({0, 0, -5});
  ExpectNear(t.GetForward(), {0, 0, -1});
  // LookAt sets a whole new rotation, so the earlier roll is gone and up is +y again.
  ExpectNear(t.GetUp(), {0, 1, 0});
}

TEST(Transform, ChildLookupIsBoundsChecked) {
  Scene scene;
  GameObject* p = scene.CreateObject("p");
  scene.CreateObject("kid", &p->GetTransform());
  EXPECT_NE(p->GetTransform().GetChild(0), nullptr);
  EXPECT_EQ(p->GetTransform().GetChild(1), nullptr);
  // Out of range on either side gives null.
  EXPECT_EQ(p->GetTransform().GetChild(-1), nullptr);
  EXPECT_NE(p->GetTransform().FindChild("kid"), nullptr);
}

}  // namespace
}  // namespace mb
