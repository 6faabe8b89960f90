#pragma once
// The desktop stand-ins' settings, kept in `<profile>/services.json`. A missing file is
// written with the defaults below; keys missing from the file keep their defaults, so a file
// that says only {"channel": "oppo"} is complete. Keys:
//
//   "channel"              string   the channel name reported by GetChannelName ("desktop";
//                                   "vivo" and "oppo" turn on those channels' buttons)
//   "exitDialogSupported"  bool     the channel has an exit dialog of its own (false)
//   "placements"           object   placement name -> settings of that placement:
//       "ready"            bool     an ad can be shown now (true)
//       "kind"             string   "fullScreen" (a placeholder with a countdown) or
//                                   "banner" (stays up until closed)
//       "seconds"          number   length of the full-screen countdown (5 for videos, 3 else)
//       "fromLevel"        int      IsPlacementOpenInLevel is true from this level on (0)
//       "failsToStart"     bool     ready, but an ad opened shows nothing and never answers,
//                                   as a host whose ad could not start after all (false)
//     Placements not in the file and not among the defaults are never ready; one in the file
//     that is not among the defaults is kept, with a warning (the game never opens it).
//   "remoteSettings"       object
//       "delaySeconds"     number   real seconds from InitRemoteSettings to delivery (0.5)
//       "simulateError"    string   "" to read remote-settings.json, or an error kind's name
//                                   ("NetworkError", "RequestTimeout", "EmptyConfiguration")
//                                   to deliver that error instead
//
// The application key of the remote settings is not a stand-in setting: the game passes its
// own (a game setting from the content). An "appKey" left in an older file is ignored with a
// notice in the log.

#include <map>
#include <string>
#include <vector>

namespace mb {

enum class PlacementKind { FullScreen, Banner };

struct PlacementSettings {
  bool ready = true;
  PlacementKind kind = PlacementKind::FullScreen;
  double seconds = 3;  ///< countdown of a full-screen placeholder, real seconds
  int fromLevel = 0;   ///< first level at which the placement opens by level
  bool failsToStart = false;  ///< opening it is taken and never answered
};

struct ServiceSettings {
  std::string channel = "desktop";
  bool exitDialogSupported = false;
  std::map<std::string, PlacementSettings> placements = DefaultPlacements();
  double remoteSettingsDelaySeconds = 0.5;
  std::string remoteSettingsSimulateError;

  /// Every placement the game opens, ready, with its kind and countdown.
  static std::map<std::string, PlacementSettings> DefaultPlacements();
};

/// Reads `path`, writing the defaults there first when it does not exist. Broken JSON, values
/// of the wrong type or range, unknown keys and placements the game never opens are reported
/// in the log (naming the file, the key and the rule); a wrong value is replaced by its
/// default, and the file is then left as it is.
ServiceSettings LoadServiceSettings(const std::string& path);

/// The settings as the file holds them.
std::string ServiceSettingsToJson(const ServiceSettings& settings);

}  // namespace mb
