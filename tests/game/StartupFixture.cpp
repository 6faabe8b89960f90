/*
 * Builds a whole game over fake services and a store in memory, then drives it frame by frame.
 * Build() makes the engine and the scene and attaches the scripted input, so it has to run,
 * directly or through Start() or Restart(), before the helpers that tap, search or read the game.
 */
#include "tests/game/StartupFixture.h"

#include <cstddef>

#include "engine/core/Scene.h"
#include "engine/ui/UiQuery.h"
#include "tests/support/BundledContent.h"

namespace mb::test {

const GameContent& BundledGameContent() { return CheckedBundledContent(); }

void StartupFixture::Build(const GameOptions& options) {
  engine = std::make_unique<Engine>();
  world = BuildGame(*engine, content, store, fakes.GetServices(), options);
  world->input.AddSource(script);
}

void StartupFixture::Start(const GameOptions& options) {
  Build(options);
  RunFrames(1);
}

void StartupFixture::Restart(const GameOptions& options) {
  // The world goes before the engine it was built on. On a fixture not yet started both resets do
  // nothing, so tests can call Restart() straight away.
  world.reset();
  engine.reset();
  Start(options);
}

void StartupFixture::Tap(const std::string& name) {
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_TRUE(TapUiElement(script, engine->GetScene(), name)) << name << " is not shown";
  RunFrames(script.GetRemainingFrames());
}

GameObject* StartupFixture::Find(const std::string& name) const {
  return engine->GetScene().FindIncludingInactive(name);
}

GameObject* StartupFixture::ShownLayoutPanel() {
  GameObject* shown = nullptr;
  for (const UIButtonConfig& layout : Game().uiButtonConfigs) {
    if (layout.buttonConfigPanel->IsActiveSelf()) {
      EXPECT_EQ(shown, nullptr) << "two layouts shown at once";
      shown = layout.buttonConfigPanel;
    }
  }
  return shown;
}

const UIButtonConfig& StartupFixture::CurrentLayout() {
  const auto id = static_cast<std::size_t>(Game().currentUiButtonConfigID);
  // at() throws for an id that fits no layout, including a negative one, which the cast turns into
  // a huge index.
  return Game().uiButtonConfigs.at(id);
}

}  // namespace mb::test
