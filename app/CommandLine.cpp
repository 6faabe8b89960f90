#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <vector>

#ifndef MAGBEAD_VERSION
#define MAGBEAD_VERSION "0.0.0"
#endif

namespace mb {
namespace {

// --- the options: each declared once, with what it sets ---

using AddOption = CLI::Option* (*)(CLI::App&, CommandValues&, const std::string& name, const std::string& help);

struct OptionDecl {
  const char* name;
  const char* value;  ///< what follows the option in the help ("DIR"); null for a flag
  const char* help;   ///< unless the form says it in its own words
  AddOption add;
};

/// What a value must be, and the value given (the value may be an option that the user meant
/// to come after it: "--levels --headless" hands "--headless" to --levels).
std::string Rejection(const std::string& rule, const std::string& text) {
  return rule + ", not \"" + text + "\"";
}

/// Why the text is not a whole number of at least 1 that fits an int; empty when it is one.
std::string CountRule(const std::string& text) {
  std::size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::out_of_range&) {
    return "must be at most " + std::to_string(std::numeric_limits<int>::max());
  } catch (const std::exception&) {
    return "must be a whole number, at least 1";
  }
  if (used != text.size()) return "must be a whole number, at least 1";
  if (value < 1) return "must be at least 1";
  if (value > std::numeric_limits<int>::max()) {
    return "must be at most " + std::to_string(std::numeric_limits<int>::max());
  }
  return "";
}

std::string CheckCount(const std::string& text) {
  const std::string rule = CountRule(text);
  return rule.empty() ? rule : Rejection(rule, text);
}

CLI::Validator AtLeastOne() { return CLI::Validator(CheckCount, ""); }

/// True for decimal digits that name a number of 64 bits (CLI11 would read a larger one as the
/// largest, without a word).
bool FitsUnsigned64(const std::string& digits) {
  const std::string most = std::to_string(std::numeric_limits<std::uint64_t>::max());
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
  const std::string significant = digits.substr(first);
  return significant.size() < most.size() || (significant.size() == most.size() && significant <= most);
}

/// A seed: any whole number of 64 bits (a minus sign would wrap round).
CLI::Validator Unsigned() {
  return CLI::Validator(
      [](const std::string& text) {
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        if (digits && FitsUnsigned64(text)) return std::string();
        return Rejection("must be a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()),
                         text);
      },
      "");
}

/// The folder of a profile: one that exists or one the game makes; a file there is a mistake
/// that would otherwise play on without storing anything, or print no progress at all.
CLI::Validator ProfileFolder() {
  return CLI::Validator(
      [](const std::string& text) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(text, error);
        if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) return std::string();
        return "\"" + text + "\" is a file, not a folder; give the folder that holds (or is to hold) the progress";
      },
      "");
}

CLI::Validator SizeInPixels() {
  return CLI::Validator(
      [](const std::string& text) {
        int width = 0, height = 0;
        if (ParseSize(text, width, height)) return std::string();
        return "\"" + text + "\" is not WxH in pixels from 64 to 16384 (for example 540x1170)";
      },
      "");
}

// The kinds of option, each setting one field of the values.

template <auto field>
CLI::Option* Value(CLI::App& app, CommandValues& v, const std::string& name, const std::string& help) {
  return app.add_option(name, v.*field, help);
}

template <auto field>
CLI::Option* Count(CLI::App& app, CommandValues& v, const std::string& name, const std::string& help) {
  return app.add_option(name, v.*field, help)->check(AtLeastOne());
}

template <auto field>
CLI::Option* Seed(CLI::App& app, CommandValues& v, const std::string& name, const std::string& help) {
  return app.add_option(name, v.*field, help)->check(Unsigned());
}

template <auto field>
CLI::Option* Flag(CLI::App& app, CommandValues& v, const std::string& name, const std::string& help) {
  return app.add_flag(name, v.*field, help);
}

CLI::Validator ExistingFolder() {
  return CLI::Validator(
      [](const std::string& text) {
        std::error_code error;
        if (std::filesystem::is_directory(text, error)) return std::string();
        return "there is no folder \"" + text + "\"";
      },
      "");
}

template <auto field>
CLI::Option* Folder(CLI::App& app, CommandValues& v, const std::string& name, const std::string& help) {
  return app.add_option(name, v.*field, help)->check(ExistingFolder());
}

CLI::Option* Profile(CLI::App& app, CommandValues& v, const std::string& name, const std::string& help) {
  return app.add_option(name, v.profile, help)->check(ProfileFolder());
}

template <auto field>
CLI::Option* Size(CLI::App& app, CommandValues& v, const std::string& name, const std::string& help) {
  return app.add_option(name, v.*field, help)->check(SizeInPixels());
}

/// 0 stands for the content's own counts; the help says so instead of showing the 0.
CLI::Option* Beads(CLI::App& app, CommandValues& v, const std::string& name, const std::string& help) {
  return Count<&CommandValues::beads>(app, v, name, help)->default_str("as the content says");
}

/// 0 stands for one job per core; the help says so instead of showing the 0.
CLI::Option* Jobs(CLI::App& app, CommandValues& v, const std::string& name, const std::string& help) {
  return Count<&CommandValues::jobs>(app, v, name, help)->default_str("the cores");
}

const OptionDecl kOptions[] = {
    {"--profile", "DIR",
     "Folder of the player's progress and log (default: $XDG_DATA_HOME/magbead, else "
     "~/.local/share/magbead)",
     Profile},
    {"--content", "DIR", "Read the design data from DIR (default: the bundled content)",
     Folder<&CommandValues::content>},
    {"--seed", "N", "Seed of the game's random choices and the built-in player's", Seed<&CommandValues::seed>},
    {"--size", "WxH",
     "Window (or headless screen) size in pixels; 1536x2048 is the tablet aspect; a window larger than the "
     "display opens smaller, with the same shape",
     Size<&CommandValues::size>},
    {"--frames", "N", "Frames to run headless (60 a second), then exit", Count<&CommandValues::frames>},
    {"--headless", nullptr, "Run without a window, on virtual clocks (as fast as the machine runs)",
     Flag<&CommandValues::headless>},
    {"--verbose", nullptr, "Also write the lines that come with every bead (its sound and haptics) to magbead.log",
     Flag<&CommandValues::verbose>},
    {"--levels", "N", "Levels to complete", Count<&CommandValues::levels>},
    {"--frame-budget", "N", "Frames a level may take before the run fails (60 a second)",
     Count<&CommandValues::frameBudget>},
    {"--autoplay", nullptr, "Let the built-in player play during the frames", Flag<&CommandValues::autoplay>},
    {"--buy-skins", nullptr, "Buy a random skin pack in the skins panel whenever the balance covers the price",
     Flag<&CommandValues::buySkins>},
    {"--jobs", "N", "Levels played at once, each in a worker process", Jobs},
    {"--all-packs", nullptr,
     "Play every skin level with every skin pack a player can select (without it, the packs take turns)",
     Flag<&CommandValues::allPacks>},
    {"--skins", nullptr, "Open the skins panel before the picture", Flag<&CommandValues::skins>},
    {"--moment", "NAME", "Write only the moment of this name (01-first-screen...)", Value<&CommandValues::moment>},
    {"--beads", "N", "Beads of every level played (the content's levels rescaled; for a crowd on screen)", Beads},
    {"--record", "FILE", "Record the run into FILE (its seed, content, frame times and input) for magbead replay",
     Value<&CommandValues::record>},
    {"--screenshot", "PNG", "Also write a PNG of the final state", Value<&CommandValues::screenshot>},
    {"FILE", "FILE", "The PNG file to write", Value<&CommandValues::file>},
    {"DIR", "DIR", "Folder of content files (default: the bundled content)", Value<&CommandValues::dir>},
    {"KEY", "KEY", "Print only this key", Value<&CommandValues::key>},
};

// --- the forms: which form takes which option (the one place to say it) ---

enum class Need { Optional, Required };

struct OptionUse {
  const char* name;
  const char* help = nullptr;           ///< the form's own words, when the option's do not fit
  const char* defaultValue = nullptr;   ///< the form's own default, when the field's does not fit
  Need need = Need::Optional;
};

/// An option that means nothing without another one, and why.
struct OptionNeed {
  const char* option;
  const char* needed;
  const char* why;
};

struct FormDecl {
  Form form;
  const char* command;  ///< the subcommand; empty for the game itself
  const char* description;
  std::vector<OptionUse> options;
  std::vector<std::pair<const char*, const char*>> exclusive = {};  ///< pairs that cannot go together
  std::vector<OptionNeed> needs = {};
};

/// The game itself has no built-in player to seed.
constexpr const char* kGameSeed = "Seed of the game's random choices";

const std::vector<FormDecl>& Forms() {
  static const std::vector<FormDecl> forms = {
      {Form::Window, "", "play in a window",
       {{"--size"}, {"--profile"}, {"--content"}, {"--seed", kGameSeed}, {"--verbose"}, {"--record"}}},
      {Form::Headless, "", "run without a window",
       {{"--headless"}, {"--frames"}, {"--size"}, {"--profile"}, {"--content"}, {"--seed", kGameSeed},
        {"--verbose"}, {"--record"}}},
      {Form::Autoplay, "autoplay",
       "The built-in player plays levels from the stored progress, one line per level",
       {{"--levels"}, {"--headless"}, {"--profile"}, {"--content"}, {"--seed"}, {"--frame-budget"},
        {"--buy-skins"}, {"--size"}, {"--verbose"}, {"--record"}, {"--beads"}},
       {{"--beads", "--record"}}},
      {Form::CheckLevels, "check-levels",
       "Play every standard, skin and bonus level headless, each from a fresh profile in memory; "
       "a table of the results",
       {{"--content", "Check the design data of DIR (default: the bundled content)"},
        {"--seed"},
        {"--frame-budget", "Frames a level may take before it counts as not cleared (60 a second)"},
        {"--jobs"},
        {"--all-packs"}}},
      {Form::Screenshot, "screenshot", "Render offscreen after N frames and write a PNG",
       {{"FILE", nullptr, nullptr, Need::Required},
        {"--frames", "Frames to run before the picture (60 a second)", "60"},
        {"--size", "Picture size in pixels"},
        {"--autoplay"},
        {"--skins"},
        {"--profile", "Folder of the progress to show (default: a fresh throwaway profile, removed afterwards)"},
        {"--content"},
        {"--seed"},
        {"--verbose", "Also write the lines that come with every bead to magbead.log in the --profile folder (needs --profile)"},
        {"--beads"}},
       {{"--skins", "--autoplay"}},
       {{"--verbose", "--profile", "without it the picture is taken in a throwaway profile whose log goes with it"}}},
      {Form::Gallery, "gallery",
       "Play to each moment worth looking at and write one PNG per moment into DIR (each from a fresh "
       "throwaway profile)",
       {{"DIR", "The folder of pictures", nullptr, Need::Required}, {"--moment"}}},
      {Form::Replay, "replay",
       "Play a recording made with --record again, from the progress it started with (in memory; no profile "
       "changes), and print the final state's fingerprint: the level, the beads home in each compartment, a hash "
       "of the beads' positions; fails when it differs from the recorded run's",
       {{"FILE", "The recording to play", nullptr, Need::Required},
        {"--headless", "Replay without a window, as fast as the machine runs"},
        {"--screenshot"},
        {"--content", "Play the recording on the design data of DIR (default: the bundled content)"}}},
      {Form::Validate, "validate", "Check the content files, one line per broken rule", {{"DIR"}}},
      {Form::Prefs, "prefs", "Print the stored progress as KEY=VALUE lines", {{"--profile"}, {"KEY"}}},
      {Form::Bench, "bench",
       "Frame cost of the game in play beside raw Bullet on the same bodies, load time, allocations "
       "(a fresh profile in memory)",
       {{"--beads", "Beads of the level played (a level of the content, rescaled)", "101"},
        {"--frames", "Frames of play measured", "600"},
        {"--seed"}}},
  };
  return forms;
}

const OptionDecl& Option(const std::string& name) {
  for (const OptionDecl& option : kOptions) {
    if (name == option.name) return option;
  }
  throw std::logic_error("the command line table names an undeclared option " + name);
}

bool Takes(const FormDecl& form, const std::string& name) {
  for (const OptionUse& use : form.options) {
    if (name == use.name) return true;
  }
  return false;
}

const FormDecl& FormOf(Form form) {
  for (const FormDecl& decl : Forms()) {
    if (decl.form == form) return decl;
  }
  throw std::logic_error("a form without a declaration");
}

bool IsPositional(const std::string& name) { return name.rfind("--", 0) != 0; }

/// The long name, also of a hidden option (CLI11 names hidden options "").
std::string NameOf(const CLI::Option& option) { return "--" + option.get_lnames().front(); }

bool IsGiven(const CLI::Option& option) {
  return option.count() > 0 && !option.get_lnames().empty() && NameOf(option) != "--help" &&
         NameOf(option) != "--version";
}

/// Help lines as "--frames N   Frames to run (default: 600)".
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_type_size() == 0 || !option->nonpositional()) return "";
    return " " + option->get_type_name();
  }
  std::string make_option_desc(const CLI::Option* option) const override {
    std::string text = option->get_description();
    if (option->get_type_size() != 0 && !option->get_default_str().empty()) {
      text += " (default: " + option->get_default_str() + ")";
    }
    return text;
  }
};

/// How an error names the form: "autoplay", or "the game in a window".
std::string FormName(const FormDecl& form) {
  if (*form.command) return form.command;
  return form.form == Form::Headless ? "magbead --headless" : "the game in a window";
}

void AddUse(CLI::App& app, CommandValues& values, const OptionUse& use) {
  const OptionDecl& decl = Option(use.name);
  CLI::Option* option = decl.add(app, values, use.name, use.help ? use.help : decl.help);
  if (decl.value) option->type_name(decl.value);
  if (use.defaultValue) option->default_val(use.defaultValue);
  if (use.need == Need::Required) option->required();
}

/// The apps of the parse: the game itself at the top, one subcommand per other form, each
/// with the values it writes into.
struct Parser {
  CLI::App top{"Magbead: sort the beads by color with a magnet tube."};
  CommandValues topValues;
  std::vector<std::pair<const FormDecl*, CLI::App*>> subcommands;
  std::deque<CommandValues> subValues;  ///< a deque: the options hold references into it

  Parser() {
    top.set_version_flag("--version", std::string("magbead ") + MAGBEAD_VERSION);
    // A flag takes no value: CLI11 would read "--headless=3" as the flag given.
    top.option_defaults()->always_capture_default()->disable_flag_override();
    top.formatter(std::make_shared<HelpFormatter>());
    top.require_subcommand(0, 1);
    // Leftover words are named by CheckLeftovers, in the terms of the form given, and every
    // refusal is one sentence (CLI11's own add a line of their own).
    top.allow_extras();
    top.failure_message([this](const CLI::App*, const CLI::Error& error) { return Sentence(error) + "\n"; });
    DeclareTop();
    for (const FormDecl& form : Forms()) {
      if (*form.command) DeclareSubcommand(form);
    }
  }

  /// The game's own options are shown; every other option is declared too, hidden, so that
  /// it can stand before the subcommand that takes it.
  void DeclareTop() {
    for (const FormDecl* form : {&FormOf(Form::Headless), &FormOf(Form::Window)}) {
      for (const OptionUse& use : form->options) {
        if (!top.get_option_no_throw(use.name)) AddUse(top, topValues, use);
      }
    }
    for (const OptionDecl& decl : kOptions) {
      if (IsPositional(decl.name) || top.get_option_no_throw(decl.name)) continue;
      // Unchecked: the subcommand that takes it checks it, naming it in any error.
      CLI::Option* carrier = decl.value ? top.add_option(decl.name) : top.add_flag(decl.name);
      carrier->group("");
    }
  }

  void DeclareSubcommand(const FormDecl& form) {
    CLI::App* app = top.add_subcommand(form.command, form.description);
    app->fallthrough();  // an option it does not take reaches the top, which names the fault
    subValues.emplace_back();
    for (const OptionUse& use : form.options) AddUse(*app, subValues.back(), use);
    subcommands.emplace_back(&form, app);
  }

  /// Options given before the subcommand are handed to it, as if typed after it.
  void HandOver(const FormDecl& form, CLI::App& sub) {
    for (CLI::Option* given : top.get_options()) {
      if (!IsGiven(*given)) continue;
      const std::string name = NameOf(*given);
      if (!Takes(form, name)) throw Refusal(form, name);
      CLI::Option* target = sub.get_option(name);
      if (target->count() > 0) {
        throw CLI::ValidationError(name + " is given twice (before and after " + form.command +
                                   "); give it once");
      }
      target->add_result(given->results());
      target->run_callback();
    }
  }

  static void CheckExclusive(const FormDecl& form, CLI::App& app) {
    for (const auto& [one, other] : form.exclusive) {
      if (app.count(one) > 0 && app.count(other) > 0) {
        throw CLI::ValidationError(std::string(one) + " and " + other + " cannot go together; choose one");
      }
    }
  }

  static void CheckNeeds(const FormDecl& form, CLI::App& app) {
    for (const OptionNeed& need : form.needs) {
      if (app.count(need.option) > 0 && app.count(need.needed) == 0) {
        throw CLI::ValidationError(std::string(form.command) + " " + need.option + " needs " + need.needed +
                                   " (" + need.why + ")");
      }
    }
  }

  /// The game itself takes only its own form's options.
  void CheckTop(const FormDecl& form) {
    for (CLI::Option* given : top.get_options()) {
      if (IsGiven(*given) && !Takes(form, NameOf(*given))) throw Refusal(form, NameOf(*given));
    }
  }

  static CLI::ValidationError Refusal(const FormDecl& form, const std::string& name) {
    const std::string help = *form.command ? std::string("magbead ") + form.command + " --help" : "magbead --help";
    std::string takers;
    for (const FormDecl& other : Forms()) {
      if (Takes(other, name)) takers += (takers.empty() ? "" : ", ") + FormName(other);
    }
    if (!takers.empty()) takers = "; it goes with " + takers;
    return CLI::ValidationError(FormName(form) + " does not take " + name + takers + " (see " + help + ")");
  }

  /// The form the user chose: the subcommand given, else the game itself.
  const FormDecl& GivenForm() const {
    for (const auto& [form, app] : subcommands) {
      if (app->parsed()) return *form;
    }
    return FormOf(topValues.headless ? Form::Headless : Form::Window);
  }

  static std::string Program(const FormDecl& form) {
    return *form.command ? std::string("magbead ") + form.command : "magbead";
  }

  static std::string SeeHelp(const FormDecl& form) { return " (see " + Program(form) + " --help)"; }

  static std::string CommandList() {
    std::string commands;
    for (const FormDecl& form : Forms()) {
      if (*form.command) commands += (commands.empty() ? "" : ", ") + std::string(form.command);
    }
    return commands;
  }

  /// A word on the command line that no form's option or argument took.
  static CLI::ValidationError Leftover(const FormDecl& form, const std::string& word) {
    if (word.rfind('-', 0) == 0) {
      return CLI::ValidationError(Program(form) + " has no option " + word.substr(0, word.find('=')) +
                                  SeeHelp(form));
    }
    if (!*form.command) {
      return CLI::ValidationError("magbead has no command \"" + word + "\"; the commands are " + CommandList());
    }
    for (const OptionUse& use : form.options) {
      if (IsPositional(use.name)) {
        return CLI::ValidationError(Program(form) + " takes one " + use.name + "; \"" + word +
                                    "\" is one too many" + SeeHelp(form));
      }
    }
    return CLI::ValidationError(Program(form) + " does not take \"" + word + "\"" + SeeHelp(form));
  }

  void CheckLeftovers() const {
    const std::vector<std::string> left = top.remaining(true);
    if (!left.empty()) throw Leftover(GivenForm(), left.front());
  }

  /// "magbead screenshot needs FILE, the PNG file to write": the required argument left out.
  std::string MissingArgument(const FormDecl& form) const {
    for (const auto& [decl, app] : subcommands) {
      if (decl != &form) continue;
      for (const OptionUse& use : form.options) {
        if (use.need != Need::Required || app->count(use.name) > 0) continue;
        std::string what = use.help ? use.help : Option(use.name).help;
        what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        return Program(form) + " needs " + use.name + ", " + what + SeeHelp(form);
      }
    }
    return "";
  }

  /// "--seed needs a value, as in --seed N", from CLI11's "--seed: 1 required N missing".
  static std::string MissingValue(const FormDecl& form, const std::string& text) {
    if (text.find(" missing") == std::string::npos) return "";
    const std::string name = text.substr(0, text.find(": "));
    for (const OptionDecl& decl : kOptions) {
      if (name == decl.name && decl.value) {
        return name + " needs a value, as in " + name + " " + decl.value + SeeHelp(form);
      }
    }
    return "";
  }

  /// "--headless takes no value; give it alone", from CLI11's "--headless was given a disallowed flag override".
  static std::string FlagValue(const FormDecl& form, const std::string& text) {
    const std::size_t end = text.find(" was given a disallowed flag override");
    if (end == std::string::npos) return "";
    const std::string name = text.substr(0, end);
    return (name.rfind("--", 0) == 0 ? name : "--" + name) + " takes no value; give it alone" + SeeHelp(form);
  }

  /// The sentence of a refusal: ours as they stand, CLI11's own in the words of the form.
  std::string Sentence(const CLI::Error& error) const {
    const FormDecl& form = GivenForm();
    std::string sentence;
    if (error.get_name() == "RequiredError") sentence = MissingArgument(form);
    if (error.get_name() == "ArgumentMismatch") sentence = MissingValue(form, error.what());
    if (error.get_name() == "ArgumentMismatch" && sentence.empty()) sentence = FlagValue(form, error.what());
    return sentence.empty() ? error.what() : sentence;
  }

  CommandLine Parse(int argc, const char* const* argv) {
    top.parse(argc, argv);
    CheckLeftovers();
    for (std::size_t i = 0; i < subcommands.size(); ++i) {
      const auto& [form, app] = subcommands[i];
      if (!app->parsed()) continue;
      HandOver(*form, *app);
      CheckExclusive(*form, *app);
      CheckNeeds(*form, *app);
      return CommandLine{form->form, subValues[i]};
    }
    const FormDecl& form = FormOf(topValues.headless ? Form::Headless : Form::Window);
    CheckTop(form);
    return CommandLine{form.form, topValues};
  }
};

}  // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    std::size_t used = 0;
    width = std::stoi(text.substr(0, x), &used);
    if (used != x) return false;
    height = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
}

std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err, int& status) {
  Parser parser;
  try {
    CommandLine line = parser.Parse(argc, argv);
    status = 0;
    return line;
  } catch (const CLI::ParseError& e) {
    status = parser.top.exit(e, out, err) == 0 ? 0 : 2;
    return std::nullopt;
  }
}

}  // namespace mb
