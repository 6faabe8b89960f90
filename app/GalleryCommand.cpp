/*
 * Plays scripted moments of the game without a window and saves a picture of each. RunGallery
 * checks the requested name and the folder, then hands the table's entries one at a time to Shoot,
 * which starts a session on its own profile, stores the preset values, lets PlayTo run the engine
 * until the moment's condition holds, and renders the scene to a PNG. The conditions are
 * predicates over GameManager that PlayTo polls between frames; they read state and change
 * nothing. Moments share no session, so one that fails leaves the rest to run.
 */
#include "app/GalleryCommand.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "app/autoplay/Autoplayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/RectTransform.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/CompartmentFlashController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerOptions.h"
#include "src/game/Progress.h"
#include "src/ui/Guide_scr.h"

namespace mb {
namespace {

using namespace prefkeys;
using Reached = std::function<bool(const GameManager&)>;

// Moments() fills this with designated initializers, which must follow the declaration order, so
// moving a field here breaks the table. What an entry leaves out keeps the default given here,
// such as the 540 by 1170 portrait screen.
struct Moment {
  std::string name;
  int width = 540;
  int height = 1170;
  std::vector<std::pair<std::string, int>> stored = {};  ///< preference values before the start
  // Has no effect when `reached` is null, since PlayTo adds the player only while it waits for a
  // condition.
  bool play = true;      ///< the autoplay player plays until `reached`
  Reached reached = {};  ///< null: run `after` frames only
  int after = 30;        ///< frames after the moment is reached, with the player's hands off
  int budget = 60 * 90;  ///< frames the player may take to reach it
  bool buySkins = false;  ///< the player buys a skin pack when the balance covers it
  bool symbols = false;   ///< the player has the color-blind symbols on
};

// Null counts as not shown, so the predicates can pass on pointers that may be unset.
bool Active(const GameObject* object) { return object && object->IsActiveInHierarchy(); }

// One active panel is enough, whichever button layout the game has picked.
bool ButtonsShown(const GameManager& game) {
  for (const UIButtonConfig& layout : game.uiButtonConfigs) {
    if (Active(layout.buttonConfigPanel)) return true;
  }
  return false;
}

// The count is captured by value because the predicate outlives this call. It tests for at least
// `beads`, so a tube that goes from 5 to 7 within one frame still satisfies Holding(6).
Reached Holding(int beads) {
  return [beads](const GameManager& game) {
    return game.magTube && game.magTube->HeldCount() >= beads;
  };
}

/// The first-time guide shows its step `step`.
bool GuideStepShows(int step) {
  const Guide_scr* guide = Guide_scr::Instance;
  // A negative step turns into a huge index here and fails the bound check below, so it reads as
  // not shown.
  const auto n = static_cast<std::size_t>(step);
  return guide && n < guide->guideAnimations.size() && Active(guide->guideAnimations[n]);
}

/// The guide's step shows while the tube holds `beads`.
Reached GuideWhileHolding(int step, int beads) {
  return [step, beads](const GameManager& game) { return GuideStepShows(step) && Holding(beads)(game); };
}

/// The guide's step shows with no bead of the tube's kind left loose on the board: every
/// one home, or in the tube when `inTube` is set.
Reached GuideWithNoLooseBeadOfTheTubesKind(int step, bool inTube) {
  return [step, inTube](const GameManager& game) {
    // The tube's state is settled before the beads are scanned: with `inTube` false it must be
    // empty, with true it must hold at least one bead.
    if (!GuideStepShows(step) || !game.magTube || game.magTube->HoldsBeads() != inTube) return false;
    for (const BallController* ball : game.balls) {
      // Loose means neither home nor captured. A single loose bead that matches the tube rules the
      // moment out; beads of other kinds don't count.
      if (ball && !ball->isHome && !ball->captured && game.magTube->Matches(*ball)) return false;
    }
    return true;
  };
}

bool Flashing(const GameManager& game) {
  if (!game.board) return false;
  for (const HomeCompartmentController* home : game.board->homeCompartments) {
    if (home->flash && home->flash->IsFlashing()) return true;
  }
  return false;
}

bool Won(const GameManager& game) { return Active(game.WinCelebration); }

bool GiftFull(const GameManager& game) {
  // The button is a component, so its pointer is checked before its game object is asked for.
  return game.GetTheGiftButton && Active(&game.GetTheGiftButton->GetGameObject());
}

bool TenTimesShown(const GameManager& game) { return Active(game.BonusLevel10xButton); }

/// The offer has slid in: it is up and in the middle of the screen.
bool OfferShown(const GameManager& game) {
  const RectTransform* panel = game.BonusLevelOfferPanel;
  // The comparison is exact, so a panel still on its way, even a fraction of a unit off, doesn't
  // count yet.
  return panel && Active(&panel->GetGameObject()) && panel->GetAnchoredPosition() == Vec2{0, 0};
}

bool SkinsPanelOpen(const GameManager& game) { return Active(game.skinsUiPanel); }

bool RouletteRuns(const GameManager& game) { return game.IsRandomSkinSelectionInProgress(); }

// The stored index counts from zero: Level(9) starts the game on level 10.
std::vector<std::pair<std::string, int>> Level(int index) { return {{kCurrentLevel, index}}; }

/// Level 10 (a pack earned there, with its badge) and coins for two random unlocks.
std::vector<std::pair<std::string, int>> Shopper() {
  return {{kCurrentLevel, 9}, {kEarnedCoins, 650}, {std::string(kSkinAcquiredPrefix) + "7", 1},
          {std::string(kSkinPrevSelectedPrefix) + "7", 1}};
}

// The id under kCurrentSkinID and the suffix of the acquired key must name the same skin, here 1,
// so that the skin in use is also an owned one.
std::vector<std::pair<std::string, int>> SkinLevel(int index) {
  return {{kCurrentLevel, index}, {kSkinMode, 1}, {kCurrentSkinID, 1},
          {std::string(kSkinAcquiredPrefix) + "1", 1}};
}

// A name serves as the picture's file name, as part of the profile folder's name and as the value
// that picks a single moment, so it must be unique and valid in a path.
std::vector<Moment> Moments() {
  constexpr int kTablet[2] = {1536, 2048};
  constexpr int kLandscape[2] = {1600, 900};
  return {
      {.name = "01-first-screen", .play = false, .after = 90},
      {.name = "02-after-the-tap", .reached = ButtonsShown, .after = 20},
      {.name = "03-carrying", .reached = Holding(6), .after = 2},
      {.name = "03b-bead-home-flash", .reached = Flashing, .after = 4},
      {.name = "04-completion-confetti", .reached = Won, .after = 25},
      {.name = "05-next-level-controls", .reached = TenTimesShown, .after = 200},
      {.name = "06-gift-full", .stored = {{kCurrentLevel, 1}, {kGiftRevealProgress, 80}},
       .reached = GiftFull, .after = 50},
      {.name = "07-bonus-offer", .stored = Level(9), .reached = OfferShown, .after = 10},
      {.name = "08-skin-level", .stored = SkinLevel(3), .reached = Holding(3), .after = 2},
      {.name = "09-turntable", .stored = Level(10), .reached = Holding(4), .after = 2},
      {.name = "10-six-colors", .stored = Level(18), .reached = ButtonsShown, .after = 60},
      {.name = "11-six-turntable", .stored = Level(25), .reached = Holding(4), .after = 2},
      {.name = "12-tablet", .width = kTablet[0], .height = kTablet[1], .stored = Level(11),
       .reached = Holding(5), .after = 2},
      {.name = "13-landscape", .width = kLandscape[0], .height = kLandscape[1], .stored = Level(3),
       .reached = Holding(5), .after = 2},
      {.name = "14-landscape-turntable", .width = kLandscape[0], .height = kLandscape[1],
       .stored = Level(30), .reached = ButtonsShown, .after = 60},
      {.name = "15-skins-panel", .stored = Shopper(), .reached = SkinsPanelOpen, .after = 20, .buySkins = true},
      {.name = "16-skins-roulette", .stored = Shopper(), .reached = RouletteRuns, .after = 100, .buySkins = true},
      {.name = "17-skins-panel-tablet", .width = kTablet[0], .height = kTablet[1], .stored = Shopper(),
       .reached = SkinsPanelOpen, .after = 20, .buySkins = true},
      // The toast of the won pack a second into its fade, over the panel's light tiles.
      {.name = "17b-skin-won-toast", .stored = Shopper(), .reached = RouletteRuns, .after = 188 + 60, .buySkins = true},
      {.name = "18-symbols-six-colors", .stored = Level(18), .reached = Holding(4), .after = 2, .symbols = true},
      {.name = "19-symbols-six-turntable", .stored = Level(25), .reached = Holding(4), .after = 30, .symbols = true},
      {.name = "20-guide-gather", .reached = [](const GameManager&) { return GuideStepShows(1); }, .after = 70},
      {.name = "21-guide-carry", .reached = GuideWhileHolding(2, 1), .after = 140},
      {.name = "22-guide-color-home", .reached = GuideWithNoLooseBeadOfTheTubesKind(2, false), .after = 110},
      {.name = "23-guide-last-beads-held", .reached = GuideWithNoLooseBeadOfTheTubesKind(1, true), .after = 140},
  };
}

/// Plays to the moment; false (after saying why) when the budget ran out first.
bool PlayTo(GameSession& session, const Moment& moment, std::ostream& err) {
  Engine& engine = session.GetEngine();
  const GameManager& game = *session.GetWorld().gameManager;
  if (moment.reached) {
    Autoplayer player(session.GetWorld(), AutoplaySettings{.buySkins = moment.buySkins});
    if (moment.play) session.GetWorld().input.AddSource(player);
    int frames = 0;
    // The condition is tested before the first frame, so a moment that already holds costs none.
    while (!moment.reached(game) && frames < moment.budget) {
      engine.RunFrames(1);
      ++frames;
    }
    // The player lives on this block's stack, so it must leave the input on success and failure
    // alike, before it is destroyed. The `after` frames then run without it.
    if (moment.play) session.GetWorld().input.RemoveSource(player);
    // Tested again because the loop can also end on the budget: a moment reached by frame 5400 of
    // 5400 still counts.
    if (!moment.reached(game)) {
      err << moment.name << ": not reached within " << moment.budget << " frames\n";
      return false;
    }
  }
  engine.RunFrames(moment.after);
  return true;
}

bool Shoot(const Moment& moment, const std::string& dir, const std::string& profile,
           std::ostream& out, std::ostream& err) {
  RunOptions options;
  options.width = moment.width;
  options.height = moment.height;
  options.profileDir = profile;
  // Written before the session starts, so the game is built with the option already in the file.
  // The folder has to be made first, since RunGallery has just removed it.
  if (moment.symbols) {
    std::filesystem::create_directories(profile);
    PlayerOptionsFile(PlayerOptionsFile::PathIn(profile)).Set(PlayerOptions{.colorBlindSymbols = true});
  }
  std::unique_ptr<GameSession> session = GameSession::Start(options, err);
  if (!session) return false;
  // The game is built by now but has not run a frame, so these values are there for the first one;
  // anything read only while building would miss them.
  for (const auto& [key, value] : moment.stored) session->GetStore().SetInt(key, value);
  if (!PlayTo(*session, moment, err)) return false;
  std::string error;
  RendererSettings settings;
  // Models and icons are borrowed from the session's world, so the session has to stay alive until
  // the rendering is done.
  settings.models = &session->GetWorld().models;
  settings.icons = &session->GetWorld().icons;
  const auto image = RenderOffscreen(session->GetEngine().GetScene(), moment.width, moment.height,
                                     error, settings);
  const std::string file = (std::filesystem::path(dir) / (moment.name + ".png")).string();
  // Either step can fail and leave its reason in `error`; a missing image stops the test before it
  // is dereferenced.
  if (!image || !WritePng(*image, file, error)) {
    err << moment.name << ": " << error << "\n";
    return false;
  }
  out << "wrote " << file << "\n";
  return true;
}

}  // namespace

std::vector<std::string> GalleryMomentNames() {
  std::vector<std::string> names;
  for (const Moment& moment : Moments()) names.push_back(moment.name);
  return names;
}

// Returns 0 when the pictures asked for were written, 1 when the folder or a picture failed, and 2
// for an unknown name, which is refused before anything is created on disk.
int RunGallery(const std::string& dir, const std::string& only, std::ostream& out,
               std::ostream& err) {
  const std::vector<std::string> names = GalleryMomentNames();
  if (!only.empty() && std::find(names.begin(), names.end(), only) == names.end()) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    err << "No moment is called \"" << only << "\"; give --moment one of " << list << ".\n";
    return 2;
  }
  std::error_code made;
  std::filesystem::create_directories(dir, made);
  if (made) {
    err << "Cannot make the folder " << dir << " (" << made.message() << ").\n";
    return 1;
  }
  bool ok = true;
  for (const Moment& moment : Moments()) {
    if (!only.empty() && moment.name != only) continue;
    // A throwaway profile per moment: nothing of a player's progress is read or changed.
    const std::filesystem::path profile = std::filesystem::path(dir) / (".profile-" + moment.name);
    // Clears what an interrupted run may have left, so that the moment starts without old
    // progress. The error code is passed to keep a failed removal from throwing; its value is not
    // looked at.
    std::filesystem::remove_all(profile, made);
    // Shoot stands left of && so that it runs even after an earlier failure; the other way round,
    // the first failed moment would skip those that follow.
    ok = Shoot(moment, dir, profile.string(), out, err) && ok;
    // The session ended when Shoot returned, so nothing of it still uses the profile.
    std::filesystem::remove_all(profile, made);
  }
  return ok ? 0 : 1;
}

}  // namespace mb
