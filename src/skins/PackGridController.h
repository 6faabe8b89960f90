#pragma once
// Lays the skins panel's pack buttons out in a grid of equal cells centred in their
// container: rows from the top, a short last row centred. Three columns as a rule; where the
// container's room is too short for three columns of cells a finger wide on the screen (a
// landscape window), as many more as it takes, or those that show the cells largest. The
// container's width follows the grid; its height is its room.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class PackGridController : public Component {
 public:
  float cell = 280;     ///< a button's side, UI units
  float gap = 36;       ///< between two buttons
  int minColumns = 3;
  float fingerPixels = 88;  ///< the cell a finger needs on the screen
  float shareOfRoom = 0.92f;  ///< of the room the grid may fill, leaving a little air

  /// Chooses the columns for the room the container has now and places the buttons.
  void Arrange();
  int GetColumns() const { return columns_; }
  /// The grid's size in UI units with `columns` columns.
  Vec2 GridSize(int columns) const;

 private:
  int ChooseColumns() const;
  int Count() const;

  int columns_ = 3;
};

}  // namespace mb
