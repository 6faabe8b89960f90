#pragma once
// The root of a UI tree, drawn over the 3D scene (an overlay). Its rect is the whole screen
// in canvas units: the scale factor turns the layout made for a reference resolution into
// pixels, the way the common engines' canvas scaler does with "match width or height":
//   factor = widthRatio^(1 - match) * heightRatio^match
// (a logarithmic blend). The default reference 1242x2688 with match 0.5 keeps a layout made
// for a tall phone readable on a 540x1170 phone (factor 0.435) and on a 1536x2048 tablet
// (factor 0.971, so the canvas is 1582x2110 units: wider than the reference, a little
// shorter, and neither axis crops badly).
//
// The screen size comes from the engine's Input unless set here (tests, offscreen shots).
// Only the topmost canvas of a chain lays out; a canvas below another one is laid out as a
// plain element by its rect transform, and with overrideSorting it draws (and catches the
// pointer) at its own sorting order. The canvas object's own Transform is not used for
// layout. A disabled canvas hides its whole subtree.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectFrame.h"

namespace mb {

enum class CanvasScaleMode {
  ConstantPixelSize,   ///< factor = constantScaleFactor
  ScaleWithScreenSize, ///< factor from the reference resolution and the match
};

struct CanvasScaler {
  CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1242, 2688};  ///< pixels the layout was made for
  float matchWidthOrHeight = 0.5f;       ///< 0 follows the width, 1 the height
  float constantScaleFactor = 1.0f;      ///< for ConstantPixelSize
  /// Canvas units the canvas is at least high (0: no floor): a screen much wider than the
  /// reference (a landscape window) is then scaled by its height, so that a layout made for
  /// a tall screen keeps the room it stacks its elements in. ScaleWithScreenSize only.
  float minimumHeight = 0;
};

/// The canvas scale factor for a screen of `screen` pixels; 1 for a degenerate input.
float ComputeCanvasScale(const CanvasScaler& scaler, Vec2 screen);

class Canvas final : public Component {
 public:
  explicit Canvas(CanvasScaler scaler = {}) : scaler_(scaler) {}

  const CanvasScaler& GetScaler() const { return scaler_; }
  void SetScaler(const CanvasScaler& scaler) { scaler_ = scaler; }

  /// Draw order among canvases: higher draws later, on top.
  int GetSortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// For a canvas under another canvas: use its own sorting order.
  bool GetOverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  /// Pixels: the size set here, else the engine's Input screen, else the reference size.
  Vec2 GetScreenSize() const;
  void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
  void ClearScreenSize() { screenSize_.reset(); }

  float GetScaleFactor() const { return ComputeCanvasScale(scaler_, GetScreenSize()); }
  /// The canvas rect in canvas units (screen size / scale factor).
  Vec2 GetSize() const;
  /// The frame that root elements are laid out in: the whole screen, pivot at its centre.
  RectFrame GetFrame() const;
  /// No canvas above this one.
  bool IsRootCanvas() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CanvasScaler scaler_;
  std::optional<Vec2> screenSize_;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

}  // namespace mb
