/*
 * Solid and trigger contacts both end in Return, differing only in delay, and it acts on balls
 * alone, using the manager that was set beforehand or found in Start.
 */
#include "src/board/SurfaceController.h"

#include "engine/core/Scene.h"
#include "src/board/BallController.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

constexpr float kCollisionReturnDelay = 1.0f;  ///< seconds of real time

}  // namespace

void SurfaceController::Start() {
  if (gameManager) return;
  if (GameObject* object = GetScene().FindIncludingInactive("GameManager")) {
    gameManager = object->GetComponent<GameManager>();
  }
}

void SurfaceController::OnCollisionEnter(Collider& other) { Return(other, kCollisionReturnDelay); }

void SurfaceController::OnTriggerEnter(Collider& other) { Return(other, 0.0f); }

void SurfaceController::Return(Collider& other, float delay) {
  // A landing while no manager is known or no game runs is dropped, not queued for later.
  if (!gameManager || !gameManager->gameInProgress) return;
  if (BallController* ball = BallController::FromCollider(other)) ball->ReturnBallToBoard(delay);
}

}  // namespace mb
