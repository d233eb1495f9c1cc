"""The eight friends. Each has a two-frame walk (the owl flies) in its waiting look and in its happy look
after unlocking (a scarf or a carrot nose, a smile and smiling eyes)."""
from kit import *

FOX = "#ee7d33"
FAWN = "#c98a55"
SQUIRREL = "#cf6b34"
PENGUIN = "#2b3656"
OWL = "#a4764c"


def _face(x1, x2, y, r, happy, mouth_x, mouth_y, mouth_w):
    if happy:
        return [happy_eye(x1, y, r), happy_eye(x2, y - 4, r), open_smile(mouth_x, mouth_y, mouth_w)]
    return [eye(x1, y, r), eye(x2, y - 4, r), smile(mouth_x, mouth_y, mouth_w * 0.8)]


def _feet(xa, xb, y, rx, ry, color, phase, step=18):
    """Two feet; the frame moves one forward (left) and lifts it a little."""
    da = -step if phase == 0 else step
    lift = 10
    return [ellipse(xb - da, y - (lift if phase == 1 else 0), rx, ry, color),
            ellipse(xa + da, y - (lift if phase == 0 else 0), rx, ry, color)]


def snowman(phase, happy):
    hop = -14 if phase == 1 else 0
    parts = [
        stroke_path("M 250 270 L 330 200 M 305 222 L 322 178", color=BROWN_DEEP, width=22),
        stroke_path("M 110 270 L 34 222", color=BROWN_DEEP, width=22),
        circle(180, 418, 92, SNOW),
        ellipse(180, 440, 70, 22, SNOW_SHADE, stroke=None),
        circle(180, 282, 70, SNOW),
        circle(160, 262, 10, INK, stroke=None),
        circle(164, 304, 10, INK, stroke=None),
        circle(180, 160, 64, SNOW),
        # red bucket hat with a green band
        path("M 122 112 L 140 36 Q 190 22 232 40 L 242 112 Q 182 128 122 112 Z", RED),
        path("M 124 100 Q 182 114 240 100 L 242 114 Q 182 130 122 114 Z", GREEN, width=10),
        cheek(136, 178, 12), cheek(214, 174, 12),
    ]
    coal_eyes = [circle(x, 146 + dy, 13, INK, stroke=None) for x, dy in ((150, 0), (198, -3))]
    coal_eyes += [circle(x - 4, 141 + dy, 4.5, SNOW, stroke=None) for x, dy in ((150, 0), (198, -3))]
    if happy:
        parts += [happy_eye(150, 148, 14), happy_eye(198, 145, 14),
                  path("M 168 160 L 80 178 L 170 184 Z", ORANGE), open_smile(176, 192, 36),
                  scarf(180, 234, 130, color=RED, stripe=SNOW)]
    else:
        # no nose yet: a small, hopeful smile of coal
        parts += coal_eyes
        parts += [circle(x, y, 5, INK, stroke=None) for x, y in ((152, 186), (166, 194), (182, 196), (198, 192))]
    tilt = rotate(-4 if phase == 1 else 0, 180, 500)
    return document(36, 52, [group(parts, transform=translate(0, hop) + " " + tilt)])


def bunny(phase, happy):
    bob = -8 if phase == 1 else 0
    body = [
        group([ellipse(0, 0, 22, 72, SNOW), ellipse(0, 6, 10, 52, CHEEK, stroke=None)],
              transform="translate(168 92) rotate(14)"),
        circle(272, 322, 28, SNOW),
        ellipse(176, 336, 102, 84, SNOW),
        ellipse(150, 356, 54, 52, CREAM, stroke=None),
        group([ellipse(0, 0, 22, 72, SNOW), ellipse(0, 6, 10, 52, CHEEK, stroke=None)],
              transform="translate(112 96) rotate(-8)"),
        circle(128, 212, 76, SNOW),
        cheek(86, 240, 14), cheek(176, 240, 14),
        ellipse(62, 226, 12, 9, CHEEK, width=8),
    ]
    body += _face(96, 150, 206, 18, happy, 88, 250, 34)
    if happy:
        body.append(scarf(146, 290, 150, color=RED, stripe=SNOW))
    parts = _feet(110, 214, 416, 46, 22, SNOW, phase) + [group(body, transform=translate(0, bob))]
    return document(32, 44, parts)


def bear(phase, happy):
    bob = -8 if phase == 1 else 0
    body = [
        circle(84, 108, 30, BROWN), circle(84, 108, 14, BROWN_DEEP, stroke=None),
        circle(208, 96, 30, BROWN), circle(208, 96, 14, BROWN_DEEP, stroke=None),
        ellipse(226, 318, 126, 96, BROWN),
        ellipse(190, 340, 64, 60, CREAM, stroke=None),
        circle(150, 192, 94, BROWN),
        ellipse(94, 222, 46, 34, CREAM),
        ellipse(68, 204, 16, 12, INK, stroke=None),
        cheek(150, 240, 14),
    ]
    body += _face(114, 172, 172, 18, happy, 92, 238, 26)
    if happy:
        body.append(scarf(196, 290, 150, color=GREEN, stripe=SNOW))
    parts = _feet(140, 284, 414, 52, 24, BROWN_DEEP, phase) + [group(body, transform=translate(0, bob))]
    return document(40, 44, parts)


def penguin(phase, happy):
    sway = -4 if phase == 1 else 4
    body = [
        ellipse(262, 250, 26, 70, PENGUIN, transform=rotate(-20, 262, 250)),
        ellipse(172, 224, 114, 160, PENGUIN),
        ellipse(142, 250, 80, 126, SNOW, stroke=None),
        path("M 96 170 L 32 186 L 96 202 Z", ORANGE),
        cheek(96, 214, 12), cheek(176, 214, 12),
        ellipse(110, 266, 24, 64, PENGUIN, transform=rotate(22, 110, 266)),
    ]
    body += _face(108, 160, 152, 18, happy, 124, 218, 24)
    if happy:
        body.append(scarf(170, 250, 130, color=RED, stripe=SNOW))
    feet = _feet(120, 212, 384, 46, 16, ORANGE, phase, step=10)
    return document(32, 40, feet + [group(body, transform=rotate(sway, 170, 390))])


def fox(phase, happy):
    bob = -6 if phase == 1 else 0
    legs = []
    for x, front in ((166, True), (300, False)):
        d = (-20 if phase == 0 else 20) * (1 if front else -1)
        legs.append(group([rect(x - 18, 270, 36, 70, BROWN_DEEP, rx=16)], transform=rotate(d, x, 270)))
    body = [
        # tail sweeping up behind, white tip
        path("M 340 250 Q 430 240 424 140 Q 420 90 380 80 Q 396 150 330 210 Z", FOX),
        path("M 424 140 Q 420 90 380 80 Q 392 112 388 134 Q 408 128 424 140 Z", SNOW, width=10),
        ellipse(250, 250, 128, 70, FOX),
        ellipse(226, 276, 80, 36, CREAM, stroke=None),
        path("M 84 110 L 96 30 L 150 84 Z", FOX), path("M 96 62 L 100 44 L 122 72 Z", INK, stroke=None),
        path("M 150 96 L 190 24 L 216 104 Z", FOX), path("M 182 64 L 190 44 L 202 78 Z", INK, stroke=None),
        circle(150, 170, 80, FOX),
        path("M 130 170 Q 80 176 32 206 Q 80 240 150 232 Q 176 210 130 170 Z", CREAM),
        circle(36, 204, 12, INK, stroke=None),
        cheek(150, 204, 12),
    ]
    body += _face(110, 158, 156, 16, happy, 86, 224, 26)
    if happy:
        body.append(scarf(214, 240, 120, color=GREEN, stripe=SNOW))
    return document(44, 36, legs + [group(body, transform=translate(0, bob))])


def deer(phase, happy):
    bob = -6 if phase == 1 else 0
    legs = []
    for x, front in ((196, True), (320, False)):
        for k, off in ((0, 0), (1, 22)):
            d = (-16 if (phase + k) % 2 == 0 else 16) * (1 if front else -1)
            legs.append(group([rect(x + off - 14, 350, 28, 170, FAWN, rx=12),
                               rect(x + off - 16, 500, 32, 40, BROWN_DEEP, rx=10)],
                              transform=rotate(d, x + off, 350)))
    body = [
        circle(388, 300, 28, SNOW),
        ellipse(268, 330, 126, 76, FAWN),
        circle(236, 318, 10, CREAM, stroke=None), circle(282, 302, 10, CREAM, stroke=None),
        circle(318, 334, 10, CREAM, stroke=None), circle(262, 352, 9, CREAM, stroke=None),
        path("M 170 330 L 140 200 L 200 200 L 226 320 Z", FAWN),
        stroke_path("M 110 110 L 86 40 M 96 70 L 56 52 M 88 48 L 96 14", color=BROWN_DEEP, width=18),
        stroke_path("M 170 106 L 196 36 M 186 64 L 228 50 M 192 48 L 186 12", color=BROWN_DEEP, width=18),
        ellipse(92, 132, 34, 16, FAWN, transform=rotate(-24, 92, 132)),
        ellipse(212, 126, 34, 16, FAWN, transform=rotate(24, 212, 126)),
        circle(140, 176, 70, FAWN),
        ellipse(96, 206, 46, 32, CREAM),
        circle(58, 200, 16, RED),
        cheek(150, 210, 12),
    ]
    body += _face(118, 166, 160, 16, happy, 96, 226, 22)
    if happy:
        body.append(scarf(176, 250, 120, color=RED, stripe=SNOW))
    return document(44, 56, legs + [group(body, transform=translate(0, bob))])


def owl(phase, happy):
    up = phase == 0
    lift = -14 if up else 0
    wing = "M 0 0 Q %d %d %d %d Q %d %d 0 60 Z"
    if up:
        lw, rw = wing % (-120, -40, -110, -130, -40, -60), wing % (120, -40, 110, -130, 40, -60)
    else:
        lw, rw = wing % (-130, 40, -90, 140, -20, 100), wing % (130, 40, 90, 140, 20, 100)
    body = [
        path(lw, OWL, transform=translate(100, 200)),
        path(rw, OWL, transform=translate(300, 200)),
        path("M 112 110 L 100 40 L 160 90 Z", OWL), path("M 240 90 L 290 36 L 290 112 Z", OWL),
        ellipse(200, 222, 118, 140, OWL),
        ellipse(200, 290, 72, 70, CREAM, stroke=None),
        ellipse(184, 170, 104, 70, CREAM),
        circle(140, 166, 40, LAMP, width=10), circle(228, 162, 40, LAMP, width=10),
        path("M 172 190 L 186 226 L 198 190 Z", ORANGE, width=10),
        ellipse(160, 372, 22, 12, ORANGE), ellipse(232, 372, 22, 12, ORANGE),
    ]
    if happy:
        body += [happy_eye(140, 170, 24), happy_eye(228, 166, 24), scarf(200, 240, 150, color=GREEN, stripe=SNOW)]
    else:
        body += [eye(140, 168, 24), eye(228, 164, 24)]
    return document(40, 40, [group(body, transform=translate(0, lift))])


def squirrel(phase, happy):
    bob = -8 if phase == 1 else 0
    body = [
        path("M 220 330 Q 350 360 344 210 Q 340 90 260 40 Q 210 20 200 70 Q 276 110 270 200 Q 262 270 200 260 Z",
             SQUIRREL),
        path("M 266 60 Q 300 90 318 140 Q 288 120 262 100 Z", CREAM, stroke=None),
        ellipse(168, 300, 82, 88, SQUIRREL),
        ellipse(150, 320, 46, 56, CREAM, stroke=None),
        path("M 88 122 L 96 56 L 138 112 Z", SQUIRREL), path("M 156 108 L 182 46 L 200 118 Z", SQUIRREL),
        circle(134, 176, 70, SQUIRREL),
        ellipse(90, 204, 40, 28, CREAM),
        circle(58, 194, 9, INK, stroke=None),
        cheek(160, 208, 12),
        # an acorn in its paws
        ellipse(104, 286, 22, 26, BROWN), path("M 80 278 Q 104 248 128 278 Z", BROWN_DEEP, width=10),
    ]
    body += _face(108, 158, 162, 16, happy, 86, 222, 22)
    if happy:
        body.append(scarf(156, 244, 120, color=RED, stripe=SNOW))
    parts = _feet(120, 206, 384, 40, 18, BROWN_DEEP, phase) + [group(body, transform=translate(0, bob))]
    return document(36, 40, parts)


FRIENDS = [("snowman", snowman), ("bunny", bunny), ("bear", bear), ("penguin", penguin), ("fox", fox),
           ("deer", deer), ("owl", owl), ("squirrel", squirrel)]


def build(col):
    for name, draw in FRIENDS:
        move = "fly" if name == "owl" else "walk"
        pivot = (0.5, 0.0) if name != "owl" else (0.5, 0.5)
        for i in range(2):
            col.add("%s_%s_%d" % (name, move, i), draw(i, False), pivot=pivot)
        for i in range(2):
            col.add("%s_happy_%d" % (name, i), draw(i, True), pivot=pivot)
        col.clip("%s_%s" % (name, move), 8 if name == "owl" else 5, "loop",
                 ["%s_%s_%d" % (name, move, i) for i in range(2)])
        col.clip("%s_happy" % name, 8 if name == "owl" else 5, "loop", ["%s_happy_%d" % (name, i) for i in range(2)])
