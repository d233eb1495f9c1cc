"""Composes the contact sheet from the built atlases: every sprite and animation frame on the night-blue background.

    python3 contact_sheet.py <SpriteCollections dir> <Levels dir> <out.png>

It reads the atlas JSON and PNG (not the SVG sources), so it shows exactly what the game loads. The first part
shows every sprite at game scale (16 px per world unit); the second shows the small sprites, the animation clips in
frame order and the tileset three times larger, so that outlines and faces can be checked.
"""
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

NIGHT = (27, 42, 78, 255)
LABEL = (200, 214, 240, 255)
HEAD = (255, 210, 90, 255)
WIDTH = 2100
GAP = 10
ZOOM = 3
ORDER = ["Characters", "Items", "Hud", "Menu", "Background"]


class Sheet:
    def __init__(self):
        self.rows = []  # (height, [(x, image, label)])
        self.font = ImageFont.load_default()
        self.row = []
        self.x = GAP
        self.h = 0

    def label_width(self, text):
        return int(self.font.getlength(text)) if hasattr(self.font, "getlength") else 6 * len(text)

    def put(self, image, label=""):
        w = max(image.width, self.label_width(label))
        if self.x + w + GAP > WIDTH and self.row:
            self.newline()
        self.row.append((self.x, image, label))
        self.x += w + GAP
        self.h = max(self.h, image.height + (14 if label else 0))

    def heading(self, text):
        self.newline()
        self.row.append((GAP, None, text))
        self.h = 18
        self.newline()

    def newline(self):
        if self.row:
            self.rows.append((self.h, self.row))
        self.row, self.x, self.h = [], GAP, 0

    def render(self):
        self.newline()
        total = GAP + sum(h + GAP for h, _ in self.rows)
        out = Image.new("RGBA", (WIDTH, total), NIGHT)
        draw = ImageDraw.Draw(out)
        y = GAP
        for h, row in self.rows:
            for x, image, label in row:
                if image is None:
                    draw.text((x, y + 2), label, fill=HEAD, font=self.font)
                    continue
                out.alpha_composite(image, (x, y))
                if label:
                    draw.text((x, y + image.height + 2), label, fill=LABEL, font=self.font)
            y += h + GAP
        return out


def load_collections(folder):
    result = []
    names = sorted(f[:-5] for f in os.listdir(folder) if f.endswith(".json"))
    names.sort(key=lambda n: ORDER.index(n) if n in ORDER else len(ORDER))
    for name in names:
        with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
            meta = json.load(f)
        atlas = Image.open(os.path.join(folder, meta["image"])).convert("RGBA")
        sprites = {}
        for s in meta["sprites"]:
            sprites[s["name"]] = atlas.crop((s["x"], s["y"], s["x"] + s["w"], s["y"] + s["h"]))
        result.append((name, meta, sprites))
    return result


def zoom(image, k):
    return image.resize((image.width * k, image.height * k), Image.NEAREST)


def main():
    atlases, levels, out = sys.argv[1:4]
    collections = load_collections(atlases)
    sheet = Sheet()
    for name, meta, sprites in collections:
        sheet.heading("%s  (%d sprites, game scale)" % (name, len(sprites)))
        for s in meta["sprites"]:
            sheet.put(sprites[s["name"]], s["name"])
    tiles = Image.open(os.path.join(levels, "tiles.png")).convert("RGBA")
    sheet.heading("Tileset tiles.png  (32 px tiles, game scale)")
    sheet.put(tiles, "tiles.png")

    for name, meta, sprites in collections:
        small = [s for s in meta["sprites"] if s["w"] <= 200 and s["h"] <= 200]
        if not small:
            continue
        sheet.heading("%s  (x%d)" % (name, ZOOM))
        in_clip = set()
        for clip in meta.get("clips", []):
            in_clip.update(clip["frames"])
        for s in small:
            if s["name"] not in in_clip:
                sheet.put(zoom(sprites[s["name"]], ZOOM), s["name"])
        for clip in meta.get("clips", []):
            if len(clip["frames"]) < 2 and all(sprites[f].width > 200 for f in clip["frames"]):
                continue
            for i, frame in enumerate(clip["frames"]):
                label = "%s: %s %s fps" % (clip["name"], clip["wrap"], clip["fps"]) if i == 0 else frame
                sheet.put(zoom(sprites[frame], ZOOM), label)
    sheet.heading("Tileset (x%d)" % ZOOM)
    sheet.put(zoom(tiles, ZOOM))
    sheet.render().convert("RGB").save(out, optimize=False, compress_level=9)


if __name__ == "__main__":
    main()
