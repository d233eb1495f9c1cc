"""Lays rasterised 32 x 32 tiles into the tileset image, row by row, without spacing.

    python3 tilesheet.py <tiles.txt> <png_dir> <out.png>

tiles.txt: first line "<tile size> <columns>", then one tile name per line in tile-id order (<png_dir>/<name>.png).
"""
import sys

from PIL import Image


def main():
    listing, png_dir, out = sys.argv[1:4]
    with open(listing, encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip()]
    size, columns = (int(v) for v in lines[0].split())
    names = lines[1:]
    rows = (len(names) + columns - 1) // columns
    sheet = Image.new("RGBA", (columns * size, rows * size), (0, 0, 0, 0))
    for i, name in enumerate(names):
        tile = Image.open("%s/%s.png" % (png_dir, name)).convert("RGBA")
        if tile.size != (size, size):
            sys.exit("tilesheet: %s is %dx%d, not %dx%d" % (name, tile.width, tile.height, size, size))
        sheet.paste(tile, ((i % columns) * size, (i // columns) * size))
    sheet.save(out, optimize=False, compress_level=9)


if __name__ == "__main__":
    main()
