#pragma once
// Every recording fake in one set, for tests of the game. Each fake keeps its own log, and
// every call also goes to `journal`, in the order the game made them across services.

#include "src/services/Services.h"
#include "src/services/testing/CallLog.h"
#include "src/services/testing/FakeAnalytics.h"
#include "src/services/testing/FakeDevice.h"
#include "src/services/testing/FakeHost.h"

namespace mb {

struct FakeServices {
  FakeServices();
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  /// The set the game uses; valid while this object lives.
  Services GetServices();

  CallLog journal;
  FakeHost host;
  FakeAnalytics analytics;
  FakeRemoteSettings remoteSettings;
  FakeHaptics haptics;
  FakeRatePrompt ratePrompt;
};

}  // namespace mb
