/*
 * Translates one SDL event at a time into the engine's input events and window requests. Positions
 * are converted to drawable pixels through the PointerSpace, which must match the window's current
 * size. Input events are appended to the caller's list, and request flags are only ever set here,
 * so clearing them is up to the caller.
 */
#include "engine/render/SdlEvents.h"

#include <SDL2/SDL.h>

namespace mb {
namespace {

Vec2 MousePixels(int x, int y, const PointerSpace& s) {
  // SDL gives the mouse in window units, which differ from pixels on a high-density display: with
  // a window 800 wide and a drawable of 1600, x = 100 becomes 200. The window's sizes are divisors
  // and must not be zero.
  const float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth);
  const float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(s.windowHeight);
  return ScreenPointFromTopLeft(static_cast<float>(x) * sx, static_cast<float>(y) * sy,
                                s.drawableHeight);
}

Vec2 FingerPixels(float x, float y, const PointerSpace& s) {
  // Finger positions arrive as fractions of the window, so 0.25 across 1600 pixels is 400.
  return ScreenPointFromTopLeft(x * static_cast<float>(s.drawableWidth),
                                y * static_cast<float>(s.drawableHeight), s.drawableHeight);
}

// Keeps the low 31 bits of SDL's 64-bit id, so the result is never negative and stays the same
// from a finger's down to its up.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

void TranslateWindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out,
                          WindowRequests& requests) {
  if (e.event == SDL_WINDOWEVENT_LEAVE) out.push_back(InputEvent::PointerLeave());
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) requests.resized = true;
  if (e.event == SDL_WINDOWEVENT_CLOSE) requests.quit = true;
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event, const PointerSpace& space,
                       std::vector<InputEvent>& out, WindowRequests& requests) {
  switch (event.type) {
    case SDL_QUIT:
      requests.quit = true;
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window, out, requests);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      // SDL can also report a touch as a mouse event; dropping that copy keeps a tap from arriving
      // twice.
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) break;
      const Vec2 p = MousePixels(b.x, b.y, space);
      out.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(p)
                                                      : InputEvent::PointerUp(p));
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back(InputEvent::PointerMove(MousePixels(event.motion.x, event.motion.y, space)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      // The reverse case: a touch made up from the mouse, which the mouse cases already report.
      if (f.touchId == SDL_MOUSE_TOUCHID) break;
      const Vec2 p = FingerPixels(f.x, f.y, space);
      const int id = FingerId(f.fingerId);
      out.push_back(event.type == SDL_FINGERDOWN   ? InputEvent::TouchBegin(id, p)
                    : event.type == SDL_FINGERUP   ? InputEvent::TouchEnd(id, p)
                                                   : InputEvent::TouchMove(id, p));
      break;
    }
    case SDL_KEYDOWN: {
      // Without this, holding F11 would request the toggle again at each key repeat.
      if (event.key.repeat) break;
      const SDL_Keycode key = event.key.keysym.sym;
      // SDLK_AC_BACK is Android's back button, treated like Escape.
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) out.push_back(InputEvent::BackKey());
      if (key == SDLK_F11) requests.toggleFullscreen = true;
      break;
    }
    default:
      break;
  }
}

}  // namespace mb
