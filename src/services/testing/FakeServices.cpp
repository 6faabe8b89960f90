/*
 * Ties the logs of the five fakes to one journal on construction, then bundles those same fakes
 * into a Services set.
 */
#include "src/services/testing/FakeServices.h"

namespace mb {

FakeServices::FakeServices() {
  host.GetLog().MirrorTo(&journal);
  analytics.GetLog().MirrorTo(&journal);
  remoteSettings.GetLog().MirrorTo(&journal);
  haptics.GetLog().MirrorTo(&journal);
  ratePrompt.GetLog().MirrorTo(&journal);
}

Services FakeServices::GetServices() {
  return ServicesWithHost(host, analytics, remoteSettings, haptics, ratePrompt);
}

}  // namespace mb
