#pragma once
// `magbead replay FILE`: plays a recording again on a fresh profile in memory (the player's
// progress is never touched), prints the final state's fingerprint and says whether it is
// the recorded run's. A recording of another version or other content is refused.

#include <iosfwd>
#include <string>

namespace mb {

struct ReplaySettings {
  std::string file;
  bool headless = false;    ///< as fast as the machine runs, without a window
  std::string screenshot;   ///< a PNG of the final state, when set
  std::string contentDir;   ///< empty: the bundled content
};

/// 0 when the replay ended in the recorded state; 1, with a sentence on `err`, otherwise.
int RunReplay(const ReplaySettings& settings, std::ostream& out, std::ostream& err);

}  // namespace mb
