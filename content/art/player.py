"""Velmira, the little girl in the red winter coat: idle, walk, jump, climb and swim frames (32 x 48 px)."""
from kit import *

W, H = 32, 48


def _leg(hip_x, hip_y, angle, boot=BROWN_DEEP):
    parts = [
        rect(hip_x - 22, hip_y, 44, 70, INK, rx=18, stroke=None),
        ellipse(hip_x - 12, hip_y + 78, 40, 24, boot),
    ]
    return group(parts, transform=rotate(angle, hip_x, hip_y))


def _arm(sx, sy, angle, fill=RED, mitten=GREEN):
    parts = [
        path("M %d %d L %d %d Q %d %d %d %d L %d %d Z" % (sx - 24, sy - 6, sx - 20, sy + 78, sx, sy + 92, sx + 20,
                                                          sy + 78, sx + 24, sy - 6), fill),
        circle(sx, sy + 92, 24, mitten),
    ]
    return group(parts, transform=rotate(angle, sx, sy))


def _coat(bob):
    y = bob
    return "\n".join([
        path("M 108 %d Q 160 %d 212 %d L 246 %d Q 160 %d 74 %d Z" % (252 + y, 228 + y, 252 + y, 392 + y, 420 + y,
                                                                    392 + y), RED),
        # white fur hem
        path("M 76 %d Q 160 %d 244 %d L 248 %d Q 160 %d 72 %d Z" % (376 + y, 402 + y, 376 + y, 396 + y, 428 + y,
                                                                   396 + y), SNOW, width=12),
        circle(150, 300 + y, 9, LAMP, width=8),
        circle(146, 340 + y, 9, LAMP, width=8),
    ])


def _head(bob, face="open", back=False):
    y = bob
    parts = []
    # braids behind the head
    parts.append(ellipse(246, 226 + y, 24, 34, BROWN))
    if back:
        parts.append(ellipse(74, 226 + y, 24, 34, BROWN))
    parts.append(circle(160, 168 + y, 92, SKIN if not back else BROWN))
    if not back:
        # hair over the back of the head
        parts.append(path("M 160 %d Q 250 %d 252 %d Q 226 %d 206 %d Q 192 %d 160 %d Z"
                          % (80 + y, 86 + y, 186 + y, 170 + y, 138 + y, 110 + y, 100 + y), BROWN))
    # knitted hat, white band and pompom
    parts.append(path("M 66 %d Q 70 %d 160 %d Q 250 %d 254 %d Z" % (140 + y, 46 + y, 40 + y, 46 + y, 140 + y),
                      GREEN))
    parts.append(rect(58, 124 + y, 204, 40, SNOW, rx=20))
    parts.append(circle(192, 42 + y, 30, SNOW))
    if not back:
        if face == "open":
            parts.append(eye(114, 200 + y, 22))
            parts.append(eye(178, 200 + y, 22))
        else:
            parts.append(happy_eye(114, 202 + y, 20))
            parts.append(happy_eye(178, 202 + y, 20))
        parts.append(cheek(92, 232 + y, 15))
        parts.append(cheek(206, 232 + y, 15))
        parts.append(smile(142, 236 + y, 34))
    return "\n".join(parts)


def standing(leg_back, leg_front, arm_back, arm_front, bob=0, face="open"):
    parts = [
        _arm(200, 270 + bob, arm_back, fill=RED_DEEP, mitten=GREEN_DEEP),
        _leg(184, 374 + bob, leg_back),
        _leg(136, 374 + bob, leg_front),
        _coat(bob),
        scarf(160, 258 + bob, 130, color=GREEN, stripe=SNOW),
        _head(bob, face),
        _arm(124, 270 + bob, arm_front),
    ]
    return document(W, H, parts)


def climbing(phase):
    """Seen from behind on a ladder: one arm reaches up while the other leg steps up."""
    up = -34 if phase == 0 else 0
    dn = 0 if phase == 0 else -34
    parts = [
        _leg(124, 370 + dn * 0.5, 0),
        _leg(196, 370 + up * 0.5, 0),
        path("M 108 252 Q 160 228 212 252 L 240 392 Q 160 420 80 392 Z", RED),
        path("M 82 376 Q 160 402 238 376 L 242 396 Q 160 428 78 396 Z", SNOW, width=12),
        _arm(88, 262, 160 if phase == 0 else 140),
        _arm(232, 262, -140 if phase == 0 else -160),
        _head(0, back=True),
    ]
    return document(W, H, parts)


def swimming(phase):
    """Paddling with the head above the water line; the body leans forward (left)."""
    kick = 22 if phase == 0 else -22
    stroke = -60 if phase == 0 else -20
    body = [
        _leg(184, 374, 40 + kick),
        _leg(140, 374, 40 - kick),
        _coat(0),
        scarf(160, 258, 130, color=GREEN, stripe=SNOW),
        _head(0, "open"),
        _arm(124, 270, stroke),
        _arm(200, 270, stroke - 40, fill=RED, mitten=GREEN),
    ]
    return document(W, H, [group(body, transform="translate(10 60) scale(0.9) rotate(-18 160 300)")])


def build(col):
    col.add("player_idle", standing(0, 0, 6, -6))
    # a four-step walk: contact, passing (body up), contact mirrored, passing
    walk = [(-24, 24, 24, -24, 0), (-6, 6, 8, -8, -12), (24, -24, -24, 24, 0), (6, -6, -8, 8, -12)]
    for i, (lb, lf, ab, af, bob) in enumerate(walk):
        col.add("player_walk_%d" % i, standing(lb, lf, ab, af, bob))
    col.add("player_jump", standing(-30, 30, -130, 120, -14, face="happy"))
    for i in range(2):
        col.add("player_climb_%d" % i, climbing(i))
    # The swimmer's feet point (her pivot) lies at her waist, so that on a water surface, where she stands,
    # she is drawn in the water up to her chest with her head above it.
    for i in range(2):
        col.add("player_swim_%d" % i, swimming(i), pivot=(0.5, 0.5))
    col.clip("player_idle", 1, "loop", ["player_idle"])
    col.clip("player_walk", 8, "loop", ["player_walk_%d" % i for i in range(4)])
    col.clip("player_jump", 1, "once", ["player_jump"])
    col.clip("player_climb", 7, "loop", ["player_climb_0", "player_climb_1"])
    col.clip("player_swim", 5, "loop", ["player_swim_0", "player_swim_1"])
