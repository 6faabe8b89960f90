#pragma once
// Marks a UI panel that covers the whole screen (an ad, a host page, a modal panel of the
// game): while it is active and enabled, the pointer belongs to the panel, and whatever reads
// the pointer directly to act in the world beneath (a tool dragged over the board) leaves it
// alone. A panel hidden by deactivation stops covering at once.

#include "engine/core/Component.h"

namespace mb {

class Scene;

class ScreenCover : public Component {
 public:
  /// True while any cover of `scene` is live.
  static bool IsScreenCovered(const Scene& scene);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mb
