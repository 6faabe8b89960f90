// The solver's shortcuts around Bullet's own work change nothing that Bullet would have done:
// the turning rows left out would have added no impulse, and the split impulse pass walks only
// the contacts it pushes apart. A heap of spheres dropped at g = -100 has both (and deep
// contacts to push apart as it lands).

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

/// Spheres with rolling friction dropped into a heap on a floor, stepped with the given solver.
std::vector<float> HeapStepped(btConstraintSolver& solver, int steps) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -100, 0));
  btBoxShape floorShape(btVector3(5, 0.1f, 5));
  btSphereShape beadShape(0.25f);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  bodies.push_back(MakeBody(floorShape, 0, btVector3(0, -0.1f, 0)));
  for (int i = 0; i < 60; ++i) {
    const float x = 0.45f * static_cast<float>(i % 4) + 0.01f * static_cast<float>(i % 7);
    const float z = 0.45f * static_cast<float>((i / 4) % 3);
    bodies.push_back(MakeBody(beadShape, 0.01f, btVector3(x, 0.3f + 0.5f * static_cast<float>(i / 12), z)));
    bodies.back()->setFriction(0.5f);
    bodies.back()->setRollingFriction(0.02f);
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

TEST(ContactSolverTest, OurSolverMovesEveryBeadExactlyAsBulletsOwn) {
  btSequentialImpulseConstraintSolver bullets;
  ContactSolver ours;
  const std::vector<float> expected = HeapStepped(bullets, 150);
  const std::vector<float> got = HeapStepped(ours, 150);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace mb
