/*
 * Feeds hand-built SDL events to TranslateSdlEvent and checks the input events and window requests
 * that come back. Pointer and touch results arrive as InputEvents in drawable pixels with y
 * pointing up, while quit, resize and fullscreen set flags in WindowRequests. No window is opened,
 * since kSpace supplies both sizes needed for the scaling.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/render/SdlEvents.h"

namespace mb {
namespace {

// A window of 270 x 585 units drawn at 540 x 1170 pixels (a high-DPI screen).
const PointerSpace kSpace{270, 585, 540, 1170};

// The event list starts empty on each call, but requests belongs to the caller, so its flags can
// outlast one event.
std::vector<InputEvent> Translate(const SDL_Event& e, WindowRequests& requests) {
  std::vector<InputEvent> out;
  TranslateSdlEvent(e, kSpace, out, requests);
  return out;
}

// SDL_Event is a union, so the type decides whether the motion or the button member is filled.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.button = button;
  }
  return e;
}

TEST(SdlEvents, MousePositionsBecomePixelsFromTheBottomLeft) {
  WindowRequests r;
  const auto down = Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0), r);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].type, InputEventType::PointerDown);
  // Pixels are twice the units here: x is 10 * 540 / 270 = 20, and the window's top row, y = 0,
  // becomes 1170.
  EXPECT_EQ(down[0].position, (Vec2{20, 1170}));
  const auto move = Translate(Mouse(SDL_MOUSEMOTION, 135, 585), r);
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].type, InputEventType::PointerMove);
  EXPECT_EQ(move[0].position, (Vec2{270, 0}));
  EXPECT_EQ(Translate(Mouse(SDL_MOUSEBUTTONUP, 0, 0), r)[0].type, InputEventType::PointerUp);
}

TEST(SdlEvents, OnlyRealLeftButtonMouseEventsCount) {
  WindowRequests r;
  // SDL gives this id to mouse events it makes from touches; counting them would report one finger
  // twice.
  EXPECT_TRUE(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), r).empty());
  EXPECT_TRUE(Translate(Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID), r).empty());
  EXPECT_TRUE(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), r).empty());
}

TEST(SdlEvents, FingersUseDrawablePixelsAndKeepTheirIds) {
  WindowRequests r;
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  auto out = Translate(e, r);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::TouchBegin);
  EXPECT_EQ(out[0].touchId, 7);
  // Finger coordinates are fractions from the top left: 0.5 * 540 = 270 and (1 - 0.25) * 1170 =
  // 877.5.
  EXPECT_EQ(out[0].position, (Vec2{270, 877.5f}));
  e.type = SDL_FINGERUP;
  EXPECT_EQ(Translate(e, r)[0].type, InputEventType::TouchEnd);
  // The reverse case: a touch that SDL made from the mouse is dropped.
  e.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_TRUE(Translate(e, r).empty());
}

TEST(SdlEvents, KeysAndWindowEvents) {
  struct Case {
    SDL_Keycode key;
    Uint8 repeat;
    bool back;
    bool fullscreen;
  };
  const Case cases[] = {{SDLK_ESCAPE, 0, true, false}, {SDLK_AC_BACK, 0, true, false},
                        {SDLK_ESCAPE, 1, false, false}, {SDLK_F11, 0, false, true},
                        {SDLK_a, 0, false, false}};
  for (const Case& c : cases) {
    // Fresh requests for each case keep F11's flag from reaching the next key.
    WindowRequests r;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.key;
    e.key.repeat = c.repeat;
    const auto out = Translate(e, r);
    EXPECT_EQ(out.size() == 1 && out[0].type == InputEventType::BackKey, c.back) << c.key;
    EXPECT_EQ(r.toggleFullscreen, c.fullscreen) << c.key;
  }
  WindowRequests r;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Translate(quit, r);
  EXPECT_TRUE(r.quit);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Translate(resize, r);
  EXPECT_TRUE(r.resized);
  resize.window.event = SDL_WINDOWEVENT_LEAVE;
  EXPECT_EQ(Translate(resize, r)[0].type, InputEventType::PointerLeave);
}

}  // namespace
}  // namespace mb
