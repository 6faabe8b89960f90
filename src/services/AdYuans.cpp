/*
 * Requests the native ad when the component is enabled and closes it by the same placement name
 * when disabled.
 */
#include "src/services/AdYuans.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/services/AdNames.h"
#include "src/services/HostAds.h"

namespace mb {

void AdYuans::OnEnable() {
  Log::Info("AdYuansOnEnable");
  if (!ads) return;
  ScreenRect area;
  // Without a RectTransform the area stays all zeros and the ad is still requested.
  if (const auto* rect = GetGameObject().GetComponent<RectTransform>()) {
    const Rect r = rect->GetWorldRect();
    area = {r.x, r.y, r.width, r.height};
  }
  ads->OpenNativePlacementAd(area, AdNames::LoadMsg);
}

void AdYuans::OnDisable() {
  if (ads) ads->ClosePlacementAd(AdNames::LoadMsg);
}

}  // namespace mb
