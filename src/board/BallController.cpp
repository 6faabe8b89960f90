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

/// Tweens one color of the renderer's own material from `from` to `to`. Linked to the
/// renderer's object, so the renderer outlives the tween; the closures hold only the renderer
/// (small enough for std::function's own storage) and reach its current material at each step,
/// so a flash allocates nothing once the material is the renderer's own (see OwnMaterial).
template <Color Material::*Channel>
void Flash(TweenRunner* tweens, MeshRenderer& renderer, Color from, Color to) {
  Material& material = renderer.GetMaterial();
  material.*Channel = from;
  if (!tweens) {
    material.*Channel = to;
    return;
  }
  MeshRenderer* target = &renderer;
  tweens
      ->TweenColor(
          &material, [target] { return target->GetMaterial().*Channel; },
          [target](Color c) { target->GetMaterial().*Channel = c; }, to, kHighlightDuration)
      .SetEase(Ease::InOutQuad)
      .SetLink(&renderer.GetGameObject());
}

/// A bead flashes its own copy of the material: made when the bead is set up, not at its first
/// flash in play.
void OwnMaterial(MeshRenderer* renderer) {
  if (renderer && renderer->GetSharedMaterial()) renderer->GetMaterial();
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
    OwnMaterial(mesh);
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
  OwnMaterial(renderer);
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
      Flash<&Material::emissionColor>(tweens, *renderer, Doubled(defaultEmissionColor), defaultEmissionColor);
    }
    if (enableMainColorHighlight) {
      Flash<&Material::mainColor>(tweens, *renderer, Color::White(), defaultMainColor);
    }
    return;
  }
  if (!mesh || !gameManager) return;
  const auto index = static_cast<std::size_t>(ballColor);
  if (index >= gameManager->ballColorSchemes.size()) return;
  const MaterialRef& scheme = gameManager->ballColorSchemes[index].BallColorMaterial;
  const Color rest = scheme ? scheme->mainColor : Color::White();
  Flash<&Material::mainColor>(tweens, *mesh, BallHighlightColor, rest);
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
