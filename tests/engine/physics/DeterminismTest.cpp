/*
 * Checks that the same pour gives the same poses to the last bit, and that a large one does not
 * break through a thin board. MakeBoard and PourBeads build the scene from fixed numbers without
 * randomness, Steps advances it, and Positions flattens the poses for BitIdentical. Beads are read
 * back in the order they were made, so the vectors line up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "engine/core/Scene.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace mb::test {
namespace {

/// A 10 x 20 board, 0.2 thick, with rim walls, as children of one board object.
void MakeBoard(PhysicsScene& s, float wallHeight) {
  GameObject* board = s.Object("board", {0, 0, 0});
  Transform* parent = &board->GetTransform();
  s.Box("plate", {0, -0.1f, 0}, {10, 0.2f, 20}, parent);
  // The wall centres lie half a thickness outside the plate, so the inner faces stand at its
  // edges, 5 and 10 from the middle; the extra 0.4 of length closes the corners.
  s.Box("wall_left", {-5.1f, wallHeight / 2, 0}, {0.2f, wallHeight, 20.4f}, parent);
  s.Box("wall_right", {5.1f, wallHeight / 2, 0}, {0.2f, wallHeight, 20.4f}, parent);
  s.Box("wall_back", {0, wallHeight / 2, -10.1f}, {10.4f, wallHeight, 0.2f}, parent);
  s.Box("wall_front", {0, wallHeight / 2, 10.1f}, {10.4f, wallHeight, 0.2f}, parent);
}

/// Beads on a jittered grid above the board, the same for every call.
std::vector<GameObject*> PourBeads(PhysicsScene& s, int count, float fromHeight) {
  std::vector<GameObject*> beads;
  for (int i = 0; i < count; ++i) {
    // A layer holds 8 * 18 = 144 beads. Bead 150 gets x 6, z 0, layer 1 and jitter 0.01 * (1050 %
    // 13) = 0.10, so it starts at (2.6, fromHeight + 1.1, -8.6).
    const int x = i % 8, z = (i / 8) % 18, layer = i / (8 * 18);
    const float jitter = 0.01f * static_cast<float>((i * 7) % 13);
    const Vec3 at{-3.5f + static_cast<float>(x) + jitter, fromHeight + 1.1f * static_cast<float>(layer),
                  -8.5f + static_cast<float>(z) - jitter};
    beads.push_back(s.Bead("bead" + std::to_string(i), at));
  }
  return beads;
}

std::vector<float> Positions(const std::vector<GameObject*>& beads) {
  std::vector<float> out;
  for (GameObject* bead : beads) {
    const Vec3 p = bead->GetTransform().GetPosition();
    const Quat q = bead->GetTransform().GetRotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

bool BitIdentical(const std::vector<float>& a, const std::vector<float>& b) {
  // Stricter than ==: 0.0 and -0.0 differ here. The size test comes first so that memcmp never
  // reads past the shorter vector.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

std::vector<float> FreshRun(int beads, int steps) {
  PhysicsScene s;
  MakeBoard(s, 4);
  std::vector<GameObject*> poured = PourBeads(s, beads, 3);
  s.Steps(steps);
  return Positions(poured);
}

TEST(DeterminismTest, TwoRunsGiveBitIdenticalPoses) {
  const std::vector<float> a = FreshRun(150, 150);
  const std::vector<float> b = FreshRun(150, 150);
  EXPECT_TRUE(BitIdentical(a, b));
}

TEST(DeterminismTest, RestartedLevelInTheSameWorldMatchesAFreshWorld) {
  PhysicsScene s;
  MakeBoard(s, 4);
  std::vector<GameObject*> first = PourBeads(s, 150, 3);
  s.Steps(120);
  for (GameObject* bead : first) s.GetScene().Destroy(bead);
  s.Steps(7);  // a few steps with an empty board in between
  // Count, height and steps have to match the FreshRun below; then a difference can only come from
  // what the first pour left in the world.
  std::vector<GameObject*> again = PourBeads(s, 150, 3);
  s.Steps(150);
  EXPECT_TRUE(BitIdentical(Positions(again), FreshRun(150, 150)));
}

TEST(DeterminismTest, ThousandBeadsDroppedFromFifteenStayAboveAThinBoard) {
  const auto start = std::chrono::steady_clock::now();
  PhysicsScene s;
  MakeBoard(s, 12);
  std::vector<GameObject*> beads = PourBeads(s, 1000, 15);
  s.Steps(250);
  int below = 0;
  for (GameObject* bead : beads) {
    // A bead resting on the plate has its centre near 0.5, so one below 0.3 has sunk in, gone
    // through or left the board.
    if (bead->GetTransform().GetPosition().y < 0.3f) ++below;
  }
  EXPECT_EQ(below, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace mb::test
