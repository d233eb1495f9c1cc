"""Heads-up display and on-screen controls: heart, score panel, inventory slot, sky star, speech bubble with its
yes button, joystick and jump button. Sliced sprites keep their corners inside the borders given here."""
from kit import *

W3 = 30  # thicker outline for the big HUD pieces (3 px)
PANEL = "#22386a"


def heart_path(cx, cy, s):
    return ("M %d %d C %d %d %d %d %d %d C %d %d %d %d %d %d C %d %d %d %d %d %d C %d %d %d %d %d %d Z"
            % (cx, cy + 0.9 * s,
               cx - 0.2 * s, cy + 0.7 * s, cx - 1.0 * s, cy + 0.25 * s, cx - 1.0 * s, cy - 0.3 * s,
               cx - 1.0 * s, cy - 0.8 * s, cx - 0.35 * s, cy - 1.0 * s, cx, cy - 0.55 * s,
               cx + 0.35 * s, cy - 1.0 * s, cx + 1.0 * s, cy - 0.8 * s, cx + 1.0 * s, cy - 0.3 * s,
               cx + 1.0 * s, cy + 0.25 * s, cx + 0.2 * s, cy + 0.7 * s, cx, cy + 0.9 * s))


def heart(full):
    if full:
        parts = [path(heart_path(320, 290, 290), RED, width=W3),
                 ellipse(190, 170, 60, 40, "#ff8a93", stroke=None, transform=rotate(-30, 190, 170))]
    else:
        parts = [path(heart_path(320, 290, 290), "#3a4f86", width=W3)]
    return document(64, 56, parts)


def score_panel():
    # left border 64 px holds the mandarin icon; the rest stretches behind the number
    return document(160, 64, [
        rect(16, 16, 1568, 608, PANEL, rx=180, width=W3, opacity=0.92),
        rect(40, 40, 1520, 80, NIGHT_LIGHT, rx=40, stroke=None, opacity=0.7),
        circle(330, 340, 190, "#ff9a1f", width=W3),
        path("M 330 160 Q 380 90 450 120 Q 410 190 330 160 Z", GREEN, width=20),
        circle(270, 280, 40, "#ffd08a", stroke=None, opacity=0.8),
    ])


def inventory_frame():
    return document(80, 80, [
        rect(20, 20, 760, 760, PANEL, rx=150, width=W3, opacity=0.85),
        rect(64, 64, 672, 672, "none", rx=110, stroke=SNOW_SHADE, width=14, stroke_dasharray="40 36"),
    ])


def sky_star():
    return document(64, 64, [
        path(rounded_star_path(320, 336, 270, 130), LAMP, width=W3),
        path(rounded_star_path(320, 336, 150, 72), "#fff2a8", stroke=None),
    ])


def bubble():
    # 128 x 96 px; borders (left 44, bottom 48, right 24, top 24). The tail lives in the bottom-left corner so it
    # is never stretched; the body's straight edges run through the stretched middle parts. The tail is short:
    # the text is centred on the whole picture, so the body reaches nearly to its bottom edge.
    body = ("M 200 40 L 1080 40 Q 1240 40 1240 200 L 1240 680 Q 1240 800 1120 800 L 380 800 L 200 940 L 250 800 "
            "L 160 800 Q 40 800 40 680 L 40 200 Q 40 40 200 40 Z")
    return document(128, 96, [
        path(body, NIGHT_LIGHT, stroke=SNOW, width=W3),
        path("M 120 120 Q 150 80 220 80", "none", stroke=ICE, width=20, opacity=0.6),
    ])


def bubble_button():
    return document(64, 64, [
        circle(320, 330, 270, GREEN_DEEP, stroke=None),
        circle(320, 310, 270, GREEN, width=W3),
        ellipse(250, 190, 90, 50, "#5cc983", stroke=None, transform=rotate(-30, 250, 190)),
        stroke_path("M 190 320 L 290 420 L 460 220", color=SNOW, width=70),
    ])


def joystick_base():
    return document(192, 192, [
        circle(960, 960, 900, SNOW, stroke=INK, width=40, opacity=0.28),
        circle(960, 960, 560, "none", stroke=SNOW, width=24, opacity=0.5),
        path("M 960 150 L 1040 260 L 880 260 Z", SNOW, stroke=None, opacity=0.7),
        path("M 960 1770 L 1040 1660 L 880 1660 Z", SNOW, stroke=None, opacity=0.7),
        path("M 150 960 L 260 880 L 260 1040 Z", SNOW, stroke=None, opacity=0.7),
        path("M 1770 960 L 1660 880 L 1660 1040 Z", SNOW, stroke=None, opacity=0.7),
    ])


def joystick_knob():
    return document(96, 96, [
        circle(480, 500, 430, INK, stroke=None, opacity=0.35),
        circle(480, 470, 420, SNOW, width=W3),
        circle(480, 470, 300, SNOW_SHADE, stroke=None),
        snowflake(480, 470, 220, color=ICE_DEEP, width=36),
    ])


def jump_button():
    return document(128, 128, [
        circle(640, 660, 590, RED_DEEP, stroke=None, opacity=0.9),
        circle(640, 620, 590, RED, width=36, opacity=0.9),
        ellipse(470, 380, 180, 100, "#ff7a84", stroke=None, transform=rotate(-30, 470, 380)),
        path("M 640 260 L 920 600 L 760 600 L 760 900 L 520 900 L 520 600 L 360 600 Z", SNOW, width=W3),
    ])


def build(col):
    centre = (0.5, 0.5)
    col.add("heart", heart(True), pivot=(0.0, 0.5))
    col.add("heart_empty", heart(False), pivot=(0.0, 0.5))
    col.add("score_panel", score_panel(), pivot=(0.0, 0.5), border=(64, 20, 24, 20))
    col.add("inventory_frame", inventory_frame(), pivot=centre, border=(20, 20, 20, 20))
    col.add("sky_star", sky_star(), pivot=centre)
    col.add("bubble", bubble(), pivot=(0.5, 0.0), border=(44, 48, 24, 24))
    col.add("bubble_button", bubble_button(), pivot=centre)
    col.add("joystick_base", joystick_base(), pivot=centre)
    col.add("joystick_knob", joystick_knob(), pivot=centre)
    col.add("jump_button", jump_button(), pivot=centre)
