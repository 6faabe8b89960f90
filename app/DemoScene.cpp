/*
 * Fills a scene with a fixed picture of the game: a walled board with four colored compartments, a
 * heap of beads, a tilted magnet tube and a canvas of labels and buttons, seen by one camera.
 * BuildDemoScene sets up the camera and then runs one builder per part; the builders share no
 * state beyond the scene and the settings. Meshes go through AddMesh and canvas elements through
 * AddUi. Only the bead heap draws from the random source, and nothing here adds physics or input.
 */
#include "app/DemoScene.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace mb {
namespace {

constexpr float kBoardWidth = 5.6f;   // x, world units
constexpr float kBoardDepth = 8.0f;   // z
constexpr float kWallHeight = 0.45f;
// Serves directly as the bead's scale, so it is the diameter in world units only for a mesh one
// unit across.
constexpr float kBeadDiameter = 0.34f;

// Position and scale are local to the parent. Parts are therefore hung under an unscaled root
// object, not under each other: a wall parented to BoardBase would be stretched by its 5.6 x 0.3 x
// 8 scale.
GameObject* AddMesh(Scene& scene, const std::string& name, const std::string& mesh, Vec3 position,
                    Vec3 scale, MaterialRef material, Transform* parent = nullptr) {
  GameObject* object = scene.CreateObject(name, parent);
  object->GetTransform().SetLocalPosition(position);
  object->GetTransform().SetLocalScale(scale);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  renderer->SetSharedMaterial(std::move(material));
  return object;
}

// Sets color and smoothness only. Transparency and emission are set by the caller on the returned
// reference, as BuildTube does.
MaterialRef Surface(Color color, float smoothness) {
  Material m;
  m.mainColor = color;
  m.smoothness = smoothness;
  return MakeMaterial(m);
}

MaterialRef Matte(Color c) { return Surface(c, 0.15f); }

void BuildBoard(Scene& scene, const DemoScenePalette& palette) {
  GameObject* board = scene.CreateObject("Board");
  Transform* root = &board->GetTransform();
  // Centred at -0.15 with a height of 0.3, so the top face lies at y = 0, the level from which
  // walls, floors and beads are measured.
  AddMesh(scene, "BoardBase", "cube", {0, -0.15f, 0}, {kBoardWidth, 0.3f, kBoardDepth},
          Matte(palette.board), root);
  // One material for the walls and dividers, so a change to it shows on them all.
  const MaterialRef wall = Matte(palette.divider);
  const float halfW = kBoardWidth / 2, halfD = kBoardDepth / 2, t = 0.16f;
  // Walls are moved inwards by half their thickness, which keeps their outer faces flush with the
  // base: the left one spans x = -2.8 to -2.64.
  AddMesh(scene, "WallLeft", "cube", {-halfW + t / 2, kWallHeight / 2, 0}, {t, kWallHeight, kBoardDepth}, wall, root);
  AddMesh(scene, "WallRight", "cube", {halfW - t / 2, kWallHeight / 2, 0}, {t, kWallHeight, kBoardDepth}, wall, root);
  AddMesh(scene, "WallFar", "cube", {0, kWallHeight / 2, halfD - t / 2}, {kBoardWidth, kWallHeight, t}, wall, root);
  AddMesh(scene, "WallNear", "cube", {0, kWallHeight / 2, -halfD + t / 2}, {kBoardWidth, kWallHeight, t}, wall, root);
  // Four compartments along the far edge, each floored in its bead color.
  const float cellWidth = (kBoardWidth - 2 * t) / 4, cellDepth = 2.2f;
  // The far wall's inner face is at 4 - 0.16 = 3.84; half a cell nearer gives a centre of 2.74.
  const float cellZ = halfD - t - cellDepth / 2;
  for (int i = 0; i < 4; ++i) {
    // Centre of cell i between the side walls: with cells 1.32 wide, -1.98, -0.66, 0.66 and 1.98.
    const float x = -halfW + t + cellWidth * (static_cast<float>(i) + 0.5f);
    Color floor = Lerp(palette.beads[static_cast<std::size_t>(i)], Color::White(), 0.45f);
    // The floor's top is 0.02 above the base, so the two faces do not coincide and flicker.
    AddMesh(scene, "Compartment" + std::to_string(i + 1), "cube", {x, 0.01f, cellZ},
            {cellWidth - 0.06f, 0.02f, cellDepth - 0.06f}, Matte(floor), root);
    // A divider stands on the left edge of its cell, at x = -1.32, 0 and 1.32; cell 0 has the
    // outer wall there.
    if (i > 0) {
      AddMesh(scene, "Divider" + std::to_string(i), "cube",
              {x - cellWidth / 2, kWallHeight / 2, cellZ}, {0.1f, kWallHeight, cellDepth}, wall, root);
    }
  }
  AddMesh(scene, "CompartmentFront", "cube", {0, kWallHeight / 2, cellZ - cellDepth / 2},
          {kBoardWidth - 2 * t, kWallHeight, 0.1f}, wall, root);
}

// The draws per bead come in a fixed order (x, z, layer, rotation), so reordering them changes the
// heap a given seed produces. A count of 0 leaves an empty "Beads" object.
void BuildBeads(Scene& scene, Random& random, const DemoSceneSettings& settings) {
  std::array<MaterialRef, 4> materials;
  for (std::size_t i = 0; i < materials.size(); ++i) {
    materials[i] = Surface(settings.palette.beads[i], 0.8f);
  }
  GameObject* beads = scene.CreateObject("Beads");
  const float r = kBeadDiameter / 2;
  for (int i = 0; i < settings.beadCount; ++i) {
    // A loose heap in the open part of the board, denser at its centre.
    const float x = random.Range(-1.0f, 1.0f), z = random.Range(-1.0f, 1.0f);
    // x * |x| keeps the sign and pulls values towards the middle: 0.5 lands at 0.675, 1 at 2.4.
    // With the radius of 0.17 that reaches 2.57, short of the wall at 2.64. z stays within -3.2 to
    // 0.8, in front of the compartments.
    const Vec3 p{x * std::fabs(x) * 2.1f + x * 0.3f, r + static_cast<float>(random.Range(0, 3)) * r * 1.2f,
                 -1.2f + z * 2.0f};
    // Colors take turns by index, so their counts differ by at most one.
    AddMesh(scene, "Bead", settings.beadMesh, p, Vec3::One() * kBeadDiameter,
            materials[static_cast<std::size_t>(i) % materials.size()], &beads->GetTransform())
        ->GetTransform()
        .SetLocalRotation(random.Rotation());
  }
}

// The parts are placed along the tube's own axis, so the one tilt and position on the root move
// them together.
void BuildTube(Scene& scene) {
  GameObject* tube = scene.CreateObject("Tube");
  tube->GetTransform().SetLocalPosition({1.0f, 1.9f, -2.2f});
  tube->GetTransform().SetLocalEulerAngles({0, 0, -20});
  Transform* t = &tube->GetTransform();
  MaterialRef glass = Surface({0.85f, 0.95f, 1.0f, 0.45f}, 0.9f);
  glass->transparent = true;
  AddMesh(scene, "TubeGlass", "cylinder", {0, 0, 0}, {0.55f, 0.9f, 0.55f}, glass, t);
  MaterialRef magnet = Surface({0.9f, 0.2f, 0.2f, 1}, 0.6f);
  magnet->emissionColor = {0.3f, 0.05f, 0.05f, 1};
  magnet->emissionEnabled = true;
  AddMesh(scene, "TubeMagnet", "cylinder", {0, -0.95f, 0}, {0.5f, 0.08f, 0.5f}, magnet, t);
  AddMesh(scene, "TubeCap", "cylinder", {0, 0.95f, 0}, {0.6f, 0.06f, 0.6f},
          Surface({0.35f, 0.38f, 0.45f, 1}, 0.7f), t);
}

GameObject* AddUi(Scene& scene, const std::string& name, Transform* parent, RectLayout layout) {
  GameObject* object = scene.CreateObject(name, parent);
  object->AddComponent<RectTransform>(layout);
  return object;
}

void AddLabel(GameObject* object, const std::string& text, int size, Color color) {
  auto* label = object->AddComponent<Text>(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(TextAnchor::MiddleCenter);
}

void BuildCanvas(Scene& scene, const DemoScenePalette& palette) {
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Transform* root = &canvas->GetTransform();
  // Hung from the top edge: the title takes 170 to 320 below it, and the progress bar starts at
  // 340.
  GameObject* title = AddUi(scene, "LevelTitle", root,
                            {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                             .anchoredPosition = {0, -170}, .sizeDelta = {700, 150}});
  AddLabel(title, "关卡 1", 110, Color::White());
  title->AddComponent<Outline>()->SetEffectDistance({4, -4});
  GameObject* bar = AddUi(scene, "ProgressBack", root,
                          {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                           .anchoredPosition = {0, -340}, .sizeDelta = {760, 54}});
  bar->AddComponent<Image>(Color{1, 1, 1, 0.6f})->SetSprite("panel");
  // Stretched over the bar less 12 each way, 748 x 42. The rectangle keeps that size; the fill
  // amount decides how much of it is drawn.
  GameObject* fill = AddUi(scene, "ProgressFill", &bar->GetTransform(),
                           {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-12, -12}});
  auto* fillImage = fill->AddComponent<Image>(Color{0.35f, 0.75f, 0.3f, 1});
  fillImage->SetSprite("panel");
  fillImage->SetType(ImageType::Filled);
  fillImage->SetFillMethod(FillMethod::Horizontal);
  fillImage->SetFillAmount(0.35f);

  GameObject* tap = AddUi(scene, "TapToStart", root,
                          {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                           .anchoredPosition = {0, 760}, .sizeDelta = {1000, 130}});
  AddLabel(tap, "点击开始游戏", 84, Color::White());
  tap->AddComponent<Outline>()->SetEffectDistance({3, -3});

  // Spans the canvas width less 80, with its lower edge 60 above the bottom.
  GameObject* panel = AddUi(scene, "ButtonPanel", root,
                            {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                             .anchoredPosition = {0, 60}, .sizeDelta = {-80, 360}});
  panel->AddComponent<Image>(Color{1, 1, 1, 0.85f})->SetSprite("panel");
  for (int i = 0; i < 4; ++i) {
    // Anchors at 0.125, 0.375, 0.625 and 0.875 are the centres of equal quarters. Buttons 230 wide
    // need a panel of at least 920, hence a canvas of 1000, or they overlap.
    GameObject* button = AddUi(scene, "ColorButton" + std::to_string(i + 1), &panel->GetTransform(),
                               {.anchorMin = {0.125f + 0.25f * static_cast<float>(i), 0.5f},
                                .anchorMax = {0.125f + 0.25f * static_cast<float>(i), 0.5f},
                                .anchoredPosition = {0, 20}, .sizeDelta = {230, 230}});
    button->AddComponent<Image>(palette.beads[static_cast<std::size_t>(i)])->SetSprite("button");
    auto* outline = button->AddComponent<Outline>();
    outline->SetEffectColor({0, 0, 0, 0.25f});
    outline->SetEffectDistance({0, -8});
  }
  // Takes the strip from 12 to 82 above the panel's lower edge, below the raised buttons.
  GameObject* skip = AddUi(scene, "NoThanks", &panel->GetTransform(),
                           {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                            .anchoredPosition = {0, 12}, .sizeDelta = {600, 70}});
  AddLabel(skip, "不用了，谢谢", 46, Color{0.45f, 0.45f, 0.5f, 1});
}

}  // namespace

void BuildDemoScene(Scene& scene, Random& random, const DemoSceneSettings& settings) {
  GameObject* cameraObject = scene.CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = settings.palette.background;
  camera->fieldOfView = 50;
  cameraObject->GetTransform().SetLocalPosition({0, 13.0f, -7.6f});
  // Must follow the position, from which the direction is worked out: 13 down over 7.4 forward,
  // about 60 degrees below the horizon.
  cameraObject->GetTransform().LookAt({0, 0, -0.2f});
  BuildBoard(scene, settings.palette);
  BuildBeads(scene, random, settings);
  BuildTube(scene);
  BuildCanvas(scene, settings.palette);
}

}  // namespace mb
