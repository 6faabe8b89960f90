// The models and icons the renderer draws the game with: every skin object has its model and
// the icon its buttons name, every skin pack the icon its record names, in the libraries of
// the built game.

#include "src/game/GameSceneLibraries.h"
#include "src/game/GameSceneLook.h"

#include <gtest/gtest.h>

#include <string>

#include "src/game/GameManager.h"
#include "src/game/GameSceneParts.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

class GameSceneLibrariesTest : public StartupFixture {};

TEST_F(GameSceneLibrariesTest, EverySkinObjectHasItsModelAndTheIconItsRecordNames) {
  Build();
  ASSERT_FALSE(content.skinObjects.empty());
  for (const SkinObjectDef& def : content.skinObjects) {
    const std::string name(SkinObjectName(def.data.skinObject));
    const std::vector<ModelPartData>* model =
        world->models.Find(SkinObjectModelName(def.data.skinObject));
    ASSERT_NE(model, nullptr) << name;
    ASSERT_EQ(model->size(), def.model.parts.size()) << name;
    EXPECT_EQ(model->front().primitive, def.model.parts.front().primitive) << name;
    EXPECT_EQ(model->front().color, def.model.parts.front().material.mainColor) << name;

    // The record the game's buttons take their sprite from.
    const SkinObjectData* record = Game().GetSkinObjectData(def.data.skinObject);
    ASSERT_NE(record, nullptr) << name;
    EXPECT_EQ(record->SkinObjectIcon, IconSpriteId("skin/" + name));
    const IconData* icon = world->icons.Find(IconNameOf(record->SkinObjectIcon));
    ASSERT_NE(icon, nullptr) << name;
    EXPECT_EQ(icon->shapes.size(), def.icon.shapes.size()) << name;
    EXPECT_FALSE(icon->shapes.empty()) << name;
  }
  EXPECT_EQ(world->models.GetCount(), content.skinObjects.size());
}

TEST_F(GameSceneLibrariesTest, EverySkinPackHasTheIconItsRecordNames) {
  Build();
  ASSERT_EQ(Game().skinPacks.size(), content.skinPacks.size());
  for (std::size_t i = 0; i < Game().skinPacks.size(); ++i) {
    const SkinPack& pack = Game().skinPacks[i];
    EXPECT_EQ(pack.packIcon, IconSpriteId("pack/" + std::to_string(i)));
    EXPECT_NE(world->icons.Find(IconNameOf(pack.packIcon)), nullptr) << pack.name;
  }
  // Besides them only the tutorial guide's hand and tap ring, the skins panel's faces and
  // the game's drawn pictures (button ring, video mark, gift ribbon, sunrays).
  EXPECT_NE(world->icons.Find("guide/hand"), nullptr);
  EXPECT_NE(world->icons.Find("guide/ring"), nullptr);
  IconLibrary panelIcons;
  AddSkinsPanelIcons(panelIcons);
  IconLibrary lookIcons;
  look::AddLookIcons(lookIcons);
  for (const char* name : {look::kButtonRingIcon, look::kVideoIcon, look::kGiftRibbonIcon, look::kSunraysIcon}) {
    EXPECT_NE(world->icons.Find(name), nullptr) << name;
  }
  EXPECT_EQ(world->icons.GetCount(), content.skinObjects.size() + content.skinPacks.size() + 2 +
                                         panelIcons.GetCount() + lookIcons.GetCount());
}

TEST(IconNameOfTest, OnlyIconSpritesNameALibraryIcon) {
  EXPECT_EQ(IconNameOf("icon:skin/Apple"), "skin/Apple");
  EXPECT_EQ(IconNameOf("icon:"), "");
  EXPECT_EQ(IconNameOf("circle"), "");
  EXPECT_EQ(IconNameOf("skin/Apple"), "");
  EXPECT_EQ(IconNameOf(""), "");
}

TEST(ToIconDataTest, KeepsTheShapesInOrderWithTheirPlaceAndTurn) {
  IconDef def;
  def.background = Color{0.1f, 0.2f, 0.3f, 1};
  def.shapes.push_back({.shape = "circle", .color = Color{1, 0, 0, 1}, .center = {0.5f, 0.45f},
                        .size = {0.8f, 0.8f}});
  def.shapes.push_back({.shape = "ellipse", .color = Color{0, 1, 0, 1}, .center = {0.62f, 0.9f},
                        .size = {0.2f, 0.08f}, .rotation = 25});
  const IconData data = ToIconData(def);
  EXPECT_EQ(data.background, def.background);
  ASSERT_EQ(data.shapes.size(), 2u);
  EXPECT_EQ(data.shapes[1].shape, "ellipse");
  EXPECT_EQ(data.shapes[1].color, (Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(data.shapes[1].center.x, 0.62f);
  EXPECT_FLOAT_EQ(data.shapes[1].size.y, 0.08f);
  EXPECT_FLOAT_EQ(data.shapes[1].rotationDeg, 25);
  EXPECT_FLOAT_EQ(data.shapes[0].rotationDeg, 0);
}

}  // namespace
}  // namespace mb::test
