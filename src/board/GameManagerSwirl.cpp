// GameManager's completion swirl: every bead leaves the board and circles the vertical axis
// through the world's origin in zero gravity, until the next level load restores gravity.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "src/board/BallController.h"
#include "src/board/BoardLayers.h"
#include "src/game/GameManager.h"

namespace mb {

void GameManager::StartSwirlForces() {
  if (!enableSwirlOnComplete) return;
  swirlForcesEnabled = true;
  if (auto* physics = GetEngine().Find<PhysicsWorld>()) physics->SetGravity(Vec3::Zero());
  for (BallController* ball : balls) {
    ball->GetTransform().SetParent(nullptr);
    // Layer 9 passes over the board's rim, so the beads can leave the board.
    ball->SetObjectLayer(kHeldBeadLayer);
    if (ball->mesh) ball->mesh->GetGameObject().SetLayer(kHeldBeadLayer);
    if (Rigidbody* body = ball->GetBody()) body->SetDrag(swirlDrag);
  }
}

void GameManager::ApplySwirlForces() {
  if (!utilTransform) return;
  Transform& util = *utilTransform;
  for (BallController* ball : balls) {
    Rigidbody* body = ball->GetBody();
    if (!body) continue;
    const Vec3 position = ball->GetTransform().GetPosition();
    util.SetPosition(position);
    const float targetHeight = position.y < swirlHeight ? swirlHeight : position.y + swirlLift;
    util.LookAt({0, targetHeight, 0}, Vec3::Up());
    body->AddForce(util.GetForward() * pushToCenterForce);
    // A quarter turn about its own up axis: forward now points to the right of the way in.
    util.Rotate(Vec3::Up(), 90);
    body->AddForce(util.GetForward() * circularForce);
  }
}

void GameManager::FixedUpdate() {
  if (swirlForcesEnabled) ApplySwirlForces();
}

}  // namespace mb
