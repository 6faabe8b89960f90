// The trigger and event passes take shortcuts on a resting board: a still trigger looks only
// at its last overlaps and the bodies awake (or of several colliders) instead of walking the
// broadphase, and a stay nobody listened to when it was found is passed by. Played once with
// the shortcuts and once without, a board where beads settle, sleep, wake, leave, die and
// gain listeners must give the same callbacks in the same order and the same poses.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/WorldState.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace mb::test {
namespace {

/// Hears enters and leaves only, so the stays of its trigger have no listener.
class Crossings : public Component {
 public:
  explicit Crossings(EventLog& log) : log_(&log) {}
  void OnTriggerEnter(Collider& other) override { Record("enter", other); }
  void OnTriggerExit(Collider& other) override { Record("exit", other); }

 private:
  void Record(const char* what, Collider& other) {
    log_->lines.push_back(std::string(what) + " " + GetGameObject().GetName() + " " + other.GetGameObject().GetName());
  }
  EventLog* log_;
};

struct Played {
  std::vector<std::string> lines;  ///< "step: event self other"
  std::vector<std::uint32_t> poses;  ///< the beads' final positions, bit for bit
  int sleepingInBin = 0;             ///< beads asleep inside the bin at the first change
};

GameObject* NamedBead(PhysicsScene& s, int i, Vec3 at) { return s.Bead("b" + std::to_string(i), at); }

Played Play(bool plain) {
  PhysicsScene s;
  s.GetPhysics().GetState().plainPasses = plain;
  EventLog log;
  s.Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  s.Box("bin", {0, 1, 0}, {6, 2, 6}, nullptr, true)->AddComponent<Crossings>(log);
  s.Box("corner", {1.5f, 0.5f, 1.5f}, {2, 1, 2}, nullptr, true)->AddComponent<Spy>(log);
  s.Box("empty", {0, 1, 9}, {2, 2, 2}, nullptr, true)->AddComponent<Spy>(log);
  std::vector<GameObject*> beads;
  for (int i = 0; i < 16; ++i) {
    const float jitter = 0.03f * static_cast<float>(i % 3);
    beads.push_back(NamedBead(s, i, {-1.6f + 1.05f * static_cast<float>(i % 4) + jitter, 0.5f,
                                     -1.6f + 1.05f * static_cast<float>(i / 4)}));
  }
  // A body of two colliders resting in the bin: never a settled one.
  GameObject* pair = s.Object("pair", {-2.2f, 0.4f, 2.2f});
  pair->AddComponent<Rigidbody>();
  for (float x : {-0.3f, 0.3f}) {
    s.Object(x < 0 ? "pair/left" : "pair/right", {-2.2f + x, 0.4f, 2.2f}, &pair->GetTransform())
        ->AddComponent<SphereCollider>(0.3f);
  }
  Played played;
  const auto step = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      log.Clear();
      s.Steps(1);
      for (const std::string& line : log.lines) played.lines.push_back(std::to_string(i) + ": " + line);
    }
  };
  step(0, 300);
  for (GameObject* bead : beads) played.sleepingInBin += PhysicsScene::Body(bead).IsSleeping() ? 1 : 0;
  NamedBead(s, 16, {0.5f, 4, 0.5f});  // falls on the sleeping pile
  step(300, 360);
  s.GetScene().Destroy(beads[0]);
  step(360, 380);
  PhysicsScene::ShapeOf(beads[5]).SetEnabled(false);
  step(380, 390);
  PhysicsScene::ShapeOf(beads[5]).SetEnabled(true);
  step(390, 400);
  beads[10]->GetTransform().SetPosition({0, 0.5f, 9});  // from the bin into the empty zone
  step(400, 420);
  SetLayerAll(beads[15], 3);
  step(420, 440);
  beads[6]->AddComponent<Spy>(log);  // stays of the bin had no listener until now
  step(440, 460);
  for (std::size_t i = 1; i < beads.size(); ++i) {
    const Vec3 p = beads[i]->GetTransform().GetPosition();
    for (float f : {p.x, p.y, p.z}) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      played.poses.push_back(bits);
    }
  }
  return played;
}

TEST(ShortcutTest, ABoardThatRestsWakesAndChangesGetsTheSameCallbacksWithAndWithoutShortcuts) {
  const Played plain = Play(true);
  const Played quick = Play(false);
  ASSERT_GE(plain.sleepingInBin, 12);  // the shortcuts had sleeping beads to reuse
  EXPECT_EQ(quick.lines, plain.lines);
  EXPECT_EQ(quick.poses, plain.poses);
  // The changes were seen at all: the late listener hears the bin's stays.
  int binStays = 0;
  for (const std::string& line : plain.lines) binStays += line.find(": stay b6 bin") != std::string::npos ? 1 : 0;
  EXPECT_GE(binStays, 15);
}

}  // namespace
}  // namespace mb::test
