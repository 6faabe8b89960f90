#pragma once
// The parts of BuildGame, one per kind of scene content (see GameScene.h).

#include <string>

#include "src/game/Content.h"
#include "src/services/Services.h"

namespace mb {

class Camera;
class Canvas;
class Engine;
class ExitGameManager;
class GameManager;
class GameObject;
class Guide_scr;
class IconLibrary;
class PrefStore;
class Scene;
class Transform;

/// Where the main camera looks from: above and behind the boards' near edge, tilted down
/// so that every compartment of every board shows between the HUD at the top of a portrait
/// screen and the color buttons at the bottom.
struct CameraPlacement {
  Vec3 position{0, 27.6f, -12.0f};  ///< world units
  Vec3 target{0, 0, -3.0f};           ///< the point it looks at
  float fieldOfView = 60;             ///< vertical, degrees
};

Camera* BuildMainCamera(Scene& scene, const CameraPlacement& placement = {});

/// Puts a CameraFramingController on the camera, with the HUD elements it keeps clear of.
void FrameThePlayArea(Camera& camera, GameManager& game);

/// Bead, skin-object, level and beacon templates under an inactive "Templates" holder, the
/// test level, boards, tubes and the floor surface; fills the game's lists and records.
void BuildPlayObjects(Scene& scene, const GameContent& content, GameManager& game);

/// The overlay canvas with every UI element of the game, the color-button layouts and the
/// tutorial guide; fills the game's references.
Canvas* BuildCanvas(Scene& scene, const GameContent& content, GameManager& game, PrefStore& store,
                    Guide_scr*& guide);

/// A holder of buttons in a corner of the screen under `parent` (which covers the screen):
/// the whole screen, scaled about `corner` where a landscape window would show them smaller
/// than upright (HudCornerController).
Transform* BuildCornerHolder(Scene& scene, const std::string& name, Transform* parent, Vec2 corner);

/// The tutorial guide under `canvas`: a hand and a hint per step, the steps hidden; its
/// first hand taps the game's color buttons, which must be built. It wakes with `store` in
/// place.
Guide_scr* BuildGuide(Scene& scene, const GameManager& game, Transform* canvas, PrefStore& store);
/// The guide's pictures (its hand and tap ring), for a renderer.
void AddGuideIcons(IconLibrary& icons);

/// The "ExitGameManager" object, and the "ExitPanel" template among the engine's resources.
ExitGameManager* BuildExitFlow(Engine& engine, const Services& services);
/// The skins panel under `root` (hidden), its pack buttons for the game's packs, and the
/// badge and the press of the main-screen button that opens it (built before).
void BuildSkinsPanel(Scene& scene, Transform* root, GameManager& game);
/// The icons the skins panel's buttons are drawn with.
void AddSkinsPanelIcons(IconLibrary& icons);

}  // namespace mb
