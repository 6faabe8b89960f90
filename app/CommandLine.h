#pragma once
// The command line: the forms of the executable, which options each form takes, and the
// values the user gave. An option means the same wherever the user puts it, before or after
// the subcommand; an option that the chosen form does not take is refused with a sentence
// that says so. Which form takes which option is declared in one table (CommandLine.cpp).
//
// A new option: a field in CommandValues, a row in the option list (its name, its value's
// name, its help and the kind of value it sets), its name in each form that takes it, and a
// use in the form's run (Main.cpp). A new subcommand: a Form, a row in the form list with the
// options it takes, and a case in Main.cpp. Then a case in tests/app/CommandLineTest.cpp,
// whose tests insist on one for every option of every form, before and after the subcommand,
// and on the README naming it.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace mb {

enum class Form { Window, Headless, Autoplay, CheckLevels, Screenshot, Gallery, Validate, Prefs, Bench, Replay };

/// Everything an option or argument can set. Each form starts from its own defaults (the
/// table's), so a field means only what the chosen form made of it.
struct CommandValues {
  std::string profile;        ///< empty: the form's own choice (the player's or a throwaway one)
  std::string content;        ///< empty: the bundled content
  std::uint64_t seed = 1;
  int frames = 600;
  std::string size = "540x1170";
  bool headless = false;
  bool verbose = false;       ///< per-bead lines in the log
  int levels = 1;
  int frameBudget = 7200;     ///< frames a level may take (2 minutes at 60 fps)
  bool buySkins = false;      ///< autoplay: buy a random skin pack whenever the balance covers it
  int jobs = 0;               ///< check-levels: levels played at once; 0: one per core
  bool allPacks = false;      ///< check-levels: every skin level with every selectable pack
  bool autoplay = false;      ///< screenshot: the built-in player plays during the frames
  bool skins = false;         ///< screenshot: the skins panel open
  int beads = 0;              ///< bench: beads of its level; autoplay, screenshot: of every level (0: the content's)
  std::string file;           ///< screenshot: the PNG to write; replay: the recording to play
  std::string record;         ///< the game, headless, autoplay: record the run into this file
  std::string screenshot;     ///< replay: a PNG of the final state
  std::string dir;            ///< validate: the content folder; gallery: the pictures' folder
  std::string moment;         ///< gallery: the one moment to write
  std::string key;            ///< prefs: the one key to print
};

struct CommandLine {
  Form form = Form::Window;
  CommandValues values;
};

/// Parses the arguments. Returns nothing when the run ends here: --help and --version print
/// on `out` (status 0), a refused command line prints one sentence on `err` (status 2), and
/// `status` says which.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err, int& status);

/// "540x1170" into width and height; false unless both are whole numbers of pixels in 64..16384.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace mb
