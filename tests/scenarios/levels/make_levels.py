#!/usr/bin/env python3
"""Writes the small scenario levels (*.tmx next to this script) from the ASCII maps below.
'#' ground, '=' one-way plank, '~' water, 'H' ladder, '.' air. Rows are listed from the top;
a tile is 2 world units, the map's lower-left corner sits at the Level object's position.
Run it again after changing a map."""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

# Tile ids of assets/Levels/tiles.tsx (gid = id + 1).
GROUND, PLANK, WATER, LADDER = 9, 13, 23, 7
# name: (physics layer, trigger, character, tile id)
LAYERS = {
    "ground": (0, False, "#", GROUND),
    "planks": (11, False, "=", PLANK),
    "water": (4, True, "~", WATER),
    "ladders": (8, True, "H", LADDER),
}

# A closed room: floor top at y = 2, ceiling bottom at y = 22, walls' inner faces at x = 2 and x = 38.
ROOM = ["#" * 20] + ["#" + "." * 18 + "#"] * 10 + ["#" * 20]

# The room with a plank whose top is at y = 6 over x = 10..20.
PLANK_ROOM = ROOM[:9] + ["#....=====.........#"] + ROOM[10:]

# The room filled with water up to y = 12 (five tiles deep).
POOL = ROOM[:6] + ["#" + "~" * 18 + "#"] * 5 + ROOM[11:]

# A low cell for a flying friend: floor top at y = 2, ceiling bottom at y = 10.
CELL = ["#" * 8] + ["#......#"] * 4 + ["#" * 8]

# The room with a ladder at x = 10..12 from the floor up to a ledge whose top is at y = 16, and a
# low ceiling (its bottom at y = 6) over x = 28..38.
LADDER_ROOM = (ROOM[:4] + ["#....H" + "#" * 14] + ["#....H" + "." * 13 + "#"] * 3 +
               ["#....H" + "." * 8 + "#" * 6] + ["#....H" + "." * 13 + "#"] * 2 + ROOM[11:])

# A long hall for meeting friends: floor top at y = 2, ceiling bottom at y = 26, walls' inner faces at x = 2
# and x = 118, so a view can stand at either end; a landscape view fits in its height.
HALL = ["#" * 60] + ["#" + "." * 58 + "#"] * 12 + ["#" * 60]

# The room with a ledge whose top is at y = 8 over x = 2..20, its edge dropping to the floor.
LEDGE_ROOM = ROOM[:8] + ["#" * 10 + "." * 9 + "#"] * 3 + ROOM[11:]

MAPS = {"room": ROOM, "ledge_room": LEDGE_ROOM, "hall": HALL, "plank_room": PLANK_ROOM, "pool": POOL, "cell": CELL, "ladder_room": LADDER_ROOM}


def tmx(rows):
    w, h = len(rows[0]), len(rows)
    assert all(len(r) == w for r in rows)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
           f'width="{w}" height="{h}" tilewidth="32" tileheight="32" infinite="0">',
           ' <tileset firstgid="1" source="../../../assets/Levels/tiles.tsx"/>']
    lid = 0
    for name, (layer, trigger, ch, tile) in LAYERS.items():
        if not any(ch in r for r in rows):
            continue
        lid += 1
        data = ",\n".join(",".join(str(tile + 1) if c == ch else "0" for c in r) for r in rows)
        out.append(f' <layer id="{lid}" name="{name}" width="{w}" height="{h}">')
        out.append('  <properties>')
        out.append(f'   <property name="physicsLayer" type="int" value="{layer}"/>')
        if trigger:
            out.append('   <property name="trigger" type="bool" value="true"/>')
        out.append('  </properties>')
        out.append(f'  <data encoding="csv">\n{data}\n</data>')
        out.append(' </layer>')
    out.append('</map>')
    return "\n".join(out) + "\n"


for name, rows in MAPS.items():
    (HERE / f"{name}.tmx").write_text(tmx(rows), encoding="utf-8")
    print("wrote", HERE / f"{name}.tmx")

# The room with one CSV row of its ground cut out, as a damaged download or a bad merge leaves it: the
# whole layer is dropped, and the level has nothing to stand on.
lines = tmx(ROOM).split("\n")
first_row = next(i for i, line in enumerate(lines) if line.startswith("<data") or "<data" in line) + 1
(HERE / "cut_ground.tmx").write_text("\n".join(lines[:first_row + 3] + lines[first_row + 4:]), encoding="utf-8")
print("wrote", HERE / "cut_ground.tmx")
