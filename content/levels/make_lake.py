#!/usr/bin/env python3
"""Writes assets/Levels/lake.tmx, the frozen lake: snowbanks and an ice hole to swim across, the bunny waiting
for her mitten and the hedgehog for his friend the little mouse (each in an ice cave the player cannot jump
over), the bullfinch's song, planks up to a gift, the lift to the high shore with the star, and the exit.
Run it again after changing the layout below, then `content/build.sh levels`."""
from level_maker import Level, Ref, STAND_STILL, lock_wall

W, H = 280, 30
F = 19  # the top row of the lake's floor: standing friends' feet are on its top edge
lake = Level(W, H, "lake_tiles.tsx", background="BackgroundLake", music="Audio/Music/lake")

lake.solid(0, W - 1, F, H - 1)         # the floor and the ground below it
lake.solid(0, 0, 0, H - 1)             # walls at both ends
lake.solid(W - 1, W - 1, 0, H - 1)
lake.solid(30, 37, F - 1, F - 1)       # a snowbank to jump on, and its top
lake.solid(32, 35, F - 2, F - 2)
lock_wall(lake, 56, 59, F, 0)          # the bunny's ice cave
lake.water(88, 99, F, F + 2)           # the ice hole
lock_wall(lake, 150, 153, F, 0)        # the hedgehog's ice cave
lake.plank(160, 164, F - 1)            # planks up to a gift
lake.plank(167, 171, F - 2)
lake.plank(174, 178, F - 3)
# the lift, and the high shore beyond it
lake.solid(200, 224, F - 7, F - 1)
lake.solid(225, 227, F - 5, F - 1)
lake.solid(228, 230, F - 3, F - 1)
lake.solid(231, 233, F - 1, F - 1)
lake.fence(121, F - 2, F - 1)          # the bullfinch hops between these
lake.fence(141, F - 2, F - 1)

floor_y = F * 32
lake.stand("PosForStart", "", 12, F)
lake.stand("Penguin", "Friends/Penguin", 16, F, CharacterSettings__Text="Лёд блестит! Покатаемся вместе?")
lake.float("Gift", "Friends/Gift", 784, floor_y - 32)
lake.float("CandyCane", "Friends/CandyCane", 34 * 32, (F - 2) * 32 - 32)
lake.float("Mitten", "Friends/Mitten", 46 * 32 + 16, floor_y - 18,
           CharacterSettings__Text="Варежка! Отнеси её Зайке.")
lake.stand("Bunny", "Friends/Bunny", 57, F, CharacterSettings__isLocked=True, CharacterSettings__key=Ref("Mitten"),
           CharacterSettings__Text="Привет, я Зайка! Лапки мёрзнут. Где моя варежка?",
           CharacterSettings__thanksText="Тёплая варежка! Спасибо, Вельмира!",
           FriendsCharacterController__movement=STAND_STILL)
lake.float("Mandarin", "Friends/Mandarin", 106 * 32, floor_y - 32)
lake.stand("Mouse", "Friends/Mouse", 114, F, CharacterSettings__isKey=True,
           CharacterSettings__Text="Я Мышонок! Отнеси меня к Ёжику!",
           CharacterSettings__thanksText="Мы с Ёжиком друзья! Ура!",
           FriendsCharacterController__movement=STAND_STILL)
lake.stand("Bullfinch", "Friends/Bullfinch", 130, F,
           CharacterSettings__Text="Чик-чирик! Я Снегирь. Послушай мою песенку!",
           CharacterSettings__newMusicClip="Audio/Music/friend_1")
lake.float("Gingerbread", "Friends/Gingerbread", 136 * 32, floor_y - 32)
lake.stand("Hedgehog", "Friends/Hedgehog", 151, F, CharacterSettings__isLocked=True,
           CharacterSettings__key=Ref("Mouse"), CharacterSettings__Text="Я Ёжик. Где мой друг Мышонок?",
           CharacterSettings__thanksText="Мышонок пришёл! Спасибо, Вельмира!",
           FriendsCharacterController__movement=STAND_STILL)
lake.float("PlankGift", "Friends/Gift", 176 * 32, (F - 3) * 32 - 32)
lake.float("Lift", "Level/Lift", 199 * 32, floor_y - 16, UpAndDownPlatform__minHeight=23.0,
           UpAndDownPlatform__maxHeight=35.3)
lake.float("vifliem_star", "Level/Star", 212 * 32, (F - 7) * 32 - 32)
lake.float("ShoreCandyCane", "Friends/CandyCane", 220 * 32, (F - 7) * 32 - 32)
lake.stand("PosToContiniueAfterEnd", "", 262, F)
lake.stand("spr_Exit", "Level/Exit", 270, F)
lake.write("lake.tmx")
