#pragma once
// Every outside service the game talks to, as one set of non-owning pointers. Desktop and
// test sets fill every pointer; the game holds the set for as long as the services live.

#include "src/services/AnalyticsService.h"
#include "src/services/Haptics.h"
#include "src/services/HostAds.h"
#include "src/services/HostChannel.h"
#include "src/services/HostPoints.h"
#include "src/services/RatePrompt.h"
#include "src/services/RemoteSettingsService.h"

namespace mb {

struct Services {
  HostAds* ads = nullptr;
  HostChannel* channel = nullptr;
  HostPoints* points = nullptr;
  AnalyticsService* analytics = nullptr;
  RemoteSettingsService* remoteSettings = nullptr;
  Haptics* haptics = nullptr;
  RatePrompt* ratePrompt = nullptr;
  // The remote-settings application key is not here: it is a setting of the game
  // (GameManagerSettings::remoteSettingsAppKey, from the content), the one place it lives.
};

/// The set whose `host` is the ads, the channel and the points in one (the desktop's and the
/// fakes' are).
template <class Host>
Services ServicesWithHost(Host& host, AnalyticsService& analytics,
                          RemoteSettingsService& remoteSettings, Haptics& haptics,
                          RatePrompt& ratePrompt) {
  return Services{.ads = &host,
                  .channel = &host,
                  .points = &host,
                  .analytics = &analytics,
                  .remoteSettings = &remoteSettings,
                  .haptics = &haptics,
                  .ratePrompt = &ratePrompt};
}

}  // namespace mb
