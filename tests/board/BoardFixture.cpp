#include "tests/board/BoardFixture.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "src/board/BeadBuilder.h"
#include "src/board/BoardBuilder.h"
#include "src/board/ModelBuilder.h"
#include "src/board/SurfaceBuilder.h"
#include "src/board/TubeBuilder.h"
#include "src/game/ContentLoader.h"

namespace mb::test {

const GameContent& BundledContent() {
  static const GameContent content = [] {
    ContentLoadResult result = LoadContent(BundledContentTexts());
    EXPECT_TRUE(result.problems.empty());
    return result.content;
  }();
  return content;
}

BoardFixture::BoardFixture() {
  engine.AddSystem(physics);
  engine.Provide(&physics);
  input.Install(engine);
  input.AddSource(script);
  engine.AddSystem(tweens);
  engine.Provide(&tweens);
  physics.SetGravity({0, -100, 0});
  Scene& scene = engine.GetScene();
  GameObject* object = scene.CreateObject("GameManager");
  object->SetActive(false);
  gm = object->AddComponent<GameManager>();
  gm->SetEnabled(false);  // its start-up would load a level of its own
  object->SetActive(true);
  gm->services = fakes.GetServices();
  BuildContent();
}

BoardFixture::~BoardFixture() {
  engine.RemoveSystem(tweens);
}

void BoardFixture::BuildContent() {
  const GameContent& content = BundledContent();
  Scene& scene = engine.GetScene();
  static_cast<GameManagerSettings&>(*gm) = content.settings;
  gm->ballColorSchemes = content.ballColorSchemes;
  GameObject* templates = scene.CreateObject("Templates");
  for (const BallPrefabDef& def : content.ballPrefabs) {
    gm->ballPrefabs.push_back(BuildBeadTemplate(scene, def, &templates->GetTransform()));
  }
  // Templates in slot order.
  std::vector<BallController*> slots(gm->ballPrefabs.size(), nullptr);
  for (std::size_t i = 0; i < content.ballPrefabs.size(); ++i) {
    const int slot = BallPrefabSlot(content.ballPrefabs[i].shape);
    if (slot >= 0 && static_cast<std::size_t>(slot) < slots.size()) slots[slot] = gm->ballPrefabs[i];
  }
  gm->ballPrefabs = slots;
  for (const SkinObjectDef& def : content.skinObjects) {
    SkinObjectData data = def.data;
    data.skinObjectPrefab = BuildSkinObjectTemplate(scene, def, &templates->GetTransform());
    gm->skinObjects.push_back(data);
  }
  for (const SkinPackDef& def : content.skinPacks) gm->skinPacks.push_back(def.pack);
  gm->BaseSkinsMesh = NamedMaterial("BaseSkins", Color::White());
  gm->transparentDividerMaterial = NamedMaterial("Divider", {1, 1, 1, 0.3f});
  for (const BoardDef& def : content.boards) {
    BoardController* board = BuildBoard(scene, def);
    board->GetGameObject().SetActive(false);
    gm->boards.push_back(board);
  }
  for (const TubeDef& def : content.magTubes) {
    MagTubeController* tube = BuildTube(scene, def);
    tube->GetGameObject().SetActive(false);
    gm->magTubes.push_back(tube);
  }
  surface = BuildSurface(scene, content.Surface);
  gm->Surface = &surface->GetGameObject();
  levelObject = scene.CreateObject("Level")->AddComponent<LevelController>();
}

LevelController BoardFixture::MakeLevel(std::vector<BallColor> colors, int boardIndex,
                                        int beadCount) {
  LevelController level;
  level.colorsInLevel = std::move(colors);
  level.boardIndex = boardIndex;
  level.BallCount = beadCount;
  return level;
}

void BoardFixture::LoadLevel(const LevelController& level) {
  LevelController& current = *levelObject;
  // Copy the authored values into the scene's level object, as a clone would carry them.
  current.ballDropMode = level.ballDropMode;
  current.multiScalleBallMode = level.multiScalleBallMode;
  current.ballShape = level.ballShape;
  current.BallCount = level.BallCount;
  current.BallScale = level.BallScale;
  current.BallScales = level.BallScales;
  current.colorsInLevel = level.colorsInLevel;
  current.skinIdsInLevel = level.skinIdsInLevel;
  current.randomDropPointIndexes = level.randomDropPointIndexes;
  current.swapDropPointIndexes = level.swapDropPointIndexes;
  current.colorIndexesToExclude = level.colorIndexesToExclude;
  current.skinIdsToExclude = level.skinIdsToExclude;
  current.boardIndex = level.boardIndex;
  current.magTubeIndex = level.magTubeIndex;
  current.boardColor = level.boardColor;
  current.boardRotationSpeed = level.boardRotationSpeed;
  current.downScaleThreshold = level.downScaleThreshold;
  gm->currentLevel = &current;

  gm->dropPointCounter = 0;
  gm->multiScaleCounter = 0;
  gm->numBalls = current.BallCount;
  gm->ballScale = current.BallScale;
  gm->ballScales = current.BallScales;
  gm->ballColorsInLevel = current.colorsInLevel;
  gm->multiScaleBallMode = current.multiScalleBallMode;
  gm->ballPrefab = gm->GetBallPrefabFromShape(current.ballShape);
  gm->skinIdsInLevel = current.skinIdsInLevel;
  gm->skinIdsToExclude = current.skinIdsToExclude;
  gm->ballDropMode = current.ballDropMode;
  gm->RandomDropPointIndexes = current.randomDropPointIndexes;
  gm->SwapDropPointIndexes = current.swapDropPointIndexes;
  gm->ColorIndexesToExclude = current.colorIndexesToExclude;
  gm->finalColorsInLevel.clear();
  for (std::size_t i = 0; i < gm->ballColorsInLevel.size(); ++i) {
    const auto& ex = gm->ColorIndexesToExclude;
    if (std::find(ex.begin(), ex.end(), static_cast<int>(i)) == ex.end()) {
      gm->finalColorsInLevel.push_back(gm->ballColorsInLevel[i]);
    }
  }
  gm->finalSkinIdsInLevel.clear();
  for (int id : gm->skinIdsInLevel) {
    const auto& ex = gm->skinIdsToExclude;
    if (std::find(ex.begin(), ex.end(), id) == ex.end()) gm->finalSkinIdsInLevel.push_back(id);
  }
  for (std::size_t i = 0; i < gm->boards.size(); ++i) {
    gm->boards[i]->GetGameObject().SetActive(static_cast<int>(i) == current.boardIndex);
  }
  gm->board = gm->boards.at(static_cast<std::size_t>(current.boardIndex));
  for (std::size_t i = 0; i < gm->magTubes.size(); ++i) {
    gm->magTubes[i]->GetGameObject().SetActive(static_cast<int>(i) == current.magTubeIndex);
  }
  gm->magTube = gm->magTubes.at(static_cast<std::size_t>(current.magTubeIndex));
  gm->droppedBallCounter = 0;
  gm->levelComplete = false;
  gm->board->InitBoard(gm, current.boardColor);
  gm->board->rotationSpeed = current.boardRotationSpeed;
  if (gm->skinMode == SkinMode::Skin) {
    gm->SetMagTubeSkin(gm->GetFinalSkinObject(0));
  } else if (!gm->finalColorsInLevel.empty()) {
    gm->SetMagTubeColor(gm->finalColorsInLevel.front());
  }
  gm->magTube->downScaleThreshold = current.downScaleThreshold;
  Transform& tube = gm->magTube->GetTransform();
  const Vec3 start = gm->board->magTubeStartPosition->GetPosition();
  tube.SetPosition({start.x, tube.GetPosition().y, start.z});
  gm->magTube->GetGameObject().SetActive(false);
  gm->InstantiateBeads();
}

void BoardFixture::ResetLevel() {
  for (BallController* ball : gm->balls) engine.GetScene().Destroy(&ball->GetGameObject());
  gm->balls.clear();
  for (BallColorList& group : gm->ballColorLists) group.balls.clear();
  for (SkinObjectList& group : gm->skinObjectLists) group.balls.clear();
  gm->ballColorLists.clear();
  gm->skinObjectLists.clear();
  if (gm->board) {
    for (HomeCompartmentController* home : gm->board->homeCompartments) home->Reset();
  }
  gm->gameInProgress = false;
}

int BoardFixture::CountBeads(const std::vector<BallController*>& beads,
                             bool (*test)(const BallController&)) {
  return static_cast<int>(std::count_if(beads.begin(), beads.end(),
                                        [test](BallController* b) { return test(*b); }));
}

int BoardFixture::BeadsOfColor(BallColor color) const {
  return static_cast<int>(std::count_if(gm->balls.begin(), gm->balls.end(),
                                        [color](BallController* b) { return b->ballColor == color; }));
}

int BoardFixture::Haptics(const std::string& pattern) {
  int n = 0;
  for (const std::string& line : fakes.haptics.GetLog().GetLines()) {
    n += line.find(pattern) != std::string::npos;
  }
  return n;
}

int BoardFixture::AddBoard(const BoardDef& def) {
  BoardController* board = BuildBoard(engine.GetScene(), def);
  board->GetGameObject().SetActive(false);
  gm->boards.push_back(board);
  return static_cast<int>(gm->boards.size()) - 1;
}

int BoardFixture::CompartmentAt(Vec3 world) const {
  const auto& homes = gm->board->homeCompartments;
  for (std::size_t i = 0; i < homes.size(); ++i) {
    const auto* box = homes[i]->GetGameObject().GetComponent<BoxCollider>();
    const Vec3 local = homes[i]->GetTransform().InverseTransformPoint(world);
    const Vec3 size = box->GetSize();
    if (std::abs(local.x) <= size.x / 2 && std::abs(local.z) <= size.z / 2) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace mb::test
