// Cost of one physics step with 101, 1,000 and 10,000 spheres poured into a 10 x 20 board
// with rim walls, dividers and 5 compartment triggers: the component layer (PhysicsWorld
// with Rigidbody / SphereCollider objects, trigger callbacks to a counting component) against
// raw Bullet stepping the same bodies with the same world and body settings. Both worlds
// live side by side and step alternately, so machine noise hits both alike.
//
// Prints medians and 95th percentiles in microseconds, for the pour (the first steps after
// the beads appear) and for the settled board, plus heap allocations per step (every form:
// operator new, malloc and the rest, so Bullet's own count too).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AllocationCount.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace mb::bench {
namespace {

constexpr float kDt = 0.02f;
constexpr int kCompartments = 5;

// A box by its centre and full edge lengths; RawScene halves them, since Bullet's box shape takes
// half extents.
struct BoxDef {
  Vec3 center;
  Vec3 size;
};

/// The board's static boxes and the compartment volumes for a pour of `beads`.
struct Layout {
  float wallHeight = 0;
  std::vector<BoxDef> solids;
  std::vector<BoxDef> compartments;
  std::vector<Vec3> beads;
};

// Computes the whole board from the bead count alone, without randomness, so both scenes and
// repeated runs start from the same positions. Beads fill a layer of 9 columns by 15 rows before
// the next layer begins above it.
Layout MakeLayout(int beads) {
  Layout l;
  // Per layer 9 across and 3 along each compartment, clear of walls and dividers.
  const int perLayer = 9 * 3 * kCompartments;
  // Rounds up, so a partly filled layer counts: 101 beads need 1 layer, 1,000 need 8 and 10,000
  // need 75. With 8 layers the walls are 1.2 * 8 + 4 = 13.6 high.
  const int layers = (beads + perLayer - 1) / perLayer;
  l.wallHeight = 1.2f * static_cast<float>(layers) + 4;
  const float h = l.wallHeight;
  // The floor's top lies at y = 0, and the walls' inner faces at x = -5 and 5 and z = -10 and 10.
  // The side walls are 20.4 long so that they close the corners.
  l.solids = {{{0, -0.1f, 0}, {10, 0.2f, 20}},
              {{-5.1f, h / 2, 0}, {0.2f, h, 20.4f}},
              {{5.1f, h / 2, 0}, {0.2f, h, 20.4f}},
              {{0, h / 2, -10.1f}, {10.4f, h, 0.2f}},
              {{0, h / 2, 10.1f}, {10.4f, h, 0.2f}}};
  const float depth = 20.0f / kCompartments;
  for (int i = 0; i < kCompartments; ++i) {
    // Each compartment is 20 / 5 = 4 deep, which puts the centres at z = -8, -4, 0, 4 and 8.
    // Dividers stand only between neighbours, at -6, -2, 2 and 6, hence the test for i > 0.
    const float z = -10 + depth * (static_cast<float>(i) + 0.5f);
    l.compartments.push_back({{0, h / 2, z}, {10, h, depth}});
    if (i > 0) l.solids.push_back({{0, 0.5f, -10 + depth * static_cast<float>(i)}, {10, 1, 0.1f}});
  }
  for (int i = 0; i < beads; ++i) {
    // Bead 100 gets column 1, row 11 and layer 0; row 11 is the last of the three rows in
    // compartment 3, whose centre is z = 4.
    const int x = i % 9, z = (i / 9) % (3 * kCompartments), layer = i / perLayer;
    const float compartmentCenter = -10 + depth * (static_cast<float>(z / 3) + 0.5f);
    // Shifts a bead by 0 to 0.13, so that beads do not stand exactly on top of each other: one
    // layer up, the shift is 0.013 less or 0.13 more. For bead 100 it is 0.013 * (700 % 11) =
    // 0.091.
    const float jitter = 0.013f * static_cast<float>((i * 7) % 11);
    l.beads.push_back({-4.2f + 1.05f * static_cast<float>(x) + jitter, 1.0f + 1.15f * static_cast<float>(layer),
                       compartmentCenter + 1.1f * static_cast<float>(z % 3 - 1) - jitter});
  }
  return l;
}

/// What a compartment does with its triggers in the game: counts beads in and out.
class Counter : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++inside; }
  void OnTriggerExit(Collider&) override { --inside; }
  void OnTriggerStay(Collider&) override { ++stays; }
  int inside = 0;
  long stays = 0;
};

// The layout built from engine components. All boxes and beads hang under one board object, and
// each bead is a Rigidbody with its sphere collider on a child object.
class OurScene {
 public:
  explicit OurScene(const Layout& l) : engine_(EngineSettings{1, 50}) {
    engine_.AddSystem(physics_);
    engine_.Provide(&physics_);
    physics_.SetGravity({0, -100, 0});
    Scene& scene = engine_.GetScene();
    GameObject* board = scene.CreateObject("board");
    for (const BoxDef& b : l.solids) AddBox(b, &board->GetTransform(), false);
    for (const BoxDef& b : l.compartments) AddBox(b, &board->GetTransform(), true)->AddComponent<Counter>();
    for (Vec3 p : l.beads) {
      GameObject* bead = scene.CreateObject("bead", &board->GetTransform());
      bead->GetTransform().SetPosition(p);
      beads_.push_back(bead);
      bead->AddComponent<Rigidbody>()->SetAngularDrag(0);  // raw Bullet has none
      scene.CreateObject("shape", &bead->GetTransform())->AddComponent<SphereCollider>(0.5f);
    }
  }
  // Steps the physics system directly instead of running an engine frame, so the rest of the frame
  // loop is not in the timing.
  void Step() { physics_.Step(kDt); }
  PhysicsCounts Counts() const { return physics_.GetCounts(); }
  Vec3 BeadPosition(std::size_t i) const { return beads_[i]->GetTransform().GetPosition(); }

 private:
  GameObject* AddBox(const BoxDef& b, Transform* parent, bool trigger) {
    GameObject* o = engine_.GetScene().CreateObject("box", parent);
    o->GetTransform().SetPosition(b.center);
    o->AddComponent<BoxCollider>(b.size)->SetIsTrigger(trigger);
    return o;
  }
  Engine engine_;
  PhysicsWorld physics_;
  std::vector<GameObject*> beads_;
};

// The same solids and beads as plain Bullet bodies. The compartment volumes are left out, so
// trigger work is part of the component layer's cost only.
class RawScene {
 public:
  explicit RawScene(const Layout& l) {
    auto& world = bullet_.World();
    world.setGravity(btVector3(0, -100, 0));
    for (const BoxDef& b : l.solids) {
      auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x / 2, b.size.y / 2, b.size.z / 2));
      // Mass 0 makes the body static. There is no motion state, so the start transform is set on
      // the info and positions are later read from the body itself.
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
      info.m_startWorldTransform.setOrigin(btVector3(b.center.x, b.center.y, b.center.z));
      Add(std::move(shape), info);
    }
    // Solids are added before beads, so this is the index of the first bead's body: 5 floor and
    // wall boxes plus 4 dividers make it 9.
    solids_ = bodies_.size();
    BodyTuning tuning;
    for (Vec3 p : l.beads) {
      auto shape = std::make_unique<btSphereShape>(0.5f);
      btVector3 inertia;
      // A body built without inertia would not turn. For mass 1 and radius 0.5 it is 0.4 * 0.25 =
      // 0.1 about each axis.
      shape->calculateLocalInertia(1, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
      info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
      ApplyBodyTuning(*Add(std::move(shape), info), tuning);
    }
  }
  ~RawScene() {
    // The world holds bare pointers to the bodies, so they must leave it before bodies_ frees
    // them.
    for (auto& body : bodies_) bullet_.World().removeRigidBody(body.get());
  }
  void Step() { bullet_.Step(kDt); }
  Vec3 BeadPosition(std::size_t i) const {
    const btVector3& p = bodies_[solids_ + i]->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
  }

 private:
  btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, const btRigidBody::btRigidBodyConstructionInfo& info) {
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    // The info already points at the shape; moving the unique_ptr changes its owner, not its
    // address.
    shapes_.push_back(std::move(shape));
    // Group 1 with a mask of all bits: every body may collide with every other.
    bullet_.World().addRigidBody(bodies_.back().get(), 1, -1);
    return bodies_.back().get();
  }
  // Members are destroyed in reverse order: bodies first, then the shapes they use, then the
  // world.
  BulletWorld bullet_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::size_t solids_ = 0;
};

/// The component layer should move the beads exactly as raw Bullet does.
float MaxDifference(const OurScene& ours, const RawScene& raw, std::size_t beads) {
  float worst = 0;
  for (std::size_t i = 0; i < beads; ++i) worst = std::max(worst, Distance(ours.BeadPosition(i), raw.BeadPosition(i)));
  return worst;
}

// Times are kept per step in microseconds, while allocations are summed over the phase and divided
// by the steps in Print.
struct Sample {
  std::vector<double> ours, raw;
  std::uint64_t oursAllocations = 0, rawAllocations = 0;
};

template <class Fn>
double TimeUs(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Steps the two scenes in turn, reading the allocation counter between them so that each one's
// share is told apart.
Sample Measure(OurScene& ours, RawScene& raw, int steps) {
  Sample s;
  for (int i = 0; i < steps; ++i) {
    const std::uint64_t a0 = GetAllocationCount();
    s.ours.push_back(TimeUs([&] { ours.Step(); }));
    const std::uint64_t a1 = GetAllocationCount();
    s.raw.push_back(TimeUs([&] { raw.Step(); }));
    s.oursAllocations += a1 - a0;
    s.rawAllocations += GetAllocationCount() - a1;
  }
  return s;
}

// Takes a copy because it sorts. The rank is rounded down: of 100 values, 0.95 picks index 94 and
// 0.5 picks index 49. The list must not be empty, or size() - 1 wraps around.
double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// The ratio is of medians, above 1 when the component layer is slower. Awake bodies and trigger
// pairs are a snapshot taken after the phase, not an average over it.
void Print(int beads, const char* phase, const Sample& s, const PhysicsCounts& c, float difference) {
  const double oursMed = Percentile(s.ours, 0.5), rawMed = Percentile(s.raw, 0.5);
  const double steps = static_cast<double>(s.ours.size());
  std::printf("%6d  %-8s %9.0f %9.0f %6.2f  %9.0f %9.0f  %8.2f %8.2f  %6d %6d  %g\n", beads, phase, oursMed,
              rawMed, oursMed / rawMed, Percentile(s.ours, 0.95), Percentile(s.raw, 0.95),
              static_cast<double>(s.oursAllocations) / steps, static_cast<double>(s.rawAllocations) / steps,
              c.awakeBodies, c.triggerPairs, static_cast<double>(difference));
  std::fflush(stdout);
}

// Measures one size twice in the same pair of scenes. The pour is timed from the very first step,
// and its steps count towards settling: with 650 and 100, the settled phase starts after 750
// steps, or 15 simulated seconds.
void Run(int beads, int settleSteps, int measureSteps) {
  const Layout layout = MakeLayout(beads);
  OurScene ours(layout);
  RawScene raw(layout);
  const Sample pour = Measure(ours, raw, measureSteps);
  const auto n = static_cast<std::size_t>(beads);
  Print(beads, "pour", pour, ours.Counts(), MaxDifference(ours, raw, n));
  // Untimed, but both scenes must take the same number of steps, or the position difference
  // printed below would compare different moments.
  for (int i = 0; i < settleSteps; ++i) {
    ours.Step();
    raw.Step();
  }
  const Sample settled = Measure(ours, raw, measureSteps);
  Print(beads, "settled", settled, ours.Counts(), MaxDifference(ours, raw, n));
}

}  // namespace
}  // namespace mb::bench

int main(int argc, char** argv) {
  // --quick: 101 and 1,000 only.
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  std::printf("one step of 0.02 s, microseconds; allocations per step\n");
  std::printf("%6s  %-8s %9s %9s %6s  %9s %9s  %8s %8s  %6s %6s  %s\n", "beads", "phase", "ours", "raw", "ratio",
              "ours p95", "raw p95", "alloc", "raw alloc", "awake", "pairs", "max diff");
  mb::bench::Run(101, 650, 100);
  mb::bench::Run(1000, 650, 100);
  // The largest size gets fewer steps, so its settled phase begins after 430 steps, or 8.6
  // simulated seconds.
  if (!quick) mb::bench::Run(10000, 400, 30);
  benchmark::DoNotOptimize(argc);
  return 0;
}
