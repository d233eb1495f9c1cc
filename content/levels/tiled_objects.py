"""The objects of a Tiled map as the game reads them (the same rules as the game's map loader):

- a tile object (one with a "gid") takes the type and the properties of its tile where it has none of
  its own;
- the game puts an object on its anchor: a point's position, a rectangle's centre, and for a tile
  object its (x, y), which Tiled puts at the point its tileset's "objectalignment" names; with no
  alignment (x, y) is the picture's bottom-left corner and the anchor is the bottom centre;
- a tile object flipped left to right draws its sprite mirrored."""
import pathlib
import xml.etree.ElementTree as ET

FLIP_H, FLIP_V, FLIP_D = 0x80000000, 0x40000000, 0x20000000
GID_MASK = 0x0FFFFFFF
ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"


class Tileset:
    def __init__(self, first_gid, element):
        self.first_gid = first_gid
        self.alignment = element.get("objectalignment", "unspecified")
        self.tiles = {int(t.get("id")): t for t in element.iter("tile")}


def read_tilesets(root, map_path):
    """The map's tilesets, from its <tileset> elements (external TSX files read from beside the map)."""
    out = []
    for ts in root.findall("tileset"):
        element = ts
        if ts.get("source"):
            source = ts.get("source")
            if source.startswith("/"):  # a resource path ("/Levels/x.tsx"), as the bundles write it
                path = ASSETS / source[1:]
            else:
                path = pathlib.Path(map_path).parent / source
            element = ET.parse(path).getroot()
        out.append(Tileset(int(ts.get("firstgid", "1")), element))
    return out


def tile_of(obj, tilesets):
    gid = int(obj.get("gid", "0")) & GID_MASK
    if not gid:
        return None, None
    owner = None
    for ts in tilesets:
        if ts.first_gid <= gid and (owner is None or ts.first_gid >= owner.first_gid):
            owner = ts
    if owner is None:
        return None, None
    return owner, owner.tiles.get(gid - owner.first_gid)


def effective_type(obj, tilesets):
    if obj.get("type"):
        return obj.get("type")
    _, tile = tile_of(obj, tilesets)
    return tile.get("type", "") if tile is not None else ""


def effective_properties(obj, tilesets):
    """The <property> elements the object has, after those of its tile it does not override."""
    own = list(obj.iter("property"))
    _, tile = tile_of(obj, tilesets)
    if tile is None:
        return own
    names = {p.get("name") for p in own}
    return [p for p in tile.iter("property") if p.get("name") not in names] + own


def anchor(obj, tilesets):
    """Where the game puts the object, in map pixels (y down)."""
    x, y = float(obj.get("x", 0)), float(obj.get("y", 0))
    w, h = float(obj.get("width", 0)), float(obj.get("height", 0))
    if not obj.get("gid"):
        return x + w * 0.5, y + h * 0.5
    owner, _ = tile_of(obj, tilesets)
    if owner is None or owner.alignment == "unspecified":
        return x + w * 0.5, y
    return x, y


def flipped_h(obj):
    return bool(int(obj.get("gid", "0")) & FLIP_H)
