#pragma once
// For an element that stays in front of full-screen panels and takes its taps there (the
// skip button over the completion panel and the bonus offer): it is drawn as dimmed as the
// panels dim the HUD behind them, following their fades, so that it reads as part of the
// playing screen rather than as the panel's brightest choice. Its own colors and those of
// its labels are kept and tinted each frame; nothing else of the element changes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class Image;
class Text;

class DimUnderPanelsController : public Component {
 public:
  /// The panels, in the order they are drawn; each dims the element while it is shown over it.
  std::vector<const Image*> panels;

  /// `color` as it shows through the panels over the element now.
  Color ThroughPanels(Color color) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Kept {
    Image* image = nullptr;
    Text* text = nullptr;
    Color color;
  };
  std::vector<Kept> kept_;
};

}  // namespace mb
