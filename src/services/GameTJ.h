#pragma once
// The game's analytics points through the host bridge: video-ad points by placement, custom
// points and the level points. One per game; it remembers the name of the level entered last.
// Its lines in the engine's log begin "DotManager: ".

#include <optional>
#include <string>

#include "src/services/HostPoints.h"

namespace mb {

class GameTJ {
 public:
  explicit GameTJ(HostPoints* points = nullptr) : points_(points) {}

  /// The video-ad event id of a placement ("double_qtvk" -> "hvdr_AD_double"); empty for a
  /// placement without one, whose points are still sent with the empty label.
  static std::string videoAdEventId(const std::string& adName);

  /// The video button is shown: "onVideoShow".
  void VideoAD_Show(const std::string& adName);
  /// The video is asked to play: "onVideoPlay".
  void VideoAD_Play(const std::string& adName);
  /// The video played to its end: "onVideoCompleted", then "onVideoFinish".
  void VideoAD_Success(const std::string& adName);
  /// The video was closed early: "onVideoFinish".
  void VideoAD_Fail(const std::string& adName);

  /// A point with a label, or with none when the label is empty.
  void CustomEvent(const std::string& eventId, const std::string& label);
  /// A point with named values; nothing when `fields` is null.
  void CustomEvent(const std::string& eventId, const PointFields* fields);

  /// The level's name is its index in decimal.
  void setLevelName(int id);
  /// Remembers the level's name and reports the level start.
  void Level_Enter(int id);
  /// Reports the level entered last as finished, with an empty score; every call reports.
  void Level_Succ();
  /// Reports the level entered last as failed, with an empty score.
  void Level_Fail();

  /// The name of the level entered last; none before the first Level_Enter.
  const std::optional<std::string>& GetCurrLevelName() const { return currLevelName_; }

 private:
  /// The name for the level points: empty before the first Level_Enter.
  std::string LevelName() const { return currLevelName_.value_or(std::string()); }

  HostPoints* points_;
  std::optional<std::string> currLevelName_;
};

}  // namespace mb
