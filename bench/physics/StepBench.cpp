// Bullet's own step at 1,000 star beads (flat boxes, as the star levels make them), with
// variants of our solver side by side: two worlds hold the same pour and step in turn, so
// machine noise hits both alike. Variants that change no impulse keep the two worlds equal to
// the bit, and each pair of steps does the same work; the ratio of each pair is the figure.
//
// Prints, per phase (the pour, and the pile a few seconds later), the median step of each
// world in milliseconds, the median and spread (10th to 90th percentile) of the per-step
// ratio, and whether the two worlds still agree to the bit.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/ContactSolver.h"

namespace mb::bench {
namespace {

constexpr float kDt = 0.02f;
constexpr int kBeads = 1000;

/// Bullet's own loop over the rows (each row through its function pointer), with the rest of
/// our solver as it is.
class BulletRowLoop : public ContactSolver {
 protected:
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int bodyCount,
                                btPersistentManifold** manifolds, int manifoldCount, btTypedConstraint** constraints,
                                int constraintCount, const btContactSolverInfo& info, btIDebugDraw* draw) override {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, bodyCount, manifolds,
                                                                     manifoldCount, constraints, constraintCount,
                                                                     info, draw);
  }
};

/// A 10 x 20 board with rim walls and four dividers, and 1,000 star beads above it in layers.
class StarPile {
 public:
  explicit StarPile(std::unique_ptr<ContactSolver> solver) : bullet_(std::move(solver)) {
    bullet_.World().setGravity(btVector3(0, -100, 0));
    const float h = 12;
    const btVector3 solids[][2] = {{{0, -0.1f, 0}, {5, 0.1f, 10}},      {{-5.1f, h / 2, 0}, {0.1f, h / 2, 10.2f}},
                                   {{5.1f, h / 2, 0}, {0.1f, h / 2, 10.2f}}, {{0, h / 2, -10.1f}, {5.2f, h / 2, 0.1f}},
                                   {{0, h / 2, 10.1f}, {5.2f, h / 2, 0.1f}}};
    for (const auto& [center, half] : solids) AddStatic(center, half);
    for (int i = 1; i < 5; ++i) AddStatic({0, 0.5f, -10 + 4.0f * static_cast<float>(i)}, {5, 0.5f, 0.05f});
    bead_ = std::make_unique<btBoxShape>(btVector3(0.23f, 0.1f, 0.23f));
    btVector3 inertia;
    bead_->calculateLocalInertia(0.01f, inertia);
    const BodyTuning tuning{.innerRadius = 0.1f, .rolls = false, .friction = 0.4f, .restitution = 0.1f};
    for (int i = 0; i < kBeads; ++i) {
      const int x = i % 16, z = (i / 16) % 32, layer = i / (16 * 32);
      btRigidBody::btRigidBodyConstructionInfo info(0.01f, nullptr, bead_.get(), inertia);
      info.m_startWorldTransform.setOrigin(btVector3(-4.5f + 0.6f * static_cast<float>(x),
                                                     1 + 0.5f * static_cast<float>(layer) + 0.02f * static_cast<float>(i % 13),
                                                     -9.6f + 0.6f * static_cast<float>(z)));
      info.m_startWorldTransform.setRotation(btQuaternion(btVector3(0, 1, 0), 0.1f * static_cast<float>(i % 17)));
      ApplyBodyTuning(*Add(info), tuning);
    }
    bullet_.ReserveContactRoom(static_cast<int>(bodies_.size()));
  }
  ~StarPile() {
    for (auto& body : bodies_) bullet_.World().removeRigidBody(body.get());
  }
  StarPile(const StarPile&) = delete;
  StarPile& operator=(const StarPile&) = delete;

  void Step() { bullet_.Step(kDt); }
  bool SameAs(const StarPile& other) const {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      const btTransform& a = bodies_[i]->getWorldTransform();
      const btTransform& b = other.bodies_[i]->getWorldTransform();
      if (std::memcmp(&a, &b, sizeof(btTransform)) != 0) return false;
    }
    return true;
  }

 private:
  void AddStatic(const btVector3& center, const btVector3& half) {
    shapes_.push_back(std::make_unique<btBoxShape>(half));
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes_.back().get());
    info.m_startWorldTransform.setOrigin(center);
    Add(info);
  }
  btRigidBody* Add(const btRigidBody::btRigidBodyConstructionInfo& info) {
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    bullet_.World().addRigidBody(bodies_.back().get());
    return bodies_.back().get();
  }
  BulletWorld bullet_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::unique_ptr<btBoxShape> bead_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

template <class Fn>
double TimeMs(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

/// `steps` steps of each world in turn, the one stepping first changing every step.
void MeasurePhase(const char* phase, StarPile& before, StarPile& after, int steps) {
  std::vector<double> a, b, ratio;
  for (int i = 0; i < steps; ++i) {
    double ta = 0, tb = 0;
    if (i % 2 == 0) {
      ta = TimeMs([&] { before.Step(); });
      tb = TimeMs([&] { after.Step(); });
    } else {
      tb = TimeMs([&] { after.Step(); });
      ta = TimeMs([&] { before.Step(); });
    }
    a.push_back(ta);
    b.push_back(tb);
    ratio.push_back(tb / ta);
  }
  std::printf("%-8s %10.3f %10.3f   %6.3f [%5.3f-%5.3f]   %s\n", phase, Percentile(a, 0.5), Percentile(b, 0.5),
              Percentile(ratio, 0.5), Percentile(ratio, 0.1), Percentile(ratio, 0.9),
              before.SameAs(after) ? "yes" : "no");
  std::fflush(stdout);
}

void Compare(const char* name, std::unique_ptr<ContactSolver> before, std::unique_ptr<ContactSolver> after) {
  std::printf("%s\n%-8s %10s %10s   %-22s %s\n", name, "phase", "before ms", "after ms", "after / before",
              "same to the bit");
  StarPile a(std::move(before));
  StarPile b(std::move(after));
  MeasurePhase("pour", a, b, 300);
  MeasurePhase("pile", a, b, 300);
}

}  // namespace
}  // namespace mb::bench

int main(int argc, char**) {
  std::printf("one step of 0.02 s at %d star beads, two worlds stepped in turn\n", mb::bench::kBeads);
  mb::bench::Compare("rows through Bullet's loop (before) and inlined in ours (after)",
                     std::make_unique<mb::bench::BulletRowLoop>(), std::make_unique<mb::ContactSolver>());
  benchmark::DoNotOptimize(argc);
  return 0;
}
