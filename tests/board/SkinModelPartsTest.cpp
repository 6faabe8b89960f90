// Every skin object is drawn in one piece: each of its parts touches the rest of its model, so
// no leaf hovers above its fruit and no sandwich layer floats above the one below it.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "src/board/ModelBuilder.h"
#include "src/game/GameTypes.h"
#include "tests/board/BoardFixture.h"

namespace mb {
namespace {

// Far below a pixel on the board: parts meant to rest on each other touch or overlap.
constexpr float kGap = 0.005f;

bool Touch(const ModelBox& a, const ModelBox& b) {
  return a.lo.x <= b.hi.x + kGap && b.lo.x <= a.hi.x + kGap && a.lo.y <= b.hi.y + kGap &&
         b.lo.y <= a.hi.y + kGap && a.lo.z <= b.hi.z + kGap && b.lo.z <= a.hi.z + kGap;
}

/// The parts that no chain of touching parts links to the first one.
std::vector<std::size_t> DetachedParts(const ModelDef& model) {
  std::vector<ModelBox> boxes;
  for (const ModelPart& part : model.parts) boxes.push_back(BoxOfModel(ModelDef{{part}}));
  std::vector<bool> reached(boxes.size(), false);
  std::vector<std::size_t> open{0};
  reached[0] = true;
  while (!open.empty()) {
    const std::size_t at = open.back();
    open.pop_back();
    for (std::size_t next = 0; next < boxes.size(); ++next) {
      if (reached[next] || !Touch(boxes[at], boxes[next])) continue;
      reached[next] = true;
      open.push_back(next);
    }
  }
  std::vector<std::size_t> detached;
  for (std::size_t i = 0; i < reached.size(); ++i) {
    if (!reached[i]) detached.push_back(i);
  }
  return detached;
}

TEST(SkinModelPartsTest, EverySkinObjectsPartsHangTogether) {
  const GameContent& content = test::BundledContent();
  ASSERT_FALSE(content.skinObjects.empty());
  for (const SkinObjectDef& skin : content.skinObjects) {
    const std::string name(SkinObjectName(skin.data.skinObject));
    ASSERT_FALSE(skin.model.parts.empty()) << name;
    for (const std::size_t part : DetachedParts(skin.model)) {
      ADD_FAILURE() << name << ": part " << part << " (" << skin.model.parts[part].primitive
                    << ") touches none of the rest of the model";
    }
  }
}

TEST(SkinModelPartsTest, APartHoveringAboveTheRestIsFound) {
  ModelPart body{"sphere", {}, Vec3::Zero(), Vec3::Zero(), Vec3::One()};
  ModelPart leaf{"sphere", {}, Vec3{0, 0.6f, 0}, Vec3::Zero(), Vec3{0.2f, 0.05f, 0.1f}};
  EXPECT_EQ(DetachedParts(ModelDef{{body, leaf}}), std::vector<std::size_t>{1});
  leaf.position.y = 0.51f;
  EXPECT_TRUE(DetachedParts(ModelDef{{body, leaf}}).empty());
}

}  // namespace
}  // namespace mb
