#include "src/board/HomeCompartmentController.h"

#include <cmath>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/ColorContrast.h"
#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextMesh.h"
#include "src/board/BallController.h"
#include "src/board/CompartmentFlashController.h"
#include "src/game/GameManager.h"
#include "src/ui/SoundManager_ZRTPW.h"

namespace mb {
namespace {

constexpr float kCountOutlineWidth = 0.06f;  ///< of the digits' em

// The least contrast of the digits' rim with the compartment's floor as the scene's light
// shows it: 3:1, what large text needs.
constexpr float kRimOnFloorContrast = 3.0f;
// The scene's light shows a floor about a tenth lighter than its color (measured on the
// drawn pictures: yellow's #FFD21F shows as #FFE823, grey's #8C8C8C as #9C9B9E).
constexpr float kFloorInLight = 1.1f;

Color InLight(Color c) {
  return {std::fmin(1.0f, c.r * kFloorInLight), std::fmin(1.0f, c.g * kFloorInLight),
          std::fmin(1.0f, c.b * kFloorInLight), c.a};
}

Color BlackOrWhiteOn(Color background) {
  return ContrastRatio(background, Color::Black()) >= ContrastRatio(background, Color::White()) ? Color::Black()
                                                                                                : Color::White();
}

}  // namespace

void HomeCompartmentController::RemapReferences(const CloneMap& map) {
  map.RemapAll(colorMeshes);
  map.Remap(TextCount);
  map.Remap(flash);
  map.RemapAll(dropPoints);
}

void HomeCompartmentController::InitHomeCompartment(GameManager* gm, SkinMode mode,
                                                    BallColor color, SkinObject object,
                                                    bool rotating) {
  skinMode = mode;
  gameManager = gm;
  // Groups of an earlier level may be gone; this level's groups do not exist yet.
  ballList = nullptr;
  skinObjectList = nullptr;
  Color textColor = Color::White();
  Color floorColor = Color::White();
  if (mode == SkinMode::Skin) {
    skinObject = object;
    const SkinObjectData* data = gm ? gm->GetSkinObjectData(object) : nullptr;
    for (MeshRenderer* m : colorMeshes) {
      m->GetGameObject().SetActive(true);
      if (gm) m->SetSharedMaterial(gm->BaseSkinsMesh);
      if (data) m->GetMaterial().mainColor = data->SpriteColor;
    }
    if (data) {
      textColor = data->UIColor;
      floorColor = data->SpriteColor;
    }
  } else {
    ballColor = color;
    const auto index = static_cast<std::size_t>(color);
    const BallColorScheme* scheme =
        gm && index < gm->ballColorSchemes.size() ? &gm->ballColorSchemes[index] : nullptr;
    for (MeshRenderer* m : colorMeshes) {
      m->GetGameObject().SetActive(true);
      if (scheme) m->SetSharedMaterial(scheme->BallColorMaterial);
    }
    if (scheme) textColor = scheme->UIColor;
    if (scheme && scheme->BallColorMaterial) floorColor = scheme->BallColorMaterial->mainColor;
  }
  if (TextCount) {
    TextCount->GetGameObject().SetActive(true);
    // The scheme's text color, darkened or lightened as little as it takes to read on the
    // compartment's floor.
    const Color readable = ReadableOn(textColor, floorColor);
    TextCount->SetColor(readable);
    // A rim of black or white, whichever reads better round the digits: they stay readable
    // over beads of any color lying behind them. It is the most of what the player sees of
    // the digits at a phone's size, so it must stand out from the lit floor too: a white rim
    // all but vanished on yellow and the other light floors, and the digits looked pale.
    Color rim = BlackOrWhiteOn(readable);
    if (ContrastRatio(rim, InLight(floorColor)) < kRimOnFloorContrast) rim = BlackOrWhiteOn(InLight(floorColor));
    TextCount->SetOutlineColor(rim);
    TextCount->SetOutlineWidth(kCountOutlineWidth);
    TextCount->SetText("0%");
  }
  isRotating = rotating;
  homeEnabled = true;
  currentDropPointIndex = 0;
  dropPointStackCount = 0;
}

void HomeCompartmentController::DisableHomeCompartment() {
  homeEnabled = false;
  if (flash) flash->Stop();
  for (MeshRenderer* m : colorMeshes) m->GetGameObject().SetActive(false);
  if (TextCount) TextCount->GetGameObject().SetActive(false);
}

void HomeCompartmentController::Reset() {
  if (flash) flash->Stop();
  ballsHomeCount = 0;
  ballList = nullptr;
  skinObjectList = nullptr;
}

bool HomeCompartmentController::Matches(const BallController& ball) const {
  return skinMode == SkinMode::Skin ? ball.skinObject == skinObject
                                    : ball.ballColor == ballColor;
}

void HomeCompartmentController::OnTriggerEnter(Collider& other) {
  if (!homeEnabled) return;
  BallController* ball = BallController::FromCollider(other);
  if (!ball) return;
  ball->isInAHomeCompartment = true;
  if (!Matches(*ball) || ball->isHome) return;
  ball->isHome = true;
  SetBallsHomeCount(ballsHomeCount + 1);
  const Log::DetailScope perBead;
  TriggerHaptic();
  // The beads poured at a load settle home by the dozen: pops start with the player's play.
  if (gameManager && gameManager->userTapped) PlayGameSound(sounds::kBeadHome);
  // Nor do they flash: the glow marks the beads the player brings.
  if (flash && gameManager && gameManager->userTapped) flash->Flash();
  ball->HighlightBall();
}

void HomeCompartmentController::OnTriggerExit(Collider& other) {
  if (!homeEnabled) return;
  BallController* ball = BallController::FromCollider(other);
  if (!ball) return;
  ball->isInAHomeCompartment = false;
  if (!Matches(*ball) || !ball->isHome) return;
  ball->isHome = false;
  SetBallsHomeCount(ballsHomeCount - 1);
}

int HomeCompartmentController::GroupSize() {
  if (!gameManager) return 0;
  if (skinMode == SkinMode::Skin) {
    if (!skinObjectList) {
      for (SkinObjectList& group : gameManager->skinObjectLists) {
        if (group.skinObject == skinObject) {
          skinObjectList = &group;
          break;
        }
      }
    }
    return skinObjectList ? static_cast<int>(skinObjectList->balls.size()) : 0;
  }
  if (!ballList) {
    for (BallColorList& group : gameManager->ballColorLists) {
      if (group.ballColor == ballColor) {
        ballList = &group;
        break;
      }
    }
  }
  return ballList ? static_cast<int>(ballList->balls.size()) : 0;
}

std::string HomeCompartmentController::PercentText(int home, int total) {
  if (total <= 0) return "0%";
  const float share = static_cast<float>(home) / static_cast<float>(total) * 100.0f;
  // nearbyint rounds in the default mode: to nearest, a half to the even neighbour.
  const long percent = std::lrint(std::nearbyint(share));
  if (percent == 100 && home != total) return "99%";
  return std::to_string(percent) + "%";
}

void HomeCompartmentController::SetBallsHomeCount(int newCount) {
  const int total = GroupSize();
  ballsHomeCount = newCount;
  if (TextCount) TextCount->SetText(PercentText(newCount, total));
  if (gameManager) gameManager->UpdateBallTotals();
}

void HomeCompartmentController::ShowCountText(bool visible) {
  if (TextCount) TextCount->GetGameObject().SetActive(visible);
}

void HomeCompartmentController::removeFromHome(BallController* ball) {
  if (!ball) return;
  ball->isHome = false;
  SetBallsHomeCount(ballsHomeCount - 1);
}

void HomeCompartmentController::TriggerHaptic() {
  if (gameManager) gameManager->PlayHaptic(HapticPattern::LightImpact);
}

Vec3 HomeCompartmentController::getNextDropPointPosition(float stackHeight) {
  if (dropPoints.empty()) return GetTransform().GetPosition();
  if (currentDropPointIndex < 0 ||
      currentDropPointIndex >= static_cast<int>(dropPoints.size())) {
    currentDropPointIndex = 0;
  }
  Vec3 p = dropPoints[static_cast<std::size_t>(currentDropPointIndex)]->GetPosition();
  if (dropPointStackCount > 0) p.y += static_cast<float>(dropPointStackCount) * stackHeight;
  if (++currentDropPointIndex >= static_cast<int>(dropPoints.size())) {
    currentDropPointIndex = 0;
    ++dropPointStackCount;
  }
  return p;
}

void HomeCompartmentController::Update() {
  if (isRotating && TextCount) TextCount->GetTransform().SetEulerAngles(TextCountRotation);
}

}  // namespace mb
