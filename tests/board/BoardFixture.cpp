/*
 * Sets up a playable board without the game's own start-up: an engine with physics, input and
 * tweens, and a disabled GameManager filled from the bundled content. The constructor builds the
 * bead templates, boards, tubes and surface once per fixture. A test then describes a level with
 * MakeLevel and passes it to LoadLevel, which goes through the stored progress and the game's own
 * load, and it calls ResetLevel before loading another. The remaining methods read the outcome
 * back from the manager's beads, its board and the haptics log.
 */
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
#include "src/game/Progress.h"

namespace mb::test {

const GameContent& BundledContent() {
  // Loaded on first use and shared from then on, so a problem in the content is reported only in
  // the test that happens to ask first.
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
  // Inactive while the component is added, so that the manager can be disabled before it ever
  // becomes active.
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
  // Assigns only the settings part of the manager; its lists of templates, boards and tubes are
  // filled one by one below.
  static_cast<GameManagerSettings&>(*gm) = content.settings;
  gm->ballColorSchemes = content.ballColorSchemes;
  GameObject* templates = scene.CreateObject("Templates");
  for (const BallPrefabDef& def : content.ballPrefabs) {
    gm->ballPrefabs.push_back(BuildBeadTemplate(scene, def, &templates->GetTransform()));
  }
  // Templates in slot order.
  std::vector<BallController*> slots(gm->ballPrefabs.size(), nullptr);
  // The content may list shapes in any order, but the manager looks templates up by slot. A slot
  // without a shape stays null, and a shape whose slot lies outside the list is left out.
  for (std::size_t i = 0; i < content.ballPrefabs.size(); ++i) {
    const int slot = BallPrefabSlot(content.ballPrefabs[i].shape);
    if (slot >= 0 && static_cast<std::size_t>(slot) < slots.size()) slots[slot] = gm->ballPrefabs[i];
  }
  gm->ballPrefabs = slots;
  for (const SkinObjectDef& def : content.skinObjects) {
    // A copy, because the content is shared between tests while the template set on it belongs to
    // this fixture's scene.
    SkinObjectData data = def.data;
    data.skinObjectPrefab = BuildSkinObjectTemplate(scene, def, &templates->GetTransform());
    gm->skinObjects.push_back(data);
  }
  for (const SkinPackDef& def : content.skinPacks) gm->skinPacks.push_back(def.pack);
  gm->BaseSkinsMesh = NamedMaterial("BaseSkins", Color::White());
  gm->transparentDividerMaterial = NamedMaterial("Divider", {1, 1, 1, 0.3f});
  // Boards keep the content's order, so a level's boardIndex is the position in this list. They
  // stay hidden until a level uses them.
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
}

// The board makes one bead more than beadCount: 20 gives 21.
LevelController BoardFixture::MakeLevel(std::vector<BallColor> colors, int boardIndex,
                                        int beadCount) {
  LevelController level;
  level.colorsInLevel = std::move(colors);
  level.boardIndex = boardIndex;
  level.BallCount = beadCount;
  level.enableSurface = true;
  return level;
}

void BoardFixture::LoadLevel(const LevelController& level) {
  // The level becomes the scene's only level template, in colors and in skins, and the
  // stored progress points at it: the game's own load then clones and plays it.
  GameObject* holder = engine.GetScene().FindIncludingInactive("LevelTemplates");
  if (!holder) {
    holder = engine.GetScene().CreateObject("LevelTemplates");
    holder->SetActive(false);
  }
  GameObject* object = engine.GetScene().CreateObject("Level", &holder->GetTransform());
  LevelController* levelTemplate = object->AddComponent<LevelController>(level);
  gm->levels = {levelTemplate};
  gm->skinLevels = {levelTemplate};
  Progress progress(gm->Prefs());
  progress.SetCurrentLevel(0);
  progress.SetPlayBonusLevel(false);
  // The mode and the pack come from the manager, so a test that wants skins sets skinMode and
  // currentSkinPackIndex before the load.
  progress.SetSkinMode(gm->skinMode == SkinMode::Skin);
  progress.SetCurrentSkinID(gm->skinMode == SkinMode::Skin ? gm->currentSkinPackIndex : 0);
  gm->LoadLevel();
  // This is the level in play, not the template made above.
  levelObject = gm->currentLevel;
}

void BoardFixture::ResetLevel() {
  gm->Reset();
  gm->gameInProgress = false;  // as completion leaves it before the next load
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

// Counts log lines that contain the pattern, each once, since the fixture was made.
int BoardFixture::Haptics(const std::string& pattern) {
  int n = 0;
  for (const std::string& line : fakes.haptics.GetLog().GetLines()) {
    n += line.find(pattern) != std::string::npos;
  }
  return n;
}

// The returned index goes straight into MakeLevel: with five boards present, the new one is 5.
int BoardFixture::AddBoard(const BoardDef& def) {
  BoardController* board = BuildBoard(engine.GetScene(), def);
  board->GetGameObject().SetActive(false);
  gm->boards.push_back(board);
  return static_cast<int>(gm->boards.size()) - 1;
}

// Tests the footprint in the compartment's own space and ignores height. A box 4 wide covers x
// from -2 to 2, edges included, and on a shared edge the lower index wins. Gives -1 outside all of
// them.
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
