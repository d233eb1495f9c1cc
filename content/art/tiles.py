"""The 32 x 32 px level tiles and the Tiled tileset that describes them.

Every tile repeats seamlessly with its neighbours: shapes that continue into the next tile run past the tile's edge
(the tile's own frame cuts them) and every wave or rung has a period that divides the tile.
"""
import math

from kit import *

T = 32
COLUMNS = 8
EARTH = "#3b4b7d"
STONE = "#4e629a"
WATER = "#3a8bd6"
WATER_TOP = "#7cc8f0"

# Each level's look: the same 24 pieces in its own colours, written as a tileset of its own
# (name -> tileset file name, colours). The winter valley's is the shared "tiles".
LOOKS = {
    "winter": dict(tileset="tiles", earth=EARTH, stone=STONE, top=SNOW, top_shade=SNOW_SHADE, water=WATER,
                   water_top=WATER_TOP, wood=WOOD, wood_line=BROWN),
    # the frozen lake: snowbanks of packed blue snow with ice in them, dark cold water under thin ice
    "lake": dict(tileset="lake_tiles", earth="#5f86c0", stone="#7ea4d8", top=SNOW, top_shade=ICE, water="#2d6db8",
                 water_top=ICE, wood="#d9eefa", wood_line=ICE_DEEP),
    # the night forest: dark earth under snow, roots and stones, branches for planks
    "forest": dict(tileset="forest_tiles", earth="#4a3b52", stone="#66506a", top=SNOW, top_shade="#a9b8d8",
                   water="#2f5f9e", water_top="#6fa8dc", wood="#8a5a3a", wood_line=BROWN_DEEP),
}
P = dict(LOOKS["winter"])

# index -> (name, kind, extra properties)
TILES = [
    ("ground_tl", "solid"), ("ground_t", "solid"), ("ground_tr", "solid"), ("ground_column_top", "solid"),
    ("ice", "ice"), ("ice_lift", "lift"), ("ladder_top", "climb"), ("ladder", "climb"),
    ("ground_l", "solid"), ("ground_c", "solid"), ("ground_r", "solid"), ("ground_column", "solid"),
    ("plank_l", "oneway"), ("plank_m", "oneway"), ("plank_r", "oneway"), ("ground_block", "solid"),
    ("ground_bl", "solid"), ("ground_b", "solid"), ("ground_br", "solid"), ("water_top_0", "water"),
    ("water_top_1", "water"), ("water_top_2", "water"), ("water_top_3", "water"), ("water", "water"),
]
WATER_FRAMES = [19, 20, 21, 22]
WATER_FRAME_MS = 180


def _ground(top, left, right, bottom):
    x0 = 14 if left else -60
    x1 = 306 if right else 380
    y0 = 26 if top else -60
    y1 = 304 if bottom else 380
    rounded = dict(x=x0, y=y0, w=x1 - x0, h=y1 - y0, rx=56)
    defs = '<clipPath id="block"><rect %s/></clipPath>' % attrs(x=x0, y=y0, width=x1 - x0, height=y1 - y0, rx=56)
    parts = [rect(rounded["x"], rounded["y"], rounded["w"], rounded["h"], P["earth"], rx=56, stroke=None)]
    inner = []
    for cx, cy, rx, ry in ((96, 206, 34, 22), (226, 150, 30, 20), (200, 268, 38, 22), (70, 100, 26, 16),
                           (262, 52, 22, 14)):
        if top and cy < 150:
            continue
        inner.append(ellipse(cx, cy, rx, ry, P["stone"], stroke=None))
    if top:
        wave = ["M -60 %d" % (y0 - 20)]
        for x in range(-60, 381, 10):
            y = y0 + 82 + 14 * math.sin(2 * math.pi * x / 160.0)
            wave.append("L %d %s" % (x, kit_num(y)))
        wave.append("L 380 %d Z" % (y0 - 20))
        shade = ["M -60 %d" % (y0 + 40)]
        for x in range(-60, 381, 10):
            y = y0 + 82 + 14 * math.sin(2 * math.pi * x / 160.0)
            shade.append("L %d %s" % (x, kit_num(y)))
        shade.append("L 380 %d Z" % (y0 + 40))
        inner.append(path(" ".join(wave), P["top"], width=12))
        inner.append(path(" ".join(shade), P["top_shade"], stroke=None))
    parts.append(group(inner, clip_path="url(#block)"))
    parts.append(rect(rounded["x"], rounded["y"], rounded["w"], rounded["h"], "none", rx=56, width=22))
    return document(T, T, [p for p in parts if p], defs=defs)


def kit_num(v):
    v = round(v, 1)
    return str(int(v)) if v == int(v) else repr(v)


def _ice(lift):
    parts = [rect(14, 14, 292, 292, ICE, rx=40, width=20),
             stroke_path("M 60 120 L 120 60 M 60 190 L 190 60", color=SNOW, width=18),
             stroke_path("M 220 270 L 270 220", color=ICE_DEEP, width=16)]
    if lift:
        parts.append(path("M 14 90 Q 14 14 90 14 L 230 14 Q 306 14 306 90 Q 230 110 160 96 Q 90 110 14 90 Z",
                             SNOW, width=14))
        parts.append(stroke_path("M 110 230 L 160 180 L 210 230", color=SNOW, width=26))
    return document(T, T, parts)


def _ladder(top):
    y0 = 40 if top else -40
    parts = [rect(56, y0, 44, 400, WOOD, rx=22, width=16), rect(220, y0, 44, 400, WOOD, rx=22, width=16)]
    for y in (90, 250):
        parts.insert(0, rect(70, y - 18, 180, 36, BROWN, rx=12, width=14))
    return document(T, T, parts)


def _plank(left, right):
    x0 = 10 if left else -60
    x1 = 310 if right else 380
    parts = [rect(x0, 24, x1 - x0, 96, P["wood"], rx=40, width=18),
             stroke_path("M %d 62 L %d 62" % (max(x0 + 40, -40), min(x1 - 40, 360)), color=P["wood_line"], width=10)]
    for x in (60, 260):
        if x0 < x < x1:
            parts.append(circle(x, 92, 9, BROWN_DEEP, stroke=None))
    return document(T, T, parts)


def _wave(phase):
    pts = []
    for x in range(-20, 341, 10):
        y = 96 + 16 * math.sin(2 * math.pi * x / 160.0 + phase * math.pi / 2)
        pts.append((x, y))
    surface = "M -20 340 " + " ".join("L %d %s" % (x, kit_num(y)) for x, y in pts) + " L 340 340 Z"
    line = "M " + " L ".join("%d %s" % (x, kit_num(y)) for x, y in pts)
    return surface, line


def _water_top(phase):
    surface, line = _wave(phase)
    parts = [path(surface, P["water"], stroke=None, opacity=0.82),
             stroke_path(line, color=P["water_top"], width=26),
             stroke_path(line, color=SNOW, width=8),
             circle(90 + 40 * phase % 320, 210, 9, P["water_top"], stroke=None, opacity=0.8)]
    return document(T, T, parts)


def _water():
    parts = [rect(-10, -10, 340, 340, P["water"], stroke=None, opacity=0.82),
             stroke_path("M 60 120 L 110 120 M 200 240 L 260 240", color=P["water_top"], width=10, opacity=0.7)]
    return document(T, T, parts)


def draw(name):
    if name.startswith("ground_"):
        part = name[len("ground_"):]
        edges = {"tl": "tl", "t": "t", "tr": "tr", "l": "l", "c": "", "r": "r", "bl": "bl", "b": "b", "br": "br",
                 "column_top": "tlr", "column": "lr", "block": "tlrb"}[part]
        return _ground("t" in edges, "l" in edges, "r" in edges, "b" in edges)
    if name in ("ice", "ice_lift"):
        return _ice(name == "ice_lift")
    if name.startswith("ladder"):
        return _ladder(name == "ladder_top")
    if name.startswith("plank_"):
        return _plank(name == "plank_l", name == "plank_r")
    if name.startswith("water_top_"):
        return _water_top(int(name[-1]))
    return _water()


def tsx():
    rows = (len(TILES) + COLUMNS - 1) // COLUMNS
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<tileset version="1.8" tiledversion="1.8.2" name="%s" tilewidth="%d" tileheight="%d" tilecount="%d" '
           'columns="%d">' % (P["tileset"], T, T, len(TILES), COLUMNS),
           ' <image source="%s.png" width="%d" height="%d"/>' % (P["tileset"], COLUMNS * T, rows * T)]
    for i, (name, kind) in enumerate(TILES):
        out.append(' <tile id="%d">' % i)
        out.append('  <properties>')
        out.append('   <property name="kind" value="%s"/>' % kind)
        out.append('   <property name="name" value="%s"/>' % name)
        out.append('  </properties>')
        if i == WATER_FRAMES[0]:
            out.append('  <animation>')
            for f in WATER_FRAMES:
                out.append('   <frame tileid="%d" duration="%d"/>' % (f, WATER_FRAME_MS))
            out.append('  </animation>')
        out.append(' </tile>')
    out.append('</tileset>')
    return "\n".join(out) + "\n"


def write_all(folder, write, look="winter"):
    """The look's tiles (tile SVGs, <tileset>.tsx and tiles.txt) into folder."""
    import os
    P.clear()
    P.update(LOOKS[look])
    lines = []
    for i, (name, _) in enumerate(TILES):
        write(os.path.join(folder, "%02d_%s.svg" % (i, name)), draw(name))
        lines.append("%02d_%s" % (i, name))
    write(os.path.join(folder, P["tileset"] + ".tsx"), tsx())
    write(os.path.join(folder, "tiles.txt"), "%d %d\n" % (T, COLUMNS) + "\n".join(lines) + "\n")
