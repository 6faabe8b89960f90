#pragma once
// `magbead validate [DIR]`: checks the game's content, one line per broken rule.

#include <iosfwd>
#include <string>

namespace mb {

/// Loads and checks the content files of `dir`, or the bundled content when `dir` is
/// empty. Prints "content OK: ..." on `out` and returns 0 when nothing is broken; otherwise
/// writes one line per broken rule ("file: entry: rule") and a closing sentence on `err` and
/// returns 1.
int RunValidateCommand(const std::string& dirOrEmpty, std::ostream& out, std::ostream& err);

}  // namespace mb
