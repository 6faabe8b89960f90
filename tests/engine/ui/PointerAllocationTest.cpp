// Pointer events (hover, press, release, click) run in every frame a finger is down: once
// the buffers have grown they must not touch the heap. This binary counts every allocation.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/AllocationCount.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace mb {
namespace {

// Counts in plain integers, because a handler that built strings would itself use the heap and
// spoil the measurement.
class CountingHandler : public PointerHandler {
 public:
  int downs = 0, clicks = 0, enters = 0, exits = 0;
  void OnPointerDown(PointerEventData&) override { ++downs; }
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  void OnPointerEnter(PointerEventData&) override { ++enters; }
  void OnPointerExit(PointerEventData&) override { ++exits; }
};

GameObject* Box(Engine& engine, GameObject* parent, float x, float y, float size) {
  GameObject* object = engine.GetScene().CreateObject("box", &parent->GetTransform());
  object->AddComponent<RectTransform>(RectLayout{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                                 .anchoredPosition = {x, y}, .sizeDelta = {size, size}});
  object->AddComponent<Image>();
  return object;
}

/// An engine with input, the event system and a scripted finger over one canvas.
class PointerAllocation : public ::testing::Test {
 protected:
  PointerAllocation() {
    input.Install(engine);
    events.Install(engine);
    input.AddSource(script);
    canvas = engine.GetScene().CreateObject("canvas");
    canvas->AddComponent<Canvas>();
  }

  Engine engine;
  Input input;
  EventSystem events{input};
  ScriptedInput script;
  GameObject* canvas = nullptr;
};

TEST_F(PointerAllocation, TapsAndHoverAcrossNestedHandlersAllocateNothing) {
  // Without a working counter the difference below would be zero whatever the code did, so the
  // test is skipped rather than passed.
  if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
  GameObject* outer = Box(engine, canvas, 100, 100, 300);
  // Outer covers 100 to 400 and inner 150 to 250 on both axes.
  GameObject* inner = Box(engine, outer, 50, 50, 100);
  auto* outerHandler = outer->AddComponent<CountingHandler>();
  auto* innerHandler = inner->AddComponent<CountingHandler>();
  // The taps hit outer at its far corner, which counts as inside, then inner, then outer again,
  // and end on empty space so that the hover chain is left completely.
  const auto taps = [&] { script.Tap({400, 400}).Tap({200, 200}).Tap({120, 120}).Tap({600, 600}); };
  taps();  // the buffers grow to the deepest chain here
  engine.RunFrames(script.GetRemainingFrames() + 2);
  // Queued before the counter is read, so that memory used by the script itself is not counted.
  taps();
  const std::uint64_t before = GetAllocationCount();
  engine.RunFrames(script.GetRemainingFrames() + 2);
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  // Each round gives inner one click and outer two, as inner keeps its own click from bubbling;
  // two rounds make 2 and 4.
  EXPECT_EQ(innerHandler->clicks, 2);
  EXPECT_EQ(outerHandler->clicks, 4);
  EXPECT_EQ(innerHandler->enters, innerHandler->exits);
  EXPECT_EQ(outerHandler->enters, outerHandler->exits);
  // Outer stays entered while the pointer moves between it and inner, so one enter for each round
  // is enough.
  EXPECT_GE(outerHandler->enters, 2);
}

TEST_F(PointerAllocation, ClickingAButtonCallsItsListenersWithoutTheHeap) {
  if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
  auto* button = Box(engine, canvas, 100, 100, 200)->AddComponent<Button>();
  int sounds = 0, taps = 0, last = -1;
  button->AddListener([&sounds] { ++sounds; });  // a sound, then the game's own reaction
  // Captures two references and a value, so the check of `last` shows that the stored listener
  // keeps its state from call to call.
  button->AddListener([&taps, &last, index = 3] {
    ++taps;
    last = index;
  });
  script.Tap({150, 150});  // the buffers grow here
  engine.RunFrames(script.GetRemainingFrames() + 2);
  // The warm-up tap must really have clicked, or the buffers would first grow inside the measured
  // part.
  ASSERT_EQ(taps, 1);
  script.Tap({150, 150}).Tap({150, 150}).Tap({150, 150});
  const std::uint64_t before = GetAllocationCount();
  engine.RunFrames(script.GetRemainingFrames() + 2);
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  // One warm-up click and three measured ones, seen by both listeners.
  EXPECT_EQ(sounds, 4);
  EXPECT_EQ(taps, 4);
  EXPECT_EQ(last, 3);
}

}  // namespace
}  // namespace mb
