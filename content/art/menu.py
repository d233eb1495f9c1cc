"""Title menu pictures: the background scene, the maker's logo, the snowflake of the snowfall and the button."""
from kit import *
import background as bg

MW, MH = 1536, 1024


def holiday_tree(x, y, h):
    parts = bg.pine(x, y, h)
    import random
    rng = random.Random(21)
    colors = [RED, LAMP, ICE, SNOW]
    for i in range(18):
        t = rng.uniform(0.3, 0.9)
        half = h * 0.55 * t * 0.5
        bx = x + rng.uniform(-half * 0.85, half * 0.85)
        by = y - h + t * h * 0.85
        parts.append(circle(bx, by, h * 0.025, colors[i % len(colors)], width=h * 0.008))
    parts.append(path(rounded_star_path(x, y - h - h * 0.02, h * 0.08, h * 0.035), LAMP, width=h * 0.01))
    return parts


def menu_background():
    w, h = MW * S, MH * S
    parts = [rect(0, 0, w, h, "url(#sky)", stroke=None)]
    parts += bg.stars(w, h, 110, 17, wrap=False)
    parts += bg.moon(12400, 1900, 620)
    parts += bg.far_hills(w, h, 6200, seed=8)
    parts += bg.near_hills(w, h, 7600)
    parts += holiday_tree(2600, 9400, 4200)
    return document(MW, MH, parts, defs=bg.sky_gradient(w, h))


def logo():
    # the maker's mark: a round badge with a smiling star over a snowy hill
    return document(256, 256, [
        circle(1280, 1280, 1200, RED, width=60),
        circle(1280, 1280, 1040, NIGHT, stroke=LAMP, width=40),
        path("M 300 1700 Q 800 1300 1280 1500 Q 1760 1300 2260 1700 Q 1900 2260 1280 2300 Q 660 2260 300 1700 Z",
             SNOW, width=40),
        path(rounded_star_path(1280, 1050, 620, 290), LAMP, width=50),
        eye(1140, 1030, 90), eye(1420, 1030, 90),
        smile(1280, 1200, 180, width=40),
        cheek(1030, 1150, 60), cheek(1530, 1150, 60),
    ])


def snowflake_sprite():
    return document(64, 64, [
        snowflake(320, 320, 280, color=ICE_DEEP, width=70),
        snowflake(320, 320, 280, color=SNOW, width=40),
        circle(320, 320, 50, SNOW, stroke=None),
    ])


def menu_button():
    # sliced: corners of 40 px stay round whatever the button's size
    return document(240, 96, [
        rect(30, 60, 2340, 880, GREEN_DEEP, rx=360, stroke=None),
        rect(30, 30, 2340, 860, GREEN, rx=360, width=36),
        rect(200, 90, 2000, 120, "#5cc983", rx=60, stroke=None, opacity=0.7),
    ])


def text_plate():
    # sliced: a pale sheet of snow behind the dark blue texts of the about and loading screens
    return document(96, 96, [
        rect(20, 20, 920, 920, SNOW, rx=300, stroke=SNOW_SHADE, width=30),
    ])


def build(col):
    centre = (0.5, 0.5)
    col.add("menu_bg", menu_background(), pivot=centre)
    col.add("logo", logo(), pivot=centre)
    col.add("snowflake", snowflake_sprite(), pivot=centre)
    col.add("menu_button", menu_button(), pivot=centre, border=(40, 40, 40, 40))
    col.add("text_plate", text_plate(), pivot=centre, border=(36, 36, 36, 36))
