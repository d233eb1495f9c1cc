"""Keys, pick-ups, the star and the exit house."""
from kit import *

MANDARIN = "#ff9a1f"
GINGER = "#c9773d"


def carrot():
    return document(32, 32, [
        stroke_path("M 206 80 Q 226 30 256 28 M 214 86 Q 270 62 292 92 M 204 80 Q 196 34 166 26", width=46),
        stroke_path("M 206 80 Q 226 30 256 28 M 214 86 Q 270 62 292 92 M 204 80 Q 196 34 166 26", color=GREEN,
                    width=30),
        stroke_path("M 206 80 Q 226 30 256 28 M 214 86 Q 270 62 292 92 M 204 80 Q 196 34 166 26",
                    color=GREEN_DEEP, width=10),
        path("M 180 70 Q 262 90 240 150 L 60 292 Q 40 300 44 276 L 170 80 Z", ORANGE),
        stroke_path("M 150 130 L 180 142 M 112 186 L 140 196 M 84 236 L 104 244", color="#c45f16", width=12),
    ])


def mitten():
    return document(32, 32, [
        path("M 90 220 L 70 120 Q 60 40 150 36 Q 236 34 236 120 L 246 150 Q 290 120 300 170 Q 300 210 240 230 "
             "L 240 240 Z", RED),
        snowflake(156, 130, 44, color=SNOW, width=12),
        rect(70, 220, 190, 70, SNOW, rx=30),
        stroke_path("M 100 236 L 100 276 M 140 236 L 140 276 M 180 236 L 180 276 M 220 236 L 220 276",
                    color=SNOW_SHADE, width=10),
    ])


def gift():
    return document(32, 32, [
        path("M 160 96 Q 90 10 70 60 Q 60 104 160 100 Q 260 104 250 60 Q 230 10 160 96 Z", RED),
        rect(40, 100, 240, 70, GREEN, rx=14),
        rect(60, 166, 200, 130, GREEN, rx=12),
        rect(136, 100, 48, 196, RED, width=12),
        circle(160, 98, 22, RED_DEEP),
        circle(96, 220, 10, LAMP, stroke=None), circle(224, 250, 10, LAMP, stroke=None),
    ])


def candy_cane():
    d = "M 120 300 L 120 110 Q 120 40 180 40 Q 240 40 240 110 L 240 130"
    return document(32, 32, [
        stroke_path(d, color=INK, width=86),
        stroke_path(d, color=SNOW, width=58),
        stroke_path(d, color=RED, width=58, stroke_dasharray="28 28", stroke_linecap="butt"),
        stroke_path("M 104 120 Q 106 70 150 58", color=SNOW, width=10, opacity=0.7),
    ])


def gingerbread():
    body = ("M 160 30 Q 214 30 214 84 Q 214 112 196 126 L 270 126 Q 300 130 294 160 Q 288 182 240 180 L 214 180 "
            "L 220 226 L 262 278 Q 276 302 252 306 Q 236 308 222 290 L 160 240 L 98 290 Q 84 308 68 306 "
            "Q 44 302 58 278 L 100 226 L 106 180 L 80 180 Q 32 182 26 160 Q 20 130 50 126 L 124 126 "
            "Q 106 112 106 84 Q 106 30 160 30 Z")
    return document(32, 32, [
        path(body, GINGER),
        circle(144, 78, 9, INK, stroke=None), circle(178, 78, 9, INK, stroke=None),
        smile(161, 98, 30, width=9),
        stroke_path("M 60 150 Q 70 140 80 150 M 240 150 Q 250 140 260 150 M 84 286 Q 94 276 104 286 "
                    "M 216 286 Q 226 276 236 286", color=SNOW, width=10),
        circle(160, 150, 10, RED, stroke=None), circle(160, 186, 10, GREEN, stroke=None),
    ])


def mandarin():
    return document(32, 32, [
        circle(160, 176, 124, MANDARIN),
        circle(110, 130, 28, "#ffd08a", stroke=None, opacity=0.8),
        circle(160, 62, 10, GREEN_DEEP, stroke=None),
        path("M 160 58 Q 200 10 260 34 Q 230 84 160 58 Z", GREEN),
        stroke_path("M 170 54 Q 210 40 244 38", color=GREEN_DEEP, width=8),
        circle(210, 220, 6, "#e0761a", stroke=None), circle(120, 230, 6, "#e0761a", stroke=None),
        circle(190, 140, 6, "#e0761a", stroke=None),
    ])


def star(frame):
    r = [196, 204, 212][frame]
    parts = []
    # small rays between the points
    rays = []
    import math
    for i in range(5):
        a = math.pi * (2 * i + 1) / 5 - math.pi / 2
        rays.append("M %d %d L %d %d" % (240 + 150 * math.cos(a), 240 + 150 * math.sin(a),
                                         240 + (214 + 10 * frame) * math.cos(a), 240 + (214 + 10 * frame) *
                                         math.sin(a)))
    parts.append(stroke_path(" ".join(rays), color=INK, width=34))
    parts.append(stroke_path(" ".join(rays), color=LAMP, width=16))
    parts.append(path(rounded_star_path(240, 250, r, r * 0.48), LAMP, width=20))
    parts.append(path(rounded_star_path(240, 250, r * 0.58, r * 0.28), "#fff2a8", stroke=None))
    parts.append(eye(206, 250, 22))
    parts.append(eye(272, 250, 22))
    parts.append(smile(240, 290, 40))
    return document(48, 48, parts)


def exit_house(frame):
    light = LAMP if frame == 0 else "#ffe48f"
    glow = 0.35 if frame == 0 else 0.5
    parts = [
        rect(130, 380, 700, 560, "#b5563e"),  # walls
        stroke_path("M 140 520 L 820 520 M 140 660 L 820 660 M 140 800 L 820 800", color="#93402d", width=12),
        ellipse(480, 940, 300, 40, LAMP, stroke=None, opacity=glow),
        path("M 390 940 L 390 720 Q 390 630 480 630 Q 570 630 570 720 L 570 940 Z", light),
        circle(540, 800, 12, BROWN_DEEP, stroke=None),
        rect(190, 600, 130, 130, light, rx=16),
        stroke_path("M 255 600 L 255 730 M 190 665 L 320 665", color=INK, width=14),
        rect(640, 600, 130, 130, light, rx=16),
        stroke_path("M 705 600 L 705 730 M 640 665 L 770 665", color=INK, width=14),
        rect(600, 160, 90, 200, "#8c3a2b"),
        rect(585, 140, 120, 50, SNOW, rx=24),
        path("M 60 430 L 480 90 L 900 430 Q 900 470 860 470 L 100 470 Q 60 470 60 430 Z", RED_DEEP),
        path("M 80 420 L 480 110 L 880 420 Q 820 450 760 420 Q 700 460 640 420 Q 560 460 480 420 Q 400 460 320 420 "
             "Q 240 460 170 420 Q 120 450 80 420 Z", SNOW, width=14),
        circle(480, 300, 44, light),
        stroke_path("M 480 256 L 480 344 M 436 300 L 524 300", color=INK, width=12),
    ]
    return document(96, 96, [ellipse(480, 944, 420, 24, SNOW_SHADE, stroke=None)] + parts)


def sled():
    # the way on to the next level: a red wooden sled with curled runners and a gift on it
    parts = [
        ellipse(320, 392, 300, 12, SNOW_SHADE, stroke=None),
        stroke_path("M 40 360 L 560 360 Q 620 360 620 300 Q 620 260 584 262", color=INK, width=46),
        stroke_path("M 40 360 L 560 360 Q 620 360 620 300 Q 620 260 584 262", color="#c9ced9", width=24),
        rect(120, 300, 30, 60, BROWN_DEEP), rect(450, 300, 30, 60, BROWN_DEEP),
        rect(60, 240, 500, 70, RED, rx=22),
        stroke_path("M 90 275 L 530 275", color=RED_DEEP, width=12),
        rect(200, 120, 180, 120, GREEN, rx=12),
        rect(272, 120, 36, 120, RED, width=10),
        path("M 290 120 Q 240 60 226 96 Q 220 124 290 122 Q 360 124 354 96 Q 340 60 290 120 Z", RED),
        circle(290, 120, 16, RED_DEEP),
    ]
    return document(64, 40, parts)


def hint_arrow():
    # points to the right; the game turns it toward the goal
    d = "M 40 130 L 170 130 L 170 70 L 290 160 L 170 250 L 170 190 L 40 190 Q 20 190 20 160 Q 20 130 40 130 Z"
    return document(32, 32, [path(d, LAMP, width=20), stroke_path("M 60 150 L 160 150", color="#fff2a8",
                                                                   width=14)])


def sparkle(frame):
    r = [120, 150][frame]
    parts = [path(rounded_star_path(160, 160, r, r * 0.22, n=4, turn=0.0), "#fff2a8", width=14),
             circle(160, 160, 26, SNOW, stroke=None)]
    return document(32, 32, parts)


def build(col):
    centre = (0.5, 0.5)
    col.add("item_carrot", carrot(), pivot=centre)
    col.add("item_mitten", mitten(), pivot=centre)
    col.add("item_gift", gift(), pivot=centre)
    col.add("item_candy_cane", candy_cane(), pivot=centre)
    col.add("item_gingerbread", gingerbread(), pivot=centre)
    col.add("item_mandarin", mandarin(), pivot=centre)
    for i in range(3):
        col.add("star_%d" % i, star(i), pivot=centre)
    col.add("exit_house", exit_house(0))
    col.add("exit_house_lit", exit_house(1))
    col.clip("star_twinkle", 6, "pingpong", ["star_0", "star_1", "star_2"])
    col.add("sled", sled())
    col.add("hint_arrow", hint_arrow(), pivot=centre)
    for i in range(2):
        col.add("sparkle_%d" % i, sparkle(i), pivot=centre)
    col.clip("sparkle_twinkle", 4, "pingpong", ["sparkle_0", "sparkle_1"])
    col.clip("exit_glow", 2, "pingpong", ["exit_house", "exit_house_lit"])
