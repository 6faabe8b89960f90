#pragma once
// A short text that tells two final states of the game apart: the level, the beads home in
// each compartment and a hash of every live bead's position (bit for bit). Two runs that
// end in the same fingerprint ended in the same state.

#include <string>

namespace mb {

class GameWorld;

/// "level 3, home 25 25 24 25, positions 9c0e4b27d1f3a865" ("level 3 bonus" on a bonus level).
std::string GameFingerprint(const GameWorld& world);

}  // namespace mb
