/*
 * Checks that loaded content fits together: complete tables, entries in the order their index
 * implies, known names, and references that lead to a record. LoadAndCheckContent loads the texts
 * first; CheckLoadedContent then runs CheckContent, provided every file parsed, and adds its
 * findings to the loader's. Each check appends to one shared list and carries on after a failure,
 * so a single run shows everything that is wrong. The content itself is never changed.
 */
#include "src/game/ContentCheck.h"

#include "src/game/ContentBounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace mb {
namespace {

// The array's length is deduced from the argument, so a name added to a table is accepted here
// without further change. Comparing a std::string with a char pointer compares the text, not the
// addresses.
template <std::size_t N>
bool IsOneOf(const std::string& name, const char* const (&names)[N]) {
  return std::find_if(std::begin(names), std::end(names),
                      [&](const char* n) { return name == n; }) != std::end(names);
}

std::string Name(SkinObject o) { return std::string(SkinObjectName(o)); }

void CheckIcon(const IconDef& icon, const char* file, const std::string& entry,
               ContentProblems& problems) {
  // An empty icon is reported on the entry itself, an unknown shape on its own place inside the
  // icon.
  if (icon.shapes.empty()) problems.push_back({file, entry, "icon has no shapes"});
  for (std::size_t i = 0; i < icon.shapes.size(); ++i) {
    if (!IsOneOf(icon.shapes[i].shape, kIconShapes)) {
      problems.push_back({file, entry + ".icon." + Indexed("shapes", i),
                          "unknown icon shape \"" + icon.shapes[i].shape + "\""});
    }
  }
}

bool HasRecord(const GameContent& content, SkinObject object) {
  return std::any_of(content.skinObjects.begin(), content.skinObjects.end(),
                     [&](const SkinObjectDef& d) { return d.data.skinObject == object; });
}

}  // namespace

// Used for skin objects and bead templates alike; the caller's file and entry tell the messages
// apart.
void CheckModel(const ModelDef& model, const char* file, const std::string& entry,
                ContentProblems& problems) {
  if (model.parts.empty()) problems.push_back({file, entry, "model has no parts"});
  for (std::size_t i = 0; i < model.parts.size(); ++i) {
    const ModelPart& part = model.parts[i];
    if (!IsOneOf(part.primitive, kModelPrimitives)) {
      problems.push_back({file, entry + "." + Indexed("model", i),
                          "unknown primitive \"" + part.primitive + "\""});
    }
    // Asks for "above 0" and negates it, so a NaN scale is reported too. A part with several bad
    // axes adds just one problem.
    if (!(part.scale.x > 0 && part.scale.y > 0 && part.scale.z > 0)) {
      problems.push_back({file, entry + "." + Indexed("model", i), "scale must be above 0"});
    }
  }
}

void CheckColors(const GameContent& content, ContentProblems& problems) {
  const char* file = contentfiles::kColors;
  const auto& schemes = content.ballColorSchemes;
  if (schemes.size() != static_cast<std::size_t>(kBallColorCount)) {
    problems.push_back({file, "ballColorSchemes",
                        "needs one scheme per BallColor value 0..36 (37), has " +
                            std::to_string(schemes.size())});
  }
  // Runs even when the count is wrong. If the scheme of color 5 is left out, entries 5 to 35 each
  // hold the next color's scheme, so 31 messages follow the one about the count; the first of them
  // shows where the gap is.
  for (std::size_t i = 0; i < schemes.size(); ++i) {
    if (static_cast<std::size_t>(schemes[i].ballColor) != i) {
      problems.push_back({file, Indexed("ballColorSchemes", i),
                          "is the scheme of " + std::string(BallColorName(schemes[i].ballColor)) +
                              "; entry n must describe color value n"});
    }
  }
}

void CheckSkins(const GameContent& content, ContentProblems& problems) {
  const char* objectsFile = contentfiles::kSkinObjects;
  // Serves two purposes: it finds repeats during the loop and, after it, the skin objects that
  // never got a record.
  std::set<SkinObject> seen;
  for (std::size_t i = 0; i < content.skinObjects.size(); ++i) {
    const SkinObjectDef& def = content.skinObjects[i];
    const std::string entry = Indexed("skinObjects", i);
    if (def.data.skinObject == SkinObject::NonSkinObject) {
      problems.push_back({objectsFile, entry, "NonSkinObject cannot have a record"});
    } else if (!seen.insert(def.data.skinObject).second) {
      problems.push_back({objectsFile, entry,
                          "a second record for " + Name(def.data.skinObject) +
                              "; only the first is ever used"});
    }
    if (!(def.colliderRadius > 0)) {
      problems.push_back({objectsFile, entry, "colliderRadius must be above 0"});
    }
    CheckModel(def.model, objectsFile, entry, problems);
    CheckIcon(def.icon, objectsFile, entry, problems);
  }
  // Value 0 is passed over; every value from 1 up needs a record.
  for (int v = 1; v < kSkinObjectCount; ++v) {
    if (!seen.count(static_cast<SkinObject>(v))) {
      problems.push_back({objectsFile, "skinObjects",
                          "no record for " + Name(static_cast<SkinObject>(v))});
    }
  }

  const char* packsFile = contentfiles::kSkinPacks;
  if (content.skinPacks.empty()) {
    problems.push_back({packsFile, "skinPacks", "needs pack 0, the standard colors"});
  } else if (content.skinPacks[0].pack.ComingSoon) {
    problems.push_back({packsFile, Indexed("skinPacks", 0),
                        "pack 0 stands for the standard colors and cannot be coming soon"});
  }
  // Starts at 1 because pack 0 stands for the standard colors: its skin objects, unlock levels and
  // icon are not checked.
  for (std::size_t id = 1; id < content.skinPacks.size(); ++id) {
    const SkinPack& pack = content.skinPacks[id].pack;
    const std::string entry = Indexed("skinPacks", id);
    // A pack that is coming soon may still be empty.
    if (pack.skinsInPack.empty() && !pack.ComingSoon) {
      problems.push_back({packsFile, entry, "a pack that can be had needs skin objects"});
    }
    // Made anew for each pack, so two packs may share a skin object, but one pack may not list it
    // twice.
    std::set<SkinObject> inPack;
    for (std::size_t k = 0; k < pack.skinsInPack.size(); ++k) {
      const SkinObject object = pack.skinsInPack[k];
      const std::string where = entry + "." + Indexed("skinsInPack", k);
      if (object == SkinObject::NonSkinObject) {
        problems.push_back({packsFile, where, "NonSkinObject is not a skin object"});
      } else if (!HasRecord(content, object)) {
        problems.push_back({packsFile, where,
                            "no record in " + std::string(objectsFile) + " for " + Name(object)});
      }
      // Separate from the tests above, so a repeated object without a record gets both messages.
      if (!inPack.insert(object).second) {
        problems.push_back({packsFile, where,
                            Name(object) + " twice in one pack: two compartments would collect it"});
      }
    }
    // A pack is coming soon, open to random selection, or earned by reaching a level. Only the
    // last kind uses the level numbers, so the others may leave them at any value.
    const bool earnedByLevel = !pack.ComingSoon && !pack.availableForRandomSelection;
    if (earnedByLevel && pack.availableAfterLevel < 1) {
      problems.push_back({packsFile, entry,
                          "a pack earned by playing needs availableAfterLevel 1 or more"});
    }
    // Start and end may be equal; a start of 8 with an end of 5 is reported.
    if (earnedByLevel && pack.availableAfterLevelRangeStart > pack.availableAfterLevelRangeEnd) {
      problems.push_back({packsFile, entry,
                          "availableAfterLevelRangeStart is after availableAfterLevelRangeEnd"});
    }
    CheckIcon(content.skinPacks[id].icon, packsFile, entry, problems);
  }
}

void CheckBeads(const GameContent& content, ContentProblems& problems) {
  const char* file = contentfiles::kBeads;
  const auto& prefabs = content.ballPrefabs;
  if (prefabs.size() != static_cast<std::size_t>(kBallShapeCount)) {
    problems.push_back({file, "ballPrefabs",
                        "needs one template per BallShape slot (10), has " +
                            std::to_string(prefabs.size())});
  }
  for (std::size_t slot = 0; slot < prefabs.size(); ++slot) {
    const BallPrefabDef& def = prefabs[slot];
    const std::string entry = Indexed("ballPrefabs", slot);
    // A template's position must match its shape's slot. Swapping two templates gives two
    // messages, and a repeated shape is caught as well, since at most one copy can be in the right
    // slot.
    if (BallPrefabSlot(def.shape) != static_cast<int>(slot)) {
      problems.push_back({file, entry,
                          std::string(BallShapeName(def.shape)) + " belongs in slot " +
                              std::to_string(BallPrefabSlot(def.shape))});
    }
    if (def.collider != "sphere" && def.collider != "box" && def.collider != "capsule") {
      problems.push_back({file, entry, "collider must be sphere, box or capsule"});
    }
    // Applies to box beads too, although a box takes its dimensions from colliderSize.
    if (!(def.colliderRadius > 0) || !(def.mass > 0)) {
      problems.push_back({file, entry, "colliderRadius and mass must be above 0"});
    }
    CheckModel(def.model, file, entry, problems);
  }
}

void CheckButtons(const GameContent& content, ContentProblems& problems) {
  const char* file = contentfiles::kButtons;
  std::set<int> counts;
  for (std::size_t i = 0; i < content.uiButtonConfigs.size(); ++i) {
    const ButtonLayoutDef& layout = content.uiButtonConfigs[i];
    const std::string entry = Indexed("uiButtonConfigs", i);
    if (layout.numColorsForLevel < 1) {
      problems.push_back({file, entry, "numColorsForLevel must be 1 or more"});
    }
    // A negative count cast to an unsigned size would become huge, so it is raised to 0 first. A
    // layout for -2 colors without buttons then gets only the message about the count.
    if (layout.buttons.size() != static_cast<std::size_t>(std::max(layout.numColorsForLevel, 0))) {
      problems.push_back({file, entry,
                          "has " + std::to_string(layout.buttons.size()) + " buttons for " +
                              std::to_string(layout.numColorsForLevel) + " colors"});
    }
    // insert reports false when the count is already there, so the first layout for a count passes
    // and later ones are reported.
    if (!counts.insert(layout.numColorsForLevel).second) {
      problems.push_back({file, entry,
                          "a second layout for " + std::to_string(layout.numColorsForLevel) +
                              " colors; one layout per color count"});
    }
  }
}

// The range checks come last, so messages about missing or misplaced entries stand before those
// about single values.
ContentProblems CheckContent(const GameContent& content) {
  ContentProblems problems;
  CheckColors(content, problems);
  CheckSkins(content, problems);
  CheckBeads(content, problems);
  CheckBoardsAndTubes(content, problems);
  CheckButtons(content, problems);
  CheckLevels(content, problems);
  CheckTuning(content, problems);
  CheckContentBounds(content, problems);
  return problems;
}

void CheckLoadedContent(ContentLoadResult& result) {
  // Lists from a file that failed to parse may be empty, and checking them would bury the real
  // error under complaints about missing entries.
  if (!result.allFilesParsed) return;
  ContentProblems broken = CheckContent(result.content);
  // Appended, so the problems that loading found stay in front.
  result.problems.insert(result.problems.end(), broken.begin(), broken.end());
}

ContentLoadResult LoadAndCheckContent(const ContentTexts& texts) {
  ContentLoadResult result = LoadContent(texts);
  CheckLoadedContent(result);
  return result;
}

}  // namespace mb
