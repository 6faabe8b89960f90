// Beads counted home over the board, the progress bar, the completion signal and the
// return of beads that escaped onto the floor surface.

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/GameManager.h"
#include "src/ui/SoundManager_ZRTPW.h"

namespace mb {
namespace {

constexpr double kCompletionDelay = 1.0;  ///< seconds of real time
constexpr float kReturnHeight = 4;        ///< world height escaped beads come back at
constexpr float kReturnDuration = 1;      ///< seconds

}  // namespace

// Added up afresh from the compartments' own counts, so the total cannot drift from them; without
// a board it is 0.
int GameManager::CalculatedNumberOfBallsHome() const {
  if (!board) return 0;
  int total = 0;
  for (const HomeCompartmentController* home : board->homeCompartments) {
    if (home) total += home->ballsHomeCount;
  }
  return total;
}

// A level without beads is not won by 0 == 0, and once levelComplete is set the counts no longer
// matter.
bool GameManager::LevelWon() const {
  return levelComplete || (!balls.empty() && totalBallsHome == static_cast<int>(balls.size()));
}

// HomeCompartmentController::SetBallsHomeCount calls this after storing its new count, so the sum
// already includes the change.
void GameManager::UpdateBallTotals() {
  totalBallsHome = CalculatedNumberOfBallsHome();
  const int beads = static_cast<int>(balls.size());
  if (progressFillImage) {
    // The bar starts at startingProgressRange, not at zero: with 50 beads, a start of 10 and 30
    // home it shows (30 - 10) / (50 - 10) = 0.5. Totals below the start clamp to 0, and an empty
    // range gives 0 instead of a division by zero.
    const int range = beads - startingProgressRange;
    const float fill = range == 0 ? 0.0f
                                  : static_cast<float>(totalBallsHome - startingProgressRange) /
                                        static_cast<float>(range);
    progressFillImage->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
  }
  if (totalBallsHome == beads) {
    if (WinCelebration) WinCelebration->SetActive(true);
    PlayHaptic(HapticPattern::Failure);
    PlayGameSound(sounds::kLevelComplete);
    // Reset does not cancel delayed calls: a call made for this level must not complete a
    // level loaded within the second.
    const int generation = beadsGeneration;
    GetEngine().GetScheduler().After(
        kCompletionDelay,
        [this, generation] {
          if (generation == beadsGeneration) GameComplete();
        },
        TimeClock::Real, this);
  }
  ShowBeacons();
}

void GameManager::MoveEscapedBallBackToBoard(BallController* ball) {
  if (!ball) return;
  // Used as it stands, above the world's origin, when the counter picks no usable drop point.
  Vec3 target = {0, kReturnHeight, 0};
  if (dropPointCounter >= 0 && static_cast<std::size_t>(dropPointCounter) < ballDropPoints.size()) {
    if (const Transform* point = ballDropPoints[static_cast<std::size_t>(dropPointCounter)]) {
      const Vec3 at = point->GetPosition();
      // Only x and z come from the drop point: one at (2, 0.5, -3) gives (2, 4, -3).
      target = {at.x, kReturnHeight, at.z};
    }
  }
  // Kinematic and without its collider, the bead neither falls nor bumps into others on the way;
  // BallMoveBackToBoardComplete undoes both.
  if (Rigidbody* body = ball->GetBody()) body->SetIsKinematic(true);
  if (ball->collider) ball->collider->SetEnabled(false);
  GameObject* object = &ball->GetGameObject();
  if (auto* tweens = GetEngine().Find<TweenRunner>()) {
    tweens->Move(object, target, kReturnDuration)
        .SetEase(Ease::InOutQuad)
        .OnComplete([this, ball] { BallMoveBackToBoardComplete(ball); });
  } else {
    ball->GetTransform().SetPosition(target);
    BallMoveBackToBoardComplete(ball);
  }
  const int last = static_cast<int>(ballDropPoints.size()) - 1;
  // Successive beads take turns: three points give 0, 1, 2, 0. With no points last is -1 and the
  // counter stays at 0.
  dropPointCounter = dropPointCounter >= last ? 0 : dropPointCounter + 1;
}

void GameManager::BallMoveBackToBoardComplete(BallController* ball) {
  if (!ball) return;
  ball->GetTransform().SetParent(nullptr);
  // MagTubeController neither holds nor pulls a bead while this is set.
  ball->ballIsReturningToBoard = false;
  if (ball->collider) ball->collider->SetEnabled(true);
  // A bead still marked home would not be counted when it next enters its compartment.
  ball->isHome = false;
  if (Rigidbody* body = ball->GetBody()) body->SetIsKinematic(false);
}

}  // namespace mb
