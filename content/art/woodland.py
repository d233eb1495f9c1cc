"""The friends of the frozen lake and the night forest (the hedgehog, the bullfinch and the little mouse) and
the forest's lantern key, in a collection of their own ("Woodland"). Like the eight winter friends each has a
two-frame walk in its waiting look and in its happy look after unlocking (a scarf, a smile, smiling eyes)."""
from kit import *

from friends import _face, _feet

HEDGEHOG = "#7a5638"
HEDGEHOG_DEEP = "#4f3522"
BULLFINCH = "#3b4357"
BULLFINCH_RED = "#e0574a"
MOUSE = "#a9a3b8"
MOUSE_DEEP = "#7d7690"


def hedgehog(phase, happy):
    bob = -6 if phase == 1 else 0
    spikes = []
    # the prickly back: a fan of rounded spikes over the body, each its own little triangle
    for i in range(9):
        a = -150 + i * 16
        spikes.append(path("M 0 -96 L 22 -190 L 44 -96 Z", HEDGEHOG_DEEP, width=12,
                           transform="translate(220 300) rotate(%d) translate(-22 0)" % (a + 90)))
    body = spikes + [
        ellipse(220, 300, 130, 98, HEDGEHOG),
        # the soft face and belly
        path("M 40 300 Q 70 200 150 214 Q 196 240 184 320 Q 150 376 84 356 Q 40 340 40 300 Z", CREAM),
        circle(38, 302, 14, INK, stroke=None),
        ellipse(128, 206, 22, 16, CREAM),
        cheek(120, 318, 12),
        # an apple on the back
        circle(250, 200, 40, RED), stroke_path("M 250 162 L 262 132", color=BROWN_DEEP, width=12),
        ellipse(282, 138, 20, 10, GREEN, width=8),
    ]
    body += _face(86, 134, 276, 16, happy, 70, 330, 22)
    if happy:
        body.append(scarf(170, 372, 110, color=GREEN, stripe=SNOW))
    parts = _feet(120, 290, 410, 40, 18, HEDGEHOG_DEEP, phase, step=12) + [group(body, transform=translate(0, bob))]
    return document(40, 44, parts)


def bullfinch(phase, happy):
    hop = -22 if phase == 1 else 0
    tilt = rotate(-6 if phase == 1 else 0, 180, 360)
    body = [
        path("M 250 250 L 350 300 L 340 340 L 240 300 Z", INK),  # the tail
        ellipse(196, 262, 120, 100, BULLFINCH),
        ellipse(186, 290, 92, 70, BULLFINCH_RED, stroke=None),  # the red breast
        path("M 206 230 Q 290 220 310 290 Q 250 300 206 270 Z", GREY, width=12),  # the wing
        stroke_path("M 230 262 L 296 280", color=SNOW, width=14),
        circle(126, 176, 74, BULLFINCH_RED),
        path("M 62 150 Q 90 92 150 100 Q 196 110 200 150 Q 130 140 62 150 Z", INK, stroke=None),  # black cap
        path("M 60 186 L 20 200 L 62 214 Z", INK),  # the beak
        cheek(150, 210, 12),
    ]
    body += _face(100, 146, 176, 15, happy, 86, 226, 20)
    if happy:
        body.append(scarf(154, 244, 110, color=LAMP_DEEP, stripe=SNOW))
    legs = [stroke_path("M 170 350 L 160 384 M 214 350 L 222 384", color=ORANGE, width=14)]
    return document(36, 40, [group(legs + body, transform=translate(0, hop) + " " + tilt)])


def mouse(phase, happy):
    bob = -8 if phase == 1 else 0
    tail = "M 250 300 Q 330 330 320 250 Q 312 200 340 180" if phase == 0 else \
           "M 250 300 Q 340 310 336 240 Q 330 200 352 196"
    body = [
        stroke_path(tail, color=MOUSE_DEEP, width=16),
        ellipse(190, 290, 80, 70, MOUSE),
        ellipse(170, 306, 46, 44, CREAM, stroke=None),
        circle(178, 110, 52, MOUSE), circle(178, 110, 30, CHEEK, stroke=None),  # the big round ears
        circle(104, 124, 42, MOUSE), circle(104, 124, 22, CHEEK, stroke=None),
        path("M 80 216 Q 90 150 150 150 Q 210 156 206 220 Q 196 260 130 262 Q 60 260 30 236 Q 60 226 80 216 Z",
             MOUSE),
        circle(30, 236, 11, CHEEK),
        stroke_path("M 46 224 L 4 212 M 46 236 L 2 240", color=INK, width=6),
        cheek(134, 232, 11),
    ]
    body += _face(92, 136, 200, 15, happy, 74, 246, 18)
    if happy:
        body.append(scarf(156, 272, 100, color=RED, stripe=SNOW))
    parts = _feet(140, 228, 368, 30, 14, MOUSE_DEEP, phase, step=12) + [group(body, transform=translate(0, bob))]
    return document(28, 38, parts)


def lantern():
    """A little paper lantern with a warm light: the key the forest's mouse waits for."""
    return document(32, 32, [
        circle(160, 176, 120, LAMP, stroke=None, opacity=0.3),
        stroke_path("M 160 24 L 160 60", color=INK, width=14),
        path("M 116 60 L 204 60 L 196 84 L 124 84 Z", RED_DEEP),
        path("M 124 84 Q 64 170 124 262 L 196 262 Q 256 170 196 84 Z", LAMP),
        path("M 146 112 Q 126 170 146 232 L 174 232 Q 194 170 174 112 Z", SNOW, stroke=None, opacity=0.8),
        stroke_path("M 100 150 Q 160 166 220 150 M 100 200 Q 160 216 220 200", color=LAMP_DEEP, width=10),
        path("M 124 262 L 196 262 L 204 290 L 116 290 Z", RED_DEEP),
    ])


FRIENDS = [("hedgehog", hedgehog), ("bullfinch", bullfinch), ("mouse", mouse)]


def build(col):
    for name, draw in FRIENDS:
        for i in range(2):
            col.add("%s_walk_%d" % (name, i), draw(i, False))
        for i in range(2):
            col.add("%s_happy_%d" % (name, i), draw(i, True))
        col.clip("%s_walk" % name, 5, "loop", ["%s_walk_%d" % (name, i) for i in range(2)])
        col.clip("%s_happy" % name, 5, "loop", ["%s_happy_%d" % (name, i) for i in range(2)])
    col.add("item_lantern", lantern(), pivot=(0.5, 0.5))
