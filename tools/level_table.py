#!/usr/bin/env python3
"""Prints the level tables of content/README.md from the content files.

    python3 tools/level_table.py [CONTENT_DIR]

"number" is the level's number as `magbead check-levels` and the player see it (index + 1).
"fill" is the beads' volume at the level's largest scale as a share of what `magbead
validate` allows (60 % of the taking-part compartments up to their walls); levels are
authored to stay at or below 50 %, so the beads settle well inside the walls.
"""
import json
import math
import os
import sys

PACKING = 0.6  # the validator's packing share
DEFAULTS = {"BallCount": 100, "BallScale": 2.0, "ballDropMode": "Random", "ballShape": "Sphere",
            "multiScalleBallMode": "Random", "boardIndex": 0, "boardRotationSpeed": 20.0}


def load(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        return json.load(f)


def field(level, key):
    return level.get(key, DEFAULTS.get(key))


def entries(level, skin):
    return level.get("skinIdsInLevel", []) if skin else level.get("colorsInLevel", [])


def played(level, skin):
    if skin:
        gone = set(level.get("skinIdsToExclude", []))
        return [e for e in level.get("skinIdsInLevel", []) if e not in gone]
    gone = set(level.get("colorIndexesToExclude", []))
    return [c for i, c in enumerate(level.get("colorsInLevel", [])) if i not in gone]


def max_scale(level):
    return max([field(level, "BallScale")] + level.get("BallScales", []))


def scale_text(level):
    scales = level.get("BallScales")
    if not scales:
        return "%g" % field(level, "BallScale")
    return "/".join("%g" % s for s in scales) + " " + field(level, "multiScalleBallMode")


def radius(level, skin, beads, skin_objects):
    if skin:
        base = max([o.get("colliderRadius", 0.25) for o in skin_objects] or [0.25])
    else:
        slot = {"Sphere": 0, "Capsule": 1, "Coin": 2, "Cube": 3}.get(field(level, "ballShape"))
        shapes = [b["shape"] for b in beads]
        slot = shapes.index(field(level, "ballShape")) if slot is None else slot
        base = beads[slot].get("colliderRadius", 0.25)
    return base * max_scale(level)


def fill(level, skin, boards, beads, skin_objects):
    board = boards[field(level, "boardIndex")]
    taking_part = board["homeCompartments"][:len(entries(level, skin))]
    room = sum(c["size"][0] * c["size"][1] * c["wallHeight"] for c in taking_part)
    r = radius(level, skin, beads, skin_objects)
    volume = (field(level, "BallCount") + 1) * 4.0 / 3.0 * math.pi * r ** 3
    return volume / (room * PACKING)


def drop_text(level):
    mode = field(level, "ballDropMode")
    if mode == "RandomFromList":
        return "%s %s" % (mode, level.get("randomDropPointIndexes"))
    if mode == "SwapFromList":
        return "%s %s" % (mode, level.get("swapDropPointIndexes"))
    return mode


def row(i, level, skin, content):
    boards, beads, skin_objects = content
    board = boards[field(level, "boardIndex")]
    turning = "%g°/s" % field(level, "boardRotationSpeed") if board.get("rotating") else ""
    shape = "skin objects" if skin else field(level, "ballShape")
    share = fill(level, skin, boards, beads, skin_objects)
    cells = [str(i), str(i + 1), level.get("name", ""), str(len(played(level, skin))), str(field(level, "BallCount") + 1),
             shape, scale_text(level), "%d %s" % (field(level, "boardIndex"), board["name"]),
             drop_text(level), turning, "yes" if level.get("enableSurface") else "", "%d %%" % round(share * 100)]
    return "| " + " | ".join(cells) + " |", share


HEADER = ("| index | number | name | colors | beads | shape | scale | board | drop mode | turning | floor | fill |\n"
          "|---|---|---|---|---|---|---|---|---|---|---|---|")


def table(title, levels, skin_list, content):
    print("### " + title)
    print(HEADER)
    worst = 0.0
    for i, level in enumerate(levels):
        skin = skin_list or level.get("bonusLevelUseSkins", False)
        line, share = row(i, level, skin, content)
        worst = max(worst, share)
        print(line)
    print()
    return worst


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    levels = load(folder, "levels.json")
    content = (load(folder, "boards.json")["boards"], load(folder, "beads.json")["ballPrefabs"],
               load(folder, "skinObjects.json")["skinObjects"])
    worst = max(table("Levels (`levels`)", levels["levels"], False, content),
                table("Skin levels (`skinLevels`, played instead of `levels` at the same index in skin mode)",
                      levels["skinLevels"], True, content),
                table("Bonus levels (`bonusLevels`, played in turn)", levels["bonusLevels"], False, content))
    if worst > 0.5:
        print("some level fills more than half of what the validator allows (%d %%)" % round(worst * 100),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
