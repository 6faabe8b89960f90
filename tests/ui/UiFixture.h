#pragma once
// A headless engine at 60 frames per second with the tween runner, scripted input and the
// pointer event system in its frame loop, and a canvas to put elements on.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace mb::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : events(input) {
    engine.AddSystem(tweens);
    engine.Provide(&tweens);
    input.Install(engine);
    events.Install(engine);
    input.AddSource(script);
    canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  /// An image element on the canvas (or under `parent`), lower-left corner at `position`.
  GameObject* MakeElement(std::string name, Vec2 position = {100, 100},
                          GameObject* parent = nullptr) {
    GameObject* holder = parent ? parent : canvas;
    GameObject* object = engine.GetScene().CreateObject(std::move(name), &holder->GetTransform());
    object->AddComponent<RectTransform>(RectLayout{.anchorMin = {0, 0}, .anchorMax = {0, 0},
                                                   .pivot = {0, 0},
                                                   .anchoredPosition = position,
                                                   .sizeDelta = {200, 100}});
    object->AddComponent<Image>();
    return object;
  }

  static int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }
  void RunSeconds(double seconds) { engine.RunFrames(FramesFor(seconds)); }
  double Now() const { return engine.GetTime().time; }

  Engine engine;
  TweenRunner tweens{engine};
  Input input;
  EventSystem events;
  ScriptedInput script;
  GameObject* canvas = nullptr;
};

}  // namespace mb::test
