/*
 * Drives the UI event system with scripted pointer input and checks which scene objects receive
 * which events, and in what order. A test builds boxes on a canvas, attaches handlers that append
 * "Name:Event" strings to a log, queues gestures in the script and then runs engine frames. Queued
 * gestures do nothing until those frames run: the script feeds the input system, and the event
 * system reads from that. Comparing whole logs fixes the order as well as the content, so a test
 * with several phases clears the log in between. Some tests also read the hovered, pressed and
 * selected objects straight from the event system.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

namespace mb {
namespace {

using Log = std::vector<std::string>;

/// Writes "Name:Event" for every call it gets.
class RecordingHandler : public PointerHandler {
 public:
  // The mask goes to the base class and decides which events are delivered here; the ones left out
  // can pass on to an ancestor. The log is kept by address, so it must outlive the component.
  RecordingHandler(Log& log, PointerEventMask handled = kAllPointerEvents)
      : PointerHandler(handled), log_(&log) {}
  void OnPointerDown(PointerEventData&) override { Record("Down"); }
  void OnPointerUp(PointerEventData&) override { Record("Up"); }
  void OnPointerClick(PointerEventData&) override { Record("Click"); }
  void OnPointerEnter(PointerEventData&) override { Record("Enter"); }
  void OnPointerExit(PointerEventData&) override { Record("Exit"); }
  void OnSelect(PointerEventData&) override { Record("Select"); }
  void OnDeselect(PointerEventData&) override { Record("Deselect"); }
  void OnUpdateSelected(PointerEventData&) override { Record("UpdateSelected"); }

 private:
  // The name is read from the owning object at the time of the call, so a handler needs no label
  // of its own.
  void Record(const char* event) { log_->push_back(GetGameObject().GetName() + ":" + event); }
  Log* log_;
};

// Leaves out hover and selection, which a press also triggers, so that expected logs stay short.
constexpr PointerEventMask kPressEvents =
    PointerEventType::Down | PointerEventType::Up | PointerEventType::Click;

/// A reference-size screen (canvas scale 1, so canvas units are pixels) with helpers to
/// place boxes by their lower-left corner.
class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest() : events(input) {
    input.Install(engine);
    events.Install(engine);
    input.AddSource(script);
    canvas = MakeCanvas("Canvas", 0);
  }

  GameObject* MakeCanvas(const char* name, int sortingOrder) {
    GameObject* object = engine.GetScene().CreateObject(name);
    object->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return object;
  }

  /// A box with an Image, lower-left corner at `x, y` pixels of its parent's lower left.
  GameObject* Box(const char* name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* object = engine.GetScene().CreateObject(name, &parent->GetTransform());
    // With both anchors and the pivot at zero, `anchoredPosition` is the corner itself and
    // `sizeDelta` the full size. A 50 by 50 child at 0, 0 of a box at 100, 100 covers 100 to 150
    // on both axes.
    object->AddComponent<RectTransform>(RectLayout{.anchorMin = {0, 0}, .anchorMax = {0, 0},
                                                   .pivot = {0, 0},
                                                   .anchoredPosition = {x, y},
                                                   .sizeDelta = {w, h}});
    // The Image is what makes the box a pointer target; tests that want a box to be ignored switch
    // it off through this component.
    object->AddComponent<Image>();
    return object;
  }

  RecordingHandler* Record(GameObject* object, PointerEventMask handled = kAllPointerEvents) {
    return object->AddComponent<RecordingHandler>(log, handled);
  }

  /// Plays the whole script, then two idle frames.
  void Play() { engine.RunFrames(script.GetRemainingFrames() + 2); }
  /// Taps with the events that are not about hovering or selection.
  Log PressLog() const {
    Log out;
    for (const std::string& entry : log) {
      // Splits at the first colon, so object names must not contain one: in "Over:Down" it is at
      // index 4 and the event is "Down".
      const auto colon = entry.find(':');
      const std::string event = entry.substr(colon + 1);
      if (event == "Down" || event == "Up" || event == "Click") out.push_back(entry);
    }
    return out;
  }

  // The declaration order matters: `events` is built from `input`, so `input` has to exist first,
  // and `events` is destroyed before it.
  Engine engine;
  Input input;
  EventSystem events;
  ScriptedInput script;
  GameObject* canvas = nullptr;
  Log log;
};

TEST_F(EventSystemTest, TopmostElementTakesThePointer) {
  GameObject* under = Box("Under", canvas, 100, 100, 200, 200);
  GameObject* over = Box("Over", canvas, 150, 150, 200, 200);  // later sibling: drawn on top
  GameObject* child = Box("Child", under, 0, 0, 50, 50);       // drawn over its parent
  for (GameObject* o : {under, over, child}) Record(o, kPressEvents);

  // 200, 200 lies in both Under and Over, 110, 110 in Under and its child, and 120, 180 in Under
  // alone, since the child ends at 150 and Over starts there.
  script.Tap({200, 200}).Tap({110, 110}).Tap({120, 180});
  Play();
  EXPECT_EQ(PressLog(), (Log{"Over:Down", "Over:Up", "Over:Click", "Child:Down", "Child:Up",
                             "Child:Click", "Under:Down", "Under:Up", "Under:Click"}));
}

TEST_F(EventSystemTest, CanvasesStackBySortingOrderNotSceneOrder) {
  // The three boxes cover the same pixels and only the canvas order differs: 5, -1 and the
  // fixture's 0. Back is created last, so going by scene order would give a different winner.
  GameObject* front = MakeCanvas("Front", 5);
  GameObject* back = MakeCanvas("Back", -1);
  Record(Box("InFront", front, 0, 0, 100, 100), kPressEvents);
  Record(Box("InBack", back, 0, 0, 100, 100), kPressEvents);
  Record(Box("InDefault", canvas, 0, 0, 100, 100), kPressEvents);

  script.Tap({50, 50});
  Play();
  EXPECT_EQ(PressLog(), (Log{"InFront:Down", "InFront:Up", "InFront:Click"}));
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingLiftsItsSubtree) {
  GameObject* popup = Box("Popup", canvas, 0, 0, 300, 300);
  // The popup's own Image must not take the pointer, so the result depends only on Lifted and
  // LaterSibling.
  popup->GetComponent<Image>()->SetRaycastTarget(false);
  auto* popupCanvas = popup->AddComponent<Canvas>();
  // Without the override the later sibling would be on top. With it the popup's subtree sorts at
  // 10 against the outer canvas at 0.
  popupCanvas->SetOverrideSorting(true);
  popupCanvas->SetSortingOrder(10);
  Record(Box("Lifted", popup, 0, 0, 100, 100), kPressEvents);
  Record(Box("LaterSibling", canvas, 0, 0, 100, 100), kPressEvents);

  script.Tap({50, 50});
  Play();
  EXPECT_EQ(PressLog(), (Log{"Lifted:Down", "Lifted:Up", "Lifted:Click"}));
}

TEST_F(EventSystemTest, HiddenAndNonTargetElementsLetThePointerThrough) {
  Record(Box("Back", canvas, 0, 0, 500, 500), kPressEvents);
  GameObject* inactive = Box("Inactive", canvas, 0, 0, 100, 100);
  inactive->SetActive(false);
  GameObject* noTarget = Box("NoTarget", canvas, 100, 0, 100, 100);
  noTarget->GetComponent<Image>()->SetRaycastTarget(false);
  GameObject* disabledImage = Box("DisabledImage", canvas, 200, 0, 100, 100);
  disabledImage->GetComponent<Image>()->SetEnabled(false);
  GameObject* hiddenParent = Box("HiddenParent", canvas, 300, 0, 100, 100);
  // This box is active itself and is hidden only through its parent, so the hit test has to
  // respect the state of ancestors too.
  Box("UnderHidden", hiddenParent, 0, 0, 100, 100);
  hiddenParent->SetActive(false);
  // A wrong hit on one of these shows up as an extra name in the log. A wrong hit on UnderHidden
  // would bubble to the canvas, not to its sibling Back, and shows up as missing entries.
  for (GameObject* o : {inactive, noTarget, disabledImage}) Record(o, kPressEvents);

  // One tap for each front box, at the middle of its 100 pixel column; all four must fall through
  // to Back, which gives 12 entries.
  script.Tap({50, 50}).Tap({150, 50}).Tap({250, 50}).Tap({350, 50});
  Play();
  const Log back = {"Back:Down", "Back:Up", "Back:Click"};
  Log want;
  for (int i = 0; i < 4; ++i) want.insert(want.end(), back.begin(), back.end());
  EXPECT_EQ(PressLog(), want);
}

TEST_F(EventSystemTest, DisabledCanvasHidesItsElements) {
  Record(Box("Element", canvas, 0, 0, 100, 100), kPressEvents);
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  script.Tap({50, 50});
  Play();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(events.IsPointerOverUi());
}

TEST_F(EventSystemTest, TextsAreTargetsUnlessTurnedOff) {
  GameObject* label = engine.GetScene().CreateObject("Label", &canvas->GetTransform());
  label->AddComponent<RectTransform>(RectLayout{.pivot = {0, 0}, .sizeDelta = {10, 10}});
  label->AddComponent<Text>("hi");
  Record(label, kPressEvents);
  // The default anchors put the label's lower-left corner at the screen centre, 621, 1344, so the
  // centre found is 626, 1349. The dereference relies on the label being found.
  const Vec2 centre = *FindScreenCenter(engine.GetScene(), "Label");
  script.Tap(centre);
  Play();
  EXPECT_EQ(PressLog().size(), 3u);
  log.clear();
  label->GetComponent<Text>()->SetRaycastTarget(false);
  script.Tap(centre);
  Play();
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
  GameObject* card = Box("Card", canvas, 0, 0, 400, 400);
  GameObject* icon = Box("Icon", card, 0, 0, 100, 100);
  Box("Badge", icon, 0, 0, 50, 50);  // no handler: everything bubbles past it
  // Card handles all press events and Icon only clicks, so one press on the badge resolves to two
  // different objects: Card for the press and Icon for the click. As they differ, neither gets a
  // click, although Card could handle one.
  Record(card, kPressEvents);
  Record(icon, static_cast<PointerEventMask>(PointerEventType::Click));

  script.Tap({25, 25});
  Play();
  // Down and up go to the card; the icon is the nearest click handler, not the pressed one.
  EXPECT_EQ(PressLog(), (Log{"Card:Down", "Card:Up"}));

  log.clear();
  // Outside the icon, Card is both the pressed object and the nearest click handler, so the click
  // is delivered.
  script.Tap({300, 300});
  Play();
  EXPECT_EQ(PressLog(), (Log{"Card:Down", "Card:Up", "Card:Click"}));
}

TEST_F(EventSystemTest, ClickHandlerAloneTakesThePress) {
  GameObject* card = Box("Card", canvas, 0, 0, 400, 400);
  // No object here handles Down, so the press falls back to the nearest click handler. Without
  // that fallback there would be no pressed object to match on release, and no click.
  Record(card, static_cast<PointerEventMask>(PointerEventType::Click));
  script.Tap({25, 25});
  Play();
  EXPECT_EQ(log, (Log{"Card:Click"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOnThePressedElement) {
  GameObject* a = Box("A", canvas, 0, 0, 100, 100);
  GameObject* b = Box("B", canvas, 200, 0, 100, 100);
  Record(a, kPressEvents);
  Record(b, kPressEvents);

  // Press on A, slide onto B, release: A gets its up (wherever the pointer is), no click.
  script.Press({50, 50}).Drag({{50, 50}, {250, 50}}, 4).Release();
  // Press on nothing, release on A: nothing to click.
  script.Press({150, 50}).MoveTo({50, 50}).Release();
  // Slide away and back before releasing: still a click.
  script.Press({50, 50}).MoveTo({250, 50}).MoveTo({60, 60}).Release();
  Play();
  // The second gesture leaves no entries at all: 150, 50 lies in the gap between A, which ends at
  // 100, and B, which starts at 200. The first gives Down and Up, the third all three events.
  EXPECT_EQ(PressLog(), (Log{"A:Down", "A:Up", "A:Down", "A:Up", "A:Click"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHoveredChain) {
  GameObject* panel = Box("Panel", canvas, 0, 0, 400, 200);
  GameObject* a = Box("A", panel, 0, 0, 100, 100);
  GameObject* b = Box("B", panel, 200, 0, 100, 100);
  const PointerEventMask hover = PointerEventType::Enter | PointerEventType::Exit;
  // The canvas has no Image and cannot be hit itself; it gets its events as an ancestor of the
  // hovered box.
  for (GameObject* o : {canvas, panel, a, b}) Record(o, hover);

  script.MoveTo({50, 50})    // onto A: enters A, then its parents
      .MoveTo({60, 60})      // still A: nothing
      .MoveTo({150, 50})     // panel only: leaves A
      .MoveTo({250, 50})     // onto B
      .MoveTo({50, 50})      // straight to A: the shared parents stay entered
      .MoveTo({900, 900});   // off the UI: all leave
  Play();
  // Exits run from the innermost object outwards, and so do enters. In the move from B to A only
  // those two change, because Panel and Canvas are in both chains.
  EXPECT_EQ(log, (Log{"A:Enter", "Panel:Enter", "Canvas:Enter", "A:Exit", "B:Enter", "B:Exit",
                      "A:Enter", "A:Exit", "Panel:Exit", "Canvas:Exit"}));
}

TEST_F(EventSystemTest, TouchTapEntersPressesClicksAndLeaves) {
  Record(Box("A", canvas, 0, 0, 100, 100),
         kPressEvents | PointerEventType::Enter | PointerEventType::Exit);
  script.TouchBegin(0, {50, 50}).TouchEnd(0);
  Play();
  // A finger does not hover once it is lifted, so the Exit has to come after the click and leave
  // nothing hovered.
  EXPECT_EQ(log, (Log{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
  EXPECT_EQ(events.GetHovered(), nullptr);
}

TEST_F(EventSystemTest, PressSelectsAndSelectionGetsUpdatesUntilAnotherPress) {
  GameObject* a = Box("A", canvas, 0, 0, 100, 100);
  GameObject* b = Box("B", canvas, 200, 0, 100, 100);
  const PointerEventMask selection = PointerEventType::Down | PointerEventType::Select |
                                     PointerEventType::Deselect |
                                     PointerEventType::UpdateSelected;
  Record(a, selection);
  Record(b, selection);

  script.Press({50, 50}).Wait(1).Release().Press({250, 50});
  // Frame 1 presses A, frames 2 to 4 wait, release and press B, and frame 5 is idle. The update is
  // sent before the frame's pointer events, so A still gets one in frame 4, just before its
  // Deselect, and B gets its first in frame 5.
  engine.RunFrames(5);
  EXPECT_EQ(log, (Log{"A:Down", "A:Select", "A:UpdateSelected", "A:UpdateSelected",
                      "A:UpdateSelected", "A:Deselect", "B:Down", "B:Select",
                      "B:UpdateSelected"}));
  EXPECT_EQ(events.GetSelected(), b);

  log.clear();
  script.Release().Tap({900, 900});  // pressing on nothing clears the selection
  engine.RunFrames(4);
  EXPECT_EQ(events.GetSelected(), nullptr);
  // B stays selected through the release. Its second update comes in the frame of the press on
  // empty space, which then deselects it.
  EXPECT_EQ(log, (Log{"B:UpdateSelected", "B:UpdateSelected", "B:Deselect"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenInteractableAndSwallowsParentClicks) {
  GameObject* panel = Box("Panel", canvas, 0, 0, 400, 400);
  Record(panel, kPressEvents);
  auto* button = Box("Play", panel, 0, 0, 100, 100)->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });

  ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "Play"));
  Play();
  EXPECT_EQ(clicks, 1);
  // A disabled button still takes the press. If it let events through, the panel behind it would
  // react to a tap on a greyed-out button.
  button->SetInteractable(false);
  TapUiElement(script, engine.GetScene(), "Play");
  Play();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(PressLog().empty());  // the button took the events either way
  EXPECT_FALSE(TapUiElement(script, engine.GetScene(), "Missing"));
  // A failed lookup must queue nothing, or a later run would play a stray tap.
  EXPECT_TRUE(script.IsDone());
}

TEST_F(EventSystemTest, ScriptedTapReachesAnElementOnEveryScreen) {
  GameObject* bar = engine.GetScene().CreateObject("Bar", &canvas->GetTransform());
  bar->AddComponent<RectTransform>(RectLayout{.anchorMin = {1, 0}, .anchorMax = {1, 0},
                                              .pivot = {1, 0}, .anchoredPosition = {-40, 60},
                                              .sizeDelta = {120, 90}});
  bar->AddComponent<Image>();
  int clicks = 0;
  bar->AddComponent<Button>()->AddListener([&] { ++clicks; });
  const int screens[][2] = {{540, 1170}, {1536, 2048}, {1242, 2688}};
  for (const auto& s : screens) {
    script.Resize(s[0], s[1]);
    // The resize is queued like other input, so a frame has to run before the bar's position is
    // looked up; otherwise the tap would aim at its place on the previous screen.
    engine.RunFrames(1);
    // The bar hangs from the bottom-right corner, so its centre moves with the screen. At scale 1
    // on 1242 by 2688 it spans 1082 to 1202 and 60 to 150, with its centre at 1142, 105.
    ASSERT_TRUE(TapUiElement(script, engine.GetScene(), "Bar"));
    Play();
  }
  EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, ObjectsDestroyedOrHiddenByHandlersDropOut) {
  GameObject* a = Box("A", canvas, 0, 0, 100, 100);
  auto* button = a->AddComponent<Button>();
  // The object goes away inside its own click, while it is hovered, pressed and selected, so the
  // event system must not keep using it afterwards.
  button->AddListener([&] { engine.GetScene().Destroy(a); });
  GameObject* b = Box("B", canvas, 200, 0, 100, 100);
  b->AddComponent<Button>()->AddListener([&] { b->SetActive(false); });

  // After both taps the pointer returns to where A was. A hovered object there would mean that the
  // destroyed box was still being hit.
  script.MoveTo({50, 50}).Tap({50, 50}).MoveTo({250, 250}).Tap({250, 50}).MoveTo({50, 50});
  Play();
  EXPECT_EQ(engine.GetScene().Find("A"), nullptr);
  EXPECT_FALSE(b->IsActiveSelf());
  EXPECT_EQ(events.GetHovered(), nullptr);
  EXPECT_EQ(events.GetPressed(), nullptr);
  EXPECT_EQ(events.GetSelected(), nullptr);
}

TEST_F(EventSystemTest, PointerOverUiAndDoubleClicks) {
  GameObject* a = Box("A", canvas, 0, 0, 100, 100);
  Record(a, kPressEvents);
  script.MoveTo({50, 50});
  engine.RunFrames(1);
  EXPECT_TRUE(events.IsPointerOverUi());
  EXPECT_EQ(events.GetCurrentRaycast(), a);

  script.Tap({50, 50}).Tap({50, 50});  // four frames at 60 fps: within the double-click time
  engine.RunFrames(4);
  EXPECT_EQ(events.GetEventData().clickCount, 2);
  // 30 idle frames are half a second at 60 fps, longer than the double-click time, so the count
  // starts again at 1.
  script.Wait(30).Tap({50, 50});
  engine.RunFrames(32);
  EXPECT_EQ(events.GetEventData().clickCount, 1);

  script.MoveTo({900, 900});
  engine.RunFrames(1);
  EXPECT_FALSE(events.IsPointerOverUi());
}

TEST_F(EventSystemTest, WorksWhateverTheOrderOfSystems) {
  Engine other;
  Input otherInput;
  EventSystem otherEvents(otherInput);
  otherEvents.Install(other);  // before Input
  otherInput.Install(other);
  GameObject* root = other.GetScene().CreateObject("Canvas");
  root->AddComponent<Canvas>();
  GameObject* box = other.GetScene().CreateObject("Box", &root->GetTransform());
  box->AddComponent<RectTransform>();
  box->AddComponent<Image>();
  Log otherLog;
  box->AddComponent<RecordingHandler>(otherLog, kPressEvents);
  // 621, 1344 is the centre of the default 1242 by 2688 screen, where a default RectTransform puts
  // its 100 by 100 box.
  otherInput.Push(InputEvent::PointerDown({621, 1344}));
  // The press must arrive within this single frame. An event system that ran ahead of input,
  // following the install order, would see it one frame late.
  other.RunFrames(1);
  EXPECT_EQ(otherLog, (Log{"Box:Down"}));
  // Making input run first must not make it run twice in the frame.
  EXPECT_EQ(otherInput.GetFrameCount(), 1u);
}

}  // namespace
}  // namespace mb

namespace mb {
namespace {

// A button held down shows pressed (it and its children drawn smaller and darker) while the
// pointer stays over it; sliding off lifts it, sliding back presses it again, release ends it.
TEST_F(EventSystemTest, AButtonShowsPressedWhileHeldDownUnderThePointer) {
  GameObject* object = Box("Button", canvas, 0, 0, 100, 100);
  auto* button = object->AddComponent<Button>();
  // The label covers the button's middle and has its own Image, so the pointer hits the label and
  // the press reaches the button by bubbling.
  GameObject* label = Box("Label", object, 10, 10, 80, 80);
  // Looks at the child rather than the button, to show that the look is inherited.
  auto pressed = [&] { return PressLookOf(*label).scale < 1 && PressLookOf(*label).shade < 1; };
  script.Press({50, 50});
  engine.RunFrames(script.GetRemainingFrames() + 1);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_TRUE(pressed()) << "the children show it too";
  EXPECT_EQ(PressLookOf(*label).pivot, (Vec2{50, 50})) << "about the button's centre";
  script.MoveTo({250, 50});
  engine.RunFrames(script.GetRemainingFrames() + 1);
  EXPECT_FALSE(pressed()) << "slid off";
  script.MoveTo({60, 60});
  engine.RunFrames(script.GetRemainingFrames() + 1);
  EXPECT_TRUE(pressed()) << "slid back";
  script.Release();
  engine.RunFrames(script.GetRemainingFrames() + 1);
  EXPECT_FALSE(pressed());
  button->SetInteractable(false);
  script.Press({50, 50});
  engine.RunFrames(script.GetRemainingFrames() + 1);
  EXPECT_FALSE(pressed()) << "a button that cannot be used does not press";
  EXPECT_EQ(PressLookOf(*canvas).scale, 1.0f) << "nothing above a button";
}

}  // namespace
}  // namespace mb
