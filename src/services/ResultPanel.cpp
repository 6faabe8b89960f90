/*
 * Closes the banner on enable and opens it on disable, whether or not it was open before.
 */
#include "src/services/ResultPanel.h"

#include "src/services/AdNames.h"
#include "src/services/HostAds.h"

namespace mb {

void ResultPanel::OnEnable() {
  if (ads) ads->ClosePlacementAd(AdNames::Banner);
}

void ResultPanel::OnDisable() {
  if (ads) ads->OpenPlacementAd(AdNames::Banner);
}

}  // namespace mb
