#pragma once
// The page's canvas with a WebGL2 context (emscripten only): its backing store follows the
// size it is shown at times the device's pixel ratio, so the picture stays sharp on phones.

#include <memory>
#include <string>

namespace mb {

class BrowserCanvas {
 public:
  /// Makes the context on the canvas matching `selector` ("#canvas") and loads the GL entry
  /// points; null with a sentence in `error` when the browser has no WebGL2.
  static std::unique_ptr<BrowserCanvas> Open(const std::string& selector, std::string& error);
  BrowserCanvas(const BrowserCanvas&) = delete;
  BrowserCanvas& operator=(const BrowserCanvas&) = delete;
  ~BrowserCanvas();

  /// Matches the backing store to the shown size; true when the size changed.
  bool FollowShownSize();
  int GetDrawableWidth() const { return width_; }
  int GetDrawableHeight() const { return height_; }
  /// Drawable pixels per CSS pixel.
  double GetPixelRatio() const { return ratio_; }
  const std::string& GetSelector() const { return selector_; }
  const std::string& GetShaderVersionLine() const { return versionLine_; }
  const std::string& GetDescription() const { return description_; }

 private:
  BrowserCanvas() = default;

  std::string selector_;
  int context_ = 0;
  int width_ = 1, height_ = 1;
  double ratio_ = 1;
  std::string versionLine_ = "#version 300 es";
  std::string description_;
};

}  // namespace mb
