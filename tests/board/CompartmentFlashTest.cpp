// A bead brought home lights its compartment's floor for a moment: the glow shows at once,
// fades out and hides; beads that settle home before the player's first tap light nothing; flashing
// again and again makes nothing (no material, no closure, no allocation).

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "src/board/BallController.h"
#include "src/board/BoardController.h"
#include "src/board/CompartmentFlashController.h"
#include "src/board/HomeCompartmentController.h"
#include "tests/game/StartupFixture.h"

namespace mb::test {
namespace {

class CompartmentFlashTest : public StartupFixture {
 protected:
  HomeCompartmentController* HomeOf(const BallController& bead) {
    for (HomeCompartmentController* home : Game().board->homeCompartments) {
      if (home->homeEnabled && home->ballColor == bead.ballColor) return home;
    }
    return nullptr;
  }
  BallController* LooseBead() {
    for (BallController* bead : Game().balls) {
      if (!bead->isHome && HomeOf(*bead)) return bead;
    }
    return nullptr;
  }
  /// Drops the bead over its own compartment, as a player's carry would end.
  void SendHome(BallController& bead) {
    bead.GetTransform().SetPosition(HomeOf(bead)->getNextDropPointPosition(1.2f));
    if (Rigidbody* body = bead.GetBody()) body->SetVelocity(Vec3::Zero());
    for (int i = 0; i < 120 && !bead.isHome; ++i) RunFrames(1);
    ASSERT_TRUE(bead.isHome);
  }
};

TEST_F(CompartmentFlashTest, ABeadBroughtHomeLightsItsCompartmentForAMoment) {
  Start();
  for (const HomeCompartmentController* home : Game().board->homeCompartments) {
    ASSERT_NE(home->flash, nullptr);
    EXPECT_FALSE(home->flash->IsFlashing()) << "beads home at the load light nothing";
  }
  RunSeconds(1.5);  // play handed over
  for (const HomeCompartmentController* home : Game().board->homeCompartments) {
    EXPECT_FALSE(home->flash->IsFlashing()) << "nor before the player's first tap";
  }
  Tap("TapToStartImage");
  BallController* bead = LooseBead();
  ASSERT_NE(bead, nullptr);
  HomeCompartmentController& home = *HomeOf(*bead);
  SendHome(*bead);
  CompartmentFlashController& flash = *home.flash;
  EXPECT_TRUE(flash.IsFlashing());
  EXPECT_TRUE(flash.plate->IsActiveAndEnabled());
  const float bright = flash.GetAlpha();
  EXPECT_GT(bright, 0.3f);
  RunSeconds(0.15);
  EXPECT_LT(flash.GetAlpha(), bright) << "fading";
  RunSeconds(0.4);
  EXPECT_FALSE(flash.IsFlashing());
  EXPECT_FALSE(flash.plate->IsActiveAndEnabled());
  for (const HomeCompartmentController* other : Game().board->homeCompartments) {
    if (other != &home) {
      EXPECT_FALSE(other->flash->IsFlashing()) << "only its own compartment";
    }
  }
}

TEST_F(CompartmentFlashTest, FlashingAgainMakesNothing) {
  Start();
  RunSeconds(1.5);
  CompartmentFlashController& flash = *Game().board->homeCompartments.at(0)->flash;
  flash.Flash();
  RunFrames(3);
  const Material* material = flash.plate->GetSharedMaterial().get();
  const std::uint64_t before = GetAllocationCount();
  for (int i = 0; i < 200; ++i) {
    flash.Flash();
    flash.Stop();
  }
  flash.Flash();
  EXPECT_EQ(GetAllocationCount() - before, 0u);
  EXPECT_EQ(flash.plate->GetSharedMaterial().get(), material) << "the same material every time";
  // The checks above ran; the allocation count among them is not kept under a sanitizer.
  if (!CountsAllocations()) GTEST_SKIP() << "nothing counts under a sanitizer";
}

}  // namespace
}  // namespace mb::test
