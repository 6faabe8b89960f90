// The color buttons and the tube's look: entries per button, missing entries, the marker,
// haptic ticks, sprite alpha, and the inert skin-object copy inside the tube.

#include <algorithm>

#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/Guide_scr.h"
#include "tests/board/BoardFixture.h"

namespace mb::test {
namespace {

constexpr BallColor kRed = BallColor::Red, kBlue = BallColor::Blue, kGreen = BallColor::Green;

// Adds button layouts, a tutorial guide and skin levels to the board fixture. Call MakeLayout
// before loading a level, because the load puts the marker on the first button.
class ColorButtonsTest : public BoardFixture {
 protected:
  /// A layout of `count` buttons 150 pixels apart and its marker, as layout 0.
  void MakeLayout(int count) {
    UIButtonConfig layout;
    layout.numColorsForLevel = count;
    Scene& scene = engine.GetScene();
    layout.buttonConfigPanel = scene.CreateObject("Buttons");
    for (int i = 0; i < count; ++i) {
      GameObject* button = scene.CreateObject("Button", &layout.buttonConfigPanel->GetTransform());
      RectLayout rect;
      // Button i stands at x = 150 * i, so the third is at 300. The marker checks in the tests
      // rely on this spacing.
      rect.anchoredPosition = {150.0f * static_cast<float>(i), 260};
      button->AddComponent<RectTransform>(rect);
      layout.buttons.push_back(button->AddComponent<Image>());
    }
    // The marker has the same parent as the buttons, so its anchored position can be compared
    // directly with theirs.
    GameObject* marker = scene.CreateObject("Selected", &layout.buttonConfigPanel->GetTransform());
    marker->AddComponent<RectTransform>();
    layout.SelectedButtonImage = marker->AddComponent<Image>();
    // Replaces all layouts with this one, which makes 0 the only valid index.
    gm->uiButtonConfigs = {layout};
    gm->currentUiButtonConfigID = 0;
  }
  Vec2 MarkerPosition() {
    return gm->uiButtonConfigs[0].SelectedButtonImage->GetGameObject().GetComponent<RectTransform>()
        ->GetAnchoredPosition();
  }
  /// The tutorial guide, as the one instance the second button finishes.
  Guide_scr* MakeGuide() { return engine.GetScene().CreateObject("Guide")->AddComponent<Guide_scr>(); }
  int SkinCopies() { return Tube().SkinObjectContainer->GetTransform().GetChildCount(); }
  // Null when the tube holds no copy. Looks at the first child only, so check SkinCopies() first
  // where there could be more than one.
  GameObject* SkinCopy() {
    Transform* child = Tube().SkinObjectContainer->GetTransform().GetChild(0);
    return child ? &child->GetGameObject() : nullptr;
  }
  /// A skin level with the pack's first `count` skins, `excluded` left out.
  void LoadSkinLevel(int count, std::vector<int> excluded = {}) {
    gm->skinMode = SkinMode::Skin;
    gm->currentSkinPackIndex = 1;
    // The level gets no colors, as its entries come from the skin ids added below.
    LevelController level = MakeLevel({}, 1, 20);  // six compartments
    for (int i = 0; i < count; ++i) level.skinIdsInLevel.push_back(i);
    level.skinIdsToExclude = std::move(excluded);
    LoadLevel(level);
  }
};

TEST_F(ColorButtonsTest, EachButtonSelectsItsEntryAndMovesTheMarker) {
  MakeLayout(3);
  LoadLevel(MakeLevel({kRed, kBlue, kGreen}, 2, 20));
  // Cleared after the load, so that only the ticks of the two taps are counted.
  fakes.haptics.GetLog().Clear();
  gm->OnButton3Tapped();
  EXPECT_EQ(Tube().ballColor, kGreen);
  // The third button is at 2 * 150 = 300.
  EXPECT_EQ(MarkerPosition(), (Vec2{300, 260}));
  gm->OnButton1Tapped();
  EXPECT_EQ(Tube().ballColor, kRed);
  EXPECT_EQ(MarkerPosition(), (Vec2{0, 260}));
  EXPECT_EQ(Haptics("LightImpact"), 2);
  const MaterialRef& red = gm->ballColorSchemes[static_cast<std::size_t>(kRed)].BallColorMaterial;
  // Compares the shared material, so a tinted copy of the right color would not pass.
  for (MeshRenderer* m : Tube().colorMeshes) EXPECT_EQ(m->GetSharedMaterial(), red);
}

// The level has a single color, so buttons 2 to 6 have no entry. Tapping them must leave color,
// marker and haptics alone, yet the second button finishes the guide whether or not it selects
// anything.
TEST_F(ColorButtonsTest, AButtonWithoutEntryChangesNothingButTheSecondStillEndsTheGuide) {
  MakeLayout(1);
  Guide_scr* guide = MakeGuide();
  LoadLevel(MakeLevel({kBlue}, 4, 5));
  fakes.haptics.GetLog().Clear();
  const Vec2 marker = MarkerPosition();  // on the first button, where the load put it
  // Through a local: g++ 12's UBSan reports a member access of the fixture as misaligned when
  // a pointer to member is applied to a member of it inside a range-for.
  GameManager* game = gm;
  for (auto tap : {&GameManager::OnButton2Tapped, &GameManager::OnButton3Tapped,
                   &GameManager::OnButton4Tapped, &GameManager::OnButton5Tapped,
                   &GameManager::OnButton6Tapped}) {
    (game->*tap)();
  }
  EXPECT_EQ(Tube().ballColor, kBlue);
  EXPECT_EQ(MarkerPosition(), marker);
  EXPECT_EQ(Haptics("LightImpact"), 0);
  EXPECT_TRUE(guide->hasFinishAllStep);
}

// Button 1 is already selected when it is tapped. The tap must still release the held bead and
// play a tick, while the marker stays at the first button.
TEST_F(ColorButtonsTest, TappingTheSelectedButtonAgainDropsWhatTheTubeHolds) {
  MakeLayout(2);
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 30));
  RunSeconds(1.6);  // the tube has dropped into place
  BallController* red = nullptr;
  // Takes a red bead that is not home yet, so that it is free to be picked up. If there are
  // several, the last one is used.
  for (BallController* b : gm->balls) {
    if (b->ballColor == kRed && !b->isHome) red = b;
  }
  ASSERT_NE(red, nullptr);
  // The tube and the bead are placed by hand at the same x and z, so the capture does not depend
  // on where the bead came to rest.
  Tube().GetTransform().SetPosition({0, 6, -7});
  red->GetTransform().SetPosition({0, 0.5f, -7});
  // The press is not released, so the tube is still holding when the button is tapped below.
  script.MoveTo({600, 1300}).Press({600, 1300});
  RunSeconds(0.5);
  // A captured bead is a child of the tube. Without this check, the test could pass with a bead
  // that was never caught.
  ASSERT_EQ(red->GetTransform().GetParent(), &Tube().GetTransform());
  fakes.haptics.GetLog().Clear();
  gm->OnButton1Tapped();
  // Parent, flag and list must all change together, or the bead would be half released.
  EXPECT_EQ(red->GetTransform().GetParent(), &Board().GetTransform());
  EXPECT_FALSE(red->captured);
  EXPECT_TRUE(Tube().capturedBalls.empty());
  EXPECT_EQ(MarkerPosition(), (Vec2{0, 260}));
  EXPECT_EQ(Haptics("LightImpact"), 1);
}

// Only the tick is suppressed. The button still changes the color and moves the marker to 150.
TEST_F(ColorButtonsTest, WithHapticsOffNoTickIsPlayed) {
  MakeLayout(2);
  gm->enableHaptic = false;
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 5));
  fakes.haptics.GetLog().Clear();
  gm->OnButton2Tapped();
  EXPECT_EQ(Tube().ballColor, kBlue);
  EXPECT_EQ(MarkerPosition(), (Vec2{150, 260}));
  EXPECT_EQ(Haptics("LightImpact"), 0);
}

TEST_F(ColorButtonsTest, SpritesKeepTheirAlphaAcrossColorsAndSkins) {
  MakeLayout(2);
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 5));
  ASSERT_FALSE(Tube().sprites.empty());
  // An alpha set by hand shows whether the setters take over just red, green and blue from a
  // scheme. Copying the whole color would lose the 0.35.
  for (SpriteRenderer* s : Tube().sprites) s->color.a = 0.35f;
  Tube().SetMagTubeColor(kBlue);
  const Color blue = gm->ballColorSchemes[static_cast<std::size_t>(kBlue)].SpriteColor;
  for (SpriteRenderer* s : Tube().sprites) {
    EXPECT_EQ(s->color, (Color{blue.r, blue.g, blue.b, 0.35f}));
  }
  const SkinObjectData& data = gm->skinObjects.at(3);
  Tube().SetMagTubeSkin(data.skinObject);
  for (SpriteRenderer* s : Tube().sprites) {
    EXPECT_EQ(s->color, (Color{data.SpriteColor.r, data.SpriteColor.g, data.SpriteColor.b, 0.35f}));
  }
}

// Follows the copy through its life: put in by the first skin, exchanged by the second and removed
// by a color.
TEST_F(ColorButtonsTest, ASkinPutsAnInertPunchedCopyInTheTubeAndAColorRemovesIt) {
  MakeLayout(2);
  LoadLevel(MakeLevel({kRed, kBlue}, 4, 5));
  const SkinObjectData& first = gm->skinObjects.at(0);
  const SkinObjectData& second = gm->skinObjects.at(1);
  Tube().SetMagTubeSkin(first.skinObject);
  EXPECT_EQ(Tube().skinObject, first.skinObject);
  EXPECT_EQ(Tube().ballColor, kRed) << "the color is left as it is";
  for (MeshRenderer* m : Tube().colorMeshes) {
    // The tint belongs on each renderer's own material. Writing it to the shared base would color
    // everything else that uses that base.
    EXPECT_EQ(m->GetMaterial().mainColor, first.SpriteColor);
    EXPECT_EQ(gm->BaseSkinsMesh->mainColor, Color::White()) << "the shared base is not tinted";
  }
  ASSERT_EQ(SkinCopies(), 1);
  GameObject* copy = SkinCopy();
  // Without a rigidbody and a bead component, the copy neither falls nor takes part in the game as
  // a bead.
  EXPECT_EQ(copy->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(copy->GetComponent<BallController>(), nullptr);
  EXPECT_EQ(copy->GetTransform().GetLocalPosition(), Vec3::Zero());
  // Three frames land in the middle of the punch, when the height is above its resting scale of 6.
  // After the 0.3 seconds below it must be back at 6.
  engine.RunFrames(3);
  EXPECT_GT(copy->GetTransform().GetLocalScale().y, 6.0f) << "punched upward";
  RunSeconds(0.3);
  EXPECT_NEAR(copy->GetTransform().GetLocalScale().y, 6.0f, 1e-3f);
  EXPECT_NEAR(copy->GetTransform().GetLocalScale().x, 6.0f, 1e-3f);
  EXPECT_EQ(gm->balls.size(), 6u) << "the copy is no bead of the level";

  Tube().SetMagTubeSkin(second.skinObject);
  ASSERT_EQ(SkinCopies(), 1) << "replaced, not added";
  // The old pointer is only compared, not followed, since its object has been replaced.
  EXPECT_NE(SkinCopy(), copy);
  Tube().SetMagTubeColor(kBlue);
  EXPECT_EQ(SkinCopies(), 0);
  // The second skin was removed with no frame run since it was set, so its punch had no time to
  // finish. These frames show that nothing still reaches for the removed copy.
  RunSeconds(0.1);
}

// Ids 0 to 7 without 2 and 4 leave 0, 1, 3, 5, 6, 7. Button 4 reads index 3 of that list and
// selects skin 5, and button 6 selects skin 7. Reading the unfiltered list would give skins 3 and
// 5 instead.
TEST_F(ColorButtonsTest, InASkinLevelEveryButtonSelectsTheSkinItsIconShows) {
  MakeLayout(6);
  LoadSkinLevel(8, {2, 4});
  ASSERT_EQ(gm->finalSkinIdsInLevel, (std::vector<int>{0, 1, 3, 5, 6, 7}));
  const std::vector<SkinObject>& pack = gm->skinPacks.at(1).skinsInPack;
  ASSERT_GE(pack.size(), 8u);
  EXPECT_EQ(Tube().skinObject, pack[0]);
  gm->OnButton4Tapped();
  EXPECT_EQ(Tube().skinObject, pack[5]);
  gm->OnButton6Tapped();
  EXPECT_EQ(Tube().skinObject, pack[7]);
  Guide_scr* guide = MakeGuide();
  gm->OnButton2Tapped();
  EXPECT_EQ(Tube().skinObject, pack[1]);
  EXPECT_TRUE(guide->hasFinishAllStep);
}

TEST_F(ColorButtonsTest, SkinBeadsAreMatchedBySkinObject) {
  MakeLayout(4);
  LoadSkinLevel(4);
  ASSERT_EQ(gm->balls.size(), 21u);
  const std::vector<SkinObject>& pack = gm->skinPacks.at(1).skinsInPack;
  for (BallController* b : gm->balls) {
    EXPECT_TRUE(b->isSkinObject);
    // The search ends after the fourth skin, so a bead with a later skin of the same pack fails.
    EXPECT_NE(std::find(pack.begin(), pack.begin() + 4, b->skinObject), pack.begin() + 4);
  }
  // Compartments 0..3 collect the pack's first four objects; 4 and 5 have no entry.
  for (int n = 0; n < 4; ++n) EXPECT_EQ(Home(n).skinObject, pack[static_cast<std::size_t>(n)]);
  EXPECT_FALSE(Home(4).GetGameObject().IsActiveSelf());
  // Gives the beads time to settle before they are counted.
  RunSeconds(1.2);
  // Counts the beads' own flags, adding 1 for each true, and compares the result with the game's
  // figure.
  int home = 0;
  for (BallController* b : gm->balls) home += b->isHome;
  EXPECT_EQ(home, gm->CalculatedNumberOfBallsHome());
}

}  // namespace
}  // namespace mb::test
