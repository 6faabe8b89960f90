/*
 * Wins a level without playing it, by setting the home counts of the board directly and letting
 * the clock run up to completion. Start has to come first, because the board and its beads exist
 * once a level is loaded.
 */
#include "tests/rewards/CompletionFixture.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/Progress.h"

namespace mb::test {

void CompletionFixture::Start(const GameOptions& options) {
  StartupFixture::Start(options);
  RunSeconds(1.1);  // the hand-over to play
}

void CompletionFixture::BringAllHome() {
  BoardController* board = Game().board;
  ASSERT_NE(board, nullptr);
  ASSERT_FALSE(board->homeCompartments.empty());
  // Cleared first, so that beads already at home are not counted twice and the sum equals the
  // number of beads.
  for (HomeCompartmentController* home : board->homeCompartments) home->ballsHomeCount = 0;
  // The last count goes through the setter, when the others are already zero.
  board->homeCompartments.front()->SetBallsHomeCount(static_cast<int>(Game().balls.size()));
}

void CompletionFixture::CompleteLevel() {
  BringAllHome();
  RunSeconds(1.05);
  ASSERT_TRUE(Game().levelComplete);
}

// A null element counts as not shown, and so does one under a hidden parent.
bool CompletionFixture::IsShown(const Component* element) const {
  return element && element->GetGameObject().IsActiveInHierarchy();
}

bool CompletionFixture::IsShown(const GameObject* object) const {
  return object && object->IsActiveInHierarchy();
}

void CompletionFixture::OwnEveryPack() {
  Progress progress(store);
  // Starts at 1 because pack 0 needs no purchase mark here.
  for (std::size_t id = 1; id < content.skinPacks.size(); ++id) {
    progress.SetSkinAcquired(static_cast<int>(id));
  }
}

}  // namespace mb::test
