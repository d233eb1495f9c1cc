#!/usr/bin/env python3
"""Writes the level's asset bundles under assets/StreamingAssets/AndroidAssetBundles/ from the level
sources: the Tiled map assets/Levels/winter.tmx (edited in Tiled) and audiocontroller.json.

  tilemaps/tile_map       the asset "TileMap": the map without its friends (markers, lift, exit stay)
  others/audiocontroller  the asset "AudioController"
  others/friends          the asset "Friends": the friends' parent with every friend of the map at
                          its place, with the properties the map gives it

A bundle is a zip archive with "manifest.json" ({"assets": [names in order]}) and one template
"<name>.json" per asset; the game mounts it at "Bundles/<its resource path>", so the map inside is
"Bundles/StreamingAssets/AndroidAssetBundles/tilemaps/tile_map/level.tmx". The map's tileset stays with
the shared resources ("/Levels/tiles.tsx"). The archives are byte-stable: fixed entry order, times and
compression.

Two properties of the map itself (Tiled: Map > Map Properties) give a level its own look and sound:
  background (string)  a sprite collection with the background's four pieces ("BackgroundLake"): the
                       tile map gets a LevelBackground component that draws the scene's background
                       from it
  music (string)       the level's tune ("Audio/Music/lake"): the audio controller's music_M22

  make_bundles.py [MAP.tmx] [--tile-map NAME]    another map into the shipped level's bundles
  make_bundles.py MAP.tmx --level NAME           a level of its own: its three bundles are
                                                 levels/NAME/tile_map, levels/NAME/audiocontroller and
                                                 levels/NAME/friends, beside the winter level's;
                                                 and assets/Scenes/Levels/NAME.json, the game scene
                                                 whose loader loads them, to play the level by itself
                                                 (velmira --scene assets/Scenes/Levels/NAME.json)
  make_bundles.py MAP.tmx --assets DIR           the map lies in another copy of the assets (tests):
                                                 its templates and tilesets are read there and the
                                                 bundles written there"""
import argparse
import io
import json
import pathlib
import xml.etree.ElementTree as ET
import zipfile

import tiled_objects

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
BUNDLES = "StreamingAssets/AndroidAssetBundles"
PIXELS_PER_UNIT = 16


def mount_point(bundle):
    return f"Bundles/{BUNDLES}/{bundle}"


def write_bundle(bundle, files, assets):
    """files: {entry name: bytes}; assets: the asset names in order."""
    out = ASSETS / BUNDLES / bundle
    out.parent.mkdir(parents=True, exist_ok=True)
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        entries = {"manifest.json": (json.dumps({"assets": assets}, indent=2) + "\n").encode()}
        entries.update(files)
        for name in ["manifest.json"] + sorted(n for n in files):
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, entries[name], compresslevel=9)
    out.write_bytes(buf.getvalue())
    print("wrote", out.relative_to(ROOT) if out.is_relative_to(ROOT) else out)


def template_json(obj):
    return (json.dumps(obj, indent=2, ensure_ascii=False) + "\n").encode()


def property_value(prop, names_by_id):
    kind, value = prop.get("type", "string"), prop.get("value", "")
    if kind == "int":
        return int(value)
    if kind == "float":
        return float(value)
    if kind == "bool":
        return value in ("true", "1")
    if kind == "object":
        if value in ("", "0"):
            return None
        if value not in names_by_id:
            raise SystemExit(f"object property {prop.get('name')} names object {value}, which is not a friend")
        return names_by_id[value]  # a path from the Friends root
    if value[:1] in "[{":
        return json.loads(value)
    return value


def read_template(kind):
    path = ASSETS / "Prefabs" / (kind + ".json")
    if not path.is_file():
        raise SystemExit(f"type {kind} is no template of the game (no {path})")
    return json.loads(path.read_text(encoding="utf-8"))


def sprite_scale(template):
    for c in template.get("components", []):
        if c.get("type") == "Sprite":
            return list(c.get("scale", [1, 1, 1]))
    return None


def main():
    global ASSETS
    ap = argparse.ArgumentParser()
    ap.add_argument("map", nargs="?", default=str(ASSETS / "Levels" / "winter.tmx"))
    ap.add_argument("--tile-map", default="tilemaps/tile_map")
    ap.add_argument("--level", help="the level's own name: its bundles go to levels/NAME/")
    ap.add_argument("--assets", help="the assets folder the map belongs to (default: the game's)")
    args = ap.parse_args()
    if args.assets:
        ASSETS = pathlib.Path(args.assets).resolve()
        tiled_objects.ASSETS = ASSETS
    source = pathlib.Path(args.map).resolve()
    tree = ET.parse(source)
    root = tree.getroot()
    tile_w = int(root.get("tilewidth"))
    map_h_px = int(root.get("height")) * int(root.get("tileheight"))
    k = tile_w / PIXELS_PER_UNIT / tile_w  # world units per map pixel, as the tile map places objects

    map_w_px = int(root.get("width")) * tile_w
    tilesets = tiled_objects.read_tilesets(root, source)
    for ts in root.iter("tileset"):
        if ts.get("source") and not ts.get("source").startswith("/"):
            ts.set("source", "/" + (source.parent.relative_to(ASSETS) / ts.get("source")).as_posix())

    friends = []
    for group in root.iter("objectgroup"):
        for o in list(group):
            if o.tag == "object" and tiled_objects.effective_type(o, tilesets).startswith("Friends/"):
                friends.append(o)
                group.remove(o)
    names_by_id = {o.get("id"): o.get("name") for o in friends}
    if len(set(names_by_id.values())) != len(friends):
        raise SystemExit("friends need unique names: their keys name them by name")

    children = []
    for o in friends:
        kind = tiled_objects.effective_type(o, tilesets)
        template = read_template(kind)
        x, y = tiled_objects.anchor(o, tilesets)
        if not (0 <= x <= map_w_px and 0 <= y <= map_h_px):
            raise SystemExit(f"{o.get('name')} stands outside the map (at {x:g}, {y:g} px)")
        child = {"name": o.get("name"), "template": "Prefabs/" + kind,
                 "position": [round(x * k, 6), round((map_h_px - y) * k, 6),
                              float(template.get("position", [0, 0, 0])[2])]}
        components = {}
        scale = sprite_scale(template)
        if tiled_objects.flipped_h(o) and scale:
            components["Sprite"] = {"type": "Sprite", "scale": [-scale[0]] + scale[1:]}
        for p in tiled_objects.effective_properties(o, tilesets):
            kind_name, dot, field = p.get("name").partition(".")
            if not dot:
                raise SystemExit(f"property {p.get('name')} of {o.get('name')} needs the form Component.field")
            components.setdefault(kind_name, {"type": kind_name})[field] = property_value(p, names_by_id)
        if components:
            child["components"] = list(components.values())
        children.append(child)

    tile_map, audio_bundle, friends_bundle = args.tile_map, "others/audiocontroller", "others/friends"
    if args.level:
        tile_map, audio_bundle, friends_bundle = (f"levels/{args.level}/{b}"
                                                  for b in ("tile_map", "audiocontroller", "friends"))
    look = {p.get("name"): p.get("value", "") for p in root.findall("properties/property")}
    level_name = "level.tmx"
    map_bytes = ET.tostring(root, encoding="UTF-8", xml_declaration=True) + b"\n"
    components = [{"type": "TileMap", "map": f"{mount_point(tile_map)}/{level_name}", "partitionSizeX": 32,
                   "partitionSizeY": 32}]
    if look.get("background"):
        background = look["background"]
        if not (ASSETS / "Prefabs" / "SpriteCollections" / f"{background}.json").is_file():
            raise SystemExit(f"map property background names {background}, which is no sprite collection")
        components.append({"type": "LevelBackground", "collection": background})
    tile_map_template = {"name": "TileMap", "components": components}
    write_bundle(tile_map, {"TileMap.json": template_json(tile_map_template), level_name: map_bytes}, ["TileMap"])

    audio = json.loads((ROOT / "content" / "levels" / "audiocontroller.json").read_text(encoding="utf-8"))
    if look.get("music"):
        music = look["music"]
        if not (ASSETS / (music + ".ogg")).is_file():
            raise SystemExit(f"map property music names {music}, which is no tune (no {music}.ogg)")
        audio["components"][0]["music_M22"] = music
    write_bundle(audio_bundle, {"AudioController.json": template_json(audio)}, ["AudioController"])

    write_bundle(friends_bundle, {"Friends.json": template_json({"name": "Friends", "children": children})},
                 ["Friends"])
    if args.level:
        write_scene(args.level, tile_map, audio_bundle, friends_bundle)


def write_scene(level, tile_map, audio_bundle, friends_bundle):
    """The game scene with its level loader naming this level's bundles."""
    scene = json.loads((ASSETS / "Scenes" / "Game.json").read_text(encoding="utf-8"))
    loaders = [c for o in scene["objects"] for c in o.get("components", []) if c.get("type") == "LoadAssetBundleLocaly"]
    if len(loaders) != 1:
        raise SystemExit("Scenes/Game.json needs exactly one LoadAssetBundleLocaly to name the level's bundles")
    loaders[0].update({"nameInBundle": tile_map, "audioControllerBundle": audio_bundle,
                       "friendsBundle": friends_bundle})
    out = ASSETS / "Scenes" / "Levels" / f"{level}.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    print("wrote", out.relative_to(ROOT) if out.is_relative_to(ROOT) else out)


if __name__ == "__main__":
    main()
