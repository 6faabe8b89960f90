#pragma once
// The game's analytics points through the host bridge: video-ad points by placement and
// the level points. One per game; it remembers the name of the level entered last.

#include <optional>
#include <string>

namespace mb {

class HostPoints;

class GameTJ {
 public:
  explicit GameTJ(HostPoints* points = nullptr) : points_(points) {}

  /// The video-ad event id of a placement ("double_qtvk" -> "hvdr_AD_double"); empty for a
  /// placement without one.
  static std::string videoAdEventId(const std::string& adName);

  /// "onVideoShow" with the placement's event id as label.
  void VideoAD_Show(const std::string& adName);
  /// Remembers the level's name (the index in decimal) and reports the level start.
  void Level_Enter(int id);

  /// The name of the level entered last; none before the first Level_Enter.
  const std::optional<std::string>& GetCurrLevelName() const { return currLevelName_; }

 private:
  HostPoints* points_;
  std::optional<std::string> currLevelName_;
};

}  // namespace mb
