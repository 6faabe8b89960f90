#include "src/board/BoardBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/TextMesh.h"
#include "src/board/BoardController.h"
#include "src/board/ModelBuilder.h"
#include "src/board/BoardLayers.h"
#include "src/board/CompartmentFlashController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/ui/ColorSymbolController.h"

namespace mb {
namespace {

Vec3 Thickened(Vec3 size) {
  return {std::max(size.x, kMinColliderThickness), std::max(size.y, kMinColliderThickness),
          std::max(size.z, kMinColliderThickness)};
}

/// A drawn box with a static collider; the collider grows to the minimum thickness around
/// the same center.
MeshRenderer* AddSolidBox(Scene& scene, Transform& parent, const std::string& name,
                          Vec3 center, Vec3 size, int layer) {
  GameObject* object = scene.CreateObject(name, &parent);
  object->SetLayer(layer);
  object->GetTransform().SetLocalPosition(center);
  object->AddComponent<BoxCollider>(Thickened(size));
  GameObject* look = scene.CreateObject("mesh", &object->GetTransform());
  look->GetTransform().SetLocalScale(size);
  auto* renderer = look->AddComponent<MeshRenderer>();
  renderer->mesh = "cube";
  renderer->SetSharedMaterial(NamedMaterial(name, Color::White()));
  return renderer;
}

Transform* AddPoint(Scene& scene, Transform& parent, const std::string& name, Vec3 local) {
  GameObject* point = scene.CreateObject(name, &parent);
  point->GetTransform().SetLocalPosition(local);
  return &point->GetTransform();
}

/// A ridge along the top of a rim wall: a box turned 45 degrees about the wall's length, as
/// wide as the wall where it meets its top, so two faces slope down to the wall's edges. A
/// bead let go over the rim slides off to one side; on a flat top it would lie out of play,
/// neither home nor on the floor that brings escaped beads back. Not drawn: it rises half the
/// wall's thickness over the drawn top, and a bead only ever slides down it.
void AddRidge(Scene& scene, Transform& rim, const std::string& name, Vec3 top, float length,
              bool alongZ, float thickness) {
  GameObject* object = scene.CreateObject(name + " ridge", &rim);
  object->SetLayer(kBoundaryLayer);
  object->GetTransform().SetLocalPosition(top);
  object->GetTransform().SetLocalEulerAngles(alongZ ? Vec3{0, 0, 45} : Vec3{45, 0, 0});
  const float side = thickness / std::sqrt(2.0f);
  object->AddComponent<BoxCollider>(alongZ ? Vec3{side, side, length} : Vec3{length, side, side});
}

/// How far past a rim wall's inner face the tube's beads may hang: the tube's reach ends
/// over that face of a still board, and its beads spread up to 0.85 around it, plus a
/// bead's radius (0.75 at scale 3).
constexpr float kCatchReach = 1.8f;
constexpr float kCatchThickness = 0.5f;

/// A catch along the top of a rim wall: a slab rising at 45 degrees from the wall's inner
/// top edge outward, `kCatchReach` beyond its inner face. Beads the tube lets go at the edge
/// of its reach hang over the rim; they land on the catch and roll back onto the board,
/// where they would otherwise fall to the floor or lie on the rim's flat top, out of play.
/// Held beads pass it, as they pass the rim. Not drawn: a bead only ever touches it on the
/// way down into the board. `edge` is the middle of the wall's inner top edge, `outward`
/// points away from the board, `length` runs along the wall (past the corners, where two
/// catches meet in a valley that leads into the board's corner).
void AddCatch(Scene& scene, Transform& rim, const std::string& name, Vec3 edge, Vec3 outward,
              float length) {
  GameObject* object = scene.CreateObject(name + " catch", &rim);
  object->SetLayer(kBoundaryLayer);
  const bool alongZ = outward.x != 0;
  const Vec3 up = {0, 1, 0};
  const Vec3 normal = (up - outward) * (1 / std::sqrt(2.0f));  // of the face beads land on
  const Vec3 faceCenter = edge + outward * (kCatchReach / 2) + up * (kCatchReach / 2);
  object->GetTransform().SetLocalPosition(faceCenter - normal * (kCatchThickness / 2));
  // Turned so that the slab's top face rises toward `outward`.
  object->GetTransform().SetLocalEulerAngles(alongZ ? Vec3{0, 0, 45 * outward.x} : Vec3{-45 * outward.z, 0, 0});
  const float slope = kCatchReach * std::sqrt(2.0f);
  object->AddComponent<BoxCollider>(alongZ ? Vec3{slope, kCatchThickness, length}
                                           : Vec3{length, kCatchThickness, slope});
}

void AddBoundary(Scene& scene, GameObject& board, const BoardDef& def) {
  GameObject* rim = scene.CreateObject("boundary", &board.GetTransform());
  rim->SetLayer(kBoundaryLayer);
  const float t = def.boundaryThickness;
  const float h = def.boundaryHeight;
  const float hx = def.size.x / 2 + t / 2;
  const float hz = def.size.y / 2 + t / 2;
  const float y = h / 2 - def.floorThickness / 2;
  const Vec3 alongZ = {t, h + def.floorThickness, def.size.y + 2 * t};
  const Vec3 alongX = {def.size.x, h + def.floorThickness, t};
  Transform& r = rim->GetTransform();
  AddSolidBox(scene, r, "left", {-hx, y, 0}, alongZ, kBoundaryLayer);
  AddSolidBox(scene, r, "right", {hx, y, 0}, alongZ, kBoundaryLayer);
  AddSolidBox(scene, r, "near", {0, y, -hz}, alongX, kBoundaryLayer);
  AddSolidBox(scene, r, "far", {0, y, hz}, alongX, kBoundaryLayer);
  if (def.rotating) {
    // A turning board's rim passes under the tube's reach at every angle and its corners
    // sweep beyond it, so no catch keeps carried beads on it; the ridges shed its top.
    AddRidge(scene, r, "left", {-hx, h, 0}, alongZ.z, true, t);
    AddRidge(scene, r, "right", {hx, h, 0}, alongZ.z, true, t);
    AddRidge(scene, r, "near", {0, h, -hz}, alongX.x, false, t);
    AddRidge(scene, r, "far", {0, h, hz}, alongX.x, false, t);
    return;
  }
  const float ix = def.size.x / 2, iz = def.size.y / 2;
  AddCatch(scene, r, "left", {-ix, h, 0}, {-1, 0, 0}, def.size.y + 2 * kCatchReach);
  AddCatch(scene, r, "right", {ix, h, 0}, {1, 0, 0}, def.size.y + 2 * kCatchReach);
  AddCatch(scene, r, "near", {0, h, -iz}, {0, 0, -1}, def.size.x + 2 * kCatchReach);
  AddCatch(scene, r, "far", {0, h, iz}, {0, 0, 1}, def.size.x + 2 * kCatchReach);
}

TextMesh* AddCountText(Scene& scene, Transform& parent, Vec3 local, float size) {
  GameObject* object = scene.CreateObject("TextCount", &parent);
  object->GetTransform().SetLocalPosition(local);
  object->GetTransform().SetLocalEulerAngles({60, 0, 0});
  auto* text = object->AddComponent<TextMesh>("0%");
  text->SetAnchor(TextAnchor::MiddleCenter);
  text->SetAlignment(TextAlignment::Center);
  text->SetCharacterSize(size);
  return text;
}

/// The glow over the compartment's floor when a bead comes home, hidden until then.
CompartmentFlashController* AddFlash(Scene& scene, Transform& parent, const CompartmentDef& def) {
  GameObject* object = scene.CreateObject("Flash", &parent);
  auto* flash = object->AddComponent<CompartmentFlashController>();
  GameObject* plate = scene.CreateObject("FlashPlate", &object->GetTransform());
  plate->GetTransform().SetLocalPosition({0, 0.035f, 0});
  plate->GetTransform().SetLocalScale({def.size.x, 0.01f, def.size.y});
  auto* renderer = plate->AddComponent<MeshRenderer>();
  renderer->mesh = "cube";
  Material glow;
  glow.name = "CompartmentFlash";
  glow.mainColor = {1, 1, 1, 0};
  glow.emissionColor = Color::White();
  glow.emissionEnabled = true;
  glow.transparent = true;
  renderer->SetSharedMaterial(MakeMaterial(glow));
  renderer->GetMaterial();  // its own copy now, so that a flash never makes one
  flash->plate = renderer;
  renderer->SetEnabled(false);
  return flash;
}

/// The top of the board's highest wall (rim, dividers, compartment walls) over its floor.
float WallTop(const BoardDef& def) {
  float top = def.boundaryHeight;
  for (const DividerDef& d : def.dividers) top = std::max(top, d.position.y + d.size.y / 2);
  for (const CompartmentDef& c : def.homeCompartments) top = std::max(top, c.position.y + c.wallHeight);
  return top;
}

// Seen from the camera above, nothing lower than a text can cover it: the percentages float
// clear above every wall, so a turning board never hides one behind its rim.
constexpr float kTextClearance = 0.6f;

constexpr float kClearOfRim = 0.9f;
constexpr float kTurningClearOfRim = 2.2f;

/// Where a compartment's color-blind symbol stands, relative to the compartment: in the row
/// of its percentage, just outside the board's rim on the compartment's side (the left one
/// for a compartment across the middle). Beads lie on the floor and the percentage over it,
/// so out there the symbol covers neither and nothing covers it; the board's rim keeps it
/// tied to its compartment, and a turning board carries it round with its compartment.
Vec3 SymbolPosition(const BoardDef& board, const CompartmentDef& def, Vec3 text) {
  // The rim's outer face to the symbol's centre. A turning board carries the symbol past
  // its near side too, where the camera, looking down at a slant, shows a raised symbol
  // that much further in over the floor: it stands further out there.
  const float clearOfRim = board.rotating ? kTurningClearOfRim : kClearOfRim;
  const float side = def.position.x > 0 ? 1.0f : -1.0f;
  const float x = side * (board.size.x / 2 + board.boundaryThickness + clearOfRim);
  return {x - def.position.x, text.y, text.z};
}

/// The symbol's size: a little larger than the percentage's digits, so it reads at a glance.
constexpr float kCompartmentSymbolSize = 1.5f;

HomeCompartmentController* AddCompartment(Scene& scene, GameObject& board, const BoardDef& boardDef,
                                          const CompartmentDef& def, int index, float wallTop) {
  GameObject* object =
      scene.CreateObject("HomeCompartment " + std::to_string(index), &board.GetTransform());
  Transform& t = object->GetTransform();
  t.SetLocalPosition(def.position);
  auto* home = object->AddComponent<HomeCompartmentController>();
  auto* trigger = object->AddComponent<BoxCollider>(Vec3{def.size.x, def.wallHeight, def.size.y});
  trigger->SetIsTrigger(true);
  trigger->SetCenter({0, def.wallHeight / 2, 0});

  GameObject* plate = scene.CreateObject("colorMesh", &t);
  plate->GetTransform().SetLocalPosition({0, 0.01f, 0});
  plate->GetTransform().SetLocalScale({def.size.x, 0.02f, def.size.y});
  auto* plateRenderer = plate->AddComponent<MeshRenderer>();
  plateRenderer->mesh = "cube";
  home->colorMeshes.push_back(plateRenderer);

  Vec3 text = def.textPosition;
  text.y = std::max(text.y, wallTop + kTextClearance - def.position.y);
  home->TextCount = AddCountText(scene, t, text, boardDef.textSize);
  ColorSymbolController::AddInScene(scene, t, SymbolPosition(boardDef, def, text), kCompartmentSymbolSize);
  home->flash = AddFlash(scene, t, def);
  for (std::size_t i = 0; i < def.dropPoints.size(); ++i) {
    home->dropPoints.push_back(
        AddPoint(scene, t, "dropPoint " + std::to_string(i), def.dropPoints[i] - def.position));
  }
  return home;
}

}  // namespace

BoardController* BuildBoard(Scene& scene, const BoardDef& def, Transform* parent) {
  GameObject* object = scene.CreateObject(def.name.empty() ? "Board" : def.name, parent);
  Transform& t = object->GetTransform();
  t.SetLocalPosition(def.position);
  auto* board = object->AddComponent<BoardController>();
  board->rotating = def.rotating;
  board->size = def.size;
  board->floorThickness = def.floorThickness;
  board->boundaryHeight = def.boundaryHeight;
  board->boundaryThickness = def.boundaryThickness;
  board->boardColor = def.boardColor;

  const float floorT = std::max(def.floorThickness, kMinColliderThickness);
  GameObject* floor = scene.CreateObject("floor", &t);
  floor->GetTransform().SetLocalPosition({0, -floorT / 2, 0});
  floor->AddComponent<BoxCollider>(Vec3{def.size.x, floorT, def.size.y});
  GameObject* floorLook = scene.CreateObject("mesh", &floor->GetTransform());
  floorLook->GetTransform().SetLocalPosition({0, floorT / 2 - def.floorThickness / 2, 0});
  floorLook->GetTransform().SetLocalScale({def.size.x, def.floorThickness, def.size.y});
  auto* floorRenderer = floorLook->AddComponent<MeshRenderer>();
  floorRenderer->mesh = "cube";
  floorRenderer->SetSharedMaterial(NamedMaterial("Board", def.boardColor));
  board->boardMeshes.push_back(floorRenderer);

  AddBoundary(scene, *object, def);
  for (std::size_t i = 0; i < def.dividers.size(); ++i) {
    const DividerDef& d = def.dividers[i];
    board->transparentMeshes.push_back(AddSolidBox(scene, t, "divider " + std::to_string(i),
                                                   d.position, d.size, 0));
  }
  for (std::size_t i = 0; i < def.homeCompartments.size(); ++i) {
    board->homeCompartments.push_back(
        AddCompartment(scene, *object, def, def.homeCompartments[i], static_cast<int>(i), WallTop(def)));
  }
  for (std::size_t i = 0; i < def.DropPoints.size(); ++i) {
    board->DropPoints.push_back(
        AddPoint(scene, t, "returnPoint " + std::to_string(i), def.DropPoints[i]));
  }
  board->magTubeStartPosition = AddPoint(scene, t, "magTubeStartPosition", def.magTubeStartPosition);

  if (Engine* engine = scene.GetEngine()) {
    if (auto* physics = engine->Find<PhysicsWorld>()) ConfigureBoardLayers(*physics);
  }
  return board;
}

}  // namespace mb
