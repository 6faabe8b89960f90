#pragma once
// What every way of running the game does before the scene is built: load and check the
// content, and send the log to the player's profile.

#include <iosfwd>
#include <optional>
#include <string>

#include "src/game/Content.h"

namespace mb {

/// The content of `contentDir`, or the bundled content when it is empty, once it passes
/// the check. Otherwise writes one line per broken rule and a closing sentence to `err`
/// and returns nothing.
std::optional<GameContent> LoadCheckedContent(const std::string& contentDir, std::ostream& err);

/// `level` made to hold `beads` beads (0 leaves it as it is), laid out as a designer lays
/// out a crowded level: beyond its own count the beads shrink, every size alike, until they
/// fill the volume its own count fills, so that its board holds them as it holds its own
/// (a crowd of full-sized beads heaps over the walls and the rim); up to its own count they
/// keep their size.
void RescaleLevel(LevelController& level, int beads);
/// RescaleLevel on every standard, skin and bonus level of `content`: a crowd on screen, as
/// the bench plays it, beyond what content may ask.
void RescaleLevels(GameContent& content, int beads);

/// Appends the log to `<profileDir>/magbead.log` (creating the folder), rotated at a size
/// with one old file kept, starting with a line that names the version, the time and the
/// profile; per-bead lines only when `verbose`. Keeps only errors on stderr: the notices that
/// matter to a player (a damaged store, say) are printed once by their own code. When the
/// file cannot be opened, warnings stay on stderr.
void RouteLogToProfile(const std::string& profileDir, bool verbose = false);

/// "magbead 0.1.2 started 2026-12-25 04:50:00 UTC, profile DIR", framed to stand out.
std::string RunMarker(const std::string& profileDir);

/// `<profileDir>/magbead.log`.
std::string LogFilePath(const std::string& profileDir);

}  // namespace mb
