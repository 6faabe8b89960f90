#pragma once
// The whole game of StartupFixture for the tests of completion and rewards, with shortcuts
// to bring a level to its end.

#include <string>

#include "tests/game/StartupFixture.h"

namespace mb::test {

class CompletionFixture : public StartupFixture {
 protected:
  /// Builds the game, runs its first frame (the first level loads) and the hand-over.
  void Start(const GameOptions& options = {});
  /// Every bead counted home at once: the celebration shows, completion is one second away.
  void BringAllHome();
  /// BringAllHome and the second up to completion.
  void CompleteLevel();
  /// The gift meter's wait and animation, and a little more.
  void RunGiftMeter() { RunSeconds(2.1); }

  bool IsShown(const Component* element) const;
  bool IsShown(const GameObject* object) const;
  int HostCalls(const std::string& name) { return fakes.host.GetLog().Count(name); }
  /// Every pack but pack 0 owned: completion then skips the gift meter.
  void OwnEveryPack();
};

}  // namespace mb::test
