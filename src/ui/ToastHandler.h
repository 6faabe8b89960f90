#pragma once
// One toast: a background image sized to its message, a text, a slide to its slot in the
// stack and a fade that ends it. Sits on the toast template that ToastManager clones.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace mb {

class Image;
class Text;

/// Length of a UTF-8 message in UTF-16 code units: one per character, two for a character
/// beyond the basic plane. A stray or broken byte counts as one character, as a decoder
/// would show it.
int Utf16Length(std::string_view utf8);

/// The background of a toast of `codeUnits` characters, in UI units: 50 wide per character
/// up to 10, plus 100; 150 high, and 50 more for every full 10 characters past the first line.
Vec2 ToastBackgroundSize(int codeUnits);

class ToastHandler : public Component {
 public:
  static constexpr float kBackgroundFadeSeconds = 3.0f;  ///< the toast's whole life
  static constexpr float kTextFadeSeconds = 5.0f;        ///< cut short when the toast goes

  Image* image = nullptr;  ///< background; its element's size follows the text length
  Text* text = nullptr;

  ToastHandler() = default;
  ToastHandler(const ToastHandler& other);

  /// Shows `str`, sizes the background and starts the fade; `callback` runs when the
  /// background has faded, just before the toast destroys itself.
  void InitToast(const std::string& str, std::function<void()> callback);
  void FadeOut(std::function<void()> callback);
  /// Slides the toast's vertical position to `targetPos` background heights over `speed`
  /// seconds (slot 1 is the newest toast's).
  void Move(float speed, int targetPos);
  /// Slides the toast's vertical position to `height` UI units above its parent.
  void MoveToHeight(float speed, float height);
  /// Height of the background in UI units.
  float GetBackgroundHeight() const;

 protected:
  void RemapReferences(const CloneMap& map) override;

 private:
  TweenHandle move_;
};

}  // namespace mb
