// magbead: the game, its headless runner and its tools, one executable.

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/GalleryCommand.h"
#include "app/PrefsCommand.h"
#include "app/RunOptions.h"
#include "app/ScreenshotCommand.h"
#include "app/ValidateCommand.h"
#include "app/autoplay/AutoplayRun.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/CheckLevels.h"
#include "app/autoplay/GameBench.h"
#include "app/autoplay/WorkerProcesses.h"
#include "app/WindowRun.h"
#include "engine/prefs/OpenPrefStore.h"

#ifndef MAGBEAD_VERSION
#define MAGBEAD_VERSION "0.0.0"
#endif

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Magbead: sort the beads by color with a magnet tube."};
  app.set_version_flag("--version", std::string("magbead ") + MAGBEAD_VERSION);
  app.require_subcommand(0, 1);

  mb::RunOptions options;
  bool headless = false;
  std::string size = "540x1170";
  app.add_flag("--headless", headless, "Run without a window (virtual clocks, no drawing)");
  app.add_option("--frames", options.frames, "Frames to run headless, then exit")
      ->check(CLI::PositiveNumber);
  app.add_option("--size", size,
                 "Window (or headless screen) size in pixels, WxH (1536x2048 is the tablet aspect)");
  app.add_option("--profile", options.profileDir,
                 "Directory of the player's progress (default: $XDG_DATA_HOME/magbead)");
  app.add_option("--content", options.contentDir, "Read the design data from DIR instead of the bundled copy")
      ->check(CLI::ExistingDirectory);
  app.add_option("--seed", options.seed, "Seed of the random source");

  std::string prefsProfile, prefsKey;
  CLI::App* prefs = app.add_subcommand("prefs", "Print the stored progress as KEY=VALUE lines");
  prefs->add_option("--profile", prefsProfile, "Directory of the player's progress");
  prefs->add_option("KEY", prefsKey, "Print only this key");

  std::string validateDir;
  CLI::App* validate =
      app.add_subcommand("validate", "Check the content files, one line per broken rule");
  validate->add_option("DIR", validateDir, "Folder of content files (default: the bundled content)");

  std::string shotFile, shotSize = "540x1170";
  int shotFrames = 60;
  CLI::App* screenshot = app.add_subcommand("screenshot", "Render offscreen after N frames and write a PNG");
  screenshot->add_option("FILE", shotFile, "The PNG file to write")->required();
  screenshot->add_option("--frames", shotFrames, "Frames to run before the picture")
      ->check(CLI::PositiveNumber);
  screenshot->add_option("--size", shotSize, "Picture size in pixels, WxH");
  bool shotAutoplay = false;
  screenshot->add_flag("--autoplay", shotAutoplay, "Let the built-in player play during the frames");
  bool shotSkins = false;
  screenshot->add_flag("--skins", shotSkins, "Open the skins panel before the picture")->excludes("--autoplay");

  std::string galleryDir, galleryOnly;
  CLI::App* gallery = app.add_subcommand(
      "gallery", "Play to each moment worth looking at and write one PNG per moment into DIR");
  gallery->add_option("DIR", galleryDir, "The folder of pictures")->required();
  gallery->add_option("--moment", galleryOnly, "Write only the moment of this name (01-first-screen...)");

  mb::AutoplayOptions autoplayOptions;
  std::string autoplaySize = "540x1170";
  CLI::App* autoplay = app.add_subcommand(
      "autoplay", "The built-in player plays levels from the stored progress, one line per level");
  autoplay->add_option("--levels", autoplayOptions.levels, "Levels to complete")->check(CLI::PositiveNumber);
  autoplay->add_flag("--headless", autoplayOptions.headless,
                     "Play without a window, on virtual clocks (as fast as the machine runs)");
  autoplay->add_option("--profile", autoplayOptions.run.profileDir,
                       "Directory of the player's progress (default: $XDG_DATA_HOME/magbead)");
  autoplay->add_option("--content", autoplayOptions.run.contentDir, "Read the design data from DIR")
      ->check(CLI::ExistingDirectory);
  autoplay->add_option("--seed", autoplayOptions.run.seed, "Seed of the game's and the player's random choices");
  autoplay->add_option("--frame-budget", autoplayOptions.frameBudget,
                       "Frames a level may take before the run fails (60 a second)")
      ->check(CLI::PositiveNumber);
  autoplay->add_flag("--buy-skins", autoplayOptions.buySkins,
                     "Buy a random skin pack in the skins panel whenever the balance covers the price");
  autoplay->add_option("--size", autoplaySize, "Window (or headless screen) size in pixels, WxH");

  std::string checkContent;
  mb::CheckSettings checkSettings;
  CLI::App* checkLevels = app.add_subcommand(
      "check-levels", "Play every standard, skin and bonus level headless; a table of the results");
  checkLevels->add_option("--content", checkContent, "Check the design data of DIR (default: the bundled content)")
      ->check(CLI::ExistingDirectory);
  checkLevels->add_option("--seed", checkSettings.seed, "Seed of the game's and the player's random choices");
  checkLevels->add_option("--frame-budget", checkSettings.frameBudget,
                          "Frames a level may take before it counts as not cleared (60 a second)")
      ->check(CLI::PositiveNumber);
  checkSettings.jobs = mb::MachineCores();
  checkLevels->add_option("--jobs", checkSettings.jobs, "Levels played at once, each in a worker process (default: the cores)")
      ->check(CLI::PositiveNumber);

  mb::BenchSettings benchSettings;
  CLI::App* bench = app.add_subcommand(
      "bench", "Frame cost of the game in play beside raw Bullet on the same bodies, load time, allocations");
  bench->add_option("--beads", benchSettings.beads, "Beads of the level played (the level is rescaled)")
      ->check(CLI::PositiveNumber);
  bench->add_option("--frames", benchSettings.frames, "Frames of play measured")->check(CLI::PositiveNumber);
  bench->add_option("--seed", benchSettings.seed, "Seed of the game's and the player's random choices");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }

  if (*prefs) {
    const std::string dir = prefsProfile.empty() ? mb::DefaultProfileDir() : prefsProfile;
    return mb::RunPrefsCommand(dir, prefsKey, std::cout, std::cerr);
  }
  if (*autoplay) {
    if (!ParseSize(autoplaySize, autoplayOptions.run.width, autoplayOptions.run.height)) {
      std::cerr << "The size \"" << autoplaySize << "\" is not WxH in pixels (for example 540x1170).\n";
      return 2;
    }
    if (autoplayOptions.run.profileDir.empty()) autoplayOptions.run.profileDir = mb::DefaultProfileDir();
    return mb::RunAutoplay(autoplayOptions, std::cout, std::cerr);
  }
  if (*gallery) return mb::RunGallery(galleryDir, galleryOnly, std::cout, std::cerr);
  if (*bench) return mb::RunBenchCommand(benchSettings, std::cout, std::cerr);
  if (*checkLevels) return mb::RunCheckLevels(checkContent, checkSettings, std::cout, std::cerr);
  if (*validate) return mb::RunValidateCommand(validateDir, std::cout, std::cerr);
  if (*screenshot) {
    if (!ParseSize(shotSize, options.width, options.height)) {
      std::cerr << "The size \"" << shotSize << "\" is not WxH in pixels (for example 540x1170).\n";
      return 2;
    }
    options.frames = shotFrames;
    mb::ScreenshotPlayer player;
    if (shotAutoplay) {
      player = [seed = options.seed](mb::GameWorld& world) -> std::unique_ptr<mb::InputSource> {
        return std::make_unique<mb::Autoplayer>(world, mb::AutoplaySettings{.seed = seed});
      };
    }
    if (shotSkins) player = mb::SkinsPanelOpener();
    return mb::RunScreenshot(options, shotFile, player);
  }
  if (!ParseSize(size, options.width, options.height)) {
    std::cerr << "The size \"" << size << "\" is not WxH in pixels (for example 540x1170).\n";
    return 2;
  }
  if (options.profileDir.empty()) options.profileDir = mb::DefaultProfileDir();
  if (!headless) return mb::RunWindow(options);
  return mb::RunHeadless(options);
}
