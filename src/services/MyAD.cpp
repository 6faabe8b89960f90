#include "src/services/MyAD.h"

#include "engine/core/Log.h"
#include "src/services/GameTJ.h"
#include "src/services/HostAds.h"

namespace mb {

bool MyAD::IsVideoReady(const std::string& adName, bool reportShown) const {
  const bool ready = ads_ && ads_->IsPlacementReady(adName);
  if (ready && reportShown) GameTJ(points_).VideoAD_Show(adName);
  Log::Info("==================> IsVideoReady : " + adName + " " + (ready ? "True" : "False"));
  return ready;
}

}  // namespace mb
