"""Shared parts of every picture: the palette, the outline, SVG element helpers and the face pieces.

Drawings use a view box ten times the sprite's pixel size, so 10 view-box units are one pixel of the sprite.
"""

S = 10  # view-box units per sprite pixel

# The winter palette.
NIGHT = "#1b2a4e"       # deep night blue (backgrounds)
NIGHT_DEEP = "#111a33"
NIGHT_LIGHT = "#2d4578"
INK = "#1a1f36"         # the thick dark outline
SNOW = "#f5f9ff"
SNOW_SHADE = "#c6d6ee"
ICE = "#a9e4f7"
ICE_DEEP = "#5fb6dd"
RED = "#d9343f"
RED_DEEP = "#a3222e"
GREEN = "#2e9c56"
GREEN_DEEP = "#1d6e3d"
LAMP = "#ffd25a"        # warm lamp yellow
LAMP_DEEP = "#f0a92c"
ORANGE = "#f28a2e"
BROWN = "#9a5f3a"
BROWN_DEEP = "#6c3f26"
WOOD = "#c17f48"
SKIN = "#ffdcc2"
CHEEK = "#ff98a6"
CREAM = "#fff1d6"
GREY = "#8a95ad"

OUTLINE = 16  # default outline width in view-box units (1.6 px)


def _fmt(v):
    if isinstance(v, float):
        v = round(v, 2)
        if v == int(v):
            return str(int(v))
        return repr(v)
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), _fmt(v)))
    return " ".join(out)


def line_style(fill, stroke=INK, width=OUTLINE):
    if stroke is None:
        return dict(fill=fill)
    return dict(fill=fill, stroke=stroke, stroke_width=width, stroke_linejoin="round", stroke_linecap="round")


def circle(cx, cy, r, fill, stroke=INK, width=OUTLINE, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **line_style(fill, stroke, width), **kw)


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=OUTLINE, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **line_style(fill, stroke, width), **kw)


def rect(x, y, w, h, fill, rx=0, stroke=INK, width=OUTLINE, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=rx or None, **line_style(fill, stroke, width), **kw)


def path(d, fill, stroke=INK, width=OUTLINE, **kw):
    return "<path %s/>" % attrs(d=d, **line_style(fill, stroke, width), **kw)


def stroke_path(d, color=INK, width=OUTLINE, **kw):
    kw.setdefault("stroke_linecap", "round")
    return "<path %s/>" % attrs(d=d, fill="none", stroke=color, stroke_width=width, stroke_linejoin="round", **kw)


def group(parts, transform=None, **kw):
    return "<g %s>\n%s\n</g>" % (attrs(transform=transform, **kw), "\n".join(parts))


def rotate(angle, cx, cy):
    return "rotate(%s %s %s)" % (_fmt(float(angle)), _fmt(float(cx)), _fmt(float(cy)))


def translate(x, y):
    return "translate(%s %s)" % (_fmt(float(x)), _fmt(float(y)))


def document(w, h, parts, defs=""):
    """A whole SVG of w x h sprite pixels."""
    body = "\n".join(parts)
    if defs:
        defs = "<defs>\n%s\n</defs>\n" % defs
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n'
            % (w, h, w * S, h * S, defs, body))


# Face pieces. Characters look to the left, so faces sit toward the left of the head.

def eye(cx, cy, r):
    """A big dark eye with two highlights; r is the eye's half height."""
    return "\n".join([
        ellipse(cx, cy, r * 0.78, r, INK, stroke=None),
        circle(cx - r * 0.22, cy - r * 0.38, r * 0.36, SNOW, stroke=None),
        circle(cx + r * 0.28, cy + r * 0.4, r * 0.15, SNOW, stroke=None),
    ])


def happy_eye(cx, cy, r):
    """A closed, smiling eye (an upward arc)."""
    return stroke_path("M %s %s Q %s %s %s %s" % (_fmt(cx - r * 0.8), _fmt(cy + r * 0.3), _fmt(cx),
                                                  _fmt(cy - r * 0.9), _fmt(cx + r * 0.8), _fmt(cy + r * 0.3)),
                       width=r * 0.55)


def cheek(cx, cy, r):
    return ellipse(cx, cy, r, r * 0.7, CHEEK, stroke=None, opacity=0.85)


def smile(cx, cy, w, width=OUTLINE * 0.8):
    return stroke_path("M %s %s Q %s %s %s %s" % (_fmt(cx - w / 2), _fmt(cy), _fmt(cx), _fmt(cy + w * 0.55),
                                                  _fmt(cx + w / 2), _fmt(cy)), width=width)


def open_smile(cx, cy, w):
    """A wide open smile with a red mouth, for the happy look."""
    d = "M %s %s Q %s %s %s %s Z" % (_fmt(cx - w / 2), _fmt(cy), _fmt(cx), _fmt(cy + w * 0.9), _fmt(cx + w / 2),
                                     _fmt(cy))
    return path(d, RED_DEEP, width=OUTLINE * 0.7)


def scarf(cx, cy, w, color=RED, stripe=SNOW):
    """A knitted scarf around a neck at (cx, cy); its end flutters out behind (to the right, away from the walk)."""
    h = w * 0.32
    tail = [(cx + w * 0.22, cy - h * 0.2), (cx + w * 0.78, cy + h * 1.1), (cx + w * 0.66, cy + h * 1.7),
            (cx + w * 0.08, cy + h * 0.5)]
    parts = [
        path(polygon_path(tail), color),
        stroke_path("M %s %s L %s %s" % (_fmt(cx + w * 0.52), _fmt(cy + h * 0.55), _fmt(cx + w * 0.42),
                                         _fmt(cy + h * 0.95)), color=stripe, width=w * 0.07),
        rect(cx - w / 2, cy - h / 2, w, h, color, rx=h / 2),
        stroke_path("M %s %s L %s %s" % (_fmt(cx - w * 0.1), _fmt(cy - h * 0.35), _fmt(cx - w * 0.1),
                                         _fmt(cy + h * 0.35)), color=stripe, width=w * 0.07),
        stroke_path("M %s %s L %s %s" % (_fmt(cx + w * 0.15), _fmt(cy - h * 0.35), _fmt(cx + w * 0.15),
                                         _fmt(cy + h * 0.35)), color=stripe, width=w * 0.07),
    ]
    return "\n".join(parts)


def star_points(cx, cy, r_out, r_in, n=5, turn=0.0):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / n - math.pi / 2 + turn
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, turn=0.0):
    """A star with softly rounded points (quadratic curves through the inner corners)."""
    pts = star_points(cx, cy, r_out, r_in, n, turn)
    d = []
    m = len(pts)
    for i in range(m):
        p = pts[i]
        q = pts[(i + 1) % m]
        mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
        if i == 0:
            d.append("M %s %s" % (_fmt(mid[0]), _fmt(mid[1])))
        else:
            d.append("Q %s %s %s %s" % (_fmt(p[0]), _fmt(p[1]), _fmt(mid[0]), _fmt(mid[1])))
    p = pts[0]
    q = pts[1]
    d.append("Q %s %s %s %s Z" % (_fmt(p[0]), _fmt(p[1]), _fmt((p[0] + q[0]) / 2), _fmt((p[1] + q[1]) / 2)))
    return " ".join(d)


def polygon_path(pts):
    return "M " + " L ".join("%s %s" % (_fmt(x), _fmt(y)) for x, y in pts) + " Z"


def snowflake(cx, cy, r, color=SNOW, width=None):
    """Six arms with two small branches each."""
    import math
    width = width or r * 0.16
    parts = []
    for i in range(6):
        a = math.pi * i / 3
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        parts.append("M %s %s L %s %s" % (_fmt(cx), _fmt(cy), _fmt(ex), _fmt(ey)))
        for t, lb in ((0.55, 0.32), (0.8, 0.2)):
            bx, by = cx + r * t * math.cos(a), cy + r * t * math.sin(a)
            for s in (-1, 1):
                b = a + s * math.pi / 3.5
                parts.append("M %s %s L %s %s" % (_fmt(bx), _fmt(by), _fmt(bx + r * lb * math.cos(b)),
                                                  _fmt(by + r * lb * math.sin(b))))
    return stroke_path(" ".join(parts), color=color, width=width)


class Collection:
    """Sprites of one atlas: their SVG text, pivots, borders and clips, written as files by make_svgs.py."""

    def __init__(self, name):
        self.name = name
        self.sprites = []  # (name, svg text, pivot, border)
        self.clips = []    # (name, fps, wrap, frames)

    def add(self, name, svg, pivot=(0.5, 0.0), border=(0, 0, 0, 0)):
        assert all(name != s[0] for s in self.sprites), name
        self.sprites.append((name, svg, pivot, border))

    def clip(self, name, fps, wrap, frames):
        self.clips.append((name, fps, wrap, list(frames)))
