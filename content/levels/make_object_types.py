#!/usr/bin/env python3
"""Writes the Tiled project of the levels (content/levels/velmira.tiled-project) and its object types
(content/levels/objecttypes.xml) from the templates under assets/Prefabs/Friends and assets/Prefabs/Level.

In Tiled, an object's type is the template it becomes in the game ("Friends/Bunny"); its custom
properties are component fields ("CharacterSettings.isLocked"). The object types list every field a
level maker sets, with the template's own value as the default, so Tiled shows what the game will use
and a level maker picks a friend from a list and sets its key by clicking on the key's object."""
import json
import pathlib
from xml.sax.saxutils import quoteattr

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "assets" / "Prefabs"
OUT = ROOT / "content" / "levels"

# Component fields a level maker sets, with their Tiled type and the game's default.
FIELDS = {
    "CharacterSettings": [
        ("Text", "string", ""), ("thanksText", "string", ""), ("isLocked", "bool", False),
        ("isTopFeet", "bool", False), ("isKey", "bool", False), ("isPickImmediatly", "bool", False),
        ("key", "object", None), ("helloAudioClip", "string", ""), ("thanksAudioClip", "string", ""),
        ("newSpriteName", "string", ""), ("healthScore", "int", 0), ("point", "int", 0),
        ("newMusicClip", "string", ""), ("musicVolume", "float", 1.0)],
    "FriendsCharacterController": [("isGravity", "bool", True), ("movement", "string", "")],
    "UpAndDownPlatform": [("minHeight", "float", 0.0), ("maxHeight", "float", 0.0), ("speed", "float", 0.0)],
}
COLORS = {"Friends": "#2e9c56", "Level": "#d9343f"}


def tiled_value(kind, value):
    if kind == "bool":
        return "true" if value else "false"
    if kind == "object":
        return "0"
    if isinstance(value, (dict, list)):
        return json.dumps(value, ensure_ascii=False)
    return str(value)


def object_type(kind, template):
    components = {c.get("type"): c for c in template.get("components", [])}
    props = []
    for component, fields in FIELDS.items():
        if component not in components:
            continue
        for name, ftype, default in fields:
            value = components[component].get(name, default)
            props.append(f'  <property name="{component}.{name}" type="{ftype}" '
                         f'default={quoteattr(tiled_value(ftype, value))}/>')
    color = COLORS[kind.split("/")[0]]
    return [f' <objecttype name="{kind}" color="{color}">'] + props + [" </objecttype>"]


def main():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<objecttypes>"]
    for folder in ("Friends", "Level"):
        for path in sorted((PREFABS / folder).glob("*.json")):
            template = json.loads(path.read_text(encoding="utf-8"))
            lines += object_type(f"{folder}/{path.stem}", template)
    lines.append("</objecttypes>")
    (OUT / "objecttypes.xml").write_text("\n".join(lines) + "\n", encoding="utf-8")
    project = {"automappingRulesFile": "", "commands": [], "extensionsPath": "extensions",
               "folders": ["../../assets/Levels"], "objectTypesFile": "objecttypes.xml", "propertyTypes": []}
    (OUT / "velmira.tiled-project").write_text(json.dumps(project, indent=4) + "\n", encoding="utf-8")
    print("wrote", (OUT / "objecttypes.xml").relative_to(ROOT), "and", (OUT / "velmira.tiled-project").relative_to(ROOT))


if __name__ == "__main__":
    main()
