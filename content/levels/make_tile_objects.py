#!/usr/bin/env python3
"""Gives a level's objects the pictures of what they become, so Tiled shows the friends, the pick-ups,
the lift, the star, the exit and the player's markers where the game draws them.

Writes two tilesets of single pictures (Tiled's image collections) and their pictures:

  assets/Levels/standing.tsx   things that stand on their feet (the sprite's pivot at its bottom
                               centre): objectalignment "bottom"
  assets/Levels/floating.tsx   things held at their centre (the owl, the pick-ups, the keys, the star,
                               the lift): objectalignment "center"
  assets/Levels/objects/*.png  one picture a template, drawn from the sprite's SVG source

A new template's picture comes after the tileset's others, so the maps' tile ids stay as they were.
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


FLAGS = 0xE0000000  # a gid's flip bits


def renumber(text, path):
    """When a tileset beside the map has grown past the next tileset's first gid, moves the first gids up as
    Tiled does when it saves (each tileset right after the one before) and every gid of the map with them."""
    sets = re.findall(r'<tileset firstgid="(\d+)" source="([^"]+)"/>', text)
    firsts = [int(f) for f, _ in sets]
    counts = [int(ET.parse(path.parent / src).getroot().get("tilecount")) for _, src in sets]
    if all(i + 1 == len(firsts) or firsts[i] + counts[i] <= firsts[i + 1] for i in range(len(firsts))):
        return text
    new = [firsts[0]]
    for i in range(1, len(firsts)):
        new.append(max(firsts[i], new[-1] + counts[i - 1]))
    ends = firsts[1:] + [1 << 29]

    def moved(gid):
        flags, g = gid & FLAGS, gid & ~FLAGS
        for first, end, to in zip(firsts, ends, new):
            if first <= g < end:
                return flags | (g - first + to)
        return gid

    for (old, src), to in zip(sets, new):
        text = text.replace(f'<tileset firstgid="{old}" source="{src}"/>', f'<tileset firstgid="{to}" source="{src}"/>')
    text = re.sub(r'(<object [^>]*? gid=")(\d+)"', lambda m: f'{m.group(1)}{moved(int(m.group(2)))}"', text)
    text = re.sub(r'(<data encoding="csv">)(.*?)(</data>)', lambda m: m.group(1) + re.sub(
        r"\d+", lambda g: str(moved(int(g.group(0)))) if g.group(0) != "0" else "0", m.group(2)) + m.group(3),
        text, flags=re.S)
    print(f"{path.name}: tilesets grew, first gids now {new}")
    return text


def convert(path, tilesets):
    """Gives every point or rectangle object of the map its tile; the text stays as Tiled writes it."""
    text = renumber(path.read_text(encoding="utf-8"), path)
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


def kept_order(name, chosen):
    """The tiles in the order the tileset already has them, new templates after them (by name): a tile's id
    is what the maps store, so adding a template must not move the pictures of the others."""
    path = LEVELS / f"{name}.tsx"
    before = [t.get("type", "") for t in ET.parse(path).getroot().iter("tile")] if path.is_file() else []
    old = [t for kind in before for t in chosen if t[0] == kind]
    return old + [t for t in chosen if t[0] not in before]


def main():
    tiles = pictures()
    tilesets = {}
    for name, alignment in (("standing", "bottom"), ("floating", "center")):
        chosen = kept_order(name, [t for t in tiles if t[3] == alignment])
        write_tileset(name, alignment, chosen)
        tilesets[f"{name}.tsx"] = chosen
    maps = [pathlib.Path(a).resolve() for a in sys.argv[1:]] or [LEVELS / "winter.tmx"]
    for path in maps:
        if path.parent != LEVELS:  # the map names the tilesets by their place beside it
            raise SystemExit(f"{path}: keep levels in {LEVELS.relative_to(ROOT)}, beside the tilesets")
        convert(path, tilesets)


if __name__ == "__main__":
    main()
