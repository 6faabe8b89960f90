#pragma once
// Analytics points of the host bridge: video-ad points, custom points and level points.
// Names, labels and scores are plain strings; every call returns at once.

#include <map>
#include <string>

namespace mb {

using PointFields = std::map<std::string, std::string>;

class HostPoints {
 public:
  virtual ~HostPoints() = default;

  /// Called to record a point with no label.
  virtual void SendPoint(const std::string& eventId) = 0;
  /// Called to record a point with a label (a video point's label is its ad event id).
  virtual void SendPoint(const std::string& eventId, const std::string& label) = 0;
  /// Called to record a point with named values.
  virtual void SendPoint(const std::string& eventId, const PointFields& fields) = 0;

  /// Called when a level has been entered.
  virtual void ReportLevelStart(const std::string& levelName) = 0;
  /// Called when a level completes; the game passes an empty score.
  virtual void ReportLevelFinish(const std::string& levelName, const std::string& score) = 0;
  /// Called when a level is lost; the game passes an empty score.
  virtual void ReportLevelFail(const std::string& levelName, const std::string& score) = 0;
};

}  // namespace mb
