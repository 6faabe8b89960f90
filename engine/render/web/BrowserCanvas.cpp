/*
 * Creates a WebGL2 context on a page canvas and keeps the canvas's pixel size in step with its
 * size on the page. Open makes the context current, loads the GL functions and takes the first
 * size; after that, FollowShownSize is called again to pick up changes. The object owns the
 * context and destroys it when it goes.
 */
#include "engine/render/web/BrowserCanvas.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GlApi.h"

namespace mb {
namespace {

void* LoadProc(const char* name) { return emscripten_webgl_get_proc_address(name); }

std::string Text(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(gl::GetString(name));
  return s ? s : "?";
}

}  // namespace

std::unique_ptr<BrowserCanvas> BrowserCanvas::Open(const std::string& selector, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  attributes.antialias = true;
  // Screenshots of the page (the browser test's) read the last picture drawn.
  attributes.preserveDrawingBuffer = true;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(selector.c_str(), &attributes);
  if (context <= 0) {
    error = "This browser cannot draw the game: it has no WebGL2.";
    return nullptr;
  }
  // GL calls act on the current context, so this must come before Load and the GetString calls.
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<BrowserCanvas> canvas(new BrowserCanvas());
  canvas->selector_ = selector;
  canvas->context_ = static_cast<int>(context);
  std::string missing;
  if (!gl::Load(&LoadProc, missing)) {
    error = "This browser's WebGL2 lacks " + missing + ".";
    // Returning here destroys the canvas object, and its destructor releases the context.
    return nullptr;
  }
  canvas->description_ = Text(GL_VERSION) + " on " + Text(GL_RENDERER);
  canvas->FollowShownSize();
  return canvas;
}

BrowserCanvas::~BrowserCanvas() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool BrowserCanvas::FollowShownSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
  ratio_ = emscripten_get_device_pixel_ratio();
  if (ratio_ <= 0) ratio_ = 1;
  // A canvas shown 390 CSS pixels wide at ratio 3 gets 1170 pixels; a hidden one of size 0 still
  // gets 1.
  const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio_)));
  const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)));
  // Setting a canvas's size clears its picture even when the size is the same, so an unchanged
  // size leaves early.
  if (w == width_ && h == height_) return false;
  width_ = w;
  height_ = h;
  emscripten_set_canvas_element_size(selector_.c_str(), w, h);
  return true;
}

}  // namespace mb
