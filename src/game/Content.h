#pragma once
// The game's design data as loaded from content files: what the scene is built from at
// start-up. Records that the game reads as they are (color schemes, skin packs, levels,
// settings) are held as such; what becomes scene objects (bead and skin-object templates,
// boards, tubes, the floor surface, button layouts) is held as a definition.
//
// Geometry is in world units, y up. Board geometry is in the board's own frame: x across,
// z along, y up from the board's floor at 0.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Material.h"
#include "engine/core/Math.h"
#include "src/game/GameManagerSettings.h"
#include "src/game/GameRecords.h"
#include "src/game/GameTypes.h"
#include "src/game/LevelController.h"

namespace mb {

/// Primitive meshes a model or a bead can be built from.
inline constexpr const char* kModelPrimitives[] = {
    "sphere", "cube", "cylinder", "capsule", "cone", "torus", "disc", "icosphere", "star",
    "pyramid", "hemisphere"};

/// One primitive of a model, placed in the model's frame (a unit model is about 1 across).
struct ModelPart {
  std::string primitive;  ///< one of kModelPrimitives
  Material material;
  Vec3 position;
  Vec3 rotation;          ///< Euler angles, degrees
  Vec3 scale = Vec3::One();
};

struct ModelDef {
  std::vector<ModelPart> parts;
};

/// Shapes an icon can be drawn from.
inline constexpr const char* kIconShapes[] = {"circle", "ring", "rect", "roundrect",
                                              "triangle", "star", "ellipse", "line"};

/// One flat shape of an icon, in the icon's unit square (0,0 bottom left, 1,1 top right).
struct IconShape {
  std::string shape;  ///< one of kIconShapes
  Color color = Color::White();
  Vec2 center = {0.5f, 0.5f};
  Vec2 size = {1.0f, 1.0f};
  float rotation = 0.0f;  ///< degrees, counter-clockwise
};

struct IconDef {
  Color background = Color::Clear();
  std::vector<IconShape> shapes;
};

/// A skin object: its record (the template is made from `model` at start-up), the look of
/// its bead and its icon (sprite id "icon:skin/<name>", see GameSceneLibraries.h).
struct SkinObjectDef {
  SkinObjectData data;
  ModelDef model;
  IconDef icon;
  float colliderRadius = 0.25f;  ///< sphere collider at scale 1
  bool enableEmissionHighlight = false;
  bool enableMainColorHighlight = true;
};

/// A skin pack with its icon (sprite id "icon:pack/<skin id>").
struct SkinPackDef {
  SkinPack pack;
  IconDef icon;
};

/// A bead template of standard levels, one per shape.
struct BallPrefabDef {
  BallShape shape = BallShape::Sphere;
  ModelDef model;              ///< drawn in the bead's color material
  std::string collider = "sphere";  ///< "sphere", "box" or "capsule"
  float colliderRadius = 0.25f;     ///< sphere and capsule, at scale 1
  Vec3 colliderSize = {0.5f, 0.5f, 0.5f};  ///< box, and capsule height in y
  float mass = 1.0f;
  float drag = 0.5f;         ///< per second; the tube's defaultDrag restores it
  float angularDrag = 0.5f;  ///< per second
  float friction = 0.4f;
  float bounciness = 0.1f;
};

/// A home compartment: an open box on the board.
struct CompartmentDef {
  Vec3 position;           ///< center of its floor
  Vec2 size = {5, 5};      ///< inner extent along x and z
  float wallHeight = 1.5f;
  std::vector<Vec3> dropPoints;  ///< where beads start, used in turn
  Vec3 textPosition;       ///< percentage text, relative to position
};

/// A divider wall between compartments (transparent when the switch is on).
struct DividerDef {
  Vec3 position;  ///< center
  Vec3 size = {0.2f, 1.5f, 10.0f};
};

struct BoardDef {
  std::string name;
  Vec3 position;                ///< world position of the board's center
  Vec2 size = {10, 20};         ///< floor extent along x and z
  float floorThickness = 0.5f;
  float boundaryHeight = 3.0f;  ///< the rim that keeps free beads on the board
  float boundaryThickness = 0.5f;
  bool rotating = false;
  Color boardColor = Color::White();
  float textSize = 1;  ///< character size of the compartments' percentages
  std::vector<CompartmentDef> homeCompartments;
  std::vector<Vec3> DropPoints;  ///< return points of escaped beads (x, z used)
  Vec3 magTubeStartPosition;
  std::vector<DividerDef> dividers;
};

/// The floor surface below the boards that returns escaped beads.
struct SurfaceDef {
  Vec3 position = {0, -6, 0};
  Vec2 size = {60, 60};
  bool solid = true;  ///< solid collider (1 s wait) or a trigger volume (no wait)
  Material material;
};

struct TubeDef {
  std::string name;
  ModelDef model;
  float height = 6.0f;            ///< hover height of the tube's origin
  float suctionRadius = 1.6f;     ///< capsule trigger below the tube
  float suctionHeight = 6.0f;
  Vec3 suctionCenter = {0, -2.5f, 0};  ///< relative to the tube
  Vec3 magnetPoint = {0, 0.5f, 0};     ///< relative to the tube
  Vec3 kinematicCutoffPoint = {0, -1.0f, 0};  ///< relative to the tube
  float magnetForce = 2.0f;
  float movementMultiplier = 1.25f;
  float capturedDrag = 5.0f;
  float defaultDrag = 0.5f;
  float SkinObjectScale = 6.0f;
  float xBoundaryDistance = 5.0f;
  float zBoundaryDistance = 10.0f;
  float downScaleHeight = 1.0f;
  float downScaleDuration = 0.07f;
  bool holdingCountText = true;
};

/// A layout of color buttons, anchored at the bottom center of the screen, in pixels of a
/// 1242 x 2688 reference screen.
struct ButtonLayoutDef {
  int numColorsForLevel = 0;
  std::vector<Vec2> buttons;   ///< anchored position of each button
  Vec2 buttonSize = {150, 150};
  Vec2 iconSize = {110, 110};
  Vec2 panelPosition = {0, 260};
};

struct GameContent {
  std::vector<BallColorScheme> ballColorSchemes;
  std::vector<SkinObjectDef> skinObjects;
  std::vector<SkinPackDef> skinPacks;
  std::vector<BallPrefabDef> ballPrefabs;
  std::vector<LevelController> levels;
  std::vector<LevelController> skinLevels;
  std::vector<LevelController> bonusLevels;
  std::optional<LevelController> testLevel;  ///< played when enableTestLevel is set
  std::vector<BoardDef> boards;
  SurfaceDef Surface;
  std::vector<TubeDef> magTubes;
  std::vector<ButtonLayoutDef> uiButtonConfigs;
  GameManagerSettings settings;
};

/// The content files, by name (see content/README.md).
namespace contentfiles {
inline constexpr const char* kColors = "colors.json";
inline constexpr const char* kSkinObjects = "skinObjects.json";
inline constexpr const char* kSkinPacks = "skinPacks.json";
inline constexpr const char* kBeads = "beads.json";
inline constexpr const char* kLevels = "levels.json";
inline constexpr const char* kBoards = "boards.json";
inline constexpr const char* kTubes = "tubes.json";
inline constexpr const char* kButtons = "buttons.json";
inline constexpr const char* kTuning = "tuning.json";
inline constexpr const char* kAll[] = {kColors, kSkinObjects, kSkinPacks, kBeads, kLevels,
                                       kBoards, kTubes, kButtons, kTuning};
}  // namespace contentfiles

}  // namespace mb
