#pragma once
// Ads of the distribution channel's host bridge, by placement name ("banner", "level_win",
// "double_qtvk"...). Every call returns at once; an ad's outcome arrives only through its
// callback, later, on the main thread.

#include <functional>
#include <string>

namespace mb {

/// A UI element's area on the screen, in pixels, origin at the bottom-left corner.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

/// Runs once when an opened ad ends: true when a video played to its end (reward earned),
/// false when it was closed early or did not play.
using AdFinished = std::function<void(bool played)>;

class HostAds {
 public:
  virtual ~HostAds() = default;

  /// Called to open a placement's banner, full-screen ad or rewarded video. With no ad ready
  /// the request is ignored and `onFinished` never runs; otherwise it runs once when the ad
  /// ends. Game sound is the bridge's to mute while the ad is up.
  virtual void OpenPlacementAd(const std::string& placement, AdFinished onFinished = {}) = 0;

  /// Called to hide a placement's banner or native ad.
  virtual void ClosePlacementAd(const std::string& placement) = 0;

  /// Called before offering a video (to decide whether its button shows): can an ad of this
  /// placement be shown now?
  virtual bool IsPlacementReady(const std::string& placement) const = 0;

  /// Called before opening a full-screen ad by level: is the placement set to open at `level`?
  virtual bool IsPlacementOpenInLevel(const std::string& placement, int level) const = 0;

  /// Called when a UI element that holds a native ad becomes active: shows the placement's
  /// native ad over `area` until ClosePlacementAd.
  virtual void OpenNativePlacementAd(const ScreenRect& area, const std::string& placement) = 0;
};

}  // namespace mb
