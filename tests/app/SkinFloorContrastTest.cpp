// Skin objects read on their own compartment's floor, where a sorted one ends up: the
// six-compartment skin level is drawn offscreen on a phone with every pack's objects in turn,
// and for each object, its beads alone on floors of its own pale color, every pixel a bead
// covers (found by drawing the beads once in a color no floor has) is compared with the bare
// floor behind it. White diamonds on their near-white floor showed only a few shaded facets.
// With MAGBEAD_PICTURE_DIR set, the pictures are also written there for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ColorContrast.h"
#include "engine/core/MeshRenderer.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/TextMesh.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/HomeCompartmentController.h"
#include "src/board/MagTubeController.h"
#include "src/game/GameManager.h"
#include "src/game/GameTypes.h"
#include "src/game/Progress.h"
#include "tests/support/NoPicture.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/SixColorBoardPicture.h"

namespace mb {
namespace {

/// A bead's pixel stands out of its floor by this much: the eye finds its outline.
constexpr float kStandsOut = 1.25f;

class SkinFloorContrastTest : public test::SixColorBoardPicture {
 protected:
  /// The skin level on the six-compartment board with six objects, played with pack `pack`
  /// and the pack's objects from `first` on (wrapping round).
  void OpenPack(int pack, std::size_t first) {
    const std::size_t level = SixObjectLevel();
    const std::size_t count = content.skinPacks.at(static_cast<std::size_t>(pack)).pack.skinsInPack.size();
    std::vector<int>& ids = content.skinLevels.at(level).skinIdsInLevel;
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int>((first + i) % count);
    world.reset();
    engine = std::make_unique<Engine>();
    store.SetInt(prefkeys::kSkinMode, 1);
    store.SetInt(prefkeys::kCurrentSkinID, pack);
    store.SetInt(prefkeys::kCurrentLevel, static_cast<int>(level));
    store.SetString(prefkeys::kNewUser, prefkeys::kNewUserValue);
    world = BuildGame(*engine, content, store, fakes.GetServices(), GameOptions{.screen = Screen{kWidth, kHeight}});
    engine->RunFrames(150);
  }
  std::size_t SixObjectLevel() const {
    for (std::size_t i = 0; i < content.skinLevels.size(); ++i) {
      const LevelController& level = content.skinLevels[i];
      if (level.skinIdsInLevel.size() == 6 && level.boardIndex == 1 && level.skinIdsToExclude.empty()) return i;
    }
    ADD_FAILURE() << "no skin level on the six-compartment board";
    return 0;
  }
  /// Draws each object of every pack that `wanted` accepts alone on floors of its own color
  /// and hands its name and readable share to `check`.
  template <typename Wanted, typename Check>
  void ForEachObjectOnItsFloor(Wanted wanted, Check check) {
    for (std::size_t pack = 1; pack < content.skinPacks.size(); ++pack) {
      if (!wanted(content.skinPacks[pack])) continue;
      const std::size_t count = content.skinPacks[pack].pack.skinsInPack.size();
      for (std::size_t first = 0; first < count; first += 6) {
        OpenPack(static_cast<int>(pack), first);
        ASSERT_EQ(Game().skinMode, SkinMode::Skin);
        for (HomeCompartmentController* home : Game().board->homeCompartments) {
          if (!home->homeEnabled) continue;
          const SkinObject kind = home->skinObject;
          const std::string name(SkinObjectName(kind));
          const SkinObjectData* data = nullptr;
          for (const SkinObjectDef& def : content.skinObjects) {
            if (def.data.skinObject == kind) data = &def.data;
          }
          ASSERT_NE(data, nullptr) << name;
          const float share = Readable(kind, data->SpriteColor, name);
          if (share < 0) MB_SKIP_ONLY_WITHOUT_GL(skipped);
          check(name, share);
        }
      }
    }
  }
  GameManager& Game() { return *world->gameManager; }
  void PutAsideAllBut(SkinObject kept) {
    for (BallController* bead : Game().balls) bead->GetGameObject().SetActive(bead->skinObject == kept);
  }
  /// Share of `kind`'s bead pixels that stand out of its own floor.
  float Readable(SkinObject kind, Color floor, const std::string& picture) {
    for (HomeCompartmentController* home : Game().board->homeCompartments) {
      if (home->TextCount) home->TextCount->GetGameObject().SetActive(false);
      for (MeshRenderer* plate : home->colorMeshes) plate->GetMaterial().mainColor = floor;
    }
    PutAsideAllBut(kind);
    std::optional<PixelImage> shown = Draw();
    if (!shown) return -1;
    if (const char* dir = std::getenv("MAGBEAD_PICTURE_DIR")) {
      std::string error;
      EXPECT_TRUE(WritePng(*shown, std::string(dir) + "/skin-floor-" + picture + ".png", error)) << error;
    }
    constexpr Color kMask{1, 0, 1, 1};
    std::vector<BallController*> beads;
    for (BallController* bead : Game().balls) {
      if (bead->skinObject != kind) continue;
      beads.push_back(bead);
      Material& m = bead->GetActiveRenderer()->GetMaterial();
      m.mainColor = Color::Black();
      m.emissionColor = kMask;
      m.emissionEnabled = true;
      m.smoothness = 0;
      m.metallic = 0;
    }
    std::optional<PixelImage> covered = Draw();
    for (BallController* bead : beads) bead->GetGameObject().SetActive(false);
    std::optional<PixelImage> bare = Draw();
    EXPECT_TRUE(covered && bare);
    if (!covered || !bare) return 0;
    long pixels = 0, standing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!test::Near(covered->At(x, y), kMask, 0.1f)) continue;
        ++pixels;
        standing += ContrastRatio(shown->At(x, y), bare->At(x, y)) >= kStandsOut;
      }
    }
    EXPECT_GT(pixels, 500) << picture << ": its beads do not show";  // a banana is thin
    return pixels ? static_cast<float>(standing) / static_cast<float>(pixels) : 0;
  }
};

TEST_F(SkinFloorContrastTest, EveryGemReadsOnItsOwnFloor) {
  ForEachObjectOnItsFloor([](const SkinPackDef& pack) { return pack.pack.name == "Gems"; },
                          [](const std::string& name, float share) {
                            // The colored gems leave 0.98 or more of their pixels standing out;
                            // the white diamond left 0.57, only its shaded facets.
                            EXPECT_GT(share, 0.85f) << name << ": its beads fade into its floor";
                          });
}

// White balls on near-white floors (golf 0.44, soccer 0.44, volleyball 0.32, baseball 0.46 of
// their pixels stood out), yellow faces and the sun on pale yellow or pink.
TEST_F(SkinFloorContrastTest, EveryObjectOfEveryPackReadsOnItsOwnFloor) {
  ForEachObjectOnItsFloor([](const SkinPackDef&) { return true; },
                          [](const std::string& name, float share) {
                            EXPECT_GT(share, 0.55f) << name << ": its beads fade into its floor";
                          });
}

}  // namespace
}  // namespace mb
