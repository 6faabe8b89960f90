#pragma once
// Small helpers for laying out the game's UI in pixels of the 1242 x 2688 reference screen.

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/RectFrame.h"

namespace mb {

class GameObject;
class Image;
class Scene;
class Text;
class Transform;

namespace ui {

/// A landscape window would squeeze the tall layout into a canvas of some 1,400 units, its
/// top and bottom rows then taking most of the screen from the board: below this height a
/// canvas of the game follows the screen's height instead (a 3:4 tablet's is 2,110 high).
inline constexpr float kMinimumCanvasHeight = 2100;

/// Anchored at `anchor` of the parent (0..1 each way), pivot at the same point.
RectLayout At(Vec2 anchor, Vec2 position, Vec2 size);
/// Stretched over the whole parent, with `inset` pixels kept free on each side.
RectLayout Fill(float inset = 0);

GameObject* Element(Scene& scene, const std::string& name, Transform* parent, const RectLayout& layout);
Image* AddImage(GameObject* object, Color color, const std::string& sprite = "panel");
Text* AddText(GameObject* object, const std::string& text, int fontSize, Color color = Color::White());
/// An element with a picture and a centred label on a child "Label".
Image* LabelledImage(Scene& scene, const std::string& name, Transform* parent,
                     const RectLayout& layout, Color color, const std::string& label, int fontSize);
/// An inactive element: a child that only shows at certain moments.
GameObject* Hidden(GameObject* object);

}  // namespace ui
}  // namespace mb
