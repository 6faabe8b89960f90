#pragma once
// Frames the level on the main camera: it keeps the camera's direction and field of view and
// moves it (back, up, aside) so that the level's board (the whole circle a turning board
// sweeps) and everywhere over it the tube can travel fit the part of the screen that the HUD
// leaves free: below the level title and the progress bar, above the color buttons (and the
// first-time guide's hints while it shows), clear of the corner buttons. It reframes when the
// board, the tube, the screen size or a corner button's place changes, so a phone, a tablet
// and a landscape window all show the whole play area as large as it fits. When only the
// guide comes or goes, the board stays where it is in the world and under the player's finger,
// so the camera glides to its new place instead of jumping there.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Rect.h"

namespace mb {

class BoardController;
class Camera;
class Canvas;
class GameManager;
class MagTubeController;
class RectTransform;

class CameraFramingController : public Component {
 public:
  GameManager* gameManager = nullptr;
  /// The level title and the progress bar: the play area stays below them.
  std::vector<RectTransform*> topElements;
  /// Corner buttons (coins, skins, skip, settings): the play area stays clear of them.
  std::vector<RectTransform*> cornerElements;
  float marginFraction = 0.015f;  ///< of the screen height, kept free around the play area
  float glideDuration = 0.5f;     ///< seconds (real time) of the glide when the guide ends

  /// The points that must show: the board's rim and floor corners (a turning board's whole
  /// sweep) and the box the tube travels in over them, with its own height. World units.
  static void PlayAreaPoints(const BoardController& board, const MagTubeController* tube,
                             std::vector<Vec3>& out);
  /// The board's rim and floor corners (a turning board's whole sweep). World units.
  static void BoardPoints(const BoardController& board, std::vector<Vec3>& out);
  /// The height (pixels, from the bottom) of the board's highest point on the screen as the
  /// camera shows it now; 0 without a board.
  float BoardTopOnScreen() const;
  /// The screen rectangle (pixels, bottom-left origin) left free for the play area on a
  /// screen of `screen` pixels, given the HUD's and the color buttons' rects.
  Rect FreeArea(Vec2 screen, bool clearOfCorners) const;
  /// Places the camera now (a glide under way stops).
  void Reframe();

 protected:
  void Update() override;

 private:
  Camera* GetCamera() const;
  /// The canvas the HUD is laid out on (null before the scene is wired).
  const Canvas* UiCanvas() const;
  float ButtonsTop() const;
  static bool GuideShows();
  /// Where the camera frames the play area; false when nothing is to be framed.
  bool FramedPosition(Vec3& out);
  /// Moves the camera to its framed place over `glideDuration`.
  void GlideToFrame();

  const BoardController* framedBoard_ = nullptr;
  const MagTubeController* framedTube_ = nullptr;
  Vec2 framedScreen_;
  bool framedGuide_ = false;
  std::vector<Rect> framedCorners_;  ///< the corner elements' screen rects when last framed
  std::vector<Vec3> points_;  ///< kept between reframes: no allocation once it has grown
  Tween glide_;
};

}  // namespace mb
