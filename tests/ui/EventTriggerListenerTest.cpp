/*
 * Drives EventTriggerListener with a scripted pointer and checks which handlers run, in what order
 * and with which object. Most tests build elements, attach a listener through Get, queue pointer
 * input in the fixture's script and let Play run it. Handlers either append "Event:ObjectName" to
 * a shared log or count their calls, and the checks read those afterwards. Input is only queued
 * until frames run, so results must be read after Play.
 */
#include "src/ui/EventTriggerListener.h"

#include <string>
#include <vector>

#include "engine/ui/UiQuery.h"
#include "tests/ui/UiFixture.h"

namespace mb::test {
namespace {

using Log = std::vector<std::string>;

class EventTriggerListenerTest : public UiFixture {
 protected:
  /// Sets every handler of `listener` to write "Event:ObjectName".
  void RecordAll(EventTriggerListener* listener) {
    // Builds one handler per event name. The handler keeps the bare pointer, which is fine for the
    // string literals passed below but would dangle for a temporary string.
    auto record = [this](const char* event) {
      return [this, event](GameObject* go) { log.push_back(std::string(event) + ":" + go->GetName()); };
    };
    listener->onClick = record("Click");
    listener->onDown = record("Down");
    listener->onEnter = record("Enter");
    listener->onExit = record("Exit");
    listener->onUp = record("Up");
    listener->onSelect = record("Select");
    listener->onUpdateSelect = record("UpdateSelect");
  }
  // Runs exactly the frames the script still needs and no more, which keeps the per-frame
  // UpdateSelect counts predictable.
  void Play() { engine.RunFrames(script.GetRemainingFrames()); }
  // Keeps the entries whose part before the colon is in `events`, in logged order. From
  // "Enter:Prompt", "Down:Prompt", Only({"Down"}) gives "Down:Prompt".
  Log Only(std::initializer_list<const char*> events) const {
    Log out;
    for (const std::string& entry : log) {
      const std::string event = entry.substr(0, entry.find(':'));
      for (const char* wanted : events) {
        if (event == wanted) out.push_back(entry);
      }
    }
    return out;
  }

  Log log;
};

TEST_F(EventTriggerListenerTest, GetAddsOneListenerAndThenReturnsIt) {
  GameObject* prompt = MakeElement("Prompt");
  EventTriggerListener* first = EventTriggerListener::Get(prompt);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(EventTriggerListener::Get(prompt), first);
  EXPECT_EQ(prompt->GetComponents<EventTriggerListener>().size(), 1u);

  GameObject* other = MakeElement("Other");
  // A listener added by hand must be found too, not only one that Get made itself.
  EventTriggerListener* placed = other->AddComponent<EventTriggerListener>();
  EXPECT_EQ(EventTriggerListener::Get(other), placed);
  EXPECT_EQ(other->GetComponents<EventTriggerListener>().size(), 1u);
}

TEST_F(EventTriggerListenerTest, ScriptedTapReachesTheHandlersInOrder) {
  GameObject* prompt = MakeElement("Prompt");
  RecordAll(EventTriggerListener::Get(prompt));
  ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "Prompt"));
  Play();
  EXPECT_EQ(log, (Log{"Enter:Prompt", "Down:Prompt", "Select:Prompt", "UpdateSelect:Prompt",
                      "Up:Prompt", "Click:Prompt"}));

  engine.RunFrames(2);  // still selected: one update per frame
  // One update during the tap plus one for each of the two extra frames makes 3.
  EXPECT_EQ(Only({"UpdateSelect"}).size(), 3u);
  // Moves the pointer off the prompt, which is what brings the Exit.
  script.MoveTo({5, 5});
  Play();
  EXPECT_EQ(Only({"Exit"}), (Log{"Exit:Prompt"}));
}

TEST_F(EventTriggerListenerTest, PressOnAChildIsReportedWithTheListenersObject) {
  GameObject* panel = MakeElement("Panel");
  GameObject* icon = MakeElement("Icon", {10, 10}, panel);
  icon->GetComponent<RectTransform>()->SetSizeDelta({40, 40});
  // Only the panel has a listener. The tap lands on the icon, yet the handlers are given the
  // panel, so they can't tell which child was hit.
  RecordAll(EventTriggerListener::Get(panel));
  ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "Icon"));
  Play();
  EXPECT_EQ(Only({"Down", "Up", "Click"}), (Log{"Down:Panel", "Up:Panel", "Click:Panel"}));
}

TEST_F(EventTriggerListenerTest, SecondAssignmentReplacesTheFirstHandler) {
  GameObject* prompt = MakeElement("Prompt");
  int firstCalls = 0;
  int secondCalls = 0;
  EventTriggerListener::Get(prompt)->onDown = [&](GameObject*) { ++firstCalls; };
  EventTriggerListener::Get(prompt)->onDown = [&](GameObject*) { ++secondCalls; };
  ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "Prompt"));
  Play();
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(secondCalls, 1);
}

// The panel records everything while the button inside it handles only clicks. If an unset handler
// let its event through, the panel would log it. Enter and Exit are not part of the check.
TEST_F(EventTriggerListenerTest, UnsetHandlersAreSkippedAndTheEventStillStopsHere) {
  GameObject* panel = MakeElement("Panel");
  RecordAll(EventTriggerListener::Get(panel));
  GameObject* button = MakeElement("Button", {10, 10}, panel);
  button->GetComponent<RectTransform>()->SetSizeDelta({40, 40});
  EventTriggerListener* listener = EventTriggerListener::Get(button);
  int clicks = 0;
  listener->onClick = [&](GameObject*) { ++clicks; };
  ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "Button"));
  Play();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Only({"Down", "Up", "Click", "Select"}).empty());
}

// A handler that swaps itself out mid-call (a one-shot "first tap" prompt) finishes safely.
TEST_F(EventTriggerListenerTest, HandlerMayReplaceItselfWhileRunning) {
  GameObject* prompt = MakeElement("Prompt");
  EventTriggerListener* listener = EventTriggerListener::Get(prompt);
  std::string seen;
  int laterCalls = 0;
  // `text` lives inside the handler itself, so reading it after the assignment works only if the
  // listener keeps the running handler alive until it returns. `listener` is captured by value for
  // use in the body.
  listener->onDown = [&, listener, text = std::string("first")](GameObject*) {
    listener->onDown = [&](GameObject*) { ++laterCalls; };
    seen = text;  // reads the capture after the handler was replaced
  };
  // The first tap runs the original handler and the second its replacement, hence one later call.
  script.Tap({150, 150}).Tap({150, 150});
  Play();
  EXPECT_EQ(seen, "first");
  EXPECT_EQ(laterCalls, 1);
}

TEST_F(EventTriggerListenerTest, CloneStartsWithoutTheOriginalsHandlers) {
  GameObject* original = MakeElement("Original");
  int calls = 0;
  EventTriggerListener::Get(original)->onDown = [&](GameObject*) { ++calls; };
  GameObject* copy = engine.GetScene().Instantiate(*original, &canvas->GetTransform());
  copy->SetName("Copy");
  // The copy starts out in the same place as the original, so the original is taken out of the
  // pointer's way; the new name lets the tap find the copy.
  original->SetActive(false);
  ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "Copy"));
  Play();
  EXPECT_EQ(calls, 0);
  // Zero calls alone could also mean that the tap missed, so the copy's handler is checked to be
  // empty as well.
  EXPECT_FALSE(copy->GetComponent<EventTriggerListener>()->onDown);
}

}  // namespace
}  // namespace mb::test
