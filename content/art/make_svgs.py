"""Writes the SVG source of every sprite, tile and background, plus one packer manifest per collection.

    python3 make_svgs.py <out_dir>

Output: <out_dir>/<Collection>/<sprite>.svg and <out_dir>/<Collection>/manifest.txt, <out_dir>/Tiles/ with the
tiles (tile_<index>_<name>.svg) and tiles.tsx,
TilesLake/ and TilesForest/ with the further levels' tilesets (lake_tiles.tsx, forest_tiles.tsx), and <out_dir>/Icon/velmira.svg, the game's icon. Every file is rewritten with the same bytes when nothing changed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import player  # noqa: E402
import friends  # noqa: E402
import items  # noqa: E402
import hud  # noqa: E402
import menu  # noqa: E402
import background  # noqa: E402
import tiles  # noqa: E402
import icon  # noqa: E402
import woodland  # noqa: E402
import scenery  # noqa: E402


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def num(v):
    v = round(float(v), 4)
    return str(int(v)) if v == int(v) else repr(v)


def write_collection(out, col):
    folder = os.path.join(out, col.name)
    lines = ["collection %s" % col.name]
    for name, svg, pivot, border in col.sprites:
        write(os.path.join(folder, name + ".svg"), svg)
        lines.append("sprite %s %s.png %s %s %d %d %d %d" % (name, name, num(pivot[0]), num(pivot[1]), *border))
    for name, fps, wrap, frames in col.clips:
        lines.append("clip %s %s %s %s" % (name, num(fps), wrap, " ".join(frames)))
    write(os.path.join(folder, "manifest.txt"), "\n".join(lines) + "\n")
    # drop sources of sprites that no longer exist
    keep = {s[0] + ".svg" for s in col.sprites} | {"manifest.txt"}
    for f in sorted(os.listdir(folder)):
        if f not in keep:
            os.remove(os.path.join(folder, f))


def main():
    out = sys.argv[1]
    characters = kit.Collection("Characters")
    player.build(characters)
    friends.build(characters)
    collections = [characters]
    for build, name in ((items.build, "Items"), (hud.build, "Hud"), (menu.build, "Menu"),
                        (background.build, "Background"), (woodland.build, "Woodland"),
                        (scenery.build_lake, "BackgroundLake"), (scenery.build_forest, "BackgroundForest")):
        col = kit.Collection(name)
        build(col)
        collections.append(col)
    for col in collections:
        if col.sprites:
            write_collection(out, col)
    tiles.write_all(os.path.join(out, "Tiles"), write)
    # each further level's tileset in a folder of its own: Tiles<Look>
    tiles.write_all(os.path.join(out, "TilesLake"), write, "lake")
    tiles.write_all(os.path.join(out, "TilesForest"), write, "forest")
    icon.write_all(os.path.join(out, "Icon"), write)


if __name__ == "__main__":
    main()
