#pragma once
// Stacks the active children of its element from the top down, `spacing` UI units apart,
// each centred across, so that a menu whose buttons show and hide by channel or setting has
// no gaps. A new button is one more child, in the order it should show. It lays out every
// frame, after the frame's taps have shown or hidden buttons.

#include "engine/core/Component.h"

namespace mb {

class ButtonColumnController : public Component {
 public:
  float spacing = 24;  ///< UI units between two buttons

  /// Lays the children out now.
  void Arrange();

 protected:
  void OnEnable() override { Arrange(); }
  void Update() override { Arrange(); }
};

}  // namespace mb
