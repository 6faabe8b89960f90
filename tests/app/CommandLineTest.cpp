// The command line: each option is taken wherever the user puts it, before or after the
// subcommand, or refused with a sentence; the help shows the defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace mb {
namespace {

// What one parse gives back. status starts at -1, which is neither the 0 expected for help nor the
// 2 expected for a refusal, so those tests would notice a parse that left it alone.
struct Parsed {
  std::optional<CommandLine> line;
  int status = -1;
  std::string out, err;
};

// Puts the program name in front, as argv[0], and captures both streams as strings. args must not
// change once argv is filled: the pointers lead into its strings, and growing the vector could
// move them.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "magbead");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  Parsed parsed;
  parsed.line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, parsed.status);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

// Takes the first list by value, so the shared rows of OptionCases keep their words while a test
// builds both orders from them.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One row gives the words that select a form and the values they must produce. options holds a
// name and its value as separate words, because EveryOptionOfEveryFormHasACaseAbove stores each
// word that begins with "--" whole: "--seed=9" would match no option in the help.
struct OptionCase {
  std::vector<std::string> command;  ///< the subcommand and its positionals
  std::vector<std::string> options;
  Form form;
  std::function<void(const CommandValues&)> expect;
};

// Built on the first call and shared by two tests: one parses each row in both orders, the other
// compares the rows with the options that the help lists. A new option in a form's help therefore
// needs a row here for that form, even if another form's row already gives it. Options that the
// parser refuses together have to go into separate rows.
const std::vector<OptionCase>& OptionCases() {
  static const std::vector<OptionCase> cases = {
      {{"autoplay"}, {"--profile", "/p", "--seed", "9", "--levels", "3", "--headless", "--content", "/",
                      "--frame-budget", "50", "--size", "100x200", "--verbose", "--buy-skins", "--record", "r.txt"},
       Form::Autoplay,
       [](const CommandValues& v) {
         // --beads has a row of its own after this one, because the parser refuses it together
         // with --record.
         EXPECT_EQ(v.profile, "/p");
         EXPECT_EQ(v.seed, 9u);
         EXPECT_EQ(v.levels, 3);
         EXPECT_TRUE(v.headless);
         // The content folder is "/" in these rows because a folder that does not exist is refused
         // during the parse, as the refusal of /no/such/folder shows.
         EXPECT_EQ(v.content, "/");
         EXPECT_EQ(v.frameBudget, 50);
         EXPECT_EQ(v.size, "100x200");
         EXPECT_TRUE(v.verbose);
         EXPECT_TRUE(v.buySkins);
         EXPECT_EQ(v.record, "r.txt");
       }},
      {{"autoplay"}, {"--beads", "1000"}, Form::Autoplay, [](const CommandValues& v) { EXPECT_EQ(v.beads, 1000); }},
      {{"replay", "r.txt"}, {"--headless", "--screenshot", "end.png", "--content", "/"}, Form::Replay,
       [](const CommandValues& v) {
         EXPECT_EQ(v.file, "r.txt");
         EXPECT_TRUE(v.headless);
         EXPECT_EQ(v.screenshot, "end.png");
         EXPECT_EQ(v.content, "/");
       }},
      {{"screenshot", "a.png"}, {"--skins"}, Form::Screenshot, [](const CommandValues& v) { EXPECT_TRUE(v.skins); }},
      {{"gallery", "pictures"}, {"--moment", "01-first-screen"}, Form::Gallery,
       [](const CommandValues& v) {
         EXPECT_EQ(v.dir, "pictures");
         EXPECT_EQ(v.moment, "01-first-screen");
       }},
      {{"screenshot", "a.png"}, {"--frames", "5", "--size", "64x64", "--autoplay", "--profile", "/p",
                                 "--content", "/", "--seed", "4", "--verbose", "--beads", "500"},
       Form::Screenshot,
       [](const CommandValues& v) {
         // --skins has its own row because it cannot go with --autoplay. --verbose is accepted
         // here because --profile is given too; a screenshot with --verbose alone is refused.
         EXPECT_EQ(v.file, "a.png");
         EXPECT_EQ(v.frames, 5);
         EXPECT_EQ(v.size, "64x64");
         EXPECT_TRUE(v.autoplay);
         EXPECT_EQ(v.profile, "/p");
         EXPECT_EQ(v.content, "/");
         EXPECT_EQ(v.seed, 4u);
         EXPECT_TRUE(v.verbose);
         EXPECT_EQ(v.beads, 500);
       }},
      {{"check-levels"}, {"--content", "/", "--seed", "5", "--frame-budget", "70", "--jobs", "3", "--all-packs"},
       Form::CheckLevels,
       [](const CommandValues& v) {
         EXPECT_TRUE(v.allPacks);
         EXPECT_EQ(v.jobs, 3);
         EXPECT_EQ(v.content, "/");
         EXPECT_EQ(v.seed, 5u);
         EXPECT_EQ(v.frameBudget, 70);
       }},
      {{"prefs", "CurrentLevel"}, {"--profile", "/p"}, Form::Prefs,
       [](const CommandValues& v) {
         EXPECT_EQ(v.profile, "/p");
         EXPECT_EQ(v.key, "CurrentLevel");
       }},
      {{"bench"}, {"--beads", "20", "--frames", "30", "--seed", "6"}, Form::Bench,
       [](const CommandValues& v) {
         EXPECT_EQ(v.beads, 20);
         EXPECT_EQ(v.frames, 30);
         EXPECT_EQ(v.seed, 6u);
       }},
      {{}, {"--headless", "--frames", "7", "--size", "64x80", "--profile", "/p", "--content", "/", "--seed",
            "8", "--verbose"},
       Form::Headless,
       [](const CommandValues& v) {
         // No subcommand is given here: --headless among the options makes this Form::Headless,
         // and the next row, which leaves it out, is Form::Window.
         EXPECT_EQ(v.frames, 7);
         EXPECT_EQ(v.size, "64x80");
         EXPECT_EQ(v.profile, "/p");
         EXPECT_EQ(v.seed, 8u);
         EXPECT_TRUE(v.verbose);
       }},
      {{}, {"--size", "300x600", "--profile", "/p", "--seed", "2", "--record", "w.txt"}, Form::Window,
       [](const CommandValues& v) {
         EXPECT_EQ(v.record, "w.txt");
         EXPECT_EQ(v.size, "300x600");
         EXPECT_EQ(v.profile, "/p");
         EXPECT_EQ(v.seed, 2u);
       }},
  };
  return cases;
}

// For the row of "autoplay" with "--beads 1000" this parses "--beads 1000 autoplay" and then
// "autoplay --beads 1000"; both must give Form::Autoplay and 1000 beads. A row without a
// subcommand gives the same words both times.
TEST(CommandLineTest, EveryOptionOfEveryFormTakesEffectBeforeAndAfterTheSubcommand) {
  for (const OptionCase& c : OptionCases()) {
    for (const bool before : {true, false}) {
      const auto args = before ? Join(c.options, c.command) : Join(c.command, c.options);
      // The checks are the same lines for every row, so the trace adds the words that were parsed
      // to a failure.
      SCOPED_TRACE(::testing::PrintToString(args));
      const Parsed parsed = Parse(args);
      // An ASSERT, since the next lines dereference the optional. It leaves the test, so the rows
      // after a refused one are not run.
      ASSERT_TRUE(parsed.line) << parsed.err;
      EXPECT_EQ(parsed.line->form, c.form);
      c.expect(parsed.line->values);
    }
  }
}

// Here options stand on both sides at once: seed and headless come before the subcommand, levels
// and profile after it. What was read first must still be there once the subcommand has been
// parsed.
TEST(CommandLineTest, OptionsSplitAroundTheSubcommandAllTakeEffect) {
  const Parsed parsed = Parse({"--seed", "3", "--headless", "autoplay", "--levels", "2", "--profile", "/p"});
  ASSERT_TRUE(parsed.line) << parsed.err;
  EXPECT_EQ(parsed.line->values.seed, 3u);
  EXPECT_TRUE(parsed.line->values.headless);
  EXPECT_EQ(parsed.line->values.levels, 2);
  EXPECT_EQ(parsed.line->values.profile, "/p");
}

// One option can start from different numbers: frames is 60 for a screenshot but 600 for a
// headless run and for bench, so a single default shared by the forms would fail here.
TEST(CommandLineTest, EachFormStartsFromItsOwnDefaults) {
  EXPECT_EQ(Parse({"screenshot", "a.png"}).line->values.frames, 60);
  EXPECT_EQ(Parse({"--headless"}).line->values.frames, 600);
  EXPECT_EQ(Parse({"bench"}).line->values.frames, 600);
  EXPECT_EQ(Parse({"autoplay"}).line->values.frameBudget, 7200);
  EXPECT_EQ(Parse({"autoplay"}).line->values.levels, 1);
  EXPECT_EQ(Parse({"autoplay"}).line->values.profile, "");
  EXPECT_FALSE(Parse({"autoplay"}).line->values.headless);
  // 0 stands for the default alone: a user who types "--jobs 0" is refused, as a row of the next
  // test shows.
  EXPECT_EQ(Parse({"check-levels"}).line->values.jobs, 0) << "one per core";
}

// A part is enough, because the rest of the error can differ between machines, such as the path
// built from MAGBEAD_SOURCE_DIR.
struct RefusalCase {
  std::vector<std::string> args;
  std::string sentence;  ///< part of the error
};

TEST(CommandLineTest, RefusesWhatTheFormDoesNotTakeWithASentence) {
  // The rows cover options a form does not take, in either position; an option given once on each
  // side of the subcommand; numbers out of range; pairs that exclude or need each other; bad
  // folders and missing positionals. The large numbers lie past a limit: 18446744073709551616 is
  // 2^64, one more than 64 unsigned bits hold, and 99999999999 is above the int limit of
  // 2147483647. README.md serves as a path that exists but is a file.
  const RefusalCase cases[] = {
      {{"--frames", "3", "autoplay"}, "autoplay does not take --frames"},
      {{"autoplay", "--frames", "3"}, "autoplay does not take --frames"},
      {{"--frames", "3"}, "the game in a window does not take --frames; it goes with magbead --headless"},
      {{"--levels", "2"}, "does not take --levels; it goes with autoplay"},
      {{"--profile", "/p", "check-levels"}, "check-levels does not take --profile"},
      {{"bench", "--profile", "/p"}, "bench does not take --profile"},
      {{"--headless", "screenshot", "a.png"}, "screenshot does not take --headless"},
      {{"validate", "--seed", "2"}, "validate does not take --seed"},
      {{"--seed", "3", "autoplay", "--seed", "4"}, "--seed is given twice"},
      {{"--headless", "--frames", "0"}, "--frames: must be at least 1"},
      {{"--frames", "0", "screenshot", "a.png"}, "--frames: must be at least 1"},
      {{"screenshot", "a.png", "--frames", "0"}, "--frames: must be at least 1"},
      {{"--frame-budget", "0", "autoplay"}, "--frame-budget: must be at least 1"},
      {{"autoplay", "--levels", "-1"}, "--levels: must be at least 1"},
      {{"bench", "--beads", "0"}, "--beads: must be at least 1"},
      {{"autoplay", "--beads", "0"}, "--beads: must be at least 1"},
      {{"autoplay", "--beads", "900", "--record", "r.txt"}, "--beads and --record cannot go together"},
      {{"--beads", "900"}, "the game in a window does not take --beads; it goes with autoplay, screenshot, bench"},
      {{"--headless", "--frames", "abc"}, "--frames: must be a whole number, at least 1"},
      {{"--headless", "--frames", "3x"}, "--frames: must be a whole number, at least 1"},
      {{"autoplay", "--levels", "99999999999"}, "--levels: must be at most 2147483647"},
      {{"--seed", "-1", "autoplay"}, "--seed: must be a whole number from 0"},
      {{"autoplay", "--seed", "-1"}, "--seed: must be a whole number from 0"},
      {{"--seed", "18446744073709551616", "autoplay"}, "--seed: must be a whole number from 0 to 18446744073709551615"},
      {{"autoplay", "--seed", "99999999999999999999999"}, "--seed: must be a whole number from 0 to 18446744073709551615"},
      {{"--size", "12x12", "autoplay"}, "is not WxH in pixels"},
      {{"screenshot", "a.png", "--size", "wide"}, "\"wide\" is not WxH in pixels"},
      {{"--content", "/no/such/folder", "autoplay"}, "/no/such/folder"},
      {{"prefs", "--profile", MAGBEAD_SOURCE_DIR "/README.md"}, "README.md\" is a file, not a folder"},
      {{"--profile", MAGBEAD_SOURCE_DIR "/README.md", "autoplay"}, "README.md\" is a file, not a folder"},
      {{"--headless", "--profile", MAGBEAD_SOURCE_DIR "/README.md"}, "README.md\" is a file, not a folder"},
      {{"check-levels", "--jobs", "0"}, "--jobs: must be at least 1"},
      {{"--autoplay", "screenshot", "a.png", "--skins"}, "--skins and --autoplay cannot go together"},
      {{"screenshot", "a.png", "--skins", "--autoplay"}, "--skins and --autoplay cannot go together"},
      {{"screenshot"}, "magbead screenshot needs FILE, the PNG file to write"},
      {{"screenshot", "a.png", "--verbose"}, "screenshot --verbose needs --profile"},
      {{"--verbose", "screenshot", "a.png"}, "screenshot --verbose needs --profile"},
      {{"gallery"}, "magbead gallery needs DIR, the folder of pictures"},
      {{"--buy-skins"}, "does not take --buy-skins; it goes with autoplay"},
      {{"autoplay", "--all-packs"}, "autoplay does not take --all-packs; it goes with check-levels"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed parsed = Parse(c.args);
    // A refusal leaves the optional empty and sets status 2. Its text must hold exactly one
    // newline, so no usage text may follow the sentence.
    EXPECT_FALSE(parsed.line);
    EXPECT_EQ(parsed.status, 2);
    EXPECT_NE(parsed.err.find(c.sentence), std::string::npos) << parsed.err;
    EXPECT_LT(parsed.err.size(), 200u) << "one sentence, no 300-digit ranges";
    EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 1) << parsed.err;
  }
}

// The usual slips, each told in one line that names what is wrong and where to look.
TEST(CommandLineTest, TheUsualMistakesAreToldInOneLineThatNamesThem) {
  // These rows hold the whole error, newline included, so a change of wording has to be made here
  // too. "--levles=2" is reported under autoplay although it stands before it, and without its
  // "=2". "--levels" as the last word lacks a value, but in "--levels --headless" the next word is
  // taken as the value and then refused as a number.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "magbead has no option --bogus (see magbead --help)\n"},
      {{"autoplay", "--levles", "2"}, "magbead autoplay has no option --levles (see magbead autoplay --help)\n"},
      {{"--levles=2", "autoplay"}, "magbead autoplay has no option --levles (see magbead autoplay --help)\n"},
      {{"--seed"}, "--seed needs a value, as in --seed N (see magbead --help)\n"},
      {{"autoplay", "--levels"}, "--levels needs a value, as in --levels N (see magbead autoplay --help)\n"},
      {{"autoplay", "--levels", "--headless"}, "--levels: must be a whole number, at least 1, not \"--headless\"\n"},
      {{"bench", "--beads", "many"}, "--beads: must be a whole number, at least 1, not \"many\"\n"},
      {{"--headless", "--frames", "0"}, "--frames: must be at least 1, not \"0\"\n"},
      {{"--seed", "x"}, "--seed: must be a whole number from 0 to 18446744073709551615, not \"x\"\n"},
      {{"frobnicate"}, "magbead has no command \"frobnicate\"; the commands are autoplay, check-levels, screenshot, "
                       "gallery, replay, validate, prefs, bench\n"},
      {{"autoplay", "extra"}, "magbead autoplay does not take \"extra\" (see magbead autoplay --help)\n"},
      {{"validate", "a", "b"}, "magbead validate takes one DIR; \"b\" is one too many (see magbead validate --help)\n"},
      {{"replay"}, "magbead replay needs FILE, the recording to play (see magbead replay --help)\n"},
      {{"--content", "/no/such/folder"}, "--content: there is no folder \"/no/such/folder\"\n"},
  };
  for (const auto& [args, error] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Parsed parsed = Parse(args);
    EXPECT_FALSE(parsed.line);
    EXPECT_EQ(parsed.status, 2);
    EXPECT_EQ(parsed.err, error);
    // The error goes to the error stream alone, so a script that reads the normal output gets no
    // part of it.
    EXPECT_EQ(parsed.out, "");
  }
}

// "--headless=3" once ran headless: CLI11 reads a number after a flag as the flag set. Every
// flag of every form, before and after the subcommand, is refused with its name.
TEST(CommandLineTest, AFlagGivenAValueIsRefusedByName) {
  struct FlagCase {
    std::vector<std::string> command;  ///< the form's subcommand and its positionals
    std::string flag;
  };
  // The first two rows have no subcommand. In the second, --headless is there to select the
  // headless form, one that takes --verbose.
  const FlagCase cases[] = {
      {{}, "--headless"},         {{"--headless"}, "--verbose"},       {{"autoplay"}, "--headless"},
      {{"autoplay"}, "--verbose"}, {{"autoplay"}, "--buy-skins"},       {{"replay", "r.txt"}, "--headless"},
      {{"check-levels"}, "--all-packs"}, {{"screenshot", "a.png"}, "--autoplay"}, {{"screenshot", "a.png"}, "--skins"},
  };
  for (const FlagCase& c : cases) {
    // "0" and "false" are tried beside "3" and "yes", so a value that reads as off is refused just
    // like one that reads as on.
    for (const std::string value : {"3", "0", "false", "yes"}) {
      const std::string given = c.flag + "=" + value;
      for (const bool before : {false, true}) {
        const std::vector<std::string> args = before ? Join({given}, c.command) : Join(c.command, {given});
        // Before its subcommand the flag is read by the game's own parse, whose help it names.
        const bool subcommand = !before && !c.command.empty() && c.command.front().rfind("--", 0) != 0;
        // "autoplay --verbose=3" must point to "magbead autoplay --help", but "--verbose=3
        // autoplay" to "magbead --help". rfind at position 0 looks only at the start of the word,
        // so the row whose command is "--headless" counts as having no subcommand.
        const std::string help = subcommand ? "magbead " + c.command.front() + " --help" : "magbead --help";
        const std::string sentence = c.flag + " takes no value; give it alone (see " + help + ")\n";
        SCOPED_TRACE(::testing::PrintToString(args));
        const Parsed parsed = Parse(args);
        EXPECT_FALSE(parsed.line);
        EXPECT_EQ(parsed.status, 2);
        EXPECT_EQ(parsed.err, sentence);
      }
    }
  }
}

// Help ends the parse with status 0 and nothing to run. The defaults that
// EachFormStartsFromItsOwnDefaults reads from the values must also stand in the text the user
// sees, such as 600 frames at the top and 60 for a screenshot.
TEST(CommandLineTest, HelpShowsEachFormsDefaults) {
  const Parsed top = Parse({"--help"});
  EXPECT_EQ(top.status, 0);
  EXPECT_FALSE(top.line);
  EXPECT_NE(top.out.find("(default: 600)"), std::string::npos) << top.out;
  EXPECT_NE(top.out.find("(default: 540x1170)"), std::string::npos);
  EXPECT_EQ(top.out.find("--levels"), std::string::npos) << "the subcommands' options stay in their help";
  const Parsed shot = Parse({"screenshot", "--help"});
  EXPECT_NE(shot.out.find("Frames to run before the picture (60 a second) (default: 60)"), std::string::npos)
      << shot.out;
  EXPECT_NE(shot.out.find("a fresh throwaway profile"), std::string::npos);
  const Parsed autoplay = Parse({"autoplay", "--help"});
  EXPECT_NE(autoplay.out.find("(default: 7200)"), std::string::npos) << autoplay.out;
  EXPECT_NE(autoplay.out.find("Levels to complete (default: 1)"), std::string::npos);
  // The stored default of 0 jobs is shown in words, since the number would not tell the user what
  // happens.
  EXPECT_NE(Parse({"check-levels", "--help"}).out.find("(default: the cores)"), std::string::npos);
  EXPECT_NE(autoplay.out.find("(default: as the content says)"), std::string::npos) << autoplay.out;
  EXPECT_NE(Parse({"bench", "--help"}).out.find("rescaled) (default: 101)"), std::string::npos);
}

/// The subcommands named in the top help ("" for the game itself).
std::vector<std::string> Commands() {
  // The empty name comes first, for the game without a subcommand. Callers have to treat it apart
  // wherever they need a word to type or to look up.
  std::vector<std::string> commands = {""};
  const std::string top = Parse({"--help"}).out;
  // Reading starts at the heading because the pattern below would also match an option line such
  // as "  --headless ...". The heading has to be in the help: without it find returns npos, and
  // substr throws.
  std::istringstream lines(top.substr(top.find("Subcommands:")));
  for (std::string line; std::getline(lines, line);) {
    std::smatch name;
    // regex_match must cover the whole line: two spaces, a name, a space, then the description. A
    // continuation line indented further fails, because its third character is a space and not a
    // letter.
    if (std::regex_match(line, name, std::regex(R"(  ([a-z-]+) .*)"))) commands.push_back(name[1]);
  }
  return commands;
}

/// The options that the help of `command` lists.
std::set<std::string> OptionsOf(const std::string& command) {
  const std::string help = Parse(command.empty() ? std::vector<std::string>{"--help"}
                                                 : std::vector<std::string>{command, "--help"})
                               .out;
  std::set<std::string> options;
  // The two spaces keep out an option that is merely mentioned in a description after a single
  // space. The name ends at the first character that is not a small letter or a hyphen, so a
  // value's placeholder is left off.
  const std::regex option(R"(  (--[a-z-]+))");
  // The iterator refers to both help and option while it runs, so each is a named variable that
  // outlives the loop.
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it) {
    options.insert((*it)[1]);
  }
  // These two set no value that a row could check. Erasing a name that the help did not list does
  // nothing.
  options.erase("--help");
  options.erase("--version");
  return options;
}

// Keeps OptionCases complete: it reads the options from the help itself, so an option added to a
// form without a row fails here. A row counts for its own form only; --seed under bench does not
// cover --seed under autoplay.
TEST(CommandLineTest, EveryOptionOfEveryFormHasACaseAbove) {
  for (const std::string& command : Commands()) {
    std::set<std::string> covered;
    for (const OptionCase& c : OptionCases()) {
      // Rows are matched by their first word. The headless and the window rows both have none, so
      // together they cover the options in the top help.
      if ((c.command.empty() ? "" : c.command.front()) != command) continue;
      for (const std::string& arg : c.options) {
        // Values such as "9" or "r.txt" are passed over; only words that start with "--" are
        // option names.
        if (arg.rfind("--", 0) == 0) covered.insert(arg);
      }
    }
    for (const std::string& option : OptionsOf(command)) {
      EXPECT_TRUE(covered.count(option)) << "no case of " << (command.empty() ? "magbead" : command)
                                         << " gives " << option;
    }
  }
}

/// The subcommands, and every option of each form.
std::set<std::string> OptionsInHelp() {
  std::set<std::string> names;
  const std::vector<std::string> commands = Commands();
  // Guards the tests that loop over these names: if the help's layout changed and Commands found
  // next to nothing, they would pass without checking much. The count includes the empty name.
  EXPECT_GE(commands.size(), 8u);
  for (const std::string& command : commands) {
    // The empty name is left out, as the README has no command line to look up for it. The set
    // merges an option that several forms share into one entry.
    if (!command.empty()) names.insert(command);
    for (const std::string& option : OptionsOf(command)) names.insert(option);
  }
  return names;
}

// A file that cannot be opened gives an empty string rather than an error, so the next test
// asserts that the text is not empty before it searches.
std::string Readme() {
  std::ifstream in(MAGBEAD_SOURCE_DIR "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommandLineTest, TheReadmeNamesEveryCommandAndOption) {
  const std::string readme = Readme();
  ASSERT_FALSE(readme.empty());
  for (const std::string& name : OptionsInHelp()) {
    const bool option = name.rfind("--", 0) == 0;
    // An option must open a row of the table, either with a placeholder after it, as in "| `--seed
    // N`", or alone, as in "| `--headless`". The closing space or backtick stops a longer name
    // with the same beginning from counting. A command must stand in an indented synopsis line.
    const bool shown = option ? readme.find("| `" + name + " ") != std::string::npos ||
                                    readme.find("| `" + name + "`") != std::string::npos
                              : readme.find("    magbead " + name + " ") != std::string::npos;
    EXPECT_TRUE(shown) << name << " is missing from the README";
  }
}

/// The README's synopsis of `command`: from its "    magbead COMMAND" line to the next form's.
std::string SynopsisOf(const std::string& readme, const std::string& command) {
  const std::size_t start = readme.find("    magbead " + command + " ");
  if (start == std::string::npos) return "";
  // The search starts one past the start so that it does not find the same line again. For the
  // last form it returns npos; the length is then huge, and substr stops at the end of the README.
  return readme.substr(start, readme.find("    magbead ", start + 1) - start);
}

/// The forms column of the README's option table in the row of `option`.
std::string TableFormsOf(const std::string& readme, const std::string& option) {
  std::size_t row = readme.find("| `" + option + " ");
  if (row == std::string::npos) row = readme.find("| `" + option + "`");
  if (row == std::string::npos) return "";
  // row is at the bar that opens the line, so the next bar closes the option's column and the text
  // after it is the forms column. In "| `--seed N` | autoplay |" with row 0, that bar is at 13,
  // forms is 14 and the result is " autoplay ".
  const std::size_t forms = readme.find('|', row + 1) + 1;
  return readme.substr(forms, readme.find('|', forms) - forms);
}

// A reader of the README learns which form takes which option from the synopsis and from the
// table; both must say what the parser takes.
TEST(CommandLineTest, TheReadmeGivesEachSubcommandItsOptions) {
  const std::string readme = Readme();
  // The game has no subcommand name to look for, so its options count as documented when the forms
  // column says "window", "`--headless`" or "the game". An option without a row gives an empty
  // column and fails.
  for (const std::string& option : OptionsOf("")) {
    const std::string forms = TableFormsOf(readme, option);
    EXPECT_TRUE(forms.find("window") != std::string::npos || forms.find("`--headless`") != std::string::npos ||
                forms.find("the game") != std::string::npos)
        << "the README's table does not give " << option << " to the game";
  }
  for (const std::string& command : Commands()) {
    if (command.empty()) continue;
    const std::string synopsis = SynopsisOf(readme, command);
    // An ASSERT, because a missing synopsis would otherwise fail once for each option of the
    // command. It ends the test, so later commands are not checked until this one is described.
    ASSERT_FALSE(synopsis.empty()) << command << " has no synopsis in the README";
    for (const std::string& option : OptionsOf(command)) {
      EXPECT_NE(synopsis.find(option), std::string::npos) << "the README's synopsis of " << command
                                                          << " lacks " << option;
      // The synopsis and the table are checked apart, so a failure tells which of the two needs
      // the option added.
      EXPECT_NE(TableFormsOf(readme, option).find(command), std::string::npos)
          << "the README's table does not give " << option << " to " << command;
    }
  }
}

}  // namespace
}  // namespace mb
