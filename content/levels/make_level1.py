#!/usr/bin/env python3
"""Writes assets/Levels/level1.tmx, the first level: a snowy valley with a pool, planks, a ladder,
a ceiling to bump into, a lift and the friends. Run it again after changing the layout below.

The camera stays inside the map and follows the player only where the whole view fits in it, so the
valley lies deep in the map: ground reaches 20 units below the floor's top and sky 44 units above it, and the
start is more than half the widest view (29 units) from the left end."""
import pathlib
from xml.sax.saxutils import quoteattr

W, H = 92, 32
DX, DY = 12, 6  # the valley's layout below is drawn from column DX and row DY of the map
OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Levels" / "level1.tmx"

# Tile ids of tiles.tsx (gid = id + 1).
T = {n: i for i, n in enumerate(
    "ground_tl ground_t ground_tr ground_column_top ice ice_lift ladder_top ladder "
    "ground_l ground_c ground_r ground_column plank_l plank_m plank_r ground_block "
    "ground_bl ground_b ground_br water_top_0 water_top_1 water_top_2 water_top_3 water".split())}

ground = [[False] * W for _ in range(H)]
def solid(x0, x1, y0, y1, value=True, shift=True):
    if shift:
        x0, x1, y0, y1 = x0 + DX, x1 + DX, y0 + DY, y1 + DY
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            ground[y][x] = value

solid(0, W - 1, 16 + DY, H - 1, shift=False)  # the valley floor and the ground below it
solid(0, 0, 0, H - 1, shift=False)            # walls at both ends
solid(W - 1, W - 1, 0, H - 1, shift=False)
solid(30, 37, 16, 18, False)     # the pool (rows from the top of the valley's layout)
solid(44, 54, 10, 11)            # a ceiling to bump the head on
solid(61, 67, 8, 8)              # a ledge the ladder leads to
solid(26, 27, 14, 15)            # a step

def ground_tile(x, y):
    up = y > 0 and ground[y - 1][x]
    down = y < H - 1 and ground[y + 1][x]
    left = x > 0 and ground[y][x - 1]
    right = x < W - 1 and ground[y][x + 1]
    if not left and not right:
        return "ground_column_top" if not up else "ground_column"
    if not up:
        return "ground_tl" if not left else "ground_tr" if not right else "ground_t"
    if not down:
        return "ground_bl" if not left else "ground_br" if not right else "ground_b"
    return "ground_l" if not left else "ground_r" if not right else "ground_c"

layers = {name: [[0] * W for _ in range(H)] for name in ("ground", "planks", "water", "ladders")}
for y in range(H):
    for x in range(W):
        if ground[y][x]:
            layers["ground"][y][x] = T[ground_tile(x, y)] + 1
for x in range(30 + DX, 38 + DX):
    layers["water"][16 + DY][x] = T["water_top_0"] + 1
    for y in (17 + DY, 18 + DY):
        layers["water"][y][x] = T["water"] + 1
for x0, x1, y in ((12, 16, 12), (18, 22, 9), (33, 35, 12)):
    for x in range(x0, x1 + 1):
        layers["planks"][y + DY][x + DX] = T["plank_l" if x == x0 else "plank_r" if x == x1 else "plank_m"] + 1
layers["ladders"][8 + DY][60 + DX] = T["ladder_top"] + 1
for y in range(9, 16):
    layers["ladders"][y + DY][60 + DX] = T["ladder"] + 1

# Physics layers: ground 0, water 4, climbable 8, one-way planks 11 (as the player's controller names them).
physics = {"ground": (0, False), "planks": (11, False), "water": (4, True), "ladders": (8, True)}

def px(tx, ty):
    """Pixel position of a tile's bottom centre (Tiled's y grows downward)."""
    return tx * 32 + 16, (ty + 1) * 32

objects = [
    # name, type (template), tile x, tile row it stands on (bottom), properties
    ("PosForStart", "", 4, 15, []),
    ("Penguin", "Friends/Penguin", 9, 15, []),                                  # walks
    ("Bear", "Friends/Bear", 22, 15, [("CharacterSettings.isTopFeet", "bool", "true")]),
    ("Bunny", "Friends/Bunny", 41, 15, [("CharacterSettings.isLocked", "bool", "true"),  # waits for its key
                                        ("CharacterSettings.key", "object", "carrot"),
                                        ("FriendsCharacterController.movement", "string", '{"walkSpeed": 0}')]),
    ("Owl", "Friends/Owl", 49, 13, []),                                         # flies up and down
    ("Carrot", "Friends/Carrot", 57, 15, [("CharacterSettings.isKey", "bool", "true")]),
    ("Snowman", "Friends/Snowman", 64, 7, []),                                  # waits on the ledge
    ("Lift", "Level/Lift", 71, 15, []),
    ("spr_Exit", "Level/Exit", 76, 15, []),
    ("vifliem_star", "Level/Star", 76, 10, []),                                 # the sky star flies over it
    ("PosToContiniueAfterEnd", "", 78, 15, []),                                 # a continued game resumes here
]

def csv(rows):
    return "\n" + ",\n".join(",".join(str(v) for v in row) for row in rows) + "\n"

out = ['<?xml version="1.0" encoding="UTF-8"?>',
       f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="{W}" '
       f'height="{H}" tilewidth="32" tileheight="32" infinite="0" nextlayerid="7" nextobjectid="{len(objects) + 1}">',
       ' <tileset firstgid="1" source="tiles.tsx"/>']
for i, (name, rows) in enumerate(layers.items(), start=1):
    layer, trigger = physics[name]
    out.append(f' <layer id="{i}" name="{name}" width="{W}" height="{H}">')
    out.append('  <properties>')
    out.append(f'   <property name="physicsLayer" type="int" value="{layer}"/>')
    if trigger:
        out.append('   <property name="trigger" type="bool" value="true"/>')
    out.append('  </properties>')
    out.append(f'  <data encoding="csv">{csv(rows)}</data>')
    out.append(' </layer>')
ids = {}
out.append(' <objectgroup id="6" name="Objects">')
for oid, (name, typ, tx, ty, props) in enumerate(objects, start=1):
    ids[name.lower()] = oid
for oid, (name, typ, tx, ty, props) in enumerate(objects, start=1):
    x, y = px(tx + DX, ty + DY)
    attrs = f'id="{oid}" name="{name}"' + (f' type="{typ}"' if typ else "") + f' x="{x}" y="{y}"'
    if not props:
        out.append(f'  <object {attrs}><point/></object>')
        continue
    out.append(f'  <object {attrs}>')
    out.append('   <properties>')
    for pname, ptype, value in props:
        if ptype == "object":
            value = str(ids[value])
        out.append(f'    <property name="{pname}" type="{ptype}" value={quoteattr(value)}/>')
    out.append('   </properties>')
    out.append('   <point/>')
    out.append('  </object>')
out.append(' </objectgroup>')
out.append('</map>')
OUT.write_text("\n".join(out) + "\n", encoding="utf-8")
print("wrote", OUT)
