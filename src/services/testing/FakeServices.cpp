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
  Services s;
  s.ads = &host;
  s.channel = &host;
  s.points = &host;
  s.analytics = &analytics;
  s.remoteSettings = &remoteSettings;
  s.haptics = &haptics;
  s.ratePrompt = &ratePrompt;
  return s;
}

}  // namespace mb
