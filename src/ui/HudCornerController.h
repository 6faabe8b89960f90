#pragma once
// Holds the HUD's buttons of one screen corner (settings, coins, skins, skip) and keeps them
// as large on the screen as the screen's own size asks. A landscape window's canvas follows
// its height (it keeps the tall layout's room for the board), which left these buttons a
// third smaller than the same screen shows them upright: 44 pixels for the settings button
// on a 1280 x 720 window. The corner, whose sides have room to spare there, is scaled back
// up about the screen's corner to the size the canvas would give without that floor; a
// phone's and a tablet's corners keep scale 1.

#include "engine/core/Component.h"

namespace mb {

class HudCornerController : public Component {
 public:
  /// The corner's scale now: 1, or more while the canvas follows its height floor.
  float CornerScale() const;
  /// Scales the corner now.
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace mb
