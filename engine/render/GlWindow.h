#pragma once
// An SDL2 window with an OpenGL context: OpenGL 3.3 core where the platform has it, else
// OpenGL ES 3.0. Offscreen, it uses SDL's "offscreen" video driver (EGL on Mesa), which
// needs no display server, for screenshots and tests.

#include <memory>
#include <string>

struct SDL_Window;

namespace mb {

struct WindowSettings {
  std::string title;       ///< the application names its window
  int width = 540;       ///< pixels; portrait phone shape by default
  int height = 1170;
  bool offscreen = false;  ///< no visible window, no display needed
  bool resizable = true;
  bool vsync = true;       ///< swap on the display's refresh where it can
  /// Made smaller, keeping its shape, where the size does not fit the display's usable
  /// area (see FitWindow); a benchmark keeps the size it asked for.
  bool fitToDisplay = false;
};

class GlWindow {
 public:
  /// Opens the window and its context and loads the GL entry points; null with a sentence
  /// in `error` when that cannot be done here.
  static std::unique_ptr<GlWindow> Open(const WindowSettings& settings, std::string& error);
  /// Opens an offscreen context of `width` x `height` pixels (as Open does).
  static std::unique_ptr<GlWindow> OpenOffscreen(int width, int height, std::string& error);
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  /// Pixels of the drawable area (differs from the window size on high-DPI screens).
  int GetDrawableWidth() const;
  int GetDrawableHeight() const;
  /// "#version 330 core" or "#version 300 es", for the shaders.
  const std::string& GetShaderVersionLine() const { return versionLine_; }
  /// The GL version and renderer strings, for logs.
  const std::string& GetDescription() const { return description_; }
  bool IsOffscreen() const { return offscreen_; }
  /// Made smaller than asked, to fit the display (WindowSettings::fitToDisplay).
  bool IsFitted() const { return fitted_; }

  /// Resizes the window to `width` x `height` window units, or to the largest of that shape
  /// that fits the display's usable area, centred there.
  void ResizeToFit(int width, int height);

  void Swap();
  void ToggleFullscreen();
  SDL_Window* GetNative() const { return window_; }

 private:
  GlWindow() = default;
  static std::unique_ptr<GlWindow> OpenNow(const WindowSettings& settings, std::string& error);
  /// Fits the window again once its frame is known (the window manager adds it on creation).
  void FitWithBorders(int width, int height);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string versionLine_;
  std::string description_;
  bool offscreen_ = false;
  bool fullscreen_ = false;
  bool fitted_ = false;
};

}  // namespace mb
