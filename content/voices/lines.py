"""The lines a child hears: every greeting and thanks text of the friends placed in the shipped levels
(the asset bundles under assets/StreamingAssets, the texts falling back to the friend's template), and
the loading screen's story. Each line is its key in the text table (the Russian phrase) and its text in
every language of the table, with the friend who says it."""
import json
import pathlib
import zipfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
TEXTS = ASSETS / "Preloaded" / "LZ-Texts.txt"
BUNDLES = ASSETS / "StreamingAssets"
STORY_KEY = "Текст при загрузке"
STORY_SPEAKER = "Story"
LANGUAGES = ("en", "ru")


def read_table(path=TEXTS):
    """{key: {language: text}} from the tab-separated table (first row: the language codes)."""
    rows = path.read_text(encoding="utf-8").splitlines()
    codes = rows[0].split("\t")[1:]
    table = {}
    for row in rows[1:]:
        cells = row.split("\t")
        if len(cells) < 2 or cells[0] in ("-", ""):
            continue
        table.setdefault(cells[0], {code: cell for code, cell in zip(codes, cells[1:])})
    return table


def template_settings(template):
    path = ASSETS / (template + ".json")
    if not path.exists():
        return {}
    for c in json.loads(path.read_text(encoding="utf-8")).get("components", []):
        if c.get("type") == "CharacterSettings":
            return c
    return {}


def bundle_objects(path):
    """The objects of every template inside a bundle (a zip with manifest.json), or none."""
    try:
        with zipfile.ZipFile(path) as z:
            names = z.namelist()
            if "manifest.json" not in names:
                return
            for name in names:
                if name.endswith(".json") and name != "manifest.json":
                    yield from walk(json.loads(z.read(name).decode("utf-8")))
    except (zipfile.BadZipFile, OSError, ValueError):
        return


def walk(obj):
    yield obj
    for child in obj.get("children", []):
        yield from walk(child)


def speaker_of(obj):
    template = obj.get("template", "")
    return template.rsplit("/", 1)[-1] if template else obj.get("name", "")


def friend_lines():
    """[(key, speaker, source)] in a fixed order: bundles by path, friends in their order."""
    found = []
    for bundle in sorted(p for p in BUNDLES.rglob("*") if p.is_file()):
        for obj in bundle_objects(bundle):
            own = {}
            for c in obj.get("components", []):
                if c.get("type") == "CharacterSettings":
                    own = c
            if not own and not obj.get("template"):
                continue
            base = template_settings(obj["template"]) if obj.get("template") else {}
            for field in ("Text", "thanksText"):
                key = own.get(field, base.get(field, ""))
                if key:
                    found.append((key, speaker_of(obj), f"{bundle.relative_to(ROOT)}: {obj.get('name')}.{field}"))
    return found


def all_lines():
    """[(key, speaker)] without repeats: the friends' lines, then the story."""
    seen = {}
    for key, speaker, _ in friend_lines():
        seen.setdefault(key, speaker)
    seen.setdefault(STORY_KEY, STORY_SPEAKER)
    return list(seen.items())


if __name__ == "__main__":
    table = read_table()
    for key, speaker in all_lines():
        print(speaker, "|", table.get(key, {}).get("en", "?"))
