#pragma once
// Icons drawn from flat shapes (a skin object's icon: a red circle, a brown stem, a green
// leaf) as plain data the game fills from its content. A UI Image whose sprite is
// "icon:<name>" draws icon <name> inside its rect, tinted by the image's color.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mb {

/// One shape of an icon, in the icon's unit square ((0, 0) bottom left, (1, 1) top right).
struct IconShapeData {
  /// "circle" and "ellipse" (filling `size`), "ring" (a circle's outline, 0.12 of its
  /// size thick), "rect", "roundrect" (corners a quarter of the short side), "triangle"
  /// (pointing up before rotation), "star" (five points), "line" (a bar along x of length
  /// size.x and thickness size.y).
  std::string shape;
  Color color = Color::White();
  Vec2 center{0.5f, 0.5f};
  Vec2 size{1, 1};
  float rotationDeg = 0;  ///< counter-clockwise
};

struct IconData {
  Color background = Color::Clear();  ///< filled under the shapes when not clear
  std::vector<IconShapeData> shapes;  ///< drawn in order, later over earlier
};

/// Icons by name.
class IconLibrary {
 public:
  void Set(const std::string& name, IconData icon) { icons_[name] = std::move(icon); }
  const IconData* Find(std::string_view name) const {
    const auto it = icons_.find(name);
    return it == icons_.end() ? nullptr : &it->second;
  }
  std::size_t GetCount() const { return icons_.size(); }

 private:
  std::map<std::string, IconData, std::less<>> icons_;
};

/// The sprite id a UI Image uses to draw icon `name`.
inline std::string IconSpriteId(std::string_view name) { return "icon:" + std::string(name); }

}  // namespace mb
