// The tube's look: the materials of its colored parts, the tint of its sprites and, for a
// skin object, an inert copy of that object standing inside the tube.

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenRunner.h"
#include "src/board/BallController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

constexpr float kPunchDuration = 0.25f;
constexpr int kPunchVibrato = 15;
constexpr float kPunchElasticity = 10;  // the tween library caps it at 1
constexpr float kPunchUp = 5;

}  // namespace

void MagTubeController::TintSprites(Color color) {
  if (sprites.empty() || !sprites.front()) return;
  const float alpha = sprites.front()->color.a;
  for (SpriteRenderer* sprite : sprites) {
    if (!sprite) continue;
    sprite->color = {color.r, color.g, color.b, alpha};
    // The decal is drawn by a mesh on the same object.
    if (auto* drawn = sprite->GetGameObject().GetComponent<MeshRenderer>()) {
      drawn->GetMaterial().mainColor = sprite->color;
    }
  }
}

void MagTubeController::ClearSkinCopy() {
  if (!SkinObjectContainer) return;
  const std::vector<Transform*> children = SkinObjectContainer->GetTransform().GetChildren();
  for (Transform* child : children) {
    // Detach at once: the object is only freed at the end of the frame, and a new copy
    // made in the same frame must be the container's only child.
    child->SetParent(nullptr, false);
    GetScene().Destroy(&child->GetGameObject());
  }
}

void MagTubeController::SetMagTubeColor(BallColor color) {
  FindGameManager();
  ballColor = color;
  MagTubeIsOff = false;
  ClearCapturedBalls();
  const auto index = static_cast<std::size_t>(color);
  if (gameManager && index < gameManager->ballColorSchemes.size()) {
    const BallColorScheme& scheme = gameManager->ballColorSchemes[index];
    for (MeshRenderer* m : colorMeshes) m->SetSharedMaterial(scheme.BallColorMaterial);
    TintSprites(scheme.SpriteColor);
  }
  ClearSkinCopy();
}

void MagTubeController::SetMagTubeSkin(SkinObject object) {
  FindGameManager();
  MagTubeIsOff = false;
  skinObject = object;
  ClearCapturedBalls();
  const SkinObjectData* data = gameManager ? gameManager->GetSkinObjectData(object) : nullptr;
  if (gameManager) {
    for (MeshRenderer* m : colorMeshes) {
      m->SetSharedMaterial(gameManager->BaseSkinsMesh);
      if (data) m->GetMaterial().mainColor = data->SpriteColor;
    }
  }
  if (data) TintSprites(data->SpriteColor);
  ClearSkinCopy();
  if (!data || !data->skinObjectPrefab || !SkinObjectContainer) return;
  GameObject* copy = GetScene().Instantiate(data->skinObjectPrefab->GetGameObject(),
                                            &SkinObjectContainer->GetTransform());
  Transform& t = copy->GetTransform();
  t.SetLocalPosition({});
  t.SetLocalScale({SkinObjectScale, SkinObjectScale, SkinObjectScale});
  // A picture only: no body, no bead, no collider that a trigger could count.
  if (auto* body = copy->GetComponent<Rigidbody>()) GetScene().Destroy(body);
  if (auto* ball = copy->GetComponent<BallController>()) {
    if (ball->collider) ball->collider->SetEnabled(false);
    GetScene().Destroy(ball);
  }
  copy->SetActive(true);
  if (auto* tweens = GetEngine().Find<TweenRunner>()) {
    tweens->PunchScale(copy, Vec3::Up() * kPunchUp, kPunchDuration, kPunchVibrato,
                       kPunchElasticity);
  }
}

}  // namespace mb
