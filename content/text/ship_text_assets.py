#!/usr/bin/env python3
"""Puts the game's own font and hyphenation dictionaries into assets/, so that text looks the same on
every machine (and on a phone, which has neither fontconfig nor /usr/share/hyphen).

Font: Noto Sans (regular, bold, italic, bold italic) from Debian's fonts-noto-core, cut to the scripts the
game writes (Latin, Cyrillic, their accents, punctuation and the few symbols the texts use). Noto's
licence (SIL OFL 1.1) reserves no font name, so a subset may keep its name. Every kept glyph keeps its
outline, hinting, advances and kerning, so text is laid out exactly as with the full file.

Dictionaries: Debian's hyphen-ru and hyphen-en-us, copied as they are.

Each file goes with its licence (the Debian copyright file of its package) beside it.
Usage: ship_text_assets.py ASSETS_DIR
"""
import pathlib
import shutil
import sys

from fontTools import subset

NOTO = pathlib.Path("/usr/share/fonts/truetype/noto")
FACES = ["NotoSans-Regular", "NotoSans-Bold", "NotoSans-Italic", "NotoSans-BoldItalic"]
# Latin with its extensions and accents, Cyrillic (with its supplement), general punctuation
# (hair space, soft hyphen's neighbours, dashes, quotes, ellipsis), currency, letterlike (No.), arrows,
# the minus and the vertical ellipsis, the dotted circle a shaper draws under a lone mark, and U+FFFD.
UNICODES = ("U+0000-024F,U+02B0-036F,U+0400-052F,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,"
            "U+2190-21FF,U+2212,U+22EE,U+25CC,U+2E42,U+FFFD")
DICTIONARIES = {
    "hyph_ru_RU.dic": "hyphen-ru",
    "hyph_en_US.dic": "hyphen-en-us",
}


def subset_face(source: pathlib.Path, target: pathlib.Path) -> None:
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.glyph_names = False
    options.recalc_timestamp = False  # the same input gives the same bytes
    font = subset.load_font(str(source), options)
    s = subset.Subsetter(options)
    s.populate(unicodes=subset.parse_unicodes(UNICODES))
    s.subset(font)
    subset.save_font(font, str(target), options)


def main() -> int:
    assets = pathlib.Path(sys.argv[1])
    fonts = assets / "Fonts"
    hyphenation = assets / "Hyphenation"
    fonts.mkdir(parents=True, exist_ok=True)
    hyphenation.mkdir(parents=True, exist_ok=True)
    for face in FACES:
        source = NOTO / f"{face}.ttf"
        if not source.exists():
            print(f"missing {source}: install fonts-noto-core", file=sys.stderr)
            return 1
        subset_face(source, fonts / f"{face}.ttf")
        print(f"{fonts / (face + '.ttf')}: {(fonts / (face + '.ttf')).stat().st_size} bytes "
              f"(from {source.stat().st_size})")
    shutil.copyfile("/usr/share/doc/fonts-noto-core/copyright", fonts / "LICENSE-NotoSans.txt")
    for name, package in DICTIONARIES.items():
        source = pathlib.Path("/usr/share/hyphen") / name
        if not source.exists():
            print(f"missing {source}: install {package}", file=sys.stderr)
            return 1
        shutil.copyfile(source.resolve(), hyphenation / name)
        shutil.copyfile(f"/usr/share/doc/{package}/copyright",
                        hyphenation / f"LICENSE-{pathlib.Path(name).stem}.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
