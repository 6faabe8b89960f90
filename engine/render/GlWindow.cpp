/*
 * Opens an SDL window with a GL context and keeps its size within the display. Open wraps OpenNow
 * to hold back what libraries print; OpenNow starts the video system, tries each context flavour
 * in turn, loads the GL functions and only then uses them. The size is fitted twice, first to the
 * bare display area before the window exists, then with the window's borders once they can be
 * asked for. A GlWindow owns its window, its context and one start of the video system.
 */
#include "engine/render/GlWindow.h"

#include <SDL2/SDL.h>

#include "engine/core/StderrCapture.h"
#include "engine/render/GlApi.h"
#include "engine/render/WindowFit.h"

namespace mb {
namespace {

void* LoadProc(const char* name) { return SDL_GL_GetProcAddress(name); }

struct ContextFlavor {
  int profile;
  int major, minor;
  const char* versionLine;
};

// Tried in this order, so ES is used only when a core context cannot be made. The version line
// goes with the context that succeeded, since shaders need the matching one.
constexpr ContextFlavor kFlavors[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "#version 330 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "#version 300 es"},
};

/// The usable area of the first display (where a centred window opens); false when the
/// video driver cannot tell.
bool UsableArea(PixelBox& area) {
  SDL_Rect bounds;
  // An empty area counts as unknown, so no caller fits a window into nothing.
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return false;
  area = {bounds.x, bounds.y, bounds.w, bounds.h};
  return true;
}

/// Where the window opens: centred on the display, made to fit its usable area when asked.
PixelBox Placement(const WindowSettings& settings) {
  // SDL takes these special values in place of coordinates and does the centring itself.
  PixelBox box{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), settings.width,
               settings.height};
  PixelBox usable;
  if (!settings.fitToDisplay || settings.offscreen || !UsableArea(usable)) return box;
  return FitWindow(settings.width, settings.height, usable);
}

std::string Text(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(gl::GetString(name));
  // glGetString may return null, which a std::string cannot be built from.
  return s ? s : "?";
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const WindowSettings& settings, std::string& error) {
  // The display servers' libraries print their own complaints while SDL probes them (no
  // Wayland runtime folder, say); the player gets the one sentence in `error` instead.
  StderrCapture held;
  std::unique_ptr<GlWindow> window = OpenNow(settings, error);
  LogEachLine("video: ", held.Finish());
  return window;
}

std::unique_ptr<GlWindow> GlWindow::OpenOffscreen(int width, int height, std::string& error) {
  WindowSettings ws;
  ws.offscreen = true;
  ws.width = width;
  ws.height = height;
  return Open(ws, error);
}

std::unique_ptr<GlWindow> GlWindow::OpenNow(const WindowSettings& settings, std::string& error) {
  // SDL reads this hint while the video system starts, so it must be set before that. Override
  // priority makes it win over the environment variable of the same purpose.
  if (settings.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("The video system could not start (") + SDL_GetError() + ").";
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string driverName = driver ? driver : "";
  if (!settings.offscreen && (driverName == "offscreen" || driverName == "dummy")) {
    // SDL falls back to these when there is no display: a window nobody can see.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    error = "No display was found to open a window on.";
    return nullptr;
  }
  // From here on a failed return destroys `w`, whose destructor frees whatever was made and stops
  // the video system; the returns above had to see to that themselves.
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->offscreen_ = settings.offscreen;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable && !settings.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
  const PixelBox placement = Placement(settings);
  w->fitted_ = placement.width != settings.width || placement.height != settings.height;
  for (const ContextFlavor& flavor : kFlavors) {
    // SDL picks the window's pixel format from these attributes, so they are set before the window
    // is created, and a flavour that fails takes its window with it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, flavor.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, flavor.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, flavor.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    w->window_ = SDL_CreateWindow(settings.title.c_str(), placement.x, placement.y, placement.width,
                                  placement.height, flags);
    // Without a window there is no point in another flavour: the loop ends and the error below
    // reports SDL's reason.
    if (!w->window_) break;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->versionLine_ = flavor.versionLine;
      break;
    }
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->window_ || !w->context_) {
    // SDL's message is read while `w` still lives, before its clean-up can make further SDL calls.
    error = std::string("No OpenGL 3.3 or OpenGL ES 3.0 context could be made (") +
            SDL_GetError() + "); install Mesa's drivers (libgl1-mesa-dri, libegl1).";
    return nullptr;
  }
  std::string missing;
  // Creating the context also made it current, which looking up the functions relies on. No gl::
  // function may be called before this succeeds, Text below included.
  if (!gl::Load(&LoadProc, missing)) {
    error = "The OpenGL driver lacks " + missing + "; a newer driver is needed.";
    return nullptr;
  }
  // Starts from the size already fitted, not the one in the settings, so this step works on the
  // window as it was created.
  if (settings.fitToDisplay && !settings.offscreen) w->FitWithBorders(placement.width, placement.height);
  SDL_GL_SetSwapInterval(settings.vsync && !settings.offscreen ? 1 : 0);
  w->description_ = Text(GL_VERSION) + " on " + Text(GL_RENDERER);
  return w;
}

// Frees in the reverse order of creation. Either pointer may be null when opening stopped halfway.
GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int GlWindow::GetDrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlWindow::GetDrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GlWindow::FitWithBorders(int width, int height) {
  WindowBorders borders;
  PixelBox usable;
  // SDL fills the borders in the order top, left, bottom, right, unlike the usual left-first
  // order.
  if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0 ||
      !UsableArea(usable)) {
    return;  // no frame known (no window manager, or one that does not say): the fit stands
  }
  const PixelBox box = FitWindow(width, height, usable, borders);
  if (box.width != width || box.height != height) {
    SDL_SetWindowSize(window_, box.width, box.height);
    // Set but never cleared here: the first fit may already have made the window smaller, even if
    // the borders change nothing more.
    fitted_ = true;
  }
  SDL_SetWindowPosition(window_, box.x, box.y);
}

void GlWindow::ResizeToFit(int width, int height) {
  PixelBox usable;
  if (offscreen_ || !UsableArea(usable)) {
    SDL_SetWindowSize(window_, width, height);
    return;
  }
  WindowBorders borders;
  if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) {
    borders = {};  // no frame known: the drawable area alone is fitted
  }
  const PixelBox box = FitWindow(width, height, usable, borders);
  // Judged afresh against the size asked for now, so a window that was once shrunk loses the mark
  // when the new size fits.
  fitted_ = box.width != width || box.height != height;
  SDL_SetWindowSize(window_, box.width, box.height);
  SDL_SetWindowPosition(window_, box.x, box.y);
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::ToggleFullscreen() {
  if (offscreen_) return;
  fullscreen_ = !fullscreen_;
  // The desktop flavour of fullscreen covers the screen at its present resolution instead of
  // switching the display mode; 0 goes back to a window.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace mb
