#pragma once
// A full-screen ad of the desktop stand-in, as a model for the window to draw: the
// placement's name, a countdown and a close control. When the countdown ends the ad counts as
// played; pressing close before that ends it early.

#include <string>

namespace mb {

class DesktopHost;

class PlaceholderAd {
 public:
  PlaceholderAd(DesktopHost& host, std::string placement, double seconds, double endsAt);

  const std::string& GetPlacement() const { return placement_; }
  /// The countdown's length, real seconds.
  double GetSeconds() const { return seconds_; }
  /// Real seconds until the ad counts as played, never below 0.
  double GetSecondsLeft() const;

  /// The close control: ends the ad now. Its callback, if any, then reports false on the main
  /// loop. The ad object is gone once this returns.
  void PressClose();

 private:
  DesktopHost& host_;
  std::string placement_;
  double seconds_;
  double endsAt_;
};

}  // namespace mb
