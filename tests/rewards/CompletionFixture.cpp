#include "tests/rewards/CompletionFixture.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/ui/UiQuery.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/game/ContentCheck.h"
#include "src/game/ContentLoader.h"
#include "src/game/Progress.h"

namespace mb::test {

const GameContent& CompletionContent() {
  static const GameContent content = [] {
    ContentLoadResult result = LoadAndCheckContent(BundledContentTexts());
    EXPECT_TRUE(result.problems.empty());
    return result.content;
  }();
  return content;
}

CompletionFixture::~CompletionFixture() {
  world.reset();
  engine.reset();
}

void CompletionFixture::Start(const GameOptions& options) {
  engine = std::make_unique<Engine>();
  world = BuildGame(*engine, content, store, fakes.GetServices(), options);
  world->input.AddSource(script);
  RunFrames(1);
  RunSeconds(1.1);  // the hand-over to play
}

void CompletionFixture::BringAllHome() {
  BoardController* board = Game().board;
  ASSERT_NE(board, nullptr);
  ASSERT_FALSE(board->homeCompartments.empty());
  for (HomeCompartmentController* home : board->homeCompartments) home->ballsHomeCount = 0;
  board->homeCompartments.front()->SetBallsHomeCount(static_cast<int>(Game().balls.size()));
}

void CompletionFixture::CompleteLevel() {
  BringAllHome();
  RunSeconds(1.05);
  ASSERT_TRUE(Game().levelComplete);
}

void CompletionFixture::Tap(const std::string& name) {
  ASSERT_TRUE(TapUiElement(script, engine->GetScene(), name)) << name << " is not shown";
  RunFrames(script.GetRemainingFrames());
}

bool CompletionFixture::IsShown(const Component* element) const {
  return element && element->GetGameObject().IsActiveInHierarchy();
}

bool CompletionFixture::IsShown(const GameObject* object) const {
  return object && object->IsActiveInHierarchy();
}

void CompletionFixture::OwnEveryPack() {
  Progress progress(store);
  for (std::size_t id = 1; id < content.skinPacks.size(); ++id) {
    progress.SetSkinAcquired(static_cast<int>(id));
  }
}

}  // namespace mb::test
