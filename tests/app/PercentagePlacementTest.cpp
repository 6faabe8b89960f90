// The compartments' percentages never run into each other: on every board of the content, on a
// phone, two tablets and a landscape window, every percentage's box on the screen (glyphs and
// rim, laid out as the renderer lays them out, each at its widest, "100%") lies on the screen
// and clear of every other; a turning board is checked all the way round.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/GameManager.h"
#include "tests/support/BoardOnScreen.h"

namespace mb {
namespace {

using test::kLevelPerBoard;
using test::kScreenLayouts;
using test::Overlap;

/// A turning board is looked at every this many degrees of its turn.
constexpr float kTurnStep = 5;

const std::string& CompartmentOf(const TextMesh& text) {
  return text.GetTransform().GetParent()->GetGameObject().GetName();
}

class PercentagePlacementTest : public test::BoardOnScreen {
 protected:
  std::vector<TextMesh*> ShownPercentages() {
    std::vector<TextMesh*> shown;
    for (HomeCompartmentController* home : world->gameManager->board->homeCompartments) {
      if (!home->homeEnabled || !home->TextCount) continue;
      if (!home->TextCount->GetGameObject().IsActiveInHierarchy()) continue;
      shown.push_back(home->TextCount);
    }
    return shown;
  }
  void CheckPercentages(const std::string& when) {
    const std::vector<TextMesh*> shown = ShownPercentages();
    EXPECT_EQ(shown.size(), world->gameManager->finalColorsInLevel.size()) << when;
    std::vector<Rect> boxes;
    for (TextMesh* text : shown) {
      text->SetText("100%");  // the widest a percentage gets
      boxes.push_back(ScreenBox(*text));
      EXPECT_TRUE(OnTheScreen(boxes.back())) << when << ": a percentage leaves the screen";
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
            << when << ": the percentages of " << CompartmentOf(*shown[i]) << " and " << CompartmentOf(*shown[j])
            << " overlap";
      }
    }
  }
  /// The board turns on by `degrees` in one frame of its own turning; then a still frame, in
  /// which every percentage takes its upright orientation over the turned board.
  void TurnBoard(float degrees) {
    BoardController& board = *world->gameManager->board;
    const float speed = board.rotationSpeed;
    board.rotationSpeed = degrees / static_cast<float>(engine->GetTargetFrameTime());
    engine->RunFrames(1);
    board.rotationSpeed = 0;
    engine->RunFrames(1);
    board.rotationSpeed = speed;
  }
};

TEST_P(PercentagePlacementTest, EveryPercentageShowsClearOfTheOthers) {
  for (const int level : kLevelPerBoard) {
    Open(level);
    const std::string when = "level index " + std::to_string(level);
    CheckPercentages(when);
    if (!world->gameManager->board->rotating) continue;
    for (float turned = kTurnStep; turned < 360; turned += kTurnStep) {
      TurnBoard(kTurnStep);
      CheckPercentages(when + ", turned on by " + std::to_string(static_cast<int>(turned)) + " degrees");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PercentagePlacementTest, ::testing::ValuesIn(kScreenLayouts),
                         test::ScreenLayoutName);

}  // namespace
}  // namespace mb
