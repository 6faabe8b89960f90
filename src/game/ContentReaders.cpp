/*
 * Fills GameContent from parsed JSON, with one function for each content file. Each opens a
 * FieldReader on the file's root, and the list helpers give every entry a nested reader, whose
 * path goes into the problems reported there. A bad value is recorded and reading goes on. When a
 * reader goes out of scope it reports the keys nobody took, so a new key in a content file needs a
 * matching call here, made while that entry's reader is alive.
 */
#include "src/game/ContentReaders.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/IconData.h"

namespace mb {
namespace {

// Calls `read(entryReader)` for each entry of `list`, the list `key` of `reader`.
template <class ReadEntry>
void ReadEach(const FieldReader& reader, const Json& list, const char* key, ReadEntry read) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The nested reader is destroyed at the end of each pass, so the unknown keys of one entry are
    // reported before the next is opened. An entry that is not an object is reported on
    // construction, and `read` still runs on it.
    FieldReader entry = reader.Nested(list[i], Indexed(key, i));
    read(entry);
  }
}

// Calls `read(entryReader)` for each entry of the list `key` of `reader`, which must be there.
template <class ReadEntry>
void ForEachEntry(FieldReader& reader, const char* key, ReadEntry read) {
  const Json* list = reader.Take(key);
  if (!list) return reader.Problem(std::string("\"") + key + "\" is missing");
  // Take has already marked the key as read, so a value of the wrong type is not reported as an
  // unknown key as well.
  if (!list->is_array()) return reader.Problem(std::string("\"") + key + "\" must be a list");
  ReadEach(reader, *list, key, read);
}

// Like ForEachEntry for a list that may be left out; `notAList` is the problem when the value
// is not a list.
template <class ReadEntry>
void ForEachOptionalEntry(FieldReader& reader, const char* key, const std::string& notAList,
                          ReadEntry read) {
  const Json* list = reader.Take(key);
  if (!list) return;
  if (!list->is_array()) return reader.Problem(notAList);
  ReadEach(reader, *list, key, read);
}

// Reads each entry of the list `key` of `reader` with `read(entryReader, item)` into a new item
// at the end of `out`.
template <class Item, class ReadItem>
void ReadEntries(FieldReader& reader, const char* key, std::vector<Item>& out, ReadItem read) {
  ForEachEntry(reader, key, [&](FieldReader& entry) {
    Item item;
    read(entry, item);
    // Appended only after `read` returns, so during that call out.size() is still the index of the
    // entry being read; the color and skin pack readers rely on this. Entries with problems are
    // appended too, which keeps positions in `out` equal to those in the file, provided `out`
    // started empty.
    out.push_back(std::move(item));
  });
}

void ReadModel(FieldReader& reader, const char* key, ModelDef& model) {
  ForEachOptionalEntry(reader, key, std::string(key) + ": expected a list of parts",
                       [&](FieldReader& part) {
    ModelPart p;
    part.String("primitive", p.primitive);
    part.ColorField("color", p.material.mainColor);
    part.Fraction("metallic", p.material.metallic);
    part.Fraction("smoothness", p.material.smoothness);
    // The presence of the key turns emission on, whatever color it holds. Has does not mark the
    // key as read; the ColorField call below does.
    if (part.Has("emissionColor")) p.material.emissionEnabled = true;
    part.ColorField("emissionColor", p.material.emissionColor);
    part.Bool("transparent", p.material.transparent);
    part.Vec3Field("position", p.position);
    part.Vec3Field("rotation", p.rotation);
    // `scale` may be one number or a vector: 0.5 becomes {0.5, 0.5, 0.5}. Anything else, a missing
    // key included, goes to Vec3Field, which looks the key up again. Taking a key twice does no
    // harm, since the reader keeps the keys it has read in a set.
    if (const Json* s = part.Take("scale"); s && s->is_number()) {
      const float uniform = s->get<float>();
      p.scale = {uniform, uniform, uniform};
    } else {
      part.Vec3Field("scale", p.scale);
    }
    model.parts.push_back(std::move(p));
  });
}

// Reads an optional icon object, whose shapes may also be left out. They are reached through the
// icon's own reader, so their problems carry paths like "skinObjects[0].icon.shapes[1]".
void ReadIcon(FieldReader& reader, const char* key, IconDef& icon) {
  const Json* value = reader.Take(key);
  if (!value) return;
  FieldReader iconReader = reader.Nested(*value, key);
  iconReader.ColorField("background", icon.background);
  ForEachOptionalEntry(iconReader, "shapes", "shapes: expected a list", [&](FieldReader& shape) {
    IconShape s;
    shape.String("shape", s.shape);
    shape.ColorField("color", s.color);
    shape.Vec2Field("center", s.center);
    shape.Vec2Field("size", s.size);
    shape.Float("rotation", s.rotation);
    icon.shapes.push_back(std::move(s));
  });
}

}  // namespace

void ReadColorsFile(const Json& json, GameContent& content, ContentProblems& problems) {
  FieldReader top(json, contentfiles::kColors, "", problems);
  ReadEntries(top, "ballColorSchemes", content.ballColorSchemes,
              [&](FieldReader& r, BallColorScheme& scheme) {
    // The position in the list supplies the default color: the third entry starts as value 2,
    // because two schemes are already stored and this one is not yet. A valid "ballColor" key
    // overrides it.
    scheme.ballColor = static_cast<BallColor>(content.ballColorSchemes.size());
    r.EnumField("ballColor", scheme.ballColor, "BallColor", kBallColorCount, ParseBallColor);
    Material material;
    // Has to follow the EnumField call, which settles the color. The name is only a default, since
    // the material in the file may bring its own "name".
    material.name = std::string(BallColorName(scheme.ballColor));
    r.MaterialField("BallColorMaterial", material);
    scheme.BallColorMaterial = MakeMaterial(std::move(material));
    r.ColorField("BallHighlightColor", scheme.BallHighlightColor);
    r.ColorField("UIColor", scheme.UIColor);
    r.ColorField("SpriteColor", scheme.SpriteColor);
  });
}

void ReadSkinObjectsFile(const Json& json, GameContent& content, ContentProblems& problems) {
  FieldReader top(json, contentfiles::kSkinObjects, "", problems);
  ReadEntries(top, "skinObjects", content.skinObjects, [](FieldReader& r, SkinObjectDef& def) {
    // EnumField alone would keep quiet about a missing key and leave the default, so the key that
    // identifies the entry is checked separately. Reading then goes on, and the entry's other
    // mistakes show up in the same run.
    if (!r.Has("skinObject")) r.Problem("\"skinObject\" is missing");
    r.EnumField("skinObject", def.data.skinObject, "SkinObject", kSkinObjectCount,
                ParseSkinObject);
    // Built from the enumeration value rather than read from the file, so it must come after
    // `skinObject` has been read.
    def.data.SkinObjectIcon = IconSpriteId("skin/" + std::string(SkinObjectName(def.data.skinObject)));
    r.ColorField("UIColor", def.data.UIColor);
    r.ColorField("SpriteColor", def.data.SpriteColor);
    r.Float("colliderRadius", def.colliderRadius);
    r.Bool("enableEmissionHighlight", def.enableEmissionHighlight);
    r.Bool("enableMainColorHighlight", def.enableMainColorHighlight);
    ReadModel(r, "model", def.model);
    ReadIcon(r, "icon", def.icon);
  });
}

void ReadSkinPacksFile(const Json& json, GameContent& content, ContentProblems& problems) {
  FieldReader top(json, contentfiles::kSkinPacks, "", problems);
  ReadEntries(top, "skinPacks", content.skinPacks, [&](FieldReader& r, SkinPackDef& def) {
    // The icon id comes from the pack's position, "pack/0" for the first, so reordering the packs
    // in the file changes their ids. The drawing itself is read from the "packIcon" key into
    // def.icon.
    def.pack.packIcon = IconSpriteId("pack/" + std::to_string(content.skinPacks.size()));
    r.String("name", def.pack.name);
    r.Bool("ComingSoon", def.pack.ComingSoon);
    // Elements that name no known skin are reported and skipped, so the list can come out shorter
    // than in the file.
    r.EnumList("skinsInPack", def.pack.skinsInPack, "SkinObject", kSkinObjectCount,
               ParseSkinObject);
    r.Bool("availableForRandomSelection", def.pack.availableForRandomSelection);
    r.Int("availableAfterLevel", def.pack.availableAfterLevel);
    r.Int("availableAfterLevelRangeStart", def.pack.availableAfterLevelRangeStart);
    r.Int("availableAfterLevelRangeEnd", def.pack.availableAfterLevelRangeEnd);
    r.Int("autoEnableAfterLevel", def.pack.autoEnableAfterLevel);
    ReadIcon(r, "packIcon", def.icon);
  });
}

void ReadBeadsFile(const Json& json, GameContent& content, ContentProblems& problems) {
  FieldReader top(json, contentfiles::kBeads, "", problems);
  ReadEntries(top, "ballPrefabs", content.ballPrefabs, [](FieldReader& r, BallPrefabDef& def) {
    // Checked separately for the same reason as `skinObject`: a missing key would otherwise pass
    // as the default shape.
    if (!r.Has("shape")) r.Problem("\"shape\" is missing");
    r.EnumField("shape", def.shape, "BallShape", kBallShapeCount, ParseBallShape);
    ReadModel(r, "model", def.model);
    r.String("collider", def.collider);
    r.Float("colliderRadius", def.colliderRadius);
    r.Vec3Field("colliderSize", def.colliderSize);
    r.Float("mass", def.mass);
    r.Float("drag", def.drag);
    r.Float("angularDrag", def.angularDrag);
    r.Float("friction", def.friction);
    r.Float("bounciness", def.bounciness);
  });
}

// The level lists and the test level share this function, so a key added here is accepted in each
// of them. No key is required: what the file leaves out keeps the value LevelController starts
// with.
void ReadLevel(FieldReader& r, LevelController& level) {
  r.EnumField("skinMode", level.skinMode, "SkinMode", kSkinModeCount, ParseSkinMode);
  r.EnumField("ballDropMode", level.ballDropMode, "DropMode", kDropModeCount, ParseDropMode);
  r.EnumField("multiScalleBallMode", level.multiScalleBallMode, "MultiScaleBallMode",
              kMultiScaleBallModeCount, ParseMultiScaleBallMode);
  r.EnumField("ballShape", level.ballShape, "BallShape", kBallShapeCount, ParseBallShape);
  r.Int("BallCount", level.BallCount);
  r.Int("ReducedBeadCount", level.ReducedBeadCount);
  r.Float("BallScale", level.BallScale);
  r.FloatList("BallScales", level.BallScales);
  r.EnumList("colorsInLevel", level.colorsInLevel, "BallColor", kBallColorCount, ParseBallColor);
  r.IntList("skinIdsInLevel", level.skinIdsInLevel);
  r.IntList("randomDropPointIndexes", level.randomDropPointIndexes);
  r.IntList("swapDropPointIndexes", level.swapDropPointIndexes);
  r.IntList("colorIndexesToExclude", level.colorIndexesToExclude);
  r.IntList("skinIdsToExclude", level.skinIdsToExclude);
  r.Int("boardIndex", level.boardIndex);
  r.Int("magTubeIndex", level.magTubeIndex);
  r.Bool("enableSurface", level.enableSurface);
  r.MaterialRefField("surfaceMaterial", level.surfaceMaterial);
  r.ColorField("surfaceColor", level.surfaceColor);
  r.ColorField("backgroundColor", level.backgroundColor);
  r.ColorField("boardColor", level.boardColor);
  r.Float("boardRotationSpeed", level.boardRotationSpeed);
  r.String("AlternateBoardABTestName", level.AlternateBoardABTestName);
  r.Int("AlternateBoardIndex", level.AlternateBoardIndex);
  r.Float("downScaleThreshold", level.downScaleThreshold);
  r.Bool("bonusLevelUseSkins", level.bonusLevelUseSkins);
  // Design notes for people reading the file; the game ignores them.
  r.Take("name");
  // Take marks a key as read even when its value is dropped, which keeps the reader from reporting
  // it as unknown.
  r.Take("note");
}

void ReadLevelsFile(const Json& json, GameContent& content, ContentProblems& problems) {
  FieldReader top(json, contentfiles::kLevels, "", problems);
  // Each of these lists must be in the file, though an empty one passes here. The key in the path,
  // as in "skinLevels[0]", tells their problems apart.
  ReadEntries(top, "levels", content.levels, ReadLevel);
  ReadEntries(top, "skinLevels", content.skinLevels, ReadLevel);
  ReadEntries(top, "bonusLevels", content.bonusLevels, ReadLevel);
  if (const Json* test = top.Take("testLevel")) {
    FieldReader r = top.Nested(*test, "testLevel");
    // Created before reading, so the fields have somewhere to go and those left out keep their
    // defaults.
    content.testLevel.emplace();
    ReadLevel(r, *content.testLevel);
  }
}

namespace {

/// Every bead dropped on a grid with no step along a counted axis would start inside another.
void CheckGridApart(const FieldReader& grid, Vec3 step, Vec3 count) {
  const struct {
    const char* axis;
    float step, count;
  } axes[] = {{"x", step.x, count.x}, {"y", step.y, count.y}, {"z", step.z, count.z}};
  for (const auto& a : axes) {
    // A count below 2 gives a single position on that axis, so its step does not matter. Steps
    // shorter than 0.001 in either direction count as zero.
    if (a.count >= 2 && std::fabs(a.step) < 1e-3f) {
      grid.Problem(std::string("step: ") + a.axis + " is 0 where count " + a.axis + " is " +
                   std::to_string(static_cast<int>(a.count)) + ", so drop points fall on one another");
      // The first bad axis ends the check, so a grid gets at most one such problem. The caller
      // still adds the points.
      return;
    }
  }
}

// Expands an optional grid into single drop points, added behind those already in def.dropPoints.
// With the default counts of 1, a grid that gives only an origin yields one point, at that origin.
void ReadDropPointGrid(FieldReader& compartment, CompartmentDef& def) {
  const Json* grid = compartment.Take("dropPointGrid");
  if (!grid) return;
  FieldReader r = compartment.Nested(*grid, "dropPointGrid");
  Vec3 origin, step = {1, 1, 1}, count = {1, 1, 1};
  r.Vec3Field("origin", origin);
  r.Vec3Field("step", step);
  r.Vec3Field("count", count);
  // Counts are read as a float vector. Fractions are cut off, 2.9 becoming 2, and values outside
  // 1..64 become 0. One zero makes the product below zero, so a single test covers the three axes;
  // the largest product, 64 * 64 * 64 = 262144, fits an int.
  const auto n = [](float c) { return c >= 1 && c <= 64 ? static_cast<int>(c) : 0; };
  if (n(count.x) * n(count.y) * n(count.z) == 0) {
    return r.Problem("count: each of x, y, z must be 1..64");
  }
  // Must follow the range test, because the check casts the raw counts to int for its message.
  CheckGridApart(r, step, count);
  // x runs fastest, then z, then y. Counted from the first grid point, a point lands at x + nx *
  // (z + nz * y): with counts 2, 1, 3 for x, y, z, the point x = 1, z = 2 is number 5. Changing
  // the nesting would renumber the points.
  for (int y = 0; y < n(count.y); ++y) {
    for (int z = 0; z < n(count.z); ++z) {
      for (int x = 0; x < n(count.x); ++x) {
        def.dropPoints.push_back(origin + Vec3{x * step.x, y * step.y, z * step.z});
      }
    }
  }
}

}  // namespace

void ReadBoardsFile(const Json& json, GameContent& content, ContentProblems& problems) {
  FieldReader top(json, contentfiles::kBoards, "", problems);
  ReadEntries(top, "boards", content.boards, [](FieldReader& r, BoardDef& board) {
    r.String("name", board.name);
    r.Vec3Field("position", board.position);
    r.Vec2Field("size", board.size);
    r.Float("floorThickness", board.floorThickness);
    r.Float("boundaryHeight", board.boundaryHeight);
    r.Float("boundaryThickness", board.boundaryThickness);
    r.Bool("rotating", board.rotating);
    r.ColorField("boardColor", board.boardColor);
    r.Float("textSize", board.textSize);
    r.Vec3List("DropPoints", board.DropPoints);
    r.Vec3Field("magTubeStartPosition", board.magTubeStartPosition);
    // Required in each board, unlike the dividers further down, which may be left out without a
    // problem.
    ReadEntries(r, "homeCompartments", board.homeCompartments,
                [](FieldReader& cr, CompartmentDef& def) {
      cr.Vec3Field("position", def.position);
      cr.Vec2Field("size", def.size);
      cr.Float("wallHeight", def.wallHeight);
      cr.Vec3List("dropPoints", def.dropPoints);
      // Comes after "dropPoints" so that the listed points keep the lowest indices and the grid's
      // follow; a compartment may use both.
      ReadDropPointGrid(cr, def);
      cr.Vec3Field("textPosition", def.textPosition);
    });
    ForEachOptionalEntry(r, "dividers", "dividers: expected a list", [&](FieldReader& dr) {
      DividerDef def;
      dr.Vec3Field("position", def.position);
      dr.Vec3Field("size", def.size);
      board.dividers.push_back(def);
    });
  });
  // Surface is a single object rather than a list, so it is opened here with its own nested
  // reader. Leaving it out is a problem, while fields missing inside it keep their defaults.
  if (const Json* surface = top.Take("Surface")) {
    FieldReader r = top.Nested(*surface, "Surface");
    r.Vec3Field("position", content.Surface.position);
    r.Vec2Field("size", content.Surface.size);
    r.Bool("solid", content.Surface.solid);
    r.MaterialField("material", content.Surface.material);
  } else {
    top.Problem("\"Surface\" is missing");
  }
}

void ReadTubesFile(const Json& json, GameContent& content, ContentProblems& problems) {
  FieldReader top(json, contentfiles::kTubes, "", problems);
  // No key of a tube is required, the model included; an empty object is stored as a tube with its
  // default values.
  ReadEntries(top, "magTubes", content.magTubes, [](FieldReader& r, TubeDef& tube) {
    r.String("name", tube.name);
    ReadModel(r, "model", tube.model);
    r.Float("height", tube.height);
    r.Float("suctionRadius", tube.suctionRadius);
    r.Float("suctionHeight", tube.suctionHeight);
    r.Vec3Field("suctionCenter", tube.suctionCenter);
    r.Vec3Field("magnetPoint", tube.magnetPoint);
    r.Vec3Field("kinematicCutoffPoint", tube.kinematicCutoffPoint);
    r.Float("magnetForce", tube.magnetForce);
    r.Float("movementMultiplier", tube.movementMultiplier);
    r.Float("capturedDrag", tube.capturedDrag);
    r.Float("defaultDrag", tube.defaultDrag);
    r.Float("SkinObjectScale", tube.SkinObjectScale);
    r.Float("xBoundaryDistance", tube.xBoundaryDistance);
    r.Float("zBoundaryDistance", tube.zBoundaryDistance);
    r.Float("downScaleHeight", tube.downScaleHeight);
    r.Float("downScaleDuration", tube.downScaleDuration);
    r.Bool("holdingCountText", tube.holdingCountText);
  });
}

void ReadButtonsFile(const Json& json, GameContent& content, ContentProblems& problems) {
  FieldReader top(json, contentfiles::kButtons, "", problems);
  ReadEntries(top, "uiButtonConfigs", content.uiButtonConfigs,
              [](FieldReader& r, ButtonLayoutDef& layout) {
    r.Int("numColorsForLevel", layout.numColorsForLevel);
    // The number of points is not compared with numColorsForLevel here; the layout is stored as
    // read.
    r.Vec2List("buttons", layout.buttons);
    r.Vec2Field("buttonSize", layout.buttonSize);
    r.Vec2Field("iconSize", layout.iconSize);
    r.Vec2Field("panelPosition", layout.panelPosition);
  });
}

void ReadTuningFile(const Json& json, GameContent& content, ContentProblems& problems) {
  FieldReader top(json, contentfiles::kTuning, "", problems);
  const Json* values = top.Take("GameManager");
  if (!values) return top.Problem("\"GameManager\" is missing");
  FieldReader r = top.Nested(*values, "GameManager");
  // Fields are written straight into content.settings, so a key that is left out keeps the value
  // already there, and without the "GameManager" object the settings stay untouched.
  GameManagerSettings& s = content.settings;
  r.Bool("enableTestLevel", s.enableTestLevel);
  r.Int("ForceToLevelID", s.ForceToLevelID);
  r.Bool("hideTextForAds", s.hideTextForAds);
  r.Int("numBalls", s.numBalls);
  r.Float("ballScale", s.ballScale);
  r.Float("timeAfterCreateToPreventSurfaceCollision", s.timeAfterCreateToPreventSurfaceCollision);
  r.Float("defaultGravity", s.defaultGravity);
  r.MaterialRefField("BaseSkinsMesh", s.BaseSkinsMesh);
  r.Int("numberOfBeadsToShine", s.numberOfBeadsToShine);
  r.Int("minimumTotalBallCountToEnableBeadShine", s.minimumTotalBallCountToEnableBeadShine);
  r.Float("swirlHeight", s.swirlHeight);
  r.Float("pushToCenterForce", s.pushToCenterForce);
  r.Float("circularForce", s.circularForce);
  r.Float("swirlLift", s.swirlLift);
  r.Float("swirlDrag", s.swirlDrag);
  r.Bool("enableLastBeadShine", s.enableLastBeadShine);
  r.Bool("enableSwirlOnComplete", s.enableSwirlOnComplete);
  r.Bool("enableTransparentDividers", s.enableTransparentDividers);
  r.Bool("designerLastBeadShine", s.designerLastBeadShine);
  r.Bool("designerSwirlOnComplete", s.designerSwirlOnComplete);
  r.MaterialRefField("transparentDividerMaterial", s.transparentDividerMaterial);
  r.StringList("WinTexts", s.WinTexts);
  r.IntList("RateOnCompletionOfTheseLevels", s.RateOnCompletionOfTheseLevels);
  r.Int("minGiftRevealPerLevelProgress", s.minGiftRevealPerLevelProgress);
  r.Int("maxGiftRevealPerLevelProgress", s.maxGiftRevealPerLevelProgress);
  r.Int("BaseLevelRewardCoinCount", s.BaseLevelRewardCoinCount);
  r.Int("BonusLevelRewardCoinCount", s.BonusLevelRewardCoinCount);
  r.IntList("LevelRewardVariation", s.LevelRewardVariation);
  r.Int("showBonusLevelEveryNLevels", s.showBonusLevelEveryNLevels);
  r.IntList("insertBonusLevelsAt", s.insertBonusLevelsAt);
  r.Int("StartingRandomPurchaseAmount", s.StartingRandomPurchaseAmount);
  r.Int("RandomPurchaseIncrementAmount", s.RandomPurchaseIncrementAmount);
  r.Int("nextRandomUnlockAmount", s.nextRandomUnlockAmount);
  r.Int("WatchRVRewardAmount", s.WatchRVRewardAmount);
  r.Float("SplashScreenFadeDuration", s.SplashScreenFadeDuration);
  r.Float("BonusButtonEaseDuration", s.BonusButtonEaseDuration);
  r.String("BonusButtonEaseIn", s.BonusButtonEaseIn);
  r.Float("adFrequency", s.adFrequency);
  r.Int("preventInterstitialsBeforeLevel", s.preventInterstitialsBeforeLevel);
  r.Bool("enableHaptic", s.enableHaptic);
  r.Float("skinDevAccessTouchDuration", s.skinDevAccessTouchDuration);
  r.Bool("EnableDebugText", s.EnableDebugText);
  r.String("remoteSettingsAppKey", s.remoteSettingsAppKey);
}

}  // namespace mb
