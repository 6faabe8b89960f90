// Filling the board with a level's beads and handing the level over to play.

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

constexpr double kHandOverDelay = 1.0;   ///< seconds of real time
constexpr float kTubeDropHeight = 10;    ///< the tube drops in from this far above
constexpr float kTubeDropDuration = 0.5f;
constexpr float kMinSpin = 0.1f;         ///< radians per second, each axis
constexpr float kMaxSpin = 10.0f;

// Turns a bad index into null, so callers choose the fallback. The pointer aims into the list and
// goes stale once the list grows.
template <class T>
const T* EntryOrNull(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

/// Which compartment's drop point the bead uses and which entry of the final list it gets;
/// -1 for an entry means a random one.
struct DropChoice {
  int compartment = 0;
  int entry = -1;
};

// k is the running drop counter, not the bead's number. In Swap with four entries, compartments 0,
// 1, 2, 3 get entries 3, 0, 1, 2, so each drop point takes its neighbour's entry.
DropChoice ChooseDrop(const GameManager& gm, int k, int finalCount) {
  switch (gm.ballDropMode) {
    case DropMode::Swap:
      return {k, k == 0 ? finalCount - 1 : k - 1};
    case DropMode::RandomFromList: {
      const int* index = EntryOrNull(gm.RandomDropPointIndexes, k);
      return {index ? *index : 0, -1};
    }
    case DropMode::SwapFromList: {
      const int* index = EntryOrNull(gm.SwapDropPointIndexes, k);
      return {index ? *index : 0, k};
    }
    case DropMode::Random:
    default:
      return {k, -1};
  }
}

// Number of values the drop counter runs through before it wraps. An empty list, or no board in
// the other modes, gives 0, which keeps InstantiateBeads from dropping anything.
int CycleLength(const GameManager& gm) {
  switch (gm.ballDropMode) {
    case DropMode::RandomFromList:
      return static_cast<int>(gm.RandomDropPointIndexes.size());
    case DropMode::SwapFromList:
      return static_cast<int>(gm.SwapDropPointIndexes.size());
    default:
      return gm.board ? static_cast<int>(gm.board->homeCompartments.size()) : 0;
  }
}

}  // namespace

// skinId is a position in the current pack's skinsInPack, not a SkinObject value. A bad pack index
// or id gives NonSkinObject.
SkinObject GameManager::GetPackSkinObject(int skinId) const {
  const SkinPack* pack = EntryOrNull(skinPacks, currentSkinPackIndex);
  if (!pack) return SkinObject::NonSkinObject;
  const SkinObject* object = EntryOrNull(pack->skinsInPack, skinId);
  return object ? *object : SkinObject::NonSkinObject;
}

// Goes through two lists: with finalSkinIdsInLevel {4, 2}, entry 1 gives id 2, and so the third
// object of the current pack.
SkinObject GameManager::GetFinalSkinObject(int entry) const {
  const int* skinId = EntryOrNull(finalSkinIdsInLevel, entry);
  return skinId ? GetPackSkinObject(*skinId) : SkinObject::NonSkinObject;
}

// Each visit to an enabled compartment drops one bead, and passes repeat until droppedBallCounter
// exceeds numBalls. The visit only sets the pace: where the bead lands and which entry it gets
// come from ChooseDrop. Both counters start from the values they hold on entry.
void GameManager::InstantiateBeads() {
  ++beadsGeneration;
  float spacing = 0;
  if (currentLevel) spacing = currentLevel->GetBallSpacingForLevel();
  const bool skin = skinMode == SkinMode::Skin;
  const int finalCount =
      static_cast<int>(skin ? finalSkinIdsInLevel.size() : finalColorsInLevel.size());
  const int cycle = CycleLength(*this);
  bool anyEnabled = false;
  if (board) {
    for (HomeCompartmentController* home : board->homeCompartments) {
      anyEnabled = anyEnabled || (home && home->homeEnabled);
    }
  }
  // Without an enabled compartment, colors or a drop cycle no pass could make a bead.
  while (anyEnabled && finalCount > 0 && cycle > 0 && droppedBallCounter <= numBalls) {
    for (HomeCompartmentController* visited : board->homeCompartments) {
      // The quota can run out in mid-pass: with five beads left and four enabled compartments, the
      // second pass stops after one.
      if (droppedBallCounter > numBalls) break;
      if (!visited || !visited->homeEnabled) continue;
      const DropChoice choice = ChooseDrop(*this, dropPointCounter, finalCount);
      const int entry = choice.entry >= 0 && choice.entry < finalCount
                            ? choice.entry
                            : GetEngine().GetRandom().Range(0, finalCount);
      // The target is not asked whether it is enabled, so beads can land on a disabled
      // compartment's drop points. A missing target gives way to the visited compartment.
      HomeCompartmentController* const* target =
          EntryOrNull(board->homeCompartments, choice.compartment);
      const Vec3 position = target && *target ? (*target)->getNextDropPointPosition(spacing)
                                              : visited->getNextDropPointPosition(spacing);
      if (skin) {
        DropSkinObjectAtPoint(position, GetFinalSkinObject(entry));
      } else {
        DropBallAtPoint(position, finalColorsInLevel[static_cast<std::size_t>(entry)]);
      }
      // Counts the attempt even when no bead could be cloned; otherwise a missing prefab would
      // keep the loop running forever.
      ++droppedBallCounter;
      // With a cycle of 4 the counter runs 0, 1, 2, 3, 0. It moves on per bead, so skipped
      // compartments do not shift it.
      dropPointCounter = dropPointCounter >= cycle - 1 ? 0 : dropPointCounter + 1;
    }
  }
  // The callback keeps the number of its own fill. If another fill starts within the delay,
  // beadsGeneration has moved on and the older callback does nothing.
  const int generation = beadsGeneration;
  GetEngine().GetScheduler().After(
      kHandOverDelay,
      [this, generation] {
        if (generation == beadsGeneration) EnableGamePlay();
      },
      TimeClock::Real, this);
}

namespace {

/// Steps shared by both kinds of bead: place, scale, orient, spin, grace time, parent.
void PlaceBead(GameManager& gm, BallController& ball, Vec3 dropPoint) {
  Transform& t = ball.GetTransform();
  Random& random = gm.GetEngine().GetRandom();
  t.SetPosition(dropPoint);
  // In Alternate mode this call also advances the scale counter, so it must run exactly once per
  // bead.
  t.SetLocalScale(gm.GetBallScale());
  t.SetRotation(random.Rotation());
  if (Rigidbody* body = ball.GetBody()) {
    body->SetAngularVelocity({random.Range(kMinSpin, kMaxSpin), random.Range(kMinSpin, kMaxSpin),
                              random.Range(kMinSpin, kMaxSpin)});
  }
}

void FinishBead(GameManager& gm, BallController& ball) {
  ball.PreventSurfaceCollisionForNSeconds(gm.timeAfterCreateToPreventSurfaceCollision);
  if (gm.board) ball.GetTransform().SetParent(&gm.board->GetTransform());
  ball.GetGameObject().SetActive(true);
  // BoardController::FixedUpdate and ShowBeacons walk this list without null checks, so an entry
  // must leave it before its bead is destroyed.
  gm.balls.push_back(&ball);
}

BallController* CloneBead(GameManager& gm, const BallController* prefab) {
  if (!prefab) return nullptr;
  GameObject* clone = gm.GetScene().Instantiate(prefab->GetGameObject());
  return clone->GetComponent<BallController>();
}

}  // namespace

void GameManager::DropBallAtPoint(Vec3 dropPoint, BallColor color) {
  BallController* ball = CloneBead(*this, ballPrefab);
  if (!ball) return;
  PlaceBead(*this, *ball, dropPoint);
  if (ball->isSkinObject) {
    ball->InitSkinObject(this);
  } else {
    ball->InitBall(color, this);
  }
  FinishBead(*this, *ball);
  // The group is chosen by the bead's own ballColor, not by the argument, so this has to follow
  // the init.
  AddBallToBallColorList(ball);
}

void GameManager::DropSkinObjectAtPoint(Vec3 dropPoint, SkinObject skinObject) {
  const SkinObjectData* data = GetSkinObjectData(skinObject);
  // An unknown skin falls back to the first entry of skinObjects; with that list empty no bead is
  // made.
  if (!data && !skinObjects.empty()) data = &skinObjects.front();
  BallController* ball = CloneBead(*this, data ? data->skinObjectPrefab : nullptr);
  if (!ball) return;
  PlaceBead(*this, *ball, dropPoint);
  ball->InitSkinObject(this);
  FinishBead(*this, *ball);
  AddObjectToSkinObjectList(ball);
}

Vec3 GameManager::GetBallScale() {
  float s = ballScale;
  if (!ballScales.empty()) {
    if (multiScaleBallMode == MultiScaleBallMode::Alternate) {
      // The counter outlives a change of ballScales, so one left past the end of a shorter list
      // restarts at 0.
      if (multiScaleCounter < 0 || multiScaleCounter >= static_cast<int>(ballScales.size())) {
        multiScaleCounter = 0;
      }
      s = ballScales[static_cast<std::size_t>(multiScaleCounter)];
      if (++multiScaleCounter >= static_cast<int>(ballScales.size())) multiScaleCounter = 0;
    } else {
      const int count = static_cast<int>(ballScales.size());
      s = ballScales[static_cast<std::size_t>(GetEngine().GetRandom().Range(0, count))];
    }
  }
  return {s, s, s};
}

void GameManager::AddBallToBallColorList(BallController* ball) {
  for (BallColorList& group : ballColorLists) {
    if (group.ballColor == ball->ballColor) {
      group.balls.push_back(ball);
      return;
    }
  }
  ballColorLists.push_back({ball->ballColor, {ball}});
}

void GameManager::AddObjectToSkinObjectList(BallController* ball) {
  for (SkinObjectList& group : skinObjectLists) {
    if (group.skinObject == ball->skinObject) {
      group.balls.push_back(ball);
      return;
    }
  }
  skinObjectLists.push_back({ball->skinObject, {ball}});
}

void GameManager::EnableGamePlay() {
  if (TapToStartText) TapToStartText->SetText("点击开始游戏");
  if (magTube) {
    GameObject& tube = magTube->GetGameObject();
    Transform& t = tube.GetTransform();
    auto* tweens = GetEngine().Find<TweenRunner>();
    // A drop of an earlier level that a stopped clock held in the air ends where it rests
    // first: from its height the tube would hover out of the beads' reach for good.
    if (tweens) tweens->KillTarget(&tube, true);
    // Read only after the old tween is ended, since the height found here becomes the landing
    // height. From a rest height of 1 the tube starts at 11 and sinks back to 1 in half a second.
    const Vec3 rest = t.GetPosition();
    tube.SetActive(true);
    t.SetPosition(rest + Vec3{0, kTubeDropHeight, 0});
    // The drop runs after the tube's own update, which keeps its mark on the floor: without
    // this the mark, the tube's child, would be drawn in the air with it.
    magTube->PlaceSuctionMark();
    if (tweens) {
      // Only the height: the player may already steer the tube while it drops.
      MagTubeController* moved = magTube;
      tweens
          ->TweenFloat(
              &tube, [moved] { return moved->GetTransform().GetPosition().y; },
              [moved](float y) {
                Vec3 p = moved->GetTransform().GetPosition();
                p.y = y;
                moved->GetTransform().SetPosition(p);
                moved->PlaceSuctionMark();
              },
              rest.y, kTubeDropDuration)
          .SetEase(Ease::InOutQuad);
    } else {
      // Without a tween runner nothing would lower the tube, so the raise is undone at once.
      t.SetPosition(rest);
      magTube->PlaceSuctionMark();
    }
  }
  startingProgressRange = CalculatedNumberOfBallsHome();
  if (progressFillImage) progressFillImage->SetFillAmount(0);
  if (ProgressContainer) ProgressContainer->SetActive(true);
  // Set while the tube may still be falling: the tween only starts here and runs on after the
  // return.
  gameInProgress = true;
}

}  // namespace mb
