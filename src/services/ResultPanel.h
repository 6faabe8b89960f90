#pragma once
// A panel that takes the banner's place: the banner is closed while the panel is shown and
// opened again when it hides.

#include "engine/core/Component.h"

namespace mb {

class HostAds;

class ResultPanel : public Component {
 public:
  HostAds* ads = nullptr;  ///< the host bridge; nothing happens without one

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mb
