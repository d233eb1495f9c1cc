#!/usr/bin/env python3
"""Writes assets/Levels/forest.tmx, the forest at night: tall firs and lanterns, a ladder up an old stump to the
lantern the little mouse waits for, the owl's song in the glade, the fawn waiting for his friend the bullfinch
(each lock in a hollow the player cannot jump over), planks, the lift up to the moonlit hill with the star,
and the exit. Run it again after changing the layout below, then `content/build.sh levels`."""
from level_maker import Level, Ref, STAND_STILL, lock_wall

W, H = 280, 30
F = 19  # the top row of the forest floor: standing friends' feet are on its top edge
forest = Level(W, H, "forest_tiles.tsx", background="BackgroundForest", music="Audio/Music/forest")

forest.solid(0, W - 1, F, H - 1)       # the floor and the ground below it
forest.solid(0, 0, 0, H - 1)           # walls at both ends
forest.solid(W - 1, W - 1, 0, H - 1)
forest.solid(28, 31, F - 1, F - 1)     # roots to jump over
forest.solid(60, 71, F - 6, F - 6)     # the old stump's top, reached by its ladder, and its trunk
forest.solid(63, 68, F - 5, F - 1)
forest.ladder(59, F - 6, F - 1)
lock_wall(forest, 96, 99, F, 0)        # the mouse's hollow
lock_wall(forest, 160, 163, F, 0)      # the fawn's hollow
forest.plank(130, 134, F - 1)          # planks up to a candy cane
forest.plank(137, 141, F - 2)
forest.plank(144, 148, F - 3)
forest.solid(200, 224, F - 7, F - 1)   # the moonlit hill, up by the lift
forest.solid(225, 227, F - 5, F - 1)
forest.solid(228, 230, F - 3, F - 1)
forest.solid(231, 233, F - 1, F - 1)
forest.fence(36, F - 2, F - 1)         # the hedgehog walks between these
forest.fence(52, F - 2, F - 1)
for x in range(82, 87):                # the owl flies up and down under this branch
    forest.fence(x, F - 4, F - 4)

floor_y = F * 32
forest.stand("PosForStart", "", 12, F)
forest.stand("Squirrel", "Friends/Squirrel", 18, F,
             CharacterSettings__Text="Тише, лес спит. Смотри, какие фонарики!")
forest.float("Gingerbread", "Friends/Gingerbread", 24 * 32, floor_y - 32)
forest.float("RootGift", "Friends/Gift", 30 * 32, (F - 1) * 32 - 32)
forest.stand("Hedgehog", "Friends/Hedgehog", 44, F, CharacterSettings__Text="Я Ёжик. Я несу яблочко домой!")
forest.float("Lantern", "Friends/Lantern", 68 * 32 + 16, (F - 6) * 32 - 18,
             CharacterSettings__Text="Фонарик! Отнеси его Мышонку.")
forest.float("Owl", "Friends/Owl", 84 * 32 + 16, (F - 2) * 32,
             CharacterSettings__Text="Угу! Ночью в лесу так красиво!",
             CharacterSettings__newMusicClip="Audio/Music/friend_2")
forest.stand("Mouse", "Friends/Mouse", 97, F, CharacterSettings__isLocked=True, CharacterSettings__key=Ref("Lantern"),
             CharacterSettings__Text="Я Мышонок. Мне темно. Где мой фонарик?",
             CharacterSettings__thanksText="Как светло! Спасибо, Вельмира!",
             FriendsCharacterController__movement=STAND_STILL)
forest.float("Mandarin", "Friends/Mandarin", 105 * 32, floor_y - 32)
forest.stand("Bullfinch", "Friends/Bullfinch", 118, F, CharacterSettings__isKey=True,
             CharacterSettings__Text="Я Снегирь! Отнеси меня к Оленёнку!",
             CharacterSettings__thanksText="Мы снова вместе! Ура!",
             FriendsCharacterController__movement=STAND_STILL)
forest.float("PlankCandyCane", "Friends/CandyCane", 146 * 32, (F - 3) * 32 - 32)
forest.stand("Deer", "Friends/Deer", 161, F, CharacterSettings__isLocked=True, CharacterSettings__key=Ref("Bullfinch"),
             CharacterSettings__Text="Я Оленёнок. Где мой друг Снегирь?",
             CharacterSettings__thanksText="Снегирь прилетел! Спасибо, Вельмира!",
             FriendsCharacterController__movement=STAND_STILL)
forest.float("GladeGift", "Friends/Gift", 178 * 32, floor_y - 32)
forest.float("Lift", "Level/Lift", 199 * 32, floor_y - 16, UpAndDownPlatform__minHeight=23.0,
             UpAndDownPlatform__maxHeight=35.3)
forest.float("vifliem_star", "Level/Star", 212 * 32, (F - 7) * 32 - 32)
forest.float("HillMandarin", "Friends/Mandarin", 220 * 32, (F - 7) * 32 - 32)
forest.stand("PosToContiniueAfterEnd", "", 262, F)
forest.stand("spr_Exit", "Level/Exit", 270, F)
forest.write("forest.tmx")
