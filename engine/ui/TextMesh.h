#pragma once
// Text placed in the 3D scene at the object's transform (numbers over compartments, say).
// A data model; engine/render draws it facing the camera's forward axis.

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace mb {

class TextMesh final : public Component {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string text) : text_(std::move(text)) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float GetAlpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  /// World units per font unit; scales the whole text.
  float GetCharacterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }
  /// Font size the glyphs are made at; 0 uses the font's own size.
  int GetFontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  /// Which point of the text sits on the object's position.
  TextAnchor GetAnchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
  TextAlignment GetAlignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  float GetLineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  /// A rim of `outlineColor` round every glyph, `outlineWidth` of the text's em wide (0: none):
  /// the text then reads over any background.
  Color GetOutlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color color) { outlineColor_ = color; }
  float GetOutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float width) { outlineWidth_ = width; }
  const std::string& GetFont() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }

 private:
  std::string text_;
  Color color_ = Color::White();
  float characterSize_ = 1;
  int fontSize_ = 0;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  float lineSpacing_ = 1;
  Color outlineColor_ = Color::Clear();
  float outlineWidth_ = 0;
  std::string font_;
};

}  // namespace mb
