#pragma once
// `magbead gallery DIR`: plays the game headless to each moment a player should see at its
// best (the first screen, carrying beads, a level won, the gift full, the bonus offer, a
// skin level, a turntable, six colors, a tablet, a landscape screen...) and writes one PNG
// per moment into DIR, named after the moment. Each moment starts from a fresh throwaway
// profile with a few stored values; the autoplay player brings the game to the moment.

#include <iosfwd>
#include <string>
#include <vector>

namespace mb {

/// Writes every moment's picture into `dir` (made when missing); returns the exit status.
/// `only`, when not empty, names the one moment to write.
/// The moments' names, in order (each picture is NAME.png).
std::vector<std::string> GalleryMomentNames();

int RunGallery(const std::string& dir, const std::string& only, std::ostream& out,
               std::ostream& err);

}  // namespace mb
