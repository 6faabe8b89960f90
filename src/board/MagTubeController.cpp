#include "src/board/MagTubeController.h"

#include <algorithm>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/ScreenCover.h"
#include "engine/ui/TextMesh.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

constexpr float kContainerSpin = 50;  ///< degrees per second
/// The tube moves one frame's worth of this per pixel of finger travel: as it moves at 60
/// frames per second, whatever the real frame rate.
constexpr float kReferenceFrameSeconds = static_cast<float>(1.0 / 60);

void SetDrag(BallController& ball, float drag) {
  if (Rigidbody* body = ball.GetBody()) body->SetDrag(drag);
}

}  // namespace

void MagTubeController::RemapReferences(const CloneMap& map) {
  map.RemapAll(colorMeshes);
  map.Remap(magnetPoint);
  map.Remap(kinematicCutoffPoint);
  map.RemapAll(sprites);
  map.Remap(holdingCountText);
  map.Remap(UtilityTransform);
  map.Remap(SkinObjectContainer);
  map.Remap(suctionTrigger);
  map.Remap(suctionMark);
}

float MagTubeController::Now() const {
  return static_cast<float>(GetEngine().GetTime().time);
}

Transform* MagTubeController::BoardTransform() const {
  return gameManager && gameManager->board ? &gameManager->board->GetTransform() : nullptr;
}

bool MagTubeController::Matches(const BallController& ball) const {
  if (gameManager && gameManager->skinMode == SkinMode::Skin) {
    return ball.skinObject == skinObject;
  }
  return ball.ballColor == ballColor;
}

void MagTubeController::Start() {
  if (const Input* input = GetEngine().Find<Input>()) FollowScreenSize(*input);
  FindGameManager();
  ShowCount("");
}

void MagTubeController::ShowCount(std::string text) {
  if (!holdingCountText) return;
  // The count and its badge (a child of the text) show only while beads are held.
  holdingCountText->GetGameObject().SetActive(!text.empty());
  holdingCountText->SetText(std::move(text));
}

bool MagTubeController::CountShows() const {
  return holdingCountText && holdingCountText->GetGameObject().IsActiveSelf();
}

void MagTubeController::FindGameManager() {
  if (gameManager) return;
  if (GameObject* object = GetScene().FindIncludingInactive("GameManager")) {
    gameManager = object->GetComponent<GameManager>();
  }
}

void MagTubeController::Update() {
  if (SkinObjectContainer) {
    SkinObjectContainer->GetTransform().Rotate(Vec3::Up(),
                                               kContainerSpin * GetEngine().GetTime().deltaTime);
  }
  FollowPointer();
  PlaceSuctionMark();
  // Beads also leave the tube by ways of their own (home, back to the board, the swirl).
  UpdateCountText();
}

void MagTubeController::PlaceSuctionMark() {
  if (!suctionMark) return;
  const Vec3 p = GetTransform().GetPosition();
  suctionMark->SetPosition({p.x, kSuctionMarkHeight, p.z});
}

void MagTubeController::FollowScreenSize(const Input& input) {
  const int width = input.GetScreenWidth(), height = input.GetScreenHeight();
  if (width == ratiosWidth_ && height == ratiosHeight_) return;
  ratiosWidth_ = width;
  ratiosHeight_ = height;
  if (width > 0) widthRatio = referenceWidth / static_cast<float>(width);
  if (height > 0) heightRatio = referenceHeight / static_cast<float>(height);
}

void MagTubeController::FollowPointer() {
  const Input* input = GetEngine().Find<Input>();
  if (!input) return;
  FollowScreenSize(*input);
  const bool listens = ListensToPointer();
  // A lift always frees what the tube holds: a panel that came up since the press (opened
  // by that very tap, the back key, an ad) must not keep the beads hanging under it.
  if (input->GetMouseButtonUp(0) && (listens || HoldsBeads())) HandleRelease();
  if (!listens) {
    // Motion made while the tube does not listen is never handed over later.
    lastMousePosition = input->GetMousePosition();
    return;
  }
  if (input->GetMouseButtonDown(0)) {
    HandlePress();
    // A press may come far from where the pointer was last seen (an emulated mouse, a pen,
    // a warp): the drag starts where the press is, without that jump.
    lastMousePosition = input->GetMousePosition();
  }
  Move(*input);
}

bool MagTubeController::ListensToPointer() const {
  if (!gameManager || !gameManager->gameInProgress || gameManager->UIOpen) return false;
  return !ScreenCover::IsScreenCovered(GetScene());
}

bool MagTubeController::HoldsBeads() const { return HeldCount() > 0; }

int MagTubeController::HeldCount() const {
  int count = 0;
  for (const Transform* child : GetTransform().GetChildren()) {
    if (child->GetGameObject().GetComponent<BallController>()) ++count;
  }
  return count;
}

void MagTubeController::HandleRelease() {
  Transform* board = BoardTransform();
  for (BallController* ball : capturedBalls) {
    Transform* parent = ball->GetTransform().GetParent();
    // A bead being carried back keeps no parent until its return ends (see ResetAllBalls).
    if (parent && parent != board && !ball->ballIsReturningToBoard) ball->GetTransform().SetParent(board);
    ball->SetObjectLayer(defaultLayer);
    SetDrag(*ball, defaultDrag);
  }
  ResetAllBalls(true);
  UpdateCountText();  // lifted, the tube holds nothing
}

void MagTubeController::HandlePress() {
  if (gameManager->enableLastBeadShine) gameManager->HideBeacons();
  RemoveAllChildBalls(false);
  for (BallController* ball : capturedBalls) {
    if (Matches(*ball) && !ball->ballIsReturningToBoard && !ball->isHome) Hold(*ball);
  }
  UpdateCountText();
}

void MagTubeController::Hold(BallController& ball) {
  ball.SetObjectLayer(noCollideWithBoundary);
  ball.GetTransform().SetParent(&GetTransform());
  SetDrag(ball, capturedDrag);
  ball.StartKinematicTimer();
}

void MagTubeController::Move(const Input& input) {
  if (!input.IsTouchSupported()) {
    const Vec2 position = input.GetMousePosition();
    if (input.GetMouseButton(0)) Translate(position - lastMousePosition);
    lastMousePosition = position;
    return;
  }
  if (input.GetTouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Moved) {
    Translate(input.GetTouch(0).deltaPosition);
  }
}

float MagTubeController::TravelPerPixel() const { return movementMultiplier * kReferenceFrameSeconds; }

void MagTubeController::Translate(Vec2 pixels) {
  // Finger travel times the frame's length would move the tube twice as far at 30 frames
  // per second as at 60, and throw it at a hitch. A stopped game clock still holds it still.
  const float step = TravelPerPixel() * GetEngine().GetTime().timeScale;
  const Vec3 local = {pixels.x * step * widthRatio, 0, pixels.y * step * heightRatio};
  Transform& t = GetTransform();
  t.SetPosition(t.GetPosition() + t.TransformDirection(local));
  CheckTransformBoundaries();
}

void MagTubeController::CheckTransformBoundaries() {
  Transform& t = GetTransform();
  Vec3 p = t.GetPosition();
  p.x = std::clamp(p.x, -xBoundaryDistance, xBoundaryDistance);
  p.z = std::clamp(p.z, -zBoundaryDistance, zBoundaryDistance);
  if (p != t.GetPosition()) t.SetPosition(p);
}

void MagTubeController::OnTriggerEnter(Collider& other) {
  if (MagTubeIsOff) return;
  BallController* ball = BallController::FromCollider(other);
  if (!ball) return;
  ball->captured = true;
  // A collider that was disabled inside the volume enters anew: list each bead once.
  if (std::find(capturedBalls.begin(), capturedBalls.end(), ball) == capturedBalls.end()) {
    capturedBalls.push_back(ball);
  }
  const Input* input = GetEngine().Find<Input>();
  const bool held = input && input->GetMouseButton(0);
  if (!held || !Matches(*ball) || ball->ballIsReturningToBoard) return;
  if (ball->isHome) {
    ball->HighlightBall();
    return;
  }
  Hold(*ball);
  if (gameManager) {
    const Log::DetailScope perBead;
    gameManager->PlayHaptic(HapticPattern::LightImpact);
  }
  UpdateCountText();
}

void MagTubeController::OnTriggerStay(Collider& other) {
  BallController* ball = BallController::FromCollider(other);
  if (!ball) return;
  const Input* input = GetEngine().Find<Input>();
  const bool held = input && input->GetMouseButton(0);
  if (held && !MagTubeIsOff && Matches(*ball) && !ball->ballIsReturningToBoard) {
    if (ball->isHome) {
      Transform* parent = ball->GetTransform().GetParent();
      Transform* board = BoardTransform();
      if (parent && parent != board) ball->GetTransform().SetParent(board);
    } else if (!ball->isKinematic) {
      Pull(*ball);
    }
  }
  RestoreScaleIfLow(*ball);
}

void MagTubeController::Pull(BallController& ball) {
  const Vec3 position = ball.GetTransform().GetPosition();
  if (UtilityTransform && magnetPoint) {
    UtilityTransform->SetPosition(position);
    UtilityTransform->LookAt(magnetPoint->GetPosition(), Vec3::Up());
    if (Rigidbody* body = ball.GetBody()) {
      body->AddForce(UtilityTransform->GetForward() * magnetForce, ForceMode::Force);
    }
  }
  if (ball.kinematicStartTime == 0) {
    ball.StartKinematicTimer();
  } else if (ball.kinematicStartTime <= Now() && kinematicCutoffPoint) {
    ball.SetKinematic(&GetTransform(), kinematicCutoffPoint->GetPosition());
  }
  if (position.y >= downScaleHeight && !ball.downScaled && ball.defaultScale > downScaleThreshold) {
    ball.downScaled = true;
    ScaleBall(ball, downScaleThreshold);
  }
}

void MagTubeController::ScaleBall(BallController& ball, float scale) {
  GameObject* object = &ball.GetGameObject();
  if (auto* tweens = GetEngine().Find<TweenRunner>()) {
    tweens->KillTarget(object);
    tweens->ScaleTo(object, scale, downScaleDuration);
  } else {
    ball.GetTransform().SetLocalScale({scale, scale, scale});
  }
}

void MagTubeController::RestoreScale(BallController& ball) {
  if (!ball.downScaled) return;
  ball.downScaled = false;
  ScaleBall(ball, ball.defaultScale);
}

void MagTubeController::RestoreScaleIfLow(BallController& ball) {
  if (ball.GetTransform().GetPosition().y < downScaleHeight) RestoreScale(ball);
}

void MagTubeController::OnTriggerExit(Collider& other) {
  BallController* ball = BallController::FromCollider(other);
  if (!ball) return;
  ball->SetNonKinematic();
  if (ball->captured) {
    ball->captured = false;
    capturedBalls.erase(std::remove(capturedBalls.begin(), capturedBalls.end(), ball),
                        capturedBalls.end());
  }
  Transform* parent = ball->GetTransform().GetParent();
  Transform* board = BoardTransform();
  if (parent && parent != board) ball->GetTransform().SetParent(board);
  // A number that stayed over the tube would claim beads it no longer holds.
  UpdateCountText();
  if (Rigidbody* body = ball->GetBody()) {
    body->SetVelocity({});
    body->SetDrag(defaultDrag);
  }
  ball->SetObjectLayer(defaultLayer);
  RestoreScale(*ball);
}

void MagTubeController::RemoveAllChildBalls(bool resetDrag) {
  // Re-parenting edits the child list: walk a copy (in a member, so no press allocates).
  childrenWalked_.assign(GetTransform().GetChildren().begin(), GetTransform().GetChildren().end());
  Transform* board = BoardTransform();
  for (std::size_t i = 0; i < childrenWalked_.size(); ++i) {
    Transform* child = childrenWalked_[i];
    BallController* ball = child->GetGameObject().GetComponent<BallController>();
    if (!ball) continue;
    child->SetParent(board);
    if (resetDrag) SetDrag(*ball, defaultDrag);
  }
}

void MagTubeController::ResetAllBalls(bool resetDrag) {
  if (!gameManager) return;
  Transform* board = BoardTransform();
  for (BallController* ball : gameManager->balls) {
    // A bead being carried back from the floor is left to its return: moved there as a
    // kinematic body, freed it would gather the whole move's fall and be flung onto the board
    // when the move ends.
    if (resetDrag) SetDrag(*ball, defaultDrag);
    if (ball->ballIsReturningToBoard) continue;
    ball->GetTransform().SetParent(board);
    ball->SetNonKinematic();
  }
}

void MagTubeController::UpdateCountText() {
  // The beads held, not the whole capture list: beads of other colors and home beads in the
  // volume are never taken, and a number over the tube that counted them would be wrong.
  if (!holdingCountText) return;
  const int held = HeldCount();
  if (held == shownCount_ && CountShows() == (held > 0)) return;
  shownCount_ = held;
  ShowCount(held > 0 ? std::to_string(held) : std::string());
}

void MagTubeController::ClearCapturedBalls() {
  Transform* board = BoardTransform();
  for (BallController* ball : capturedBalls) {
    ball->captured = false;
    ball->GetTransform().SetParent(board);
  }
  capturedBalls.clear();
  UpdateCountText();
}

void MagTubeController::ForgetBall(BallController* ball) {
  capturedBalls.erase(std::remove(capturedBalls.begin(), capturedBalls.end(), ball),
                      capturedBalls.end());
}

void MagTubeController::MakeRoomForBeads(int beads) {
  if (beads <= 0) return;
  const auto count = static_cast<std::size_t>(beads);
  capturedBalls.reserve(count);
  Transform& t = GetTransform();
  childrenWalked_.reserve(static_cast<std::size_t>(t.GetChildCount()) + count);
  t.ReserveMoreChildren(beads);
}

void MagTubeController::SetMagTubeOff() {
  MagTubeIsOff = true;
  for (MeshRenderer* m : colorMeshes) m->SetSharedMaterial(OffMaterial);
  ClearCapturedBalls();
}

void MagTubeController::SetSuctionTriggerRadius(float radius) {
  if (!suctionTrigger) suctionTrigger = GetGameObject().GetComponent<CapsuleCollider>();
  if (suctionTrigger) suctionTrigger->SetRadius(radius);
}

}  // namespace mb
