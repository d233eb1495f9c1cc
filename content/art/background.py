"""The wide level background in three layers (night sky, far hills, near hills with the village), each repeating
seamlessly from its right edge to its left, and the scene pieces that the menu background shares with it."""
import math
import random

from kit import *

BG_W = 2040
SKY_H = 1016
HILLS_H = 480
FAR = "#4a67a6"
FAR_TREE = "#34508c"
NEAR_SHADE = "#b3c6e6"


def sky_gradient(w, h, ident="sky"):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.65" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (ident, NIGHT_DEEP, NIGHT, NIGHT_LIGHT))


def stars(w, h, count, seed, wrap=True):
    rng = random.Random(seed)
    parts = []
    for _ in range(count):
        x = rng.uniform(0, w)
        y = rng.uniform(0, h * 0.7)
        big = rng.random() < 0.12
        color = LAMP if rng.random() < 0.25 else SNOW
        xs = [x, x - w, x + w] if wrap else [x]
        for px in xs:
            if big:
                parts.append(path(rounded_star_path(px, y, 70, 22, n=4), color, stroke=None, opacity=0.9))
            else:
                parts.append(circle(px, y, rng.choice((10, 14, 18)) if px == x else 14, color, stroke=None,
                                    opacity=0.8))
    return parts


def moon(cx, cy, r):
    return [circle(cx, cy, r * 2.2, "#5d7fc4", stroke=None, opacity=0.18),
            circle(cx, cy, r * 1.5, "#7d9ee0", stroke=None, opacity=0.22),
            circle(cx, cy, r, "#fff0b8", stroke=None),
            circle(cx - r * 0.3, cy - r * 0.2, r * 0.18, "#f3dc95", stroke=None),
            circle(cx + r * 0.35, cy + r * 0.3, r * 0.12, "#f3dc95", stroke=None)]


def ridge(w, base, waves, step=40):
    """Points of a hill line that repeats over the width w: waves are (amplitude, number of periods, phase)."""
    pts = []
    # runs a little past both edges so the outline never closes along the picture's sides
    for x in range(-200, w + 201, step):
        y = base + sum(a * math.sin(2 * math.pi * k * x / w + p) for a, k, p in waves)
        pts.append((x, y))
    return pts


def ridge_value(w, base, waves, x):
    return base + sum(a * math.sin(2 * math.pi * k * x / w + p) for a, k, p in waves)


def hill_path(pts, bottom):
    bottom += 200
    return ("M %d %d " % (pts[0][0], bottom) + " ".join("L %d %d" % (x, y) for x, y in pts)
            + " L %d %d Z" % (pts[-1][0], bottom))


def pine(x, y, h, fill=GREEN_DEEP, snow=True, outline=True):
    w = h * 0.55
    s = INK if outline else None
    line = min(h * 0.03, 60)
    parts = [rect(x - h * 0.06, y - h * 0.16, h * 0.12, h * 0.18, BROWN_DEEP, stroke=s, width=line)]
    for i, (top, half) in enumerate(((0.0, 0.5), (0.25, 0.75), (0.48, 1.0))):
        ty = y - h + top * h
        by = y - h * 0.12 - (2 - i) * h * 0.2
        parts.append(path("M %d %d L %d %d Q %d %d %d %d Z" % (x, ty, x + w * half * 0.5, by, x, by + h * 0.05,
                                                               x - w * half * 0.5, by), fill, stroke=s,
                          width=line))
        if snow:
            parts.append(path("M %d %d L %d %d Q %d %d %d %d Z" % (x, ty, x + w * half * 0.22, ty + h * 0.12, x,
                                                                   ty + h * 0.09, x - w * half * 0.22,
                                                                   ty + h * 0.12), SNOW, stroke=None))
    return parts


def house(x, y, w, h, wall, roof=RED_DEEP, lit=True):
    """A cottage standing on (x, y) (bottom centre), with a snowy roof and warm windows."""
    l, r = x - w / 2, x + w / 2
    parts = [
        rect(l, y - h * 0.62, w, h * 0.62, wall, width=w * 0.04),
        path("M %d %d L %d %d L %d %d Z" % (l - w * 0.12, y - h * 0.58, x, y - h, r + w * 0.12, y - h * 0.58), roof,
             width=w * 0.04),
        path("M %d %d L %d %d L %d %d Q %d %d %d %d Q %d %d %d %d Z"
             % (l - w * 0.1, y - h * 0.6, x, y - h * 0.98, r + w * 0.1, y - h * 0.6, r - w * 0.15, y - h * 0.54, x,
                y - h * 0.6, l + w * 0.15, y - h * 0.54, l - w * 0.1, y - h * 0.6), SNOW, width=w * 0.03),
    ]
    win = LAMP if lit else NIGHT_LIGHT
    for wx in (l + w * 0.18, r - w * 0.42):
        parts.append(rect(wx, y - h * 0.45, w * 0.24, h * 0.2, win, width=w * 0.03))
    return [p for p in parts if p]


def lamp_post(x, y, h):
    return [circle(x, y - h, h * 0.22, LAMP, stroke=None, opacity=0.35),
            rect(x - h * 0.03, y - h, h * 0.06, h, INK, stroke=None),
            circle(x, y - h, h * 0.1, LAMP, stroke=INK, width=h * 0.025)]


FAR_WAVES = [(500, 2, 0.4), (260, 5, 1.3), (120, 11, 2.0)]
NEAR_WAVES = [(380, 3, 2.1), (160, 7, 0.2), (60, 13, 1.0)]


def far_hills(w, h, base, trees=True, seed=5):
    pts = ridge(w, base, FAR_WAVES)
    parts = [path(hill_path(pts, h), FAR, stroke=None)]
    if trees:
        rng = random.Random(seed)
        x = 100
        while x < w - 100:
            y = ridge_value(w, base, FAR_WAVES, x)
            parts += pine(x, y + 30, rng.uniform(220, 360), fill=FAR_TREE, snow=False, outline=False)
            x += rng.uniform(180, 420)
    return parts


def near_hills(w, h, base, village=True):
    pts = ridge(w, base, NEAR_WAVES)
    parts = [path(hill_path(pts, h), SNOW, width=30)]
    shade = [(x, y + 160) for x, y in pts]
    parts.append(path(hill_path(shade, h), NEAR_SHADE, stroke=None, opacity=0.6))
    if village:
        rng = random.Random(9)
        walls = [WOOD, "#b5563e", "#7c6fb0", GREEN_DEEP]
        x = 700
        i = 0
        while x < w - 900:
            y = ridge_value(w, base, NEAR_WAVES, x) + 60
            if i % 3 == 2:
                parts += lamp_post(x, y, 420)
            elif i % 3 == 1:
                parts += pine(x, y, 700)
            else:
                parts += house(x, y, 620, 700, walls[(i // 3) % len(walls)])
            x += rng.uniform(900, 1500)
            i += 1
    return parts


def sky_layer():
    defs = sky_gradient(BG_W, SKY_H)
    parts = [rect(0, 0, BG_W * S, SKY_H * S, "url(#sky)", stroke=None)]
    parts += stars(BG_W * S, SKY_H * S, 140, 3)
    parts += moon(15600, 2400, 700)
    return document(BG_W, SKY_H, parts, defs=defs)


def far_layer():
    return document(BG_W, HILLS_H, far_hills(BG_W * S, HILLS_H * S, 2600))


def near_layer():
    return document(BG_W, HILLS_H, near_hills(BG_W * S, HILLS_H * S, 2900))


def near_fill():
    """The near hills' lowest colour, stretched under them so that nothing of the sky shows below the hills when
    the view looks down a cliff or into the pool."""
    return document(16, 16, [rect(-10, -10, 180, 180, SNOW, stroke=None),
                             rect(-10, -10, 180, 180, NEAR_SHADE, stroke=None, opacity=0.6)])


def build(col):
    col.add("bg_sky", sky_layer(), pivot=(0.5, 0.0))
    col.add("bg_hills_far", far_layer(), pivot=(0.5, 0.0))
    col.add("bg_hills_near", near_layer(), pivot=(0.5, 0.0))
    col.add("bg_hills_fill", near_fill(), pivot=(0.5, 1.0))
