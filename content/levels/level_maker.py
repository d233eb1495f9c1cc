"""Writes a Tiled map from a layout drawn in code, as Tiled itself would save it: the tile layers of the level
guide (docs/levels.md: ground, planks, water, ladders, fences), the objects as tile objects of standing.tsx and
floating.tsx, and the map's own properties (background, music). make_lake.py and make_forest.py use it; the map it
writes is an ordinary level that opens, and can be edited further, in Tiled.

Rows count from the top of the map (Tiled's y grows downward); a standing object is placed by the row its feet
stand on (the ground's top edge), a floating one by its centre in pixels."""
import pathlib
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "assets" / "Levels"
T = 32
NAMES = ("ground_tl ground_t ground_tr ground_column_top ice ice_lift ladder_top ladder "
         "ground_l ground_c ground_r ground_column plank_l plank_m plank_r ground_block "
         "ground_bl ground_b ground_br water_top_0 water_top_1 water_top_2 water_top_3 water").split()
TILE = {n: i for i, n in enumerate(NAMES)}
# layer: (physicsLayer, trigger, visible), as the guide's table gives them
LAYERS = {"ground": (0, False, True), "planks": (11, False, True), "water": (4, True, True),
          "ladders": (8, True, True), "fences": (9, False, False)}


class Level:
    def __init__(self, width, height, tileset, background="", music=""):
        self.w, self.h = width, height
        self.tileset = tileset
        self.properties = [(k, v) for k, v in (("background", background), ("music", music)) if v]
        self.solid_cells = [[False] * width for _ in range(height)]
        self.layers = {name: [[0] * width for _ in range(height)] for name in LAYERS}
        self.objects = []  # (name, type, x px, y px, [(property, type, value)])

    # --- tiles ----------------------------------------------------------------------------------------------
    def solid(self, x0, x1, y0, y1, value=True):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.solid_cells[y][x] = value

    def plank(self, x0, x1, row):
        for x in range(x0, x1 + 1):
            self.layers["planks"][row][x] = TILE["plank_l" if x == x0 else "plank_r" if x == x1 else "plank_m"] + 1

    def water(self, x0, x1, top, bottom):
        """A pool: the ground taken out and water put in, its surface on row top."""
        self.solid(x0, x1, top, bottom, False)
        for x in range(x0, x1 + 1):
            self.layers["water"][top][x] = TILE["water_top_0"] + 1
            for y in range(top + 1, bottom + 1):
                self.layers["water"][y][x] = TILE["water"] + 1

    def ladder(self, x, top, bottom):
        self.layers["ladders"][top][x] = TILE["ladder_top"] + 1
        for y in range(top + 1, bottom + 1):
            self.layers["ladders"][y][x] = TILE["ladder"] + 1

    def fence(self, x, top, bottom):
        for y in range(top, bottom + 1):
            self.layers["fences"][y][x] = TILE["ground_block"] + 1

    def _ground_tile(self, x, y):
        g = self.solid_cells
        up = y > 0 and g[y - 1][x]
        down = y < self.h - 1 and g[y + 1][x]
        left = x > 0 and g[y][x - 1]
        right = x < self.w - 1 and g[y][x + 1]
        if not left and not right:
            if not up and not down:
                return "ground_block"
            return "ground_column_top" if not up else "ground_column"
        if not up:
            return "ground_tl" if not left else "ground_tr" if not right else "ground_t"
        if not down:
            return "ground_bl" if not left else "ground_br" if not right else "ground_b"
        return "ground_l" if not left else "ground_r" if not right else "ground_c"

    # --- objects --------------------------------------------------------------------------------------------
    def stand(self, name, kind, tx, row, **props):
        """A standing object (its feet on the top edge of row `row`) in the middle of tile column tx."""
        self.objects.append((name, kind, tx * T + T // 2, row * T, props))

    def float(self, name, kind, x, y, **props):
        """A floating object with its centre at (x, y) px."""
        self.objects.append((name, kind, x, y, props))

    # --- writing --------------------------------------------------------------------------------------------
    def _tilesets(self):
        """[(source, first gid, {type: (id, w, h)})]: the level's tiles, then the objects' pictures."""
        out, first = [], 1
        for source in (self.tileset, "standing.tsx", "floating.tsx"):
            root = ET.parse(LEVELS / source).getroot()
            tiles = {}
            for t in root.iter("tile"):
                image = t.find("image")
                if image is not None:
                    tiles[t.get("type", "")] = (int(t.get("id")), int(image.get("width")), int(image.get("height")))
            out.append((source, first, tiles))
            first += int(root.get("tilecount"))
        return out

    def write(self, out_name):
        for y in range(self.h):
            for x in range(self.w):
                if self.solid_cells[y][x]:
                    self.layers["ground"][y][x] = TILE[self._ground_tile(x, y)] + 1
        tilesets = self._tilesets()
        gid_of = {}
        for source, first, tiles in tilesets[1:]:
            for kind, (i, w, h) in tiles.items():
                gid_of[kind] = (first + i, w, h)
        names = [o[0] for o in self.objects]
        assert len(set(names)) == len(names), "every object needs a name of its own"
        ids = {name: i for i, name in enumerate(names, start=1)}
        layer_count = len(LAYERS) + 1
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
               f'width="{self.w}" height="{self.h}" tilewidth="{T}" tileheight="{T}" infinite="0" '
               f'nextlayerid="{layer_count + 1}" nextobjectid="{len(self.objects) + 1}">']
        if self.properties:
            out.append(' <properties>')
            out += [f'  <property name="{k}" type="string" value={quoteattr(v)}/>' for k, v in self.properties]
            out.append(' </properties>')
        out += [f' <tileset firstgid="{first}" source="{source}"/>' for source, first, _ in tilesets]
        for i, (name, (physics, trigger, visible)) in enumerate(LAYERS.items(), start=1):
            hidden = '' if visible else ' visible="0"'
            out.append(f' <layer id="{i}" name="{name}" width="{self.w}" height="{self.h}"{hidden}>')
            out.append('  <properties>')
            out.append(f'   <property name="physicsLayer" type="int" value="{physics}"/>')
            if trigger:
                out.append('   <property name="trigger" type="bool" value="true"/>')
            out.append('  </properties>')
            rows = self.layers[name]
            out.append('  <data encoding="csv">\n' + ",\n".join(",".join(str(v) for v in r) for r in rows)
                       + '\n</data>')
            out.append(' </layer>')
        out.append(f' <objectgroup id="{layer_count}" name="Objects">')
        for oid, (name, kind, x, y, props) in enumerate(self.objects, start=1):
            gid, w, h = gid_of[kind]
            kind_attr = f' type="{kind}"' if kind else ""
            head = f'  <object id="{oid}" name="{name}"{kind_attr} gid="{gid}" x="{x:g}" y="{y:g}" width="{w}" height="{h}"'
            if not props:
                out.append(head + "/>")
                continue
            out.append(head + ">")
            out.append('   <properties>')
            for pname in sorted(props):  # Tiled writes them sorted
                value = props[pname]
                field = pname.replace("__", ".")
                if isinstance(value, bool):
                    ptype, text = "bool", "true" if value else "false"
                elif isinstance(value, int):
                    ptype, text = "int", str(value)
                elif isinstance(value, float):
                    ptype, text = "float", f"{value:g}"
                elif isinstance(value, Ref):
                    ptype, text = "object", str(ids[value.name])
                else:
                    ptype, text = "string", value
                out.append(f'    <property name="{field}" type="{ptype}" value={quoteattr(text)}/>')
            out.append('   </properties>')
            out.append('  </object>')
        out.append(' </objectgroup>')
        out.append('</map>')
        path = LEVELS / out_name
        path.write_text("\n".join(out) + "\n", encoding="utf-8")
        print("wrote", path.relative_to(ROOT))


class Ref:
    """An object property naming another object of the map (a locked friend's key)."""

    def __init__(self, name):
        self.name = name


STAND_STILL = '{"walkSpeed": 0}'


def lock_wall(level, x0, x1, floor_row, top_row=0):
    """A cliff the player cannot climb or jump over (from the map's top, row 0, by default), with a tunnel two
    tiles high along the floor: a locked friend standing in the tunnel closes the way until it is unlocked."""
    level.solid(x0, x1, top_row, floor_row - 3)
