"""The backgrounds of the frozen lake and of the night forest: the same four pieces as the winter valley's
(`bg_sky`, `bg_hills_far`, `bg_hills_near`, `bg_hills_fill`, same sizes and pivots), each in a collection of
its own (BackgroundLake, BackgroundForest), so a level swaps the whole background by naming its collection.
Every layer repeats seamlessly from its right edge to its left, as the winter one does."""
import math
import random

from kit import *
from background import (BG_W, HILLS_H, SKY_H, hill_path, moon, pine, ridge, ridge_value, stars)

LAKE_SKY = ("#0f1d3d", "#1d3766", "#3c6aa3")
LAKE_FAR = "#6f93c9"
LAKE_FAR_SHADE = "#5677b0"
LAKE_ICE = "#bfe6f7"
LAKE_ICE_SHADE = "#8fc8e6"
FOREST_SKY = ("#0a1024", "#16224a", "#263b6e")
FOREST_FAR = "#1f3158"
FOREST_FAR_TREE = "#172647"
FOREST_NEAR = "#2a3f6a"
FOREST_FLOOR = "#3a5286"


def wrapped(parts, w):
    """The pieces drawn once more a whole width to the left and to the right, so that one cut by an edge goes on
    at the other and the layer repeats without a seam."""
    return [group(parts, transform=translate(dx, 0)) for dx in (-w, 0, w)]


def gradient(colors):
    return ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.62" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % colors)


def aurora(w, h):
    """Soft green and blue ribbons of northern light over the lake, repeating over the width."""
    parts = []
    for k, (color, base, amp, op) in enumerate((("#5ee0b0", 0.26, 0.05, 0.22), ("#6fb8ff", 0.34, 0.04, 0.18),
                                                 ("#9af0c8", 0.2, 0.03, 0.14))):
        top, bottom = [], []
        for x in range(-200, w + 201, 200):
            y = h * (base + amp * math.sin(2 * math.pi * 3 * x / w + k))
            top.append((x, y))
            bottom.append((x, y + h * (0.1 + 0.03 * math.sin(2 * math.pi * 5 * x / w + 2 * k))))
        d = "M " + " L ".join("%d %d" % p for p in top) + " L " + " L ".join("%d %d" % p for p in reversed(bottom))
        parts.append(path(d + " Z", color, stroke=None, opacity=op))
    return parts


def sky(colors, seed, with_aurora):
    parts = [rect(0, 0, BG_W * S, SKY_H * S, "url(#sky)", stroke=None)]
    if with_aurora:
        parts += aurora(BG_W * S, SKY_H * S)
    parts += stars(BG_W * S, SKY_H * S, 160, seed)
    parts += moon(5200 if with_aurora else 12400, 2100, 760)
    return document(BG_W, SKY_H, parts, defs=gradient(colors))


LAKE_FAR_WAVES = [(420, 2, 1.1), (200, 6, 0.3), (90, 13, 2.4)]
LAKE_NEAR_WAVES = [(90, 3, 0.7), (40, 8, 1.9)]
FOREST_FAR_WAVES = [(300, 2, 2.2), (140, 5, 0.8)]
FOREST_NEAR_WAVES = [(120, 3, 1.4), (60, 9, 0.1)]


def lake_far():
    """Snowy mountains beyond the lake, with pale ice shining on their slopes."""
    w, h = BG_W * S, HILLS_H * S
    pts = ridge(w, 2300, LAKE_FAR_WAVES)
    parts = [path(hill_path(pts, h), LAKE_FAR, stroke=None)]
    caps = [(x, y + 260 + 80 * math.sin(x / 300.0)) for x, y in pts]
    parts.append(path("M %d %d " % pts[0] + " ".join("L %d %d" % p for p in pts) + " "
                      + " ".join("L %d %d" % p for p in reversed(caps)) + " Z", SNOW, stroke=None, opacity=0.75))
    parts.append(path(hill_path([(x, y + 900) for x, y in pts], h), LAKE_FAR_SHADE, stroke=None))
    return document(BG_W, HILLS_H, parts)


def lake_near():
    """The frozen lake's far shore: a low snowbank with ice slabs and small firs, the ice shining below."""
    w, h = BG_W * S, HILLS_H * S
    base = 3000
    pts = ridge(w, base, LAKE_NEAR_WAVES)
    parts = [path(hill_path(pts, h), SNOW, width=30)]
    rng = random.Random(21)
    shore = []
    x = 400
    while x < w - 400:
        y = ridge_value(w, base, LAKE_NEAR_WAVES, x) + 40
        if rng.random() < 0.45:
            shore += pine(x, y, rng.uniform(520, 760))
        else:
            sw = rng.uniform(260, 420)
            shore.append(path("M %d %d L %d %d L %d %d L %d %d Z" % (x - sw, y + 20, x - sw * 0.4, y - sw * 0.9,
                                                                   x + sw * 0.3, y - sw * 0.6, x + sw, y + 20),
                              LAKE_ICE, width=24))
            shore.append(stroke_path("M %d %d L %d %d" % (x - sw * 0.3, y - sw * 0.5, x, y - sw * 0.3),
                                     color=SNOW, width=20))
        x += rng.uniform(700, 1300)
    parts += wrapped(shore, w)
    # the ice of the lake: a pale band with long shining streaks
    ice = [(x, y + 520) for x, y in pts]
    parts.append(path(hill_path(ice, h), LAKE_ICE, width=24))
    streaks = []
    for i in range(18):
        sx = (i * w / 18 + rng.uniform(0, 400)) % w
        sy = 3700 + rng.uniform(0, 900)
        streaks.append(stroke_path("M %d %d L %d %d" % (sx, sy, sx + rng.uniform(300, 700), sy), color=SNOW,
                                   width=22, opacity=0.8))
    parts += wrapped(streaks, w)
    parts.append(path(hill_path([(x, y + 1200) for x, y in pts], h), LAKE_ICE_SHADE, stroke=None, opacity=0.7))
    return document(BG_W, HILLS_H, parts)


def lake_fill():
    return document(16, 16, [rect(-10, -10, 180, 180, LAKE_ICE, stroke=None),
                             rect(-10, -10, 180, 180, LAKE_ICE_SHADE, stroke=None, opacity=0.7)])


def lantern_on_pole(x, y, h):
    return [circle(x, y - h, h * 0.3, LAMP, stroke=None, opacity=0.25),
            circle(x, y - h, h * 0.17, LAMP, stroke=None, opacity=0.35),
            rect(x - h * 0.025, y - h, h * 0.05, h, BROWN_DEEP, stroke=INK, width=h * 0.015),
            rect(x - h * 0.08, y - h * 1.08, h * 0.16, h * 0.18, LAMP, rx=h * 0.04, width=h * 0.02),
            path("M %d %d L %d %d L %d %d Z" % (x - h * 0.11, y - h * 1.08, x, y - h * 1.18, x + h * 0.11,
                                               y - h * 1.08), RED_DEEP, width=h * 0.02)]


def forest_far():
    """Rows of tall dark firs against the night sky."""
    w, h = BG_W * S, HILLS_H * S
    pts = ridge(w, 2700, FOREST_FAR_WAVES)
    parts = [path(hill_path(pts, h), FOREST_FAR, stroke=None)]
    rng = random.Random(31)
    trees = []
    x = 60
    while x < w - 60:
        y = ridge_value(w, 2700, FOREST_FAR_WAVES, x)
        trees += pine(x, y + 60, rng.uniform(1500, 2300), fill=FOREST_FAR_TREE, snow=False, outline=False)
        x += rng.uniform(160, 320)
    parts += wrapped(trees, w)
    # the ground in front of the trunks: only the crowns rise from the dark
    parts.append(path(hill_path([(x, y - 480) for x, y in pts], h), FOREST_FAR, stroke=None))
    return document(BG_W, HILLS_H, parts)


def forest_near():
    """The moonlit glade's edge: tall snowy firs with lanterns hanging between them."""
    w, h = BG_W * S, HILLS_H * S
    base = 3100
    pts = ridge(w, base, FOREST_NEAR_WAVES)
    parts = [path(hill_path(pts, h), FOREST_NEAR, width=30)]
    parts.append(path(hill_path([(x, y + 40) for x, y in pts], h), SNOW_SHADE, stroke=None, opacity=0.35))
    rng = random.Random(37)
    glade = []
    x = 300
    i = 0
    while x < w - 600:
        y = ridge_value(w, base, FOREST_NEAR_WAVES, x) + 60
        if i % 4 == 3:
            glade += lantern_on_pole(x, y, 900)
        else:
            glade += pine(x, y, rng.uniform(2200, 3000), fill=GREEN_DEEP)
        x += rng.uniform(700, 1200)
        i += 1
    parts += wrapped(glade, w)
    parts.append(path(hill_path([(x, y + 700) for x, y in pts], h), FOREST_FLOOR, stroke=None))
    return document(BG_W, HILLS_H, parts)


def forest_fill():
    return document(16, 16, [rect(-10, -10, 180, 180, FOREST_FLOOR, stroke=None)])


def build_lake(col):
    col.add("bg_sky", sky(LAKE_SKY, 41, True), pivot=(0.5, 0.0))
    col.add("bg_hills_far", lake_far(), pivot=(0.5, 0.0))
    col.add("bg_hills_near", lake_near(), pivot=(0.5, 0.0))
    col.add("bg_hills_fill", lake_fill(), pivot=(0.5, 1.0))


def build_forest(col):
    col.add("bg_sky", sky(FOREST_SKY, 43, False), pivot=(0.5, 0.0))
    col.add("bg_hills_far", forest_far(), pivot=(0.5, 0.0))
    col.add("bg_hills_near", forest_near(), pivot=(0.5, 0.0))
    col.add("bg_hills_fill", forest_fill(), pivot=(0.5, 1.0))
