#pragma once
// A UI slot that holds a native ad: while its object is active the bridge shows the "load_msg"
// native ad over the slot's screen rectangle.

#include "engine/core/Component.h"

namespace mb {

class HostAds;

class AdYuans : public Component {
 public:
  HostAds* ads = nullptr;  ///< the host bridge; nothing is shown without one

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mb
