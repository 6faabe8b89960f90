// The solver's shortcuts around Bullet's own work change nothing that Bullet would have done:
// the turning rows left out would have added no impulse, the split impulse pass walks only
// the contacts it pushes apart, and the rows solved in our own loop get Bullet's impulses to
// the bit. A heap of spheres dropped at g = -100 has turning rows (and deep contacts to push
// apart as it lands); a heap of flat boxes has four points a pair and friction on each.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ContactSolver.h"

namespace mb {
namespace {

std::unique_ptr<btRigidBody> MakeBody(btCollisionShape& shape, float mass, const btVector3& at) {
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape.calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
  info.m_startWorldTransform.setOrigin(at);
  auto body = std::make_unique<btRigidBody>(info);
  body->setActivationState(DISABLE_DEACTIVATION);
  return body;
}

enum class Bead { Sphere, FlatBox };

/// Beads dropped into a heap on a floor, stepped with the given solver: spheres with rolling
/// friction, or flat boxes like the star beads.
std::vector<float> HeapStepped(btConstraintSolver& solver, Bead bead, int steps) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -100, 0));
  btBoxShape floorShape(btVector3(5, 0.1f, 5));
  btSphereShape sphereShape(0.25f);
  btBoxShape boxShape(btVector3(0.23f, 0.1f, 0.23f));
  btCollisionShape& beadShape = bead == Bead::Sphere ? static_cast<btCollisionShape&>(sphereShape) : boxShape;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  bodies.push_back(MakeBody(floorShape, 0, btVector3(0, -0.1f, 0)));
  for (int i = 0; i < 60; ++i) {
    const float x = 0.45f * static_cast<float>(i % 4) + 0.01f * static_cast<float>(i % 7);
    const float z = 0.45f * static_cast<float>((i / 4) % 3);
    bodies.push_back(MakeBody(beadShape, 0.01f, btVector3(x, 0.3f + 0.5f * static_cast<float>(i / 12), z)));
    bodies.back()->setFriction(0.5f);
    bodies.back()->setRollingFriction(bead == Bead::Sphere ? 0.02f : 0);
  }
  for (auto& body : bodies) world.addRigidBody(body.get());
  for (int i = 0; i < steps; ++i) world.stepSimulation(0.02f, 1, 0.02f);
  std::vector<float> poses;
  for (auto& body : bodies) {
    const btTransform& t = body->getWorldTransform();
    const btQuaternion q = t.getRotation();
    poses.insert(poses.end(), {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z(), q.x(), q.y(), q.z(), q.w()});
  }
  for (auto& body : bodies) world.removeRigidBody(body.get());
  return poses;
}

class ContactSolverTest : public ::testing::TestWithParam<Bead> {};

TEST_P(ContactSolverTest, OurSolverMovesEveryBeadExactlyAsBulletsOwn) {
  btSequentialImpulseConstraintSolver bullets;
  ContactSolver ours;
  const std::vector<float> expected = HeapStepped(bullets, GetParam(), 150);
  const std::vector<float> got = HeapStepped(ours, GetParam(), 150);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
}

INSTANTIATE_TEST_SUITE_P(Beads, ContactSolverTest, ::testing::Values(Bead::Sphere, Bead::FlatBox),
                         [](const ::testing::TestParamInfo<Bead>& bead) {
                           return bead.param == Bead::Sphere ? "Spheres" : "FlatBoxes";
                         });

}  // namespace
}  // namespace mb
