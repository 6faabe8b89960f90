#include "src/board/BallController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenRunner.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

constexpr float kHighlightDuration = 0.5f;

Color Doubled(Color c) { return {c.r * 2, c.g * 2, c.b * 2, c.a * 2}; }

/// Ends the material's running flash and tweens one of its colors from `from` to `to`.
/// Linked to the renderer's object: the material dies with it, and so must the tween.
void Flash(TweenRunner* tweens, MeshRenderer& renderer, Color Material::*channel, Color from,
           Color to) {
  Material& material = renderer.GetMaterial();
  const MaterialRef keep = renderer.GetSharedMaterial();  // the tween outlives a swap
  material.*channel = from;
  if (!tweens) {
    material.*channel = to;
    return;
  }
  tweens
      ->TweenColor(
          &material, [keep, channel] { return (*keep).*channel; },
          [keep, channel](Color c) { (*keep).*channel = c; }, to, kHighlightDuration)
      .SetEase(Ease::InOutQuad)
      .SetLink(&renderer.GetGameObject());
}

}  // namespace

float BallController::Now() const {
  Engine* engine = GetScene().GetEngine();
  return engine ? static_cast<float>(engine->GetTime().time) : 0.0f;
}

Rigidbody* BallController::GetBody() const { return GetGameObject().GetComponent<Rigidbody>(); }

MeshRenderer* BallController::GetActiveRenderer() const {
  return useSkinnedMesh ? skinnedMesh : mesh;
}

BallController* BallController::FromCollider(const Collider& other) {
  Transform* parent = other.GetTransform().GetParent();
  return parent ? parent->GetGameObject().GetComponent<BallController>() : nullptr;
}

void BallController::RemapReferences(const CloneMap& map) {
  map.Remap(mesh);
  map.Remap(skinnedMesh);
  map.Remap(collider);
}

void BallController::OnDisable() {
  if (!captured || !gameManager) return;
  captured = false;
  for (MagTubeController* tube : gameManager->magTubes) {
    if (tube) tube->ForgetBall(this);
  }
  if (gameManager->magTube) gameManager->magTube->ForgetBall(this);
}

void BallController::InitBall(BallColor color, GameManager* manager) {
  ballColor = color;
  gameManager = manager;
  const auto index = static_cast<std::size_t>(color);
  if (manager && index < manager->ballColorSchemes.size()) {
    const BallColorScheme& scheme = manager->ballColorSchemes[index];
    if (mesh) mesh->SetSharedMaterial(scheme.BallColorMaterial);
    BallHighlightColor = scheme.BallHighlightColor;
  }
  downScaled = false;
  defaultScale = GetTransform().GetLocalScale().x;
}

void BallController::InitSkinObject(GameManager* manager) {
  gameManager = manager;
  useSkinnedMesh = mesh == nullptr;
  downScaled = false;
  defaultScale = GetTransform().GetLocalScale().x;
  MeshRenderer* renderer = GetActiveRenderer();
  if (!renderer) return;
  const MaterialRef& material = renderer->GetSharedMaterial();
  if (!material) return;
  if (enableEmissionHighlight) defaultEmissionColor = material->emissionColor;
  if (enableMainColorHighlight) defaultMainColor = material->mainColor;
}

void BallController::HighlightBall() {
  TweenRunner* tweens = GetEngine().Find<TweenRunner>();
  // End the running flash once for both colors: ending it again before the second tween
  // would leave the emission stuck at double brightness.
  if (MeshRenderer* renderer = GetActiveRenderer(); renderer && tweens) {
    tweens->KillTarget(&renderer->GetMaterial());
  }
  if (isSkinObject) {
    MeshRenderer* renderer = GetActiveRenderer();
    if (!renderer) return;
    if (enableEmissionHighlight) {
      Flash(tweens, *renderer, &Material::emissionColor, Doubled(defaultEmissionColor),
            defaultEmissionColor);
    }
    if (enableMainColorHighlight) {
      Flash(tweens, *renderer, &Material::mainColor, Color::White(), defaultMainColor);
    }
    return;
  }
  if (!mesh || !gameManager) return;
  const auto index = static_cast<std::size_t>(ballColor);
  if (index >= gameManager->ballColorSchemes.size()) return;
  const MaterialRef& scheme = gameManager->ballColorSchemes[index].BallColorMaterial;
  const Color rest = scheme ? scheme->mainColor : Color::White();
  Flash(tweens, *mesh, &Material::mainColor, BallHighlightColor, rest);
}

void BallController::SetObjectLayer(int layer) {
  GetGameObject().SetLayer(layer);
  if (collider) collider->GetGameObject().SetLayer(layer);
}

void BallController::PreventSurfaceCollisionForNSeconds(float seconds) {
  preventSurfaceCollisionUntil = Now() + seconds;
}

void BallController::StartKinematicTimer() {
  if (kinematicStartTime == 0) kinematicStartTime = Now() + kinematicAfterDuration;
}

void BallController::SetKinematic(Transform* parent, Vec3 kinematicCutoffPoint) {
  if (isKinematic) return;
  if (GetTransform().GetPosition().y <= kinematicCutoffPoint.y) return;
  isKinematic = true;
  kinematicStartTime = 0;
  if (Rigidbody* body = GetBody()) body->SetIsKinematic(true);
  GetTransform().SetParent(parent);
}

void BallController::SetNonKinematic() {
  isKinematic = false;
  kinematicStartTime = 0;
  if (Rigidbody* body = GetBody()) body->SetIsKinematic(false);
}

void BallController::ReturnBallToBoard(float delay) {
  if (ballIsReturningToBoard || isInAHomeCompartment) return;
  if (preventSurfaceCollisionUntil >= Now()) return;
  if (!gameManager) return;
  ballIsReturningToBoard = true;
  GetTransform().SetParent(nullptr);
  GameManager* manager = gameManager;
  const int generation = manager->beadsGeneration;
  // The bead may be destroyed by a reset before the call fires: find it again by id.
  const std::uint64_t id = GetGameObject().GetId();
  GetEngine().GetScheduler().After(
      delay,
      [manager, generation, id] {
        if (manager->beadsGeneration != generation) return;
        for (BallController* ball : manager->balls) {
          if (ball->GetGameObject().GetId() == id) {
            manager->MoveEscapedBallBackToBoard(ball);
            return;
          }
        }
      },
      TimeClock::Real, manager);
}

}  // namespace mb
