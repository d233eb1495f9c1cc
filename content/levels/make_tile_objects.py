#!/usr/bin/env python3
"""Gives a level's objects the pictures of what they become, so Tiled shows the friends, the pick-ups,
the lift, the star, the exit and the player's markers where the game draws them.

Writes two tilesets of single pictures (Tiled's image collections) and their pictures:

  assets/Levels/standing.tsx   things that stand on their feet (the sprite's pivot at its bottom
                               centre): objectalignment "bottom"
  assets/Levels/floating.tsx   things held at their centre (the owl, the pick-ups, the keys, the star,
                               the lift): objectalignment "center"
  assets/Levels/objects/*.png  one picture a template, drawn from the sprite's SVG source

Every tile carries its template as its type, so a tile dragged into the map is that object. With the
tileset's alignment, an object's (x, y) in the map is where the game puts it: converting a point object
(or a rectangle) only gives it a tile, and the game's placement stays exactly what it was.

  make_tile_objects.py [MAP.tmx ...]   converts the point and rectangle objects of these maps
                                       (default: assets/Levels/winter.tmx); markers without a type
                                       (PosForStart, PosToContiniueAfterEnd) show the player."""
import json
import pathlib
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
LEVELS = ASSETS / "Levels"
SVG = ROOT / "content" / "art" / "svg"
PICTURES = "objects"  # beside the tilesets
MARKER = "Player"  # the picture of a marker: the player, who starts or goes on there


def sprite_of(template):
    for c in template.get("components", []):
        if c.get("type") == "Sprite":
            return c.get("collection"), c.get("spriteName")
    return None, None


def pivot_of(collection, sprite):
    atlas = json.loads((ASSETS / "Prefabs" / "SpriteCollections" / f"{collection}.json").read_text())
    for s in atlas["sprites"]:
        if s["name"] == sprite:
            return tuple(s["pivot"]), (s["w"], s["h"])
    raise SystemExit(f"sprite {sprite} is not in the collection {collection}")


def lift_svg(template):
    """The lift draws a small map of tiles: its picture is those tiles side by side."""
    tiles = next(c for ch in template.get("children", []) for c in ch.get("components", [])
                 if c.get("type") == "TileMap")
    lift = ET.parse(ASSETS / tiles["map"]).getroot()
    width, height = int(lift.get("width")), int(lift.get("height"))
    gids = [int(g) for g in lift.find("layer/data").text.replace("\n", "").split(",")]
    names = (SVG / "Tiles" / "tiles.txt").read_text().split()[2:]
    parts = []
    for i, gid in enumerate(gids):
        if not gid:
            continue
        body = (SVG / "Tiles" / f"{names[gid - 1]}.svg").read_text()
        body = re.sub(r"^<svg ", f'<svg x="{i % width * 32}" y="{i // width * 32}" ', body.strip())
        parts.append(body)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * 32}" height="{height * 32}">\n'
            + "\n".join(parts) + "\n</svg>\n"), (width * 32, height * 32)


def render(svg_text, out):
    out.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-o", str(out)], input=svg_text.encode(), check=True)


def pictures():
    """[(template type, picture file, width, height, alignment)] for every template with a look."""
    kinds = [f"{p.parent.name}/{p.stem}" for folder in ("Friends", "Level")
             for p in sorted((ASSETS / "Prefabs" / folder).glob("*.json"))]
    out = []
    for kind in kinds + [MARKER]:
        template = json.loads((ASSETS / "Prefabs" / f"{kind}.json").read_text(encoding="utf-8"))
        collection, sprite = sprite_of(template)
        picture = LEVELS / PICTURES / f"{kind.split('/')[-1].lower()}.png"
        if sprite:
            pivot, size = pivot_of(collection, sprite)
            render((SVG / collection / f"{sprite}.svg").read_text(), picture)
        else:
            text, size = lift_svg(template)
            pivot = (0.5, 0.5)
        alignment = {(0.5, 0): "bottom", (0.5, 0.5): "center"}.get(pivot)
        if alignment is None:
            raise SystemExit(f"{kind}: a sprite pivot {pivot} has no tileset yet")
        if not sprite:
            render(text, picture)
        out.append(("" if kind == MARKER else kind, picture, size, alignment))
    return out


def write_tileset(name, alignment, tiles):
    width = max(t[2][0] for t in tiles)
    height = max(t[2][1] for t in tiles)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset version="1.8" tiledversion="1.8.2" name="{name}" tilewidth="{width}" '
             f'tileheight="{height}" tilecount="{len(tiles)}" columns="0" objectalignment="{alignment}">',
             ' <grid orientation="orthogonal" width="1" height="1"/>']
    for i, (kind, picture, size, _) in enumerate(tiles):
        kind_attr = f" type={quoteattr(kind)}" if kind else ""
        lines += [f' <tile id="{i}"{kind_attr}>',
                  f'  <image width="{size[0]}" height="{size[1]}" '
                  f'source="{picture.relative_to(LEVELS).as_posix()}"/>',
                  ' </tile>']
    lines.append("</tileset>")
    (LEVELS / f"{name}.tsx").write_text("\n".join(lines) + "\n", encoding="utf-8")
    print("wrote", (LEVELS / f"{name}.tsx").relative_to(ROOT))


def convert(path, tilesets):
    """Gives every point or rectangle object of the map its tile; the text stays as Tiled writes it."""
    text = path.read_text(encoding="utf-8")
    root = ET.fromstring(text)
    firsts, first_free = {}, 1
    for ts in root.findall("tileset"):
        source = ts.get("source", "")
        if source in tilesets:
            firsts[source] = int(ts.get("firstgid"))
            continue
        count = ET.parse(path.parent / source).getroot().get("tilecount") if source else ts.get("tilecount")
        first_free = max(first_free, int(ts.get("firstgid")) + int(count or 0))
    new_lines = ""
    for name, tiles in tilesets.items():
        if name not in firsts:
            firsts[name] = first_free
            new_lines += f' <tileset firstgid="{first_free}" source="{name}"/>\n'
            first_free += len(tiles)
    if new_lines:
        last = list(re.finditer(r" <tileset [^\n]*\n", text))[-1]
        text = text[:last.end()] + new_lines + text[last.end():]
    gid_of = {kind: (firsts[name] + i, size)
              for name, tiles in tilesets.items() for i, (kind, _, size, _) in enumerate(tiles)}

    def tile_object(match):
        head, body = match.group(1), match.group(2) or ""
        if ' gid="' in head or re.search(r"<(ellipse|polygon|polyline|text)", body):
            return match.group(0)
        kind = re.search(r' type="([^"]*)"', head)
        kind = kind.group(1) if kind else ""
        if kind not in gid_of:
            print(f"{path.name}: {head.strip()}> keeps no picture (no template {kind!r})", file=sys.stderr)
            return match.group(0)
        gid, (w, h) = gid_of[kind]
        x = float(re.search(r' x="([^"]*)"', head).group(1))
        y = float(re.search(r' y="([^"]*)"', head).group(1))
        ow, oh = re.search(r' width="([^"]*)"', head), re.search(r' height="([^"]*)"', head)
        if ow and oh:  # the game stood a rectangle on its centre
            x += float(ow.group(1)) / 2
            y += float(oh.group(1)) / 2
        head = re.sub(r' (x|y|width|height)="[^"]*"', "", head)
        head += f' gid="{gid}" x="{x:g}" y="{y:g}" width="{w}" height="{h}"'
        body = re.sub(r"\n\s*<point/>", "", body)
        return head + ">" + body + "</object>" if body.strip() else head + "/>"

    text = re.sub(r"(<object [^>]*?)(?:/>|>(.*?)</object>)", tile_object, text, flags=re.S)
    path.write_text(text, encoding="utf-8")
    print("wrote", path.relative_to(ROOT))


def main():
    tiles = pictures()
    tilesets = {}
    for name, alignment in (("standing", "bottom"), ("floating", "center")):
        chosen = [t for t in tiles if t[3] == alignment]
        write_tileset(name, alignment, chosen)
        tilesets[f"{name}.tsx"] = chosen
    maps = [pathlib.Path(a).resolve() for a in sys.argv[1:]] or [LEVELS / "winter.tmx"]
    for path in maps:
        if path.parent != LEVELS:  # the map names the tilesets by their place beside it
            raise SystemExit(f"{path}: keep levels in {LEVELS.relative_to(ROOT)}, beside the tilesets")
        convert(path, tilesets)


if __name__ == "__main__":
    main()
