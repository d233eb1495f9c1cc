"""The game's icon (menus, the window): Velmira's head in her green hat under the star, on a night-blue tile
with snow. 64 x 64 px; rasterised at any size, the SVG itself is the scalable icon."""
from kit import *
import player

W, H = 64, 64


def icon():
    size = W * S
    parts = [
        rect(8, 8, size - 16, size - 16, NIGHT, rx=120, width=16),
        snowflake(112, 150, 34, color=SNOW_SHADE),
        snowflake(96, 330, 22, color=SNOW_SHADE),
        snowflake(560, 300, 26, color=SNOW_SHADE),
        path(rounded_star_path(520, 128, 74, 34), LAMP),
        # a snow drift along the bottom, inside the tile's rounded corners
        path("M 16 520 Q 200 450 330 500 Q 470 550 624 480 L 624 512 Q 624 624 512 624 L 128 624 "
             "Q 16 624 16 512 Z", SNOW, width=12),
        # her head, seen a little larger than in play
        group([player._head(0)], transform="translate(38 84) scale(1.7)"),
    ]
    return document(W, H, parts)


def write_all(folder, write):
    import os
    write(os.path.join(folder, "velmira.svg"), icon())
