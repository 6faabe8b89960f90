#pragma once
// The game's ad facade over the host bridge: rewarded videos with their analytics points,
// full-screen ads ("plaques") and the banner. Every line it logs begins "==================> ".
// One per game; a video's callback is dropped when its facade is gone by the time the video
// ends, so the bridge never calls into a game that has been torn down.

#include <functional>
#include <memory>
#include <string>

namespace mb {

class HostAds;
class HostPoints;

class MyAD {
 public:
  /// Runs once when a video ends: true when it played to its end (reward earned).
  using VideoFinished = std::function<void(bool played)>;

  MyAD(HostAds* ads = nullptr, HostPoints* points = nullptr)
      : ads_(ads), points_(points), alive_(std::make_shared<char>()) {}

  /// Whether the placement has a video ready. When it has and `reportShown` is set, the
  /// video button counts as shown ("onVideoShow"). Without a bridge nothing is ready.
  bool IsVideoReady(const std::string& adName, bool reportShown) const;

  /// Plays the placement's rewarded video: "onVideoPlay", then the bridge; when the video
  /// ends, "onVideoCompleted" and "onVideoFinish" (played) or "onVideoFinish" (closed early),
  /// then `onPlayed` with the result, once.
  /// Returns false when the video cannot start because the placement has no ad ready at this
  /// moment (its button may have appeared while one was): the bridge would ignore the request
  /// and never call back, so it is not made and `onPlayed` never runs. The caller decides
  /// how the player goes on.
  bool OpenVideo(const std::string& adName, VideoFinished onPlayed);

  /// Opens a full-screen ad when `level` is 0 or more, the name is set and the bridge has
  /// the placement open at that level. No log.
  void OpenPlaqueByLevel(const std::string& adName, int level);
  /// Opens a full-screen ad; nothing for an empty name.
  void OpenPlaque(const std::string& adName);
  /// Closes a full-screen ad; nothing for an empty name.
  void ClosePlaque(const std::string& adName);
  void OpenBanner();
  void CloseBanner();

 private:
  HostAds* ads_;
  HostPoints* points_;
  std::shared_ptr<char> alive_;  ///< videos in flight watch it to know the facade still lives
};

}  // namespace mb
