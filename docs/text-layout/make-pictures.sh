#!/bin/sh
# Draws the pictures of this folder again; run from the checkout after building velmira-text-layout
# into build-textlayout (or set T to the tool).
T=${T:-./build-textlayout/velmira-text-layout}; D=docs/text-layout
set -e
$T --view ui --key "Привет, я Снеговик! Ветер унёс мой шарф. Поможешь его найти?" --lang ru --size 420x160 --font-min 15 --font-max 50 --color 85E1FF --png $D/bubble-ru.png --json $D/bubble-ru.json
$T --view ui --key "Привет, я Снеговик! Ветер унёс мой шарф. Поможешь его найти?" --lang en --size 420x160 --font-min 15 --font-max 50 --color 85E1FF --png $D/bubble-en.png --json $D/bubble-en.json
$T --view ui --key "Вельмира" --lang ru --size 684x192 --font-min 19.2 --font-max 74.88 --pivot 0.5,1 --color 00FF00 --png $D/title-portrait.png --json $D/title-portrait.json
$T --view ui --key "Вельмира" --lang ru --size 1216x108 --font-min 10.8 --font-max 42.12 --pivot 0.5,1 --color 00FF00 --png $D/title-landscape.png --json $D/title-landscape.json
$T --view stm --key "Текст при загрузке" --lang ru --size 600x520 --font-min 15 --font-max 50 --png $D/paragraph-stm-ru.png --json $D/paragraph-stm-ru.json
$T --view stm --key "Текст при загрузке" --lang en --size 600x520 --font-min 15 --font-max 50 --png $D/paragraph-stm-en.png --json $D/paragraph-stm-en.json
$T --view ui --key "Текст об игре" --lang ru --soft-hyphens --size 380x300 --font-min 15 --font-max 50 --png $D/paragraph-ui-soft-hyphens-ru.png --json $D/paragraph-ui-soft-hyphens-ru.json
$T --view ui --key "Вельмира" --lang ru --size 16x5 --font-min 1.5 --font-max 5 --color 00FF00 --scale 40 --png $D/title-main-units.png --json $D/title-main-units.json
