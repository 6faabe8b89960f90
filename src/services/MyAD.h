#pragma once
// The game's ad facade over the host bridge. For now it answers whether a rewarded video
// can be offered; opening videos comes with the rewards.

#include <string>

namespace mb {

class HostAds;
class HostPoints;

class MyAD {
 public:
  MyAD(HostAds* ads = nullptr, HostPoints* points = nullptr) : ads_(ads), points_(points) {}

  /// Whether the placement has a video ready. When it has and `reportShown` is set, the
  /// video button counts as shown ("onVideoShow"). Without a bridge nothing is ready.
  bool IsVideoReady(const std::string& adName, bool reportShown) const;

 private:
  HostAds* ads_;
  HostPoints* points_;
};

}  // namespace mb
