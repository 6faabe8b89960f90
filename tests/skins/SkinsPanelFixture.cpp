/*
 * Drives the skins panel for the tests: scripted holds, ownership written to the store, and
 * read-only queries over button states and recorded analytics calls.
 */
#include "tests/skins/SkinsPanelFixture.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/UiQuery.h"

namespace mb::test {

void SkinsPanelFixture::Hold(const std::string& name, double seconds) {
  const auto at = FindScreenCenter(engine->GetScene(), name);
  ASSERT_TRUE(at) << name << " is not shown";
  // Rounded to whole frames: at 1/60 s a frame, 5.05 s gives 303 frames and 4.9 s gives 294.
  const int frames = static_cast<int>(std::lround(seconds / engine->GetTargetFrameTime()));
  script.Press(*at).Wait(frames - 1).Release();
  RunFrames(script.GetRemainingFrames());
}

// Writes only to the store, so call it before the game starts. Pack 0 is skipped, and the selected
// mark goes with ownership to keep the new-pack badge off.
void SkinsPanelFixture::OwnRandomPacksExcept(std::initializer_list<int> left) {
  for (std::size_t id = 1; id < content.skinPacks.size(); ++id) {
    const SkinPack& pack = content.skinPacks[id].pack;
    bool keep = false;
    for (int l : left) keep = keep || l == static_cast<int>(id);
    if (!pack.availableForRandomSelection || keep) continue;
    store.SetInt("SkinAcquired_" + std::to_string(id), 1);
    store.SetInt("SkinPrevSelected_" + std::to_string(id), 1);
  }
}

std::vector<int> SkinsPanelFixture::PacksIn(State state) {
  std::vector<int> ids;
  for (std::size_t i = 0; i < Game().skinSelectButtons.size(); ++i) {
    if (Game().skinSelectButtons[i]->buttonState == state) ids.push_back(static_cast<int>(i));
  }
  return ids;
}

int SkinsPanelFixture::DesignEvents(const std::string& name) {
  int n = 0;
  for (const RecordedCall& call : fakes.analytics.GetLog().GetCalls()) {
    if (call.name == "SendDesignEvent" && !call.args.empty() && call.args[0] == name) ++n;
  }
  return n;
}

}  // namespace mb::test
