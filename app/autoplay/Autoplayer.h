#pragma once
// The autoplay player: watches the screen (BoardView and the UI) and plays through the
// pointer only, as a person with a mouse would. Each frame it pushes at most one pointer
// event into Input:
//
//   - it taps the tap-to-start area once the level is handed over;
//   - it taps the color button of the kind with loose beads (staying with the tube's kind
//     while that one has any);
//   - a stroke: the pointer rests where the tube is, presses, steers the tube through a
//     route over the loose beads of that kind (they are lifted as the tube passes), holds
//     over the last one until nothing more rises, carries the load over the compartment of
//     that kind and releases; then it waits for the beads to settle;
//   - on the completion panel it taps the way on: the next button or the "no thanks" text,
//     the gift's decline, and the bonus-level offer (declined, or accepted when told to).
//
// On a touch screen (the page on a phone) it plays with one finger instead of the mouse, as
// the game there follows touches only: a press puts the finger down, moves drag it, a
// release lifts it.
//
// The tube moves by pointer deltas, so the player steers it closed-loop: every frame it reads
// where the tube is and moves the pointer by the pixels that bring it toward the target.
//
// Use it as an input source (headless runs, the window) or call Act before each frame
// (the benchmark, which times the frame alone). Deterministic for a given seed.

#include <cstdint>
#include <vector>

#include "app/autoplay/BoardView.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"

namespace mb {

class GameObject;
class GameWorld;
class Input;

struct AutoplaySettings {
  std::uint64_t seed = 1;          ///< tie-breaks and the way out of a stuck spot
  float tubeSpeed = 10;            ///< world units per second the player steers the tube at
  float carrySpeed = 6;            ///< the same with a load
  float arriveDistance = 0.3f;     ///< world units: close enough to a waypoint
  float holdSeconds = 1.5f;        ///< longest wait over the last bead for the load to rise
  float settleSeconds = 0.35f;     ///< wait after a release before the next stroke
  int routeLength = 12;            ///< beads visited in one stroke at most
  float gatherRadius = 5.0f;       ///< world units around the first bead that a route covers
  /// Before a level starts, open the skins panel and buy a random pack whenever the balance
  /// covers the price; the level then starts over in the new pack.
  bool buySkins = false;
};

class Autoplayer : public InputSource {
 public:
  Autoplayer(GameWorld& world, AutoplaySettings settings = {});

  /// Looks at the frame that just ended and queues this frame's pointer event.
  void Poll(Input& input) override { Act(input); }
  void Act(Input& input);

  /// Strokes (press, carry, release over the board) since the last ResetMoves.
  int GetMoves() const { return moves_; }
  void ResetMoves() { moves_ = 0; }
  /// Taps on controls of the completion panel and the bonus offer so far.
  int GetPanelTaps() const { return panelTaps_; }
  /// Random unlocks the player has started in the skins panel.
  int GetSkinsBought() const { return skinsBought_; }
  /// A word for what the player is doing, for logs and failure messages.
  const char* GetPhaseName() const;

 private:
  enum class Phase { Watch, TapDown, TapUp, WaitKind, Press, Gather, Hold, Carry, Release, Settle };

  void Decide(Input& input);

  // Controls (AutoplayControls.cpp).
  bool TapSomething(Input& input);
  bool TapColorButton(Input& input, int kind);
  /// The tap-to-start area is see-through by design: only its hint shows.
  bool SeesSteady(const GameObject* object, Vec2& center, bool mustBeOpaque = true);
  void StartTap(Input& input, Vec2 where, Phase after);

  // The skins panel (AutoplayShopping.cpp).
  bool Shop(Input& input);
  bool CanBuySkin() const;

  // Board play (AutoplayStroke.cpp).
  void Play(Input& input);
  bool PlanStroke();
  void Steer(Input& input, Vec3 target, float topSpeed);
  Vec2 PointerFor(Vec3 tubePosition) const;
  Vec3 CarryTarget() const;
  Vec3 InsideTarget(Vec3 target) const;
  bool LoadHasRisen() const;
  Vec2 ScreenSize() const;

  // Choices (AutoplayPlanning.cpp).
  int ChooseKind();
  void ChooseRoute(int kind);
  int NextWaypoint() const;

  void Push(Input& input, InputEventType type, Vec2 where);
  void PushTouch(Input& input, InputEventType type, Vec2 where);
  void Enter(Phase phase);
  float Elapsed() const { return phaseTime_; }

  GameWorld& world_;
  AutoplaySettings settings_;
  Random random_;
  BoardView view_;
  Phase phase_ = Phase::Watch;
  float phaseTime_ = 0;  ///< real seconds in this phase
  float frameTime_ = 0;
  Vec2 pointer_;          ///< where the pointer is
  Vec2 tapAt_;
  Phase afterTap_ = Phase::Watch;
  int kind_ = -1;         ///< the kind of the stroke being played
  std::vector<int> route_;       ///< indexes into view_.Beads() still to visit
  std::vector<char> visited_;
  int failedStrokes_ = 0;
  int avoidKind_ = -1;    ///< a kind whose strokes kept failing, left for later
  bool explore_ = false;  ///< the next route starts at a bead chosen at random
  int homeAtPress_ = 0;
  int liftedPeak_ = 0;
  float liftedSince_ = 0;
  Vec3 tubeAt_;             ///< where the tube was last frame
  float tubeTravel_ = 0;    ///< how far it moved across the board in the last frame
  int tubeStillFrames_ = 0; ///< frames its height has not changed
  bool pushed_ = false;   ///< an event was queued this frame
  bool fingerDown_ = false;  ///< on a touch screen: the player's finger touches it
  int moves_ = 0;
  int panelTaps_ = 0;
  int skinsBought_ = 0;
  bool boughtThisVisit_ = false;  ///< the open panel has sold a pack
  const GameObject* steadyObject_ = nullptr;
  Vec2 steadyCenter_;
  int steadyFrames_ = 0;
};

}  // namespace mb
