#pragma once
// A UI label: UTF-8 text drawn in the element's rect. A data model; engine/render lays out
// the glyphs.

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace mb {

class Text final : public Component {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  /// Canvas units (pixels at canvas scale 1).
  int GetFontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor GetAlignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  /// Resource id of the font; empty for the default font.
  const std::string& GetFont() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  /// Multiple of the font's line height.
  float GetLineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  /// Whether the pointer can hit this text (true by default, as in the common engines).
  bool GetRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 private:
  std::string text_;
  Color color_{0.196f, 0.196f, 0.196f, 1};
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  std::string font_;
  float lineSpacing_ = 1;
  bool raycastTarget_ = true;
};

}  // namespace mb
