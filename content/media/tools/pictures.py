#!/usr/bin/env python3
"""Writes the story backgrounds, the event pictures (CGs), the posters, the main menu's buttons and the
cast's portraits as SVG files: pictures 2560x1440, portraits at the sizes of figures.py.

The scenes share one set of motifs (drawing.py: sky, haze layers, skylines, lanterns with glows, water,
silhouettes) and one cast (figures.py), so that every picture has the same look and every character the
same figure. The SVG files are committed; run this after changing a scene:
    python3 content/media/tools/pictures.py content/media/pictures
"""
import os
import random
import sys

from drawing import *  # noqa: F401,F403  the motifs are the scenes' vocabulary
from figures import CAST, Figure, figure, portrait_scenes
from hud_pictures import hud_scenes

# ---- scenes -------------------------------------------------------------------------------------


def harbour(mood, fog=False):
    def scene(s, rnd):
        sky(s, mood, 0, 820)
        if mood == "night":
            stars(s, rnd, 60)
            moon(s, 1980, 230, 60)
        if mood in ("day", "morning"):
            gulls(s, rnd, 7 if mood == "day" else 11)
        if mood == "morning":
            # the low sun behind the mist
            s.circle(700, 430, 260, s.radial("morning_sun", [(0, "#f3e7cf", 0.55), (0.4, "#efe0c4", 0.18),
                                                              (1, "#efe0c4", 0)]))
            s.circle(700, 430, 62, "#eee3cc", ' opacity="0.8"')
        # the far shore and the old town on the hill
        for i, (base, hmin, hmax) in enumerate([(700, 80, 180), (760, 60, 160)]):
            col = mix(MOODS[mood]["haze"], MOODS[mood]["near"], 0.3 + 0.25 * i)
            s.path("M0,%d C600,%d 1200,%d 2560,%d L2560,%d L0,%d Z" % (base - 120, base - 260, base - 80,
                                                                       base - 180, base + 10, base + 10), col)
            skyline(s, rnd, base, hmin, hmax, col, MOODS[mood]["lit"] * 0.3 * i)
            haze(s, mood, base - 160, 240, 0.45)
        # lighthouse on the breakwater
        lh = mix(MOODS[mood]["haze"], MOODS[mood]["near"], 0.65)
        s.poly([(2150, 800), (2190, 560), (2240, 560), (2280, 800)], lh)
        s.rect(2175, 520, 80, 40, lh)
        lantern(s, 2215, 500, 26, MOODS[mood]["lit"] + 0.3, string=False)
        water(s, mood, 800, rnd, [(2215, 0.6)] if mood != "day" else [])
        # boats on the water, the pier with its lantern posts in front
        for x, w in [(540, 200), (900, 150), (1500, 260)]:
            boat(s, x, 830 + w * 0.1, w, mix(MOODS[mood]["near"], MOODS[mood]["haze"], 0.25))
        pier = mix(MOODS[mood]["near"], WOOD, 0.25)
        s.poly([(0, 880), (1100, 905), (1100, 935), (0, 925)], pier)
        for px in range(60, 1100, 170):
            s.rect(px, 905, 18, 120, pier)
        for px in (260, 770):
            s.rect(px - 5, 700, 10, 200, pier)
            lantern(s, px, 700, 30, MOODS[mood]["lit"] + 0.25, string=False)
        if fog:
            for y in (380, 560, 760, 900):
                haze(s, mood, y - 160, 360, 0.75)
        if mood == "morning":
            # mist lying on the water, thinning as the forenoon goes on
            for y in (640, 820):
                haze(s, mood, y - 120, 240, 0.5)
    return scene


def oldtown(mood, lit_count=None):
    def scene(s, rnd):
        m = MOODS[mood]
        sky(s, mood)
        if mood == "night":
            stars(s, rnd, 40, 400)
        layered_city(s, rnd, mood, 620, 3, tall=1.1)
        haze(s, mood, 480, 300, 0.5)
        # the steep lane: houses climbing on both sides towards a gap at the top
        near = m["near"]
        left = mix(near, BRICK, 0.3)
        right = mix(near, WOOD, 0.25)
        s.poly([(0, 80), (380, 160), (740, 380), (900, 560), (960, CALM_TOP), (0, CALM_TOP)], left)
        s.poly([(W, 40), (2180, 140), (1820, 380), (1660, 560), (1600, CALM_TOP), (W, CALM_TOP)], right)
        for x0, y0, side in [(120, 300, 1), (420, 420, 1), (2280, 280, -1), (1980, 430, -1)]:
            glass = AMBER[1] if m["lit"] > 0.5 else mix(MIST, near, 0.35)
            frame = mix(near, WOOD, 0.55)
            window_frame(s, x0, y0, 110, 150, glass, frame)
            # open shutters on either side and a sill with a pot of herbs
            s.rect(x0 - 62, y0 - 12, 44, 174, mix(near, BRICK, 0.5))
            s.rect(x0 + 128, y0 - 12, 44, 174, mix(near, BRICK, 0.5))
            s.rect(x0 - 20, y0 + 150, 150, 16, frame)
            s.ellipse(x0 + 55, y0 + 132, 34, 22, mix(near, "#3d6b5a", 0.6))
        # doorways at the foot of the lane, each with its lantern
        for x0 in (560, 1900):
            s.rect(x0, 700, 110, 200, mix(near, "#000000", 0.35))
            s.path("M%d,700 a55,55 0 0,1 110,0 Z" % x0, mix(near, "#000000", 0.35))
            lantern(s, x0 + 55 + (-90 if x0 > 1280 else 160), 640, 20, m["lit"] + 0.2)
        # stairs of the lane
        step = mix(m["haze"], near, 0.55)
        for i in range(9):
            y = 560 + i * 45
            x_l = 900 - i * 70
            x_r = 1660 + i * 70
            s.rect(x_l, y, x_r - x_l, 45, mix(step, near, i / 12))
            s.rect(x_l, y, x_r - x_l, 4, mix(step, m["haze"], 0.3))
        ground(s, mood, CALM_TOP, mix(near, BRICK, 0.2))
        lit = m["lit"] + 0.2
        lantern_string(s, 300, 260, 2260, 230, 220, 9, 28, lit, rnd, lit_count)
        lantern_string(s, 620, 520, 1940, 500, 120, 6, 22, lit * 0.9, rnd, lit_count)
        if mood == "night":
            person(s, 1290, 760, 190, mix(near, "#000000", 0.4))
    return scene


def market(mood):
    def scene(s, rnd):
        m = MOODS[mood]
        sky(s, mood)
        layered_city(s, rnd, mood, 600, 3)
        haze(s, mood, 470, 280, 0.45)
        near = m["near"]
        # stalls with striped awnings
        stripes = [BRICK, mix(MIST, AMBER[0], 0.3)] if mood == "day" else [BRICK, mix(AMBER[0], near, 0.5)]
        for i, x in enumerate(range(40, W, 500)):
            top = 560 + (i % 2) * 30
            for k in range(6):
                s.poly([(x + k * 70, top), (x + k * 70 + 70, top), (x + k * 70 + 80, top + 90),
                        (x + k * 70 + 10, top + 90)], stripes[k % 2])
            s.rect(x + 20, top + 90, 16, 300, mix(near, WOOD, 0.3))
            s.rect(x + 400, top + 90, 16, 300, mix(near, WOOD, 0.3))
            s.rect(x + 10, top + 290, 420, 110, mix(near, WOOD, 0.45))
            for c in range(5):
                s.ellipse(x + 60 + c * 75, top + 285, 30, 16, mix(AMBER[0], BRICK, 0.4 + 0.1 * (c % 3)))
            lantern(s, x + 220, top + 160, 24, m["lit"] + 0.15)
        if mood == "dawn":
            market_crates(s, rnd, near)
            crowd(s, rnd, CALM_TOP - 10, 5, 170, 240, mix(near, "#000000", 0.25))
            haze(s, mood, 520, 420, 0.35)
        else:
            crowd(s, rnd, CALM_TOP - 10, 14, 170, 240, mix(near, "#000000", 0.35))
        ground(s, mood, CALM_TOP, mix(near, BRICK, 0.15))
        if mood in ("night", "dawn"):  # the night market's strings, still burning at dawn
            lantern_string(s, -40, 320, W + 40, 300, 160, 12, 22, 1.0 if mood == "night" else 0.8, rnd)
    return scene


def rooftop_night(s, rnd):
    sky(s, "night", 0, CALM_TOP)
    stars(s, rnd, 90, 650)
    moon(s, 640, 220, 70)
    layered_city(s, rnd, "night", 760, 4, lit=1.0, tall=0.8)
    haze(s, "night", 600, 260, 0.35)
    # our roof: tiles in front, a chimney, the rail
    roof = mix(NIGHT[1], BRICK, 0.22)
    s.poly([(0, 900), (W, 860), (W, H), (0, H)], s.linear("roof", [(0, roof, 1), (1, mix(roof, NIGHT[0], 0.6), 1)]))
    # rows of tiles, closer together towards the ridge
    for k in range(9):
        y = 900 + k * k * 7 + k * 22
        s.add('<line x1="0" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3" opacity="%.2f"/>'
              % (y, W, y - 40 * (1 - y / H), mix(roof, MIST, 0.2), 0.5 - k * 0.04))
    chimney = mix(NIGHT[0], BRICK, 0.3)
    s.rect(1900, 640, 150, 240, chimney)
    s.rect(1880, 620, 190, 30, mix(chimney, NIGHT[0], 0.4))
    s.rect(1900, 700, 150, 6, mix(chimney, MIST, 0.1), ' opacity="0.6"')
    lantern_string(s, 200, 500, 1880, 640, 140, 7, 26, 1.0, rnd)
    person(s, 1150, 905, 200, NIGHT[0])
    person(s, 1290, 905, 185, NIGHT[0])
    for x, y in [(1500, 380), (1700, 260), (2200, 180)]:
        lantern(s, x, y, 18, 0.9, string=False)


def lantern_works(s, rnd):
    room(s, 0, 900, mix(WOOD, NIGHT[1], 0.4))
    # tall windows onto the evening harbour
    for x in (220, 1020, 1820):
        sky_fill = s.linear("works_win", [(0, NIGHT[1], 1), (1, "#c98a64", 1)])
        window_frame(s, x, 140, 520, 540, sky_fill)
    # rows of lanterns hanging from the beams at every depth
    for row, (y, r, lit) in enumerate([(180, 18, 0.6), (300, 26, 0.8), (440, 36, 1.0)]):
        s.rect(0, y - r * 3, W, 14, mix(WOOD, NIGHT[0], 0.5))
        n = 14 - row * 3
        for i in range(n):
            x = (i + 0.5) * W / n + rnd.randint(-30, 30)
            lantern(s, x, y, r * rnd.uniform(0.9, 1.1), lit)
    # work tables with frames of unfinished lanterns
    table = mix(WOOD, NIGHT[0], 0.3)
    for x in (300, 1400):
        s.rect(x, 760, 820, 40, table)
        s.rect(x + 30, 800, 24, 120, table)
        s.rect(x + 766, 800, 24, 120, table)
        for k in range(3):
            cx = x + 160 + k * 250
            s.add('<ellipse cx="%d" cy="%d" rx="60" ry="72" fill="none" stroke="%s" stroke-width="3" '
                  'opacity="0.8"/>' % (cx, 688, mix(WOOD, AMBER[1], 0.3)))
    person(s, 1180, 900, 230, mix(NIGHT[0], BRICK, 0.2))
    warm_light(s, 1280, 500, 1100, 0.18)


def club_inside(s, rnd):
    room(s, 0, 880, mix(WOOD, NIGHT[0], 0.45), wall=mix(NIGHT[1], BRICK, 0.3))
    # the small stage on the left with its curtain, the bar on the right
    s.rect(80, 120, 760, 700, mix(BRICK, NIGHT[0], 0.35))
    for k in range(8):
        s.rect(80 + k * 95, 120, 40, 700, mix(BRICK, NIGHT[0], 0.55), ' opacity="0.6"')
    s.rect(40, 780, 840, 100, mix(WOOD, NIGHT[0], 0.25))
    warm_light(s, 460, 600, 420, 0.35)
    s.rect(1420, 220, 1040, 24, mix(WOOD, NIGHT[0], 0.3))
    s.rect(1420, 400, 1040, 24, mix(WOOD, NIGHT[0], 0.3))
    for shelf_y in (220, 400):
        for i in range(18):
            x = 1450 + i * 56 + rnd.randint(-6, 6)
            h = rnd.randint(70, 120)
            col = rnd.choice([mix(AMBER[0], NIGHT[0], 0.4), mix("#3d6b5a", NIGHT[0], 0.3),
                              mix(BRICK, NIGHT[0], 0.2)])
            s.rect(x, shelf_y - h, 30, h, col, ' opacity="0.9"')
            s.rect(x + 10, shelf_y - h - 22, 10, 22, col)
    bar = mix(WOOD, NIGHT[0], 0.2)
    s.rect(1320, 680, 1240, 60, mix(WOOD, AMBER[0], 0.15))
    s.rect(1350, 740, 1210, 160, bar)
    for x in (1500, 1800, 2100, 2400):
        lantern(s, x, 140, 30, 0.9)
    for x in (1460, 1700):
        person(s, x, 900, 200, mix(NIGHT[0], "#000000", 0.2))
    lantern(s, 460, 90, 26, 0.8)
    # round tables in the room, one still with its chairs stacked on it, and dust in the stage's light
    for x in (980, 1180):
        s.ellipse(x, 820, 110, 24, mix(WOOD, NIGHT[0], 0.35))
        s.rect(x - 8, 820, 16, 80, mix(WOOD, NIGHT[0], 0.5))
    for k, side in enumerate((-1, 1)):
        cx = 980 + side * 46
        s.rect(cx - 30, 760 - k * 8, 60, 12, mix(WOOD, NIGHT[0], 0.4))
        s.rect(cx - 28, 680 - k * 8, 8, 80, mix(WOOD, NIGHT[0], 0.45))
        s.rect(cx + 20, 680 - k * 8, 8, 80, mix(WOOD, NIGHT[0], 0.45))
    for _ in range(60):
        s.circle(rnd.randint(200, 760), rnd.randint(200, 760), rnd.choice([2, 3]), PAPER,
                 ' opacity="%.2f"' % rnd.uniform(0.15, 0.45))


def club_night(s, rnd):
    sky(s, "night")
    stars(s, rnd, 50, 420)
    layered_city(s, rnd, "night", 620, 3, lit=0.8)
    haze(s, "night", 460, 300, 0.4)
    near = MOODS["night"]["near"]
    # the club's front: an old two-storey house with a sign and a warm doorway
    front = mix(BRICK, NIGHT[0], 0.45)
    s.poly([(700, 340), (1280, 200), (1860, 340), (1860, CALM_TOP), (700, CALM_TOP)], front)
    s.rect(1060, 380, 440, 110, mix(NIGHT[0], BRICK, 0.2))
    s.rect(1070, 390, 420, 90, "none", ' stroke="%s" stroke-width="3"' % AMBER[0])
    for i in range(6):
        s.circle(1120 + i * 64, 435, 14, AMBER[1], ' opacity="0.85"')
    s.rect(1170, 620, 220, 340, AMBER[1], ' opacity="0.75"')
    warm_light(s, 1280, 860, 500, 0.45)
    for x in (820, 1560):
        window_frame(s, x, 560, 180, 220, mix(AMBER[0], NIGHT[0], 0.25), mix(WOOD, NIGHT[0], 0.4))
    for x in (1110, 1450):
        lantern(s, x, 600, 34, 1.0)
    ground(s, "night", CALM_TOP, mix(near, BRICK, 0.1))
    s.rect(0, CALM_TOP - 60, 700, 60, mix(near, NIGHT[1], 0.3))
    s.rect(1860, CALM_TOP - 60, 700, 60, mix(near, NIGHT[1], 0.3))


def club_office(s, rnd):
    room(s, 0, 900, mix(WOOD, NIGHT[0], 0.5), wall=mix(WOOD, NIGHT[0], 0.55))
    # the window over the night harbour
    view = s.linear("office_view", [(0, NIGHT[0], 1), (1, NIGHT[2], 1)])
    window_frame(s, 1320, 120, 1000, 620, view, mix(WOOD, NIGHT[0], 0.25))
    for x in range(1340, 2300, 44):
        if rnd.random() < 0.5:
            s.rect(x, 560 + rnd.randint(0, 120), 10, 16, AMBER[1], ' opacity="0.8"')
    lantern(s, 2080, 300, 16, 0.9, string=False)
    # shelves of ledgers, the desk and its lamp
    s.rect(160, 160, 760, 640, mix(WOOD, NIGHT[0], 0.35))
    for shelf in range(4):
        y = 200 + shelf * 150
        s.rect(180, y + 120, 720, 14, mix(WOOD, NIGHT[0], 0.15))
        x = 200
        while x < 880:
            w = rnd.randint(26, 44)
            s.rect(x, y + 120 - rnd.randint(80, 112), w - 4, 120, rnd.choice([BRICK, mix(BRICK, NIGHT[0], 0.3),
                                                                           mix("#3d6b5a", NIGHT[0], 0.4)]))
            x += w
    desk = mix(WOOD, NIGHT[0], 0.4)
    s.rect(900, 700, 1100, 40, mix(WOOD, NIGHT[0], 0.05))
    s.rect(940, 740, 1020, 180, desk)
    for i in range(5):
        s.rect(1080 + i * 14, 670 - i * 8, 220, 10, MIST, ' opacity="0.8"')
    s.rect(1700, 560, 12, 140, "#1a1410")
    lantern(s, 1706, 530, 40, 1.0, string=False)
    warm_light(s, 1600, 700, 700, 0.3)


def police_station(s, rnd):
    sky(s, "dusk")
    layered_city(s, rnd, "dusk", 560, 3)
    ground(s, "dusk", 600, mix(MOODS["dusk"]["near"], "#5b6478", 0.3))
    haze(s, "dusk", 400, 300, 0.45)
    # a stone front with columns, a blue lamp over the door and lanterns at the steps
    stone = mix("#5b6478", NIGHT[0], 0.35)
    s.poly([(520, 320), (1280, 150), (2040, 320)], mix(stone, NIGHT[0], 0.2))
    s.rect(560, 320, 1440, 640, stone)
    for x in range(640, 2000, 220):
        s.rect(x, 360, 70, 560, mix(stone, MIST, 0.15))
    s.rect(1180, 600, 200, 340, mix(NIGHT[0], stone, 0.3))
    g = s.radial("blue_lamp", [(0, "#9fc4ff", 0.7), (0.4, "#4f7fc2", 0.2), (1, "#4f7fc2", 0)])
    s.circle(1280, 540, 140, g)
    s.rect(1262, 515, 36, 50, "#bcd6ff")
    s.rect(1140, 250, 280, 50, mix(NIGHT[0], stone, 0.4))
    for x in (1000, 1560):
        s.rect(x - 6, 700, 12, 240, "#1a1410")
        lantern(s, x, 690, 30, 0.9, string=False)
    for i in range(4):
        s.rect(980 - i * 30, 940 + i * 5, 600 + i * 60, 6, mix(stone, MIST, 0.2))
    ground(s, "dusk", CALM_TOP, mix(MOODS["dusk"]["near"], stone, 0.3))
    person(s, 700, 980, 200, MOODS["dusk"]["near"])


def jail_cell(s, rnd):
    room(s, 0, 920, mix("#4a5466", NIGHT[0], 0.5), wall=mix("#5b6478", NIGHT[0], 0.5))
    # stone blocks
    for y in range(0, 900, 90):
        off = 0 if (y // 90) % 2 else 110
        for x in range(-off, W, 220):
            s.rect(x, y, 214, 84, mix("#5b6478", NIGHT[0], 0.42 + rnd.uniform(0, 0.1)))
    # the high window with the moon's light falling in, a lantern beyond the bars in the corridor
    beam = s.linear("cell_beam", [(0, MIST, 0.28), (1, MIST, 0)])
    s.poly([(1650, 220), (1900, 220), (1500, 920), (1020, 920)], beam)
    s.rect(1650, 120, 250, 160, mix(NIGHT[2], MIST, 0.35))
    for x in range(1680, 1900, 55):
        s.rect(x, 120, 14, 160, NIGHT[0])
    s.rect(200, 700, 700, 40, mix(WOOD, NIGHT[0], 0.45))
    s.rect(200, 740, 700, 180, mix(WOOD, NIGHT[0], 0.65))
    lantern(s, 2235, 360, 34, 0.9)
    for x in range(60, W, 150):
        s.rect(x, 0, 22, 1000, mix(NIGHT[0], "#000000", 0.3))
    s.rect(0, 60, W, 24, mix(NIGHT[0], "#000000", 0.3))
    s.rect(0, 940, W, 24, mix(NIGHT[0], "#000000", 0.3))


def lantern_festival(s, rnd):
    sky(s, "night", 0, 1000)
    stars(s, rnd, 50, 500)
    layered_city(s, rnd, "night", 800, 3, lit=1.0, tall=0.7)
    water(s, "night", 860, rnd, [(x, 0.4) for x in (400, 900, 1500, 2100)])
    # hundreds of sky lanterns rising, smaller and paler with height
    for _ in range(70):
        y = rnd.uniform(60, 820)
        t = y / 820
        r = 6 + 22 * t * t + rnd.uniform(0, 4)
        lantern(s, rnd.uniform(40, W - 40), y, r, 0.45 + 0.55 * t, string=False)
    crowd(s, rnd, H - 20, 26, 300, 420, mix(NIGHT[0], "#000000", 0.35))


def rain_night(s, rnd):
    sky(s, "night")
    layered_city(s, rnd, "night", 700, 4, lit=1.0)
    ground(s, "night", 760, mix(NIGHT[1], NIGHT[0], 0.4))
    for x in (500, 1100, 1700, 2200):
        lantern(s, x, 520, 34, 1.0)
        g = s.linear("puddle", [(0, AMBER[1], 0.35), (1, AMBER[1], 0)])
        s.rect(x - 30, 820, 60, 300, g)
    for _ in range(260):
        x, y = rnd.randint(0, W), rnd.randint(0, H)
        s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2" opacity="%.2f"/>'
              % (x, y, x - 14, y + 60, MIST, rnd.uniform(0.12, 0.3)))
    person(s, 1400, 930, 260, NIGHT[0])
    s.path("M1300,700 Q1400,600 1500,700 Z", NIGHT[0])


def harbour_lanterns(s, rnd):
    harbour("dusk")(s, rnd)
    for _ in range(18):
        y = rnd.uniform(100, 600)
        lantern(s, rnd.uniform(200, W - 200), y, 8 + 14 * y / 600, 0.8, string=False)


def market_crates(s, rnd, near):
    """The fish market opening: crates stacked before the stalls, fish laid out on ice."""
    wood = mix(near, WOOD, 0.55)
    for x in range(120, W - 200, 420):
        for row in range(rnd.randint(1, 3)):
            cx = x + rnd.randint(-30, 30)
            y = 880 - row * 70
            s.rect(cx, y, 170, 66, wood)
            s.rect(cx, y + 28, 170, 6, mix(wood, NIGHT[0], 0.3))
        s.rect(x + 200, 860, 160, 28, mix(MIST, near, 0.2))
        for k in range(4):
            s.ellipse(x + 225 + k * 36, 858, 18, 7, mix("#8fa3b8", MIST, 0.4 + 0.1 * (k % 2)))


def oldtown_evening(s, rnd):
    """The steep lane at amber evening, its lanterns being lit one by one."""
    oldtown("evening", lit_count=4)(s, rnd)
    near = MOODS["evening"]["near"]
    # the lamplighter with his pole, reaching the next lantern on the lower string
    x, y = 1420, 940
    person(s, x, y, 230, mix(near, "#000000", 0.3))
    s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="7" stroke-linecap="round"/>'
          % (x + 20, y - 160, x + 150, 640, mix(near, "#000000", 0.3)))
    s.circle(x + 150, 640, 26, glow_fill(s, 0.9))
    s.circle(x + 150, 640, 7, "#fff2cc")


def lantern_works_night(s, rnd):
    """The workshop at night: frames and paper everywhere, one lamp burning on the bench."""
    room(s, 0, 900, mix(WOOD, NIGHT[0], 0.62), wall=mix(NIGHT[1], WOOD, 0.22))
    for x in (220, 1020, 1820):
        view = s.linear("works_night_win", [(0, NIGHT[0], 1), (1, NIGHT[2], 1)])
        clipped(s, "works_win_%d" % x, x, 140, 520, 540)
        s.rect(x, 140, 520, 540, view)
        for _ in range(6):
            s.circle(x + rnd.randint(20, 500), 160 + rnd.randint(0, 200), 2, MIST, ' opacity="0.6"')
        skyline(s, rnd, 680, 40, 130, mix(NIGHT[0], NIGHT[1], 0.4), 0.6, step=(60, 140))
        s.end()
        window_frame(s, x, 140, 520, 540, None, mix(WOOD, NIGHT[0], 0.55))
    # the unlit lanterns and bare frames hanging from the beams
    for row, (y, r) in enumerate([(200, 22), (330, 30)]):
        s.rect(0, y - r * 3, W, 14, mix(WOOD, NIGHT[0], 0.6))
        n = 11 - row * 3
        for i in range(n):
            x = (i + 0.5) * W / n + rnd.randint(-30, 30)
            if (i + row) % 3 == 0:
                s.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="3" '
                      'opacity="0.7"/>' % (x, y, r, r * 1.18, mix(WOOD, MIST, 0.2)))
            else:
                unlit_lantern(s, x, y, r)
    # the bench, paper in stacks, frames drying, the one lamp
    bench = mix(WOOD, NIGHT[0], 0.45)
    s.rect(500, 760, 1560, 40, mix(WOOD, NIGHT[0], 0.3))
    s.rect(540, 800, 30, 120, bench)
    s.rect(1990, 800, 30, 120, bench)
    for k in range(6):
        s.rect(620 + k * 6, 748 - k * 9, 300, 9, mix(PAPER, NIGHT[1], 0.35 + 0.04 * k))
    for k in range(4):
        cx = 1140 + k * 190
        s.add('<ellipse cx="%d" cy="%d" rx="64" ry="76" fill="none" stroke="%s" stroke-width="3"/>'
              % (cx, 680, mix(WOOD, AMBER[1], 0.35)))
        s.add('<line x1="%d" y1="604" x2="%d" y2="756" stroke="%s" stroke-width="3"/>'
              % (cx, cx, mix(WOOD, AMBER[1], 0.3)))
    s.rect(1010, 700, 10, 60, "#1a1410")
    lantern(s, 1015, 660, 44, 1.0, string=False)
    warm_light(s, 1015, 700, 900, 0.3)
    # brushes in a pot and a pot of paste
    s.rect(880, 690, 60, 70, mix(BRICK, NIGHT[0], 0.3))
    for k in range(4):
        s.add('<line x1="%d" y1="690" x2="%d" y2="620" stroke="%s" stroke-width="6"/>'
              % (895 + k * 10, 870 + k * 25, mix(WOOD, NIGHT[0], 0.2)))


def club_stage(s, rnd):
    """The club's stage lit for a show, the audience dark before it."""
    room(s, 0, 880, mix(WOOD, NIGHT[0], 0.6), wall=mix(NIGHT[1], BRICK, 0.25))
    curtain = mix(BRICK, NIGHT[0], 0.3)
    s.rect(360, 80, 1840, 60, mix(BRICK, NIGHT[0], 0.5))
    for side in (0, 1):
        x0 = 360 if side == 0 else 1880
        s.rect(x0, 80, 320, 720, curtain)
        for k in range(5):
            s.rect(x0 + 20 + k * 62, 80, 22, 720, mix(curtain, NIGHT[0], 0.35), ' opacity="0.7"')
    # the back of the stage, the beam of light and the stool and microphone in it
    s.rect(680, 140, 1200, 660, mix(NIGHT[0], BRICK, 0.18))
    beam = s.linear("stage_beam", [(0, AMBER[1], 0.32), (1, AMBER[1], 0.04)])
    s.poly([(1200, 140), (1360, 140), (1560, 800), (1000, 800)], beam)
    s.ellipse(1280, 790, 300, 40, AMBER[1], ' opacity="0.22"')
    s.rect(1276, 520, 8, 270, "#1a1410")
    s.ellipse(1280, 512, 16, 22, "#2a2a30")
    s.rect(1150, 690, 90, 14, mix(WOOD, NIGHT[0], 0.2))
    for x in (1160, 1225):
        s.rect(x, 704, 8, 90, mix(WOOD, NIGHT[0], 0.3))
    s.rect(300, 800, 1960, 70, mix(WOOD, NIGHT[0], 0.3))
    # footlights along the stage's edge and lanterns over it
    for x in range(420, 2200, 160):
        lantern(s, x, 786, 14, 0.7, string=False)
    lantern_string(s, 360, 150, 2200, 150, 90, 9, 24, 1.0, rnd)
    # the audience: heads and shoulders against the light
    for x in range(40, W, 150):
        hx = x + rnd.randint(-30, 30)
        h = rnd.randint(0, 40)
        s.circle(hx, 880 - h, 44, mix(NIGHT[0], "#000000", 0.35))
        s.ellipse(hx, 980 - h, 96, 80, mix(NIGHT[0], "#000000", 0.35))
    s.rect(0, 960, W, H - 960, mix(NIGHT[0], "#000000", 0.35))


def club_day(s, rnd):
    """The club's main room by day, swept and set straight, light through the windows."""
    wall = mix(WOOD, MIST, 0.28)
    room(s, 0, 880, mix(WOOD, MIST, 0.12), wall=wall)
    sky_fill = s.linear("club_day_win", [(0, "#b8c6d6", 1), (1, "#d8dde2", 1)])
    for x in (160, 720):
        clipped(s, "club_day_win_%d" % x, x, 150, 360, 460)
        s.rect(x, 150, 360, 460, sky_fill)
        skyline(s, rnd, 610, 60, 200, mix("#8da2ba", NIGHT[1], 0.2), 0, step=(60, 120))
        haze(s, "day", 380, 260, 0.5)
        s.end()
        window_frame(s, x, 150, 360, 460, None, mix(WOOD, NIGHT[0], 0.2))
        beam = s.linear("club_day_beam", [(0, MIST, 0.32), (1, MIST, 0)])
        s.poly([(x, 610), (x + 360, 610), (x + 700, 880), (x + 220, 880)], beam)
    # the bar at the back right, shelves tidy, lanterns hung but dim
    s.rect(1500, 250, 940, 20, mix(WOOD, NIGHT[0], 0.25))
    for i in range(15):
        x = 1530 + i * 60
        col = rnd.choice([mix(AMBER[0], NIGHT[0], 0.2), mix("#3d6b5a", MIST, 0.2), mix(BRICK, MIST, 0.15)])
        s.rect(x, 160, 28, 90, col)
    s.rect(1400, 640, 1160, 50, mix(WOOD, AMBER[0], 0.2))
    s.rect(1430, 690, 1130, 190, mix(WOOD, NIGHT[0], 0.15))
    for x in (1650, 1950, 2250):
        lantern(s, x, 120, 26, 0.4)
    # tables with the chairs turned up on them, and the broom left by the wall
    for x in (400, 800, 1150):
        s.ellipse(x, 800, 120, 24, mix(WOOD, NIGHT[0], 0.25))
        s.rect(x - 8, 800, 16, 80, mix(WOOD, NIGHT[0], 0.4))
        for side in (-1, 1):
            cx = x + side * 50
            s.rect(cx - 30, 730, 60, 12, mix(WOOD, NIGHT[0], 0.3))
            s.rect(cx - 28, 650, 8, 80, mix(WOOD, NIGHT[0], 0.35))
            s.rect(cx + 20, 650, 8, 80, mix(WOOD, NIGHT[0], 0.35))
    s.add('<line x1="1290" y1="880" x2="1340" y2="520" stroke="%s" stroke-width="10"/>' % mix(WOOD, NIGHT[0], 0.1))
    s.poly([(1260, 880), (1320, 880), (1300, 800), (1282, 800)], "#b59a5a")


def mc_room(mood):
    """The small rented room above a shop: the bed, a table, the window over the lane."""
    def scene(s, rnd):
        night = mood == "night"
        wall = mix("#8a7460", NIGHT[0], 0.7 if night else 0.2)
        room(s, 0, 900, mix(WOOD, NIGHT[0], 0.65 if night else 0.3), wall=wall)
        # the sloping ceiling under the roof
        s.poly([(0, 0), (W, 0), (W, 140), (0, 360)], mix(wall, NIGHT[0], 0.35))
        s.poly([(0, 350), (W, 130), (W, 148), (0, 368)], mix(WOOD, NIGHT[0], 0.5))
        # old patches on the plaster
        for _ in range(5):
            s.ellipse(rnd.randint(100, W - 100), rnd.randint(420, 820), rnd.randint(40, 110), rnd.randint(20, 60),
                      mix(wall, NIGHT[0], 0.18), ' opacity="0.6"')
        # the window holds the whole harbour and a slice of sky, over the roofs of the lane
        wx, wy, ww, wh = 1500, 240, 620, 520
        vm = MOODS["night" if night else "morning"]
        view = s.linear("mc_view_" + mood, [(0, vm["sky"][0], 1), (1, vm["sky"][2], 1)])
        clipped(s, "mc_window", wx, wy, ww, wh)
        s.rect(wx, wy, ww, wh, view)
        s.path("M%d,%d C%d,%d %d,%d %d,%d L%d,%d L%d,%d Z" % (wx, wy + 250, wx + 200, wy + 200, wx + 400, wy + 240,
                                                           wx + ww, wy + 220, wx + ww, wy + 300, wx, wy + 300),
               mix(vm["haze"], vm["near"], 0.35))
        s.rect(wx, wy + 290, ww, wh - 290, mix(vm["sky"][2], vm["near"], 0.35))
        for bx, bw in ((wx + 140, 90), (wx + 420, 70)):
            boat(s, bx, wy + 330, bw, mix(vm["near"], vm["haze"], 0.2))
        if night:
            for lx in (wx + 60, wx + 260, wx + 520):
                lantern(s, lx, wy + 270, 7, 0.9, string=False)
        else:
            haze(s, "morning", wy + 180, 200, 0.5)
        skyline(s, rnd, wy + wh, 60, 140, mix(vm["near"], BRICK, 0.25), 0.8 if night else 0, step=(80, 160))
        lantern_string(s, wx - 10, wy + 120, wx + ww + 10, wy + 90, 70, 4, 16, 1.0 if night else 0.3, rnd)
        s.end()
        window_frame(s, wx, wy, ww, wh, None, mix(WOOD, NIGHT[0], 0.35))
        if not night:
            # the gull on the sill that wakes the room
            gull = mix(MIST, "#ffffff", 0.3)
            s.ellipse(wx + 470, wy + wh - 30, 46, 26, gull)
            s.circle(wx + 505, wy + wh - 62, 17, gull)
            s.poly([(wx + 520, wy + wh - 64), (wx + 548, wy + wh - 58), (wx + 520, wy + wh - 56)], AMBER[0])
            s.poly([(wx + 430, wy + wh - 40), (wx + 470, wy + wh - 36), (wx + 400, wy + wh - 20)], "#8a96a6")
            s.circle(wx + 510, wy + wh - 66, 3, "#1a1410")
        if night:
            # lantern light from the lane falling in across the floor
            fall = s.linear("mc_fall", [(0, AMBER[1], 0.26), (1, AMBER[1], 0)])
            s.poly([(wx, wy + wh), (wx + ww, wy + wh), (wx + ww - 200, 960), (wx - 500, 960)], fall)
        else:
            sun = s.linear("mc_sun", [(0, "#f2e6cc", 0.34), (1, "#f2e6cc", 0)])
            s.poly([(wx, wy), (wx + ww, wy), (wx + ww - 300, 960), (wx - 700, 960)], sun)
        # the bed with its blanket, the table with a cup, a coat on the hook
        frame = mix(WOOD, NIGHT[0], 0.55 if night else 0.25)
        s.rect(120, 700, 900, 40, frame)
        s.rect(120, 620, 30, 300, frame)
        s.rect(990, 680, 30, 240, frame)
        s.rect(150, 640, 840, 70, mix("#d8d0c0", NIGHT[0], 0.6 if night else 0.1), ' rx="20"')
        s.rect(430, 620, 560, 110, mix("#5b7fa8", NIGHT[0], 0.55 if night else 0.15), ' rx="24"')
        s.ellipse(260, 640, 100, 40, mix("#f0ebe0", NIGHT[0], 0.55 if night else 0.1))
        s.rect(1180, 720, 260, 20, frame)
        s.rect(1195, 740, 16, 180, frame)
        s.rect(1410, 740, 16, 180, frame)
        s.rect(1250, 680, 34, 40, mix(MIST, NIGHT[0], 0.5 if night else 0.1))
        s.rect(1100, 400, 12, 12, frame)
        s.path("M1090,410 L1180,420 L1200,640 L1060,650 Z", mix(BRICK, NIGHT[0], 0.55 if night else 0.2))
        # a shelf of a few books, the one suitcase still not unpacked, a rag rug
        shade = 0.55 if night else 0.2
        s.rect(200, 430, 420, 16, frame)
        x = 220
        for k in range(7):
            w = 26 + (k * 7) % 14
            s.rect(x, 446 - 70 - (k * 13) % 30, w, 70 + (k * 13) % 30,
                   mix([BRICK, "#3d6b5a", "#5b7fa8", WOOD][k % 4], NIGHT[0], shade))
            x += w + 4
        s.rect(470, 392, 40, 38, mix(PAPER, NIGHT[0], shade))
        s.rect(1060, 800, 240, 150, mix("#6b4a32", NIGHT[0], shade), ' rx="14"')
        s.rect(1060, 860, 240, 10, mix("#3a2418", NIGHT[0], shade))
        s.rect(1150, 780, 60, 24, "none", ' rx="10" stroke="%s" stroke-width="8"' % mix("#3a2418", NIGHT[0], shade))
        s.ellipse(700, 940, 360, 34, mix(BRICK, NIGHT[0], shade + 0.1))
        s.ellipse(700, 940, 300, 24, "none", ' stroke="%s" stroke-width="6" opacity="0.6"'
                  % mix(AMBER[0], NIGHT[0], shade + 0.2))
        # the room's own lantern: lit at night, cold in the morning
        if night:
            lantern(s, 780, 180, 34, 0.8)
        else:
            unlit_lantern(s, 780, 180, 34)
    return scene


def pier_night(s, rnd):
    """The old wooden pier running out into the dark water, lanterns on its posts."""
    sky(s, "night", 0, 760)
    stars(s, rnd, 80, 560)
    moon(s, 1900, 200, 54)
    far = mix(MOODS["night"]["haze"], NIGHT[0], 0.5)
    s.path("M0,700 C500,640 900,690 1400,660 C1900,630 2300,690 2560,660 L2560,770 L0,770 Z", far)
    skyline(s, rnd, 760, 20, 90, far, 0.6, step=(50, 120))
    water(s, "night", 760, rnd, [(1280, 0.6), (1900, 0.9)])
    # the pier, boards converging towards the end
    vx, vy = 1280, 770
    deck = mix(WOOD, NIGHT[0], 0.55)
    s.poly([(vx - 60, vy), (vx + 60, vy), (1900, H), (660, H)], deck)
    for k in range(1, 14):
        f = (k / 14) ** 1.8
        y = vy + f * (H - vy)
        half = 60 + f * 560
        s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3" opacity="0.45"/>'
              % (vx - half, y, vx + half, y, mix(deck, NIGHT[0], 0.5)))
    for side in (-1, 1):
        for k in range(6):
            f = (k / 6) ** 1.6 * 0.55 + 0.02
            y = vy + f * (H - vy)
            x = vx + side * (64 + f * 600)
            post_h = 40 + f * 600
            s.rect(x - 4 - f * 14, y - post_h, 8 + f * 28, post_h, mix(WOOD, NIGHT[0], 0.7))
            lantern(s, x, y - post_h - 6 - f * 30, 6 + f * 40, 1.0, string=False)
    # an old rope over the edge
    s.path("M1600,1100 Q1700,1180 1760,1090", "none", ' stroke="%s" stroke-width="8" opacity="0.6"'
           % mix("#c9b089", NIGHT[0], 0.6))


def teahouse(s, rnd):
    """An old-town teahouse in the afternoon: steam over low tables, the round window."""
    room(s, 0, 860, mix(WOOD, "#e0caa6", 0.2), wall=mix(WOOD, "#e0caa6", 0.45))
    # wooden posts and a beam, the round window onto the afternoon roofs
    for x in (120, 980, 1580, 2420):
        s.rect(x, 0, 40, 860, mix(WOOD, NIGHT[0], 0.35))
    s.rect(0, 90, W, 36, mix(WOOD, NIGHT[0], 0.35))
    cx, cy, r = 1280, 440, 250
    view = s.linear("tea_view", [(0, MOODS["afternoon"]["sky"][0], 1), (1, MOODS["afternoon"]["sky"][2], 1)])
    s.add('<clipPath id="tea_round"><circle cx="%d" cy="%d" r="%d"/></clipPath>' % (cx, cy, r))
    s.add('<g clip-path="url(#tea_round)">')
    s.rect(cx - r, cy - r, 2 * r, 2 * r, view)
    skyline(s, rnd, cy + 120, 60, 180, mix(MOODS["afternoon"]["near"], MOODS["afternoon"]["haze"], 0.45), 0)
    skyline(s, rnd, cy + 260, 60, 200, mix(MOODS["afternoon"]["near"], WOOD, 0.3), 0)
    s.end()
    s.circle(cx, cy, r + 14, "none", ' stroke="%s" stroke-width="28"' % mix(WOOD, NIGHT[0], 0.4))
    warm = s.linear("tea_sun", [(0, "#f6dcae", 0.3), (1, "#f6dcae", 0)])
    s.poly([(cx - r, cy), (cx + r, cy), (cx + 600, 860), (cx - 300, 860)], warm)
    # shelves of tea caddies and pots
    for x0 in (260, 1720):
        s.rect(x0, 300, 600, 18, mix(WOOD, NIGHT[0], 0.3))
        s.rect(x0, 520, 600, 18, mix(WOOD, NIGHT[0], 0.3))
        for k in range(6):
            col = rnd.choice([mix(BRICK, "#e0caa6", 0.2), "#3d6b5a", mix("#5b7fa8", NIGHT[0], 0.2)])
            s.rect(x0 + 30 + k * 95, 230, 60, 70, col, ' rx="8"')
            s.ellipse(x0 + 60 + k * 95, 490, 40, 30, mix(col, "#e0caa6", 0.2))
    # low tables with cushions, teapots and their steam
    for x in (520, 1280, 2040):
        s.ellipse(x, 880, 260, 40, mix(WOOD, NIGHT[0], 0.35))
        s.rect(x - 210, 880, 20, 60, mix(WOOD, NIGHT[0], 0.5))
        s.rect(x + 190, 880, 20, 60, mix(WOOD, NIGHT[0], 0.5))
        for side in (-1, 1):
            s.ellipse(x + side * 330, 935, 110, 30, mix(BRICK, "#e0caa6", 0.15))
        s.ellipse(x - 30, 845, 44, 36, mix("#3d6b5a", NIGHT[0], 0.2))
        s.add('<line x1="%d" y1="840" x2="%d" y2="826" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
              % (x + 10, x + 36, mix("#3d6b5a", NIGHT[0], 0.2)))
        s.rect(x + 60, 846, 30, 30, "#efe6d6", ' rx="6"')
        for k in range(3):
            s.path("M%d,%d q-30,-50 0,-100 q30,-50 0,-100" % (x - 30 + k * 14, 800 - k * 20), "none",
                   ' stroke="#f7f1e6" stroke-width="6" opacity="%.2f" stroke-linecap="round"' % (0.35 - k * 0.08))
    for x in (560, 2000):
        lantern(s, x, 220, 36, 0.8)
    person(s, 1900, 880, 160, mix(WOOD, NIGHT[0], 0.6))


def lighthouse_dusk(s, rnd):
    """The headland lighthouse at dusk, its lamp lit over the sea."""
    sky(s, "dusk", 0, 820)
    s.circle(700, 780, 340, s.radial("dusk_sun", [(0, "#f3b06a", 0.5), (0.5, "#e0955a", 0.15), (1, "#e0955a", 0)]))
    for y, w in ((240, 700), (330, 900), (190, 500)):
        x = rnd.randint(200, 1600)
        s.ellipse(x, y, w, 26, mix("#8a5a58", "#e0955a", 0.4), ' opacity="0.5"')
    water(s, "dusk", 800, rnd, [(700, 0.5)])
    # the headland on the right, the lighthouse and the keeper's house on top
    cliff = mix(MOODS["dusk"]["near"], BRICK, 0.2)
    s.path("M1420,%d C1600,640 1700,560 1850,520 L2560,470 L2560,%d Z" % (H, H), cliff)
    s.path("M1440,%d C1560,860 1620,820 1700,800 L2560,760 L2560,%d Z" % (H, H), mix(cliff, NIGHT[0], 0.3))
    s.rect(2200, 400, 200, 110, mix("#e9dcc3", MOODS["dusk"]["near"], 0.55))
    s.poly([(2180, 400), (2300, 330), (2420, 400)], mix(BRICK, NIGHT[0], 0.4))
    s.rect(2240, 440, 40, 40, AMBER[1], ' opacity="0.8"')
    tower = mix("#e9dcc3", MOODS["dusk"]["near"], 0.45)
    s.poly([(1930, 530), (1965, 200), (2055, 200), (2090, 530)], tower)
    for y in (300, 420):
        s.poly([(1930 + (530 - y) * 0.1 - 6, y), (2090 - (530 - y) * 0.1 + 6, y),
                (2090 - (530 - y - 40) * 0.1 + 6, y + 40), (1930 + (530 - y - 40) * 0.1 - 6, y + 40)],
               mix(BRICK, MOODS["dusk"]["near"], 0.3))
    s.rect(1950, 180, 120, 24, mix(NIGHT[0], BRICK, 0.3))
    s.rect(1975, 120, 70, 60, mix(NIGHT[0], BRICK, 0.3))
    beam = s.linear("lh_beam", [(0, AMBER[1], 0), (1, AMBER[1], 0.35)], x2=1, y2=0)  # strongest at the lamp
    s.poly([(2010, 140), (600, 40), (600, 300)], beam)
    lantern(s, 2010, 140, 34, 1.0, string=False)
    gulls(s, rnd, 4, mix(MOODS["dusk"]["near"], "#8a5a58", 0.3))


def festival_square(s, rnd):
    """The town square on festival evening: lantern strings from a pole over a crowd."""
    sky(s, "evening")
    layered_city(s, rnd, "evening", 560, 2, lit=0.8)
    near = MOODS["evening"]["near"]
    # houses round the square
    for x0, w, h in ((0, 520, 560), (480, 380, 460), (1700, 420, 480), (2080, 480, 580)):
        top = 940 - h
        s.rect(x0, top, w, h, mix(near, BRICK, 0.35))
        s.poly([(x0 - 20, top), (x0 + w / 2, top - 90), (x0 + w + 20, top)], mix(near, NIGHT[0], 0.2))
        for wx in range(x0 + 50, x0 + w - 80, 130):
            for wy in range(top + 60, 820, 150):
                window_frame(s, wx, wy, 60, 80, mix(AMBER[1], near, 0.2), mix(near, WOOD, 0.3))
    haze(s, "evening", 600, 260, 0.35)
    # the festival pole and its strings
    s.rect(1270, 220, 20, 740, mix(near, WOOD, 0.4))
    for x1, y1 in ((0, 420), (520, 380), (2560, 400), (2080, 360), (260, 180), (2300, 170)):
        lantern_string(s, 1280, 240, x1, y1, 120, 7, 20, 1.0, rnd)
    lantern(s, 1280, 200, 40, 1.0, string=False)
    # stalls and a stage of drums
    for x in (760, 1660):
        s.rect(x, 780, 220, 140, mix(near, WOOD, 0.4))
        s.poly([(x - 20, 780), (x + 240, 780), (x + 210, 720), (x + 10, 720)], mix(BRICK, AMBER[0], 0.3))
        lantern(s, x + 110, 760, 18, 0.9)
    crowd(s, rnd, 975, 40, 180, 260, mix(near, "#000000", 0.45))
    ground(s, "evening", 960, mix(near, "#000000", 0.35))


def rain_street(s, rnd):
    """A narrow street at night in the rain: lanterns doubled in the wet stones."""
    sky(s, "night", 0, 700)
    vx, vy = 1280, 600
    far_half = 90

    def edge(x, top):
        """The façades' top or foot above x, on lines running to the vanishing point."""
        f = abs(x - vx) / (vx - far_half) if abs(x - vx) > far_half else 0
        return (vy - 140 - f * 700) if top else (vy + 60 + f * 480)

    # the wet street between the two rows of houses
    street = s.linear("wet_street", [(0, NIGHT[2], 1), (1, NIGHT[0], 1)])
    s.poly([(vx - far_half, edge(vx - far_half, False)), (vx + far_half, edge(vx + far_half, False)),
            (W, edge(W, False)), (W, H), (0, H), (0, edge(0, False))], street)
    haze(s, "night", vy - 220, 340, 0.45)
    for side in (-1, 1):
        for k in range(5):
            f0, f1 = (k / 5) ** 1.3, ((k + 1) / 5) ** 1.3
            x0 = vx + side * (far_half + f0 * (vx - far_half))
            x1 = vx + side * (far_half + f1 * (vx - far_half))
            col = mix(NIGHT[1], NIGHT[0], 0.55 - 0.08 * k)
            s.poly([(x0, edge(x0, True)), (x1, edge(x1, True)), (x1, edge(x1, False)), (x0, edge(x0, False))], col)
            # the seam between two houses, a lit window, the lantern over a door
            s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3" opacity="0.6"/>'
                  % (x1, edge(x1, True), x1, edge(x1, False), NIGHT[0]))
            mx = (x0 + x1) / 2
            top, foot = edge(mx, True), edge(mx, False)
            size = 10 + 40 * f1
            s.rect(mx - size * 0.9, top + (foot - top) * 0.22, size * 1.2, size * 1.5, mix(AMBER[0], AMBER[2], 0.3),
                   ' opacity="0.55"')
            s.rect(mx + size * 0.6, top + (foot - top) * 0.62, size * 1.1, (foot - top) * 0.38, mix(NIGHT[0], "#000000", 0.3))
            lx, ly = mx + size * 1.15, top + (foot - top) * 0.52
            lantern(s, lx, ly, 6 + 26 * f1, 1.0)
            # its reflection: a long streak in the wet stones below the houses' foot
            streak = s.linear("rain_streak", [(0, AMBER[0], 0.45), (1, AMBER[2], 0)])
            s.rect(lx - 4 - 10 * f1, edge(lx, False) + 10, 8 + 20 * f1, 120 + 380 * f1, streak)
    # someone under an umbrella, far down the street
    person(s, 1310, 720, 130, NIGHT[0])
    s.path("M1255,610 Q1310,560 1365,610 Z", mix(BRICK, NIGHT[0], 0.4))
    for _ in range(320):
        x, y = rnd.randint(0, W), rnd.randint(0, 960)
        s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2" opacity="%.2f"/>'
              % (x, y, x - 12, y + 56, MIST, rnd.uniform(0.12, 0.3)))


def ferry_deck(s, rnd):
    """The ferry's deck at dusk, the harbour coming near over the rail."""
    m = MOODS["dusk"]
    sky(s, "dusk", 0, 760)
    for y, w in ((220, 800), (310, 600)):
        s.ellipse(rnd.randint(400, 1800), y, w, 24, mix("#8a5a58", "#e0955a", 0.4), ' opacity="0.45"')
    far = mix(m["haze"], m["near"], 0.5)
    # the old town's hill with the club at its shoulder, every window lit
    s.path("M700,730 C900,560 1100,430 1300,420 C1500,430 1700,560 1900,730 Z", mix(far, m["near"], 0.25))
    s.rect(1330, 380, 120, 70, mix(far, BRICK, 0.4))
    s.poly([(1320, 380), (1390, 340), (1460, 380)], mix(far, NIGHT[0], 0.3))
    for k in range(3):
        s.rect(1345 + k * 36, 400, 20, 26, AMBER[1], ' opacity="0.9"')
    s.path("M0,640 C600,560 1400,600 2560,580 L2560,730 L0,730 Z", far)
    skyline(s, rnd, 730, 60, 200, far, 0.6, step=(60, 130))
    haze(s, "dusk", 560, 240, 0.4)
    for x in (600, 1000, 1500, 1900):
        lantern(s, x, 690, 9, 0.9, string=False)
    s.poly([(2160, 730), (2185, 590), (2215, 590), (2240, 730)], mix(m["haze"], m["near"], 0.7))
    lantern(s, 2200, 575, 16, 1.0, string=False)
    water(s, "dusk", 730, rnd, [(2200, 0.5), (1000, 0.3)])
    # the rail with its posts, a lantern on the bow post, the cabin at the right
    rail = mix(m["near"], WOOD, 0.35)
    s.rect(0, 820, W, 16, rail)
    s.rect(0, 880, W, 10, rail)
    for x in range(0, W, 210):
        s.rect(x, 820, 14, 160, rail)
    s.rect(300, 560, 18, 280, mix(m["near"], "#000000", 0.2))
    lantern(s, 309, 540, 36, 1.0, string=False)
    cabin = mix(m["near"], "#e9dcc3", 0.2)
    s.rect(2180, 380, 400, 600, cabin)
    s.rect(2160, 360, 420, 30, mix(cabin, NIGHT[0], 0.3))
    s.circle(2320, 560, 54, mix(AMBER[1], cabin, 0.25))
    s.circle(2320, 560, 54, "none", ' stroke="%s" stroke-width="14"' % mix(cabin, NIGHT[0], 0.35))
    # the deck boards
    deck = s.linear("ferry_boards", [(0, mix(WOOD, m["near"], 0.5), 1), (1, mix(WOOD, NIGHT[0], 0.7), 1)])
    s.rect(0, 960, W, H - 960, deck)
    s.path("M500,1000 q120,-40 240,0 q-120,40 -240,0", "none", ' stroke="%s" stroke-width="10" opacity="0.55"'
           % mix("#c9b089", NIGHT[0], 0.4))


# ---- event pictures: the cast in their scenes ------------------------------------------------------

NIGHT_TINT = (NIGHT[1], 0.22)
SKIN_MC = "#e8c2a0"  # the club's own hands, the player's, in the pictures that show them
DUSK_TINT = ("#6a4a58", 0.18)


def cg_love_a(s, rnd):
    """Ada in the workshop at night, holding up the lantern she made, the others lit behind her."""
    lantern_works_night(s, rnd)
    for x, y, r in ((300, 480, 30), (560, 300, 24), (1980, 320, 26), (2260, 520, 32), (1760, 200, 20)):
        lantern(s, x, y, r, 1.0)
    s.rect(0, 0, W, H, NIGHT[0], ' opacity="0.25"')
    figure(s, "a", 1100, 1900, 1.7, tint=NIGHT_TINT, eyes="smile", arms=("down", "hold_up"))
    warm_light(s, 1350, 900, 700, 0.35)
    # the club's hand, come in from the right to feel the heat going up through the paper
    s.add('<line x1="2700" y1="1500" x2="1380" y2="960" stroke="%s" stroke-width="64" stroke-linecap="round"/>'
          % mix("#3a4a66", NIGHT[0], 0.2))
    s.ellipse(1345, 945, 46, 34, mix(SKIN_MC, AMBER[1], 0.15))


def cg_love_b(s, rnd):
    """Bram kneeling on the quay in the last of the light, painting a name back onto his blue boat."""
    m = MOODS["dusk"]
    sky(s, "dusk", 0, 760)
    far = mix(m["haze"], m["near"], 0.5)
    s.path("M0,600 C700,540 1500,580 2560,560 L2560,760 L0,760 Z", far)
    skyline(s, rnd, 760, 60, 220, far, 0.6, step=(60, 130))
    haze(s, "dusk", 560, 240, 0.4)
    water(s, "dusk", 760, rnd, [(1900, 0.4)])
    # the quay's edge with a lantern post and a bollard
    quay = mix(m["near"], "#5b6478", 0.35)
    s.rect(0, 1180, W, H - 1180, mix(quay, NIGHT[0], 0.3))
    s.rect(1950, 520, 20, 680, mix(m["near"], "#000000", 0.2))
    lantern(s, 1960, 500, 40, 1.0, string=False)
    warm_light(s, 1700, 800, 800, 0.25)
    # Bram down on one knee behind the boat, so the hull hides him below the chest
    bram = Figure(s, "b", tint=DUSK_TINT, eyes="smile", look=0.5, props=False, arms=("down", "paint"))
    s.group(1180, 1800, 1.3)
    bram.draw()
    s.end()
    # the blue hull, the name half painted in pale strokes, the tin of paint on the gunwale
    hull = "#2f5f93"
    s.path("M380,900 L2100,900 C2060,1080 1900,1180 1700,1200 L760,1200 C560,1180 420,1080 380,900 Z",
           mix(hull, m["near"], 0.2))
    s.rect(380, 890, 1720, 30, mix(WOOD, m["near"], 0.3))
    ink = mix(PAPER, hull, 0.1)
    for x0, x1 in ((700, 900), (960, 1440)):
        d = "M%d,1000" % x0
        for x in range(x0, x1, 40):
            d += " q10,-%d 20,0 q10,30 20,0" % rnd.choice((30, 40, 46, 70))
        s.path(d, "none", ' stroke="%s" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"' % ink)
    s.add('<rect x="%d" y="%d" width="90" height="70" rx="10" fill="%s"/>' % (1560, 830, mix("#c9b089", hull, 0.2)))
    s.add('<line x1="1470" y1="1020" x2="1530" y2="960" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
          % mix(WOOD, NIGHT[0], 0.2))
    # his hand over the gunwale with the brush, and the quay's stones in front
    s.group(1180, 1800, 1.3)
    bram.hands(sides=(1,))
    s.end()
    s.rect(0, 1190, W, H - 1190, mix(m["near"], "#5b6478", 0.25))
    s.rect(0, 1190, W, 10, mix(m["near"], MIST, 0.2), ' opacity="0.5"')


def lighthouse_lamp(s, rnd):
    """The top of the lighthouse: the gallery rail, the great lamp lit and its beam over the dusk sea."""
    sky(s, "dusk", 0, 900)
    stars(s, rnd, 18, 300)
    water(s, "dusk", 900, rnd, [(600, 0.4)])
    s.rect(0, 900, W, 40, mix(MOODS["dusk"]["haze"], MOODS["dusk"]["near"], 0.5), ' opacity="0.6"')
    # the beam swinging out over the water
    beam = s.linear("lamp_beam", [(0, AMBER[1], 0.0), (1, AMBER[1], 0.45)], x2=1, y2=0)
    s.poly([(1650, 420), (0, 180), (0, 760)], beam)
    # the lamp room: its glass, the iron frame and the lamp
    iron = mix(NIGHT[0], BRICK, 0.25)
    s.rect(1500, 120, 900, 900, mix(NIGHT[1], MIST, 0.15), ' opacity="0.35"')
    for x in range(1500, 2420, 150):
        s.rect(x, 120, 18, 900, iron)
    s.rect(1480, 100, 940, 40, iron)
    s.poly([(1460, 100), (1950, -60), (2440, 100)], iron)
    lantern(s, 1950, 440, 170, 1.0, string=False)
    s.rect(1860, 620, 180, 400, mix(iron, WOOD, 0.3))
    # the gallery's rail before it all
    s.rect(0, 1020, W, 18, iron)
    s.rect(0, 1140, W, 14, iron)
    for x in range(40, W, 120):
        s.rect(x, 1020, 12, 420, iron)
    s.rect(0, 1250, W, H - 1250, mix(iron, NIGHT[0], 0.4))


def cg_love_c(s, rnd):
    """Cass lighting her father's lamp at the top of the lighthouse, her face half silver, half shadow."""
    lighthouse_lamp(s, rnd)
    figure(s, "c", 1080, 1900, 1.55, tint=("#3a4766", 0.18), eyes="open", look=0.7, props=False,
           arms=("pocket", "reach"))
    # the taper in her hand, its small flame towards the lamp
    hx, hy = 1080 + 1.55 * 192, 1900 - 1.55 * 830
    s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
          % (hx, hy, hx + 150, hy - 70, "#e9dcc3"))
    s.circle(hx + 156, hy - 76, 40, glow_fill(s, 1.0))
    s.ellipse(hx + 156, hy - 80, 9, 16, "#fff2cc")
    # the silver of the lamp on the side of her face that turns to it
    s.rect(0, 0, W, H, s.linear("cass_light", [(0, NIGHT[0], 0.25), (0.45, NIGHT[0], 0.0), (1, MIST, 0.0)],
                                x2=1, y2=0))


def cart(s, x, y, near):
    """Elin's night-market cart: a wooden barrow under a little awning, lanterns on its poles."""
    wood = mix(near, WOOD, 0.5)
    s.rect(x - 360, y - 260, 720, 260, wood)
    s.rect(x - 380, y - 290, 760, 36, mix(wood, AMBER[0], 0.3))
    for k in range(3):
        s.ellipse(x - 200 + k * 200, y - 300, 70, 26, mix("#d99a3c", near, 0.15))
    s.rect(x - 360, y - 700, 16, 420, mix(near, "#000000", 0.3))
    s.rect(x + 344, y - 700, 16, 420, mix(near, "#000000", 0.3))
    for k in range(8):
        s.poly([(x - 400 + k * 100, y - 720), (x - 300 + k * 100, y - 720), (x - 290 + k * 100, y - 640),
                (x - 390 + k * 100, y - 640)], [AMBER[2], mix(MIST, AMBER[0], 0.3)][k % 2])
    for lx in (x - 352, x + 352):
        lantern(s, lx, y - 580, 34, 1.0)
    s.circle(x - 240, y + 10, 70, mix(near, "#000000", 0.4))
    s.circle(x + 240, y + 10, 70, mix(near, "#000000", 0.4))


def cg_love_e(s, rnd):
    """Elin's cart at its new spot on the old pier at night, its lantern lit, a crate to sit on."""
    pier_night(s, rnd)
    near = MOODS["night"]["near"]
    cart(s, 1700, 1160, near)
    s.rect(760, 1080, 220, 150, mix(WOOD, NIGHT[0], 0.5))
    s.rect(760, 1130, 220, 10, mix(WOOD, NIGHT[0], 0.7))
    warm_light(s, 1500, 700, 900, 0.3)
    figure(s, "e", 1180, 1700, 1.4, tint=NIGHT_TINT, eyes="smile", look=0.3)


def guitar(s, x, y, scale, angle, taped=False):
    """An acoustic guitar, its body at (x, y) and its neck turned by angle; Jun's is held together by tape."""
    s.add('<g transform="translate(%d,%d) rotate(%d) scale(%.3f)">' % (x, y, angle, scale))
    s.rect(-14, -430, 28, 330, "#3a2418")
    s.rect(-22, -470, 44, 60, "#2a1a14", ' rx="8"')
    s.ellipse(0, -60, 90, 80, "#b07a42")
    s.ellipse(0, 50, 120, 110, "#b07a42")
    s.circle(0, -20, 30, "#2a1a14")
    s.rect(-30, 70, 60, 14, "#2a1a14")
    if taped:
        for x0, y0, w, h, turn in ((-100, 20, 70, 22, -20), (40, 90, 80, 20, 15), (-60, -110, 60, 18, 30),
                                   (-18, -300, 36, 40, 0)):
            s.rect(x0, y0, w, h, "#e6dcc4", ' opacity="0.85" transform="rotate(%d %d %d)"' % (turn, x0, y0))
    s.end()


def cg_love_j(s, rnd):
    """Jun on the rooftop at night, the guitar out of its case, playing to the lanterns."""
    rooftop_night(s, rnd)
    s.rect(0, 0, W, H, NIGHT[0], ' opacity="0.2"')
    jun = Figure(s, "j", tint=NIGHT_TINT, eyes="closed", props=False, arms=("play", "neck"))
    s.group(1000, 1800, 1.4)
    jun.draw()
    s.end()
    guitar(s, 1010, 1040, 1.4, 56, taped=True)
    # his hands on the strings and the neck, over the guitar
    s.group(1000, 1800, 1.4)
    jun.hands()
    s.end()
    # the empty case open at his feet
    s.ellipse(1600, 1200, 260, 90, "#3a2418")
    s.ellipse(1600, 1200, 220, 66, mix(BRICK, NIGHT[0], 0.3))


def gourd_lantern(s, x, y, r, lit):
    """Sen's pattern: eight ribs and a waist like a gourd, two bodies one over the other."""
    for cy, rr in ((y - r * 0.75, r * 0.72), (y + r * 0.55, r)):
        if lit:
            s.circle(x, cy, rr * 3.2, glow_fill(s, 0.8))
        s.ellipse(x, cy, rr, rr * 0.95, lit_paper(s) if lit else mix(PAPER, NIGHT[1], 0.2))
        for k in range(1, 4):
            s.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="3" opacity="0.6"/>'
                  % (x, cy, rr * k / 4, rr * 0.95, WOOD))
    s.rect(x - r * 0.3, y - r * 1.55, r * 0.6, r * 0.14, BRICK)
    s.rect(x - r * 0.4, y + r * 1.5, r * 0.8, r * 0.14, BRICK)


def cg_love_l(s, rnd):
    """Lio at Ada's bench at night, his hands over the club's hands on the ribs of a gourd lantern."""
    lantern_works_night(s, rnd)
    s.rect(0, 0, W, H, NIGHT[0], ' opacity="0.25"')
    figure(s, "l", 1280, 1720, 1.5, tint=NIGHT_TINT, eyes="smile", props=False, arms=("hold_mid", "hold_mid"))
    # the bench before him, the lantern on it lit from within by the lamp, and two pairs of hands
    s.rect(300, 1000, 1960, 50, mix(WOOD, NIGHT[0], 0.35))
    s.rect(300, 1050, 1960, 400, mix(WOOD, NIGHT[0], 0.6))
    lantern(s, 620, 900, 46, 1.0, string=False)
    s.rect(610, 950, 20, 50, "#1a1410")
    gourd_lantern(s, 1280, 880, 96, True)
    for side in (-1, 1):
        s.ellipse(1280 + side * 120, 930, 40, 28, mix(SKIN_MC, NIGHT[0], 0.2))
        s.ellipse(1280 + side * 112, 902, 42, 30, mix(CAST["l"]["skin"], NIGHT[1], 0.2))


def cg_festival_dance(s, rnd):
    """The festival square dancing under the lanterns: the cast among the town."""
    festival_square(s, rnd)
    s.rect(0, 0, W, H, NIGHT[0], ' opacity="0.18"')
    tint = ("#5a3a48", 0.2)
    figure(s, "l", 230, 1280, 0.8, tint=tint, eyes="smile")
    figure(s, "rosa", 560, 1300, 0.9, tint=tint, eyes="smile", arms=("wave", "hip"))
    # two pairs swinging hand in hand, leaning into the turn
    figure(s, "a", 1000, 1330, 1.0, tint=tint, eyes="smile", props=False, arms=("wave", "reach"), tilt=3)
    figure(s, "j", 1360, 1300, 1.0, tint=tint, eyes="smile", props=False, arms=("wave", "hold_out"), flip=True,
           tilt=-3)
    figure(s, "e", 1700, 1300, 0.95, tint=tint, eyes="smile", props=False, arms=("wave", "wave"), tilt=4)
    # Bram left holding the band's guitar, which Jun pushed into his hands
    bram = Figure(s, "b", tint=tint, eyes="open", look=-0.6, props=False, arms=("play", "neck"))
    s.group(2100, 1330, 1.0)
    bram.draw()
    s.end()
    guitar(s, 2110, 1330 - 560, 1.0, 56)
    s.group(2100, 1330, 1.0)
    bram.hands()
    s.end()
    figure(s, "c", 2440, 1290, 0.85, tint=tint, look=-0.5)


# The main menu's picture of all buttons and one hover picture per button and language. The buttons
# stand in a column on the left: x 160-720, the first at y 540, each 96 high, 120 apart, in this order
# (the menu's mask buttons lie on the same rectangles: src/MainMenu/Navigation2D).
MENU_BUTTONS = [
    ("NewGame", {"en_US": "New Game", "zh_CN": "新游戏", "zh_TW": "新遊戲"}),
    ("City", {"en_US": "City", "zh_CN": "城市", "zh_TW": "城市"}),
    ("Continue", {"en_US": "Continue", "zh_CN": "继续", "zh_TW": "繼續"}),
    ("LoadGame", {"en_US": "Load Game", "zh_CN": "读取", "zh_TW": "讀取"}),
    ("Settings", {"en_US": "Settings", "zh_CN": "设置", "zh_TW": "設定"}),
    ("About", {"en_US": "About", "zh_CN": "关于", "zh_TW": "關於"}),
    ("Quit", {"en_US": "Quit", "zh_CN": "退出", "zh_TW": "退出"}),
]
MENU_FONTS = {"en_US": "DejaVu Sans", "zh_CN": "Noto Sans CJK SC", "zh_TW": "Noto Sans CJK TC"}
WARM_WHITE = "#f7f1e6"


def menu_button(s, y, label, font, hovered):
    x, w, h = 160, 560, 96
    if hovered:
        s.rect(x - 40, y - 40, w + 80, h + 80, glow_fill(s, 0.6), ' rx="60"')
    panel = NIGHT[1] if hovered else NIGHT[0]
    s.add('<rect x="%d" y="%d" width="%d" height="%d" rx="12" fill="%s" fill-opacity="0.85" stroke="%s" '
          'stroke-width="%d"/>' % (x, y, w, h, panel, AMBER[1] if hovered else AMBER[0], 3 if hovered else 2))
    if hovered:
        lantern(s, x + 56, y + h / 2, 18, 1.0, string=False)
    s.add('<text x="%d" y="%d" font-family="%s" font-size="44" fill="%s">%s</text>'
          % (x + 104, y + h / 2 + 16, font, AMBER[1] if hovered else WARM_WHITE, label))


def menu_picture(locale, hovered=None):
    def scene(s, rnd):
        for i, (name, labels) in enumerate(MENU_BUTTONS):
            menu_button(s, 540 + i * 120, labels[locale], MENU_FONTS[locale], name == hovered)
    return scene



# ---- the city map -------------------------------------------------------------------------------
# The map screen's picture, one a day period. Every place of scenes/map.places stands at its point (the
# top of its roof); the map's controls stand just above those points, so the sky above each roof is
# kept plain enough for a name and its badges.
MAP_POINTS = {
    "OldTown": (620, 360), "Teahouse": (1180, 470), "PoliceStation": (1480, 640), "Lighthouse": (2250, 330),
    "Harbour": (1900, 820), "Market": (1420, 930), "LanternWorks": (330, 800), "ClubHouse": (980, 1060),
    "MCHome": (420, 1220),
}


def map_house(s, x, roof_y, w, h, wall, roof, lit, rnd, pitch=40):
    """A house whose roof ridge is at (x, roof_y): walls below it, windows lit by the period's share."""
    top = roof_y + pitch
    s.poly([(x - w / 2 - 10, top), (x, roof_y), (x + w / 2 + 10, top)], roof)
    s.rect(x - w / 2, top, w, h, wall)
    for wy in range(int(top + 18), int(top + h - 26), 44):
        for wx in range(int(x - w / 2 + 16), int(x + w / 2 - 28), 40):
            on = rnd.random() < lit
            s.rect(wx, wy, 14, 20, AMBER[1] if on else mix(wall, NIGHT[0], 0.45),
                   ' opacity="%.2f"' % (0.9 if on else 0.8))


def city_map(mood):
    def scene(s, rnd):
        m = MOODS[mood]
        night = mood == "night"
        lit = {"morning": 0.08, "afternoon": 0.12, "evening": 0.55, "night": 0.85}[mood]
        glow = {"morning": 0.35, "afternoon": 0.4, "evening": 0.8, "night": 1.0}[mood]
        # far hills under the sky, each further one paler
        sky(s, mood, 0, 420)
        if night:
            stars(s, rnd, 70, 240)
            moon(s, 2050, 110, 44)
        for i, base in enumerate((250, 300)):
            col = mix(m["haze"], m["near"], 0.25 + 0.2 * i)
            s.path("M0,%d C500,%d 900,%d 1500,%d C1900,%d 2300,%d %d,%d L%d,%d L0,%d Z"
                   % (base, base - 140, base - 40, base - 100, base - 150, base - 50, W, base - 80, W, base + 200,
                      base + 200), col)
            haze(s, mood, base - 90, 200, 0.4)
        # the land, the sea on the right with the coast running down towards the lower right
        land = mix(m["near"], m["haze"], 0.42)
        s.path("M0,350 C500,290 1000,340 1450,300 L%d,300 L%d,%d L0,%d Z" % (W, W, H, H),
               s.linear("map_land_" + mood, [(0, mix(land, m["haze"], 0.35), 1), (1, land, 1)]))
        haze(s, mood, 220, 200, 0.35)
        coast = "M1450,300 C1560,480 1640,620 1760,760 C1880,900 1960,1120 2040,1440 L%d,1440 L%d,300 Z" % (W, W)
        sea_top = mix(m["sky"][2], m["near"], 0.3)
        sea = s.linear("map_sea_" + mood, [(0, sea_top, 1), (1, mix(m["sky"][0], m["near"], 0.55), 1)])
        s.path(coast, sea)
        s.path("M1450,300 C1560,480 1640,620 1760,760 C1880,900 1960,1120 2040,1440", "none",
               ' stroke="%s" stroke-width="3" opacity="0.6"' % mix(MIST, land, 0.4))
        for _ in range(36):
            y = rnd.randint(330, H - 30)
            x = rnd.randint(1700 + (y - 300) // 3, W)
            s.rect(x, y, rnd.randint(60, 220), 3, MIST, ' opacity="%.2f"' % rnd.uniform(0.06, 0.16))
        # lanes between the places, a little lighter than the land
        lane = mix(land, MIST, 0.28)
        for d in ("M420,1260 C560,1120 820,1120 980,1100 C1180,1080 1300,980 1420,960 C1600,930 1760,880 1900,860",
                  "M330,840 C500,900 760,1000 980,1100", "M620,420 C760,520 980,520 1180,520 C1320,560 1420,620 1480,680",
                  "M1180,520 C1200,700 1300,860 1420,960", "M620,420 C520,560 400,700 330,840"):
            s.path(d, "none", ' stroke="%s" stroke-width="26" stroke-linecap="round" opacity="0.55"' % lane)
        # the old town on its hill: roofs crowding round a gate
        ox, oy = MAP_POINTS["OldTown"]
        wall, roof = mix(BRICK, m["haze"], 0.35), mix(BRICK, m["near"], 0.45)
        for hx, hy, hw in ((ox - 260, oy + 70, 110), (ox + 230, oy + 60, 120), (ox - 150, oy + 120, 100),
                           (ox + 120, oy + 130, 110), (ox - 330, oy + 170, 100), (ox + 300, oy + 180, 90)):
            map_house(s, hx, hy, hw, 80, wall, roof, lit, rnd, pitch=30)
        s.rect(ox - 70, oy + 40, 18, 120, mix(BRICK, m["near"], 0.3))
        s.rect(ox + 52, oy + 40, 18, 120, mix(BRICK, m["near"], 0.3))
        s.poly([(ox - 110, oy + 40), (ox, oy), (ox + 110, oy + 40), (ox + 100, oy + 56), (ox - 100, oy + 56)],
               mix(BRICK, m["near"], 0.5))
        lantern(s, ox, oy + 90, 16, glow, string=True)
        # the teahouse: two curved roofs, lanterns at the eaves
        tx, ty = MAP_POINTS["Teahouse"]
        troof = mix("#3f5a4a", m["near"], 0.35)
        s.path("M%d,%d Q%d,%d %d,%d Q%d,%d %d,%d Z" % (tx - 110, ty + 50, tx, ty - 10, tx + 110, ty + 50, tx, ty + 30,
                                                      tx - 110, ty + 50), troof)
        s.rect(tx - 80, ty + 40, 160, 40, mix(WOOD, m["haze"], 0.3))
        s.path("M%d,%d Q%d,%d %d,%d Q%d,%d %d,%d Z" % (tx - 140, ty + 100, tx, ty + 50, tx + 140, ty + 100, tx,
                                                      ty + 84, tx - 140, ty + 100), troof)
        s.rect(tx - 110, ty + 92, 220, 70, mix(WOOD, m["haze"], 0.25))
        for lx in (tx - 120, tx + 120):
            lantern(s, lx, ty + 118, 12, glow, string=False)
        s.rect(tx - 22, ty + 116, 44, 46, AMBER[1] if lit > 0.3 else mix(WOOD, NIGHT[0], 0.5))
        # the police station: square brick, the watch's blue lamp over the door
        px, py = MAP_POINTS["PoliceStation"]
        s.rect(px - 120, py, 240, 24, mix(NIGHT[1], m["haze"], 0.3))
        s.rect(px - 110, py + 24, 220, 130, mix(BRICK, m["haze"], 0.28))
        for wx in (px - 90, px - 40, px + 30, px + 80):
            s.rect(wx, py + 50, 18, 30, AMBER[1] if rnd.random() < lit else mix(BRICK, NIGHT[0], 0.5))
        s.rect(px - 20, py + 100, 40, 54, mix(NIGHT[0], WOOD, 0.3))
        s.circle(px, py + 90, 60, s.radial("watch_lamp", [(0, "#9cc4ff", 0.5 * glow), (1, "#9cc4ff", 0)]))
        s.circle(px, py + 90, 9, "#bcd6ff")
        # the lighthouse on its rock out in the bay
        lx, ly = MAP_POINTS["Lighthouse"]
        rock = mix(m["near"], m["haze"], 0.2)
        s.ellipse(lx, ly + 250, 130, 34, rock)
        s.poly([(lx - 34, ly + 250), (lx - 20, ly + 40), (lx + 20, ly + 40), (lx + 34, ly + 250)], mix(MIST, m["near"], 0.2))
        for band in (90, 170):
            s.poly([(lx - 30, ly + band), (lx + 30, ly + band), (lx + 31, ly + band + 24), (lx - 31, ly + band + 24)],
                   mix(BRICK, m["haze"], 0.1))
        s.rect(lx - 26, ly + 10, 52, 30, mix(NIGHT[1], m["near"], 0.3))
        s.poly([(lx - 30, ly + 12), (lx, ly - 4), (lx + 30, ly + 12)], mix(BRICK, m["near"], 0.4))
        s.circle(lx, ly + 25, 200 if night else 110, glow_fill(s, glow))
        s.rect(lx - 14, ly + 16, 28, 18, AMBER[1])
        # the breakwater from the quay to the rock
        s.path("M1990,980 C2100,840 2180,720 %d,%d" % (lx - 40, ly + 255), "none",
               ' stroke="%s" stroke-width="18" opacity="0.9"' % rock)
        # the harbour: piers into the water, sheds and a crane, boats alongside
        hx, hy = MAP_POINTS["Harbour"]
        pier = mix(m["near"], WOOD, 0.3)
        for py_, length in ((hy + 90, 260), (hy + 190, 300)):
            s.rect(hx - 60, py_, length, 18, pier)
            for k in range(0, length, 60):
                s.rect(hx - 60 + k, py_ + 18, 8, 30, pier)
        map_house(s, hx - 60, hy, 150, 80, mix(WOOD, m["haze"], 0.3), mix(BRICK, m["near"], 0.4), lit, rnd, pitch=30)
        crane = mix(m["near"], NIGHT[0], 0.2)
        s.rect(hx + 80, hy - 20, 12, 130, crane)
        s.poly([(hx + 80, hy - 20), (hx + 220, hy + 10), (hx + 220, hy + 18), (hx + 80, hy - 8)], crane)
        for bx, by, bw in ((hx + 120, hy + 150, 110), (hx + 200, hy + 250, 140), (2300, 1180, 160)):
            boat(s, bx, by, bw, mix(m["near"], m["haze"], 0.15))
        for lx_ in (hx - 40, hx + 120):
            lantern(s, lx_, hy + 70, 10, glow, string=False)
        # the fish market: striped awnings over the stalls by the water
        mx, my = MAP_POINTS["Market"]
        for i, ax in enumerate((mx - 130, mx, mx + 130)):
            stripe = s.linear("awning_%d" % i, [(0, "#c8553d", 1), (0.5, "#efe2c6", 1), (1, "#c8553d", 1)], x2=1, y2=0)
            s.poly([(ax - 60, my + 30), (ax, my), (ax + 60, my + 30)], stripe)
            s.rect(ax - 52, my + 30, 104, 60, mix(WOOD, m["haze"], 0.35))
            s.rect(ax - 40, my + 50, 80, 14, mix("#9bb0c4", m["near"], 0.2))
        lantern_string(s, mx - 200, my + 6, mx + 200, my + 6, 30, 5, 9, glow, rnd)
        # the lantern works: a long workshop with its chimney and lanterns drying on a line
        wx, wy = MAP_POINTS["LanternWorks"]
        map_house(s, wx, wy, 240, 100, mix(BRICK, m["haze"], 0.3), mix(NIGHT[1], m["near"], 0.3), lit, rnd, pitch=44)
        s.rect(wx + 70, wy - 40, 30, 70, mix(BRICK, m["near"], 0.4))
        if mood != "night":
            s.circle(wx + 85, wy - 70, 24, MIST, ' opacity="0.35"')
            s.circle(wx + 110, wy - 100, 30, MIST, ' opacity="0.25"')
        lantern_string(s, wx - 160, wy + 60, wx - 20, wy + 60, 24, 3, 10, glow, rnd, lit_count=3 if lit > 0.3 else 0)
        # the club: the largest house of the lower town, a string of lanterns over its door
        cx, cy = MAP_POINTS["ClubHouse"]
        map_house(s, cx, cy, 280, 120, mix("#6b4a5a", m["haze"], 0.3), mix(BRICK, m["near"], 0.5), lit, rnd, pitch=50)
        s.rect(cx - 30, cy + 110, 60, 60, AMBER[0] if lit > 0.3 else mix(WOOD, NIGHT[0], 0.4))
        lantern_string(s, cx - 150, cy + 58, cx + 150, cy + 58, 26, 5, 10, glow, rnd)
        # the main character's small house at the foot of the town
        hx2, hy2 = MAP_POINTS["MCHome"]
        map_house(s, hx2, hy2, 140, 90, mix("#8a7460", m["haze"], 0.3), mix(BRICK, m["near"], 0.45), lit, rnd, pitch=36)
        lantern(s, hx2 + 90, hy2 + 70, 10, glow, string=True)
        # a few houses more along the lanes, and the mist or the dark over everything far
        for fx, fy in ((800, 800), (1100, 760), (700, 1000), (1250, 1180), (1650, 1150), (1600, 1330),
                       (200, 1050), (880, 1300), (160, 560), (1050, 620)):
            map_house(s, fx, fy, rnd.randint(80, 120), 60, mix(BRICK, m["haze"], 0.45), mix(BRICK, m["near"], 0.35),
                      lit * 0.8, rnd, pitch=24)
        if mood == "morning":
            haze(s, mood, 260, 300, 0.55)
            haze(s, mood, 700, 260, 0.25)
        if night:
            s.rect(0, 0, W, H, NIGHT[0], ' opacity="0.18"')
    return scene


SCENES = {
    "images/bg_harbour_day": harbour("day"),
    "images/bg_harbour_dusk": harbour("dusk"),
    "images/bg_harbour_night": harbour("night"),
    "images/bg_harbour_fog": harbour("fog", fog=True),
    "images/bg_oldtown_day": oldtown("day"),
    "images/bg_oldtown_night": oldtown("night"),
    "images/bg_market_day": market("day"),
    "images/bg_market_night": market("night"),
    "images/bg_rooftop_night": rooftop_night,
    "images/bg_lantern_works": lantern_works,
    "images/bg_club_inside": club_inside,
    "images/bg_club_night": club_night,
    "images/bg_club_office": club_office,
    "images/bg_police_station": police_station,
    "images/bg_jail_cell": jail_cell,
    "images/cg_lantern_festival": lantern_festival,
    "images/bg_harbour_morning": harbour("morning"),
    "images/bg_market_morning": market("dawn"),
    "images/bg_oldtown_evening": oldtown_evening,
    "images/bg_lantern_works_night": lantern_works_night,
    "images/bg_club_stage": club_stage,
    "images/bg_club_day": club_day,
    "images/bg_mc_room_day": mc_room("day"),
    "images/bg_mc_room_night": mc_room("night"),
    "images/bg_pier_night": pier_night,
    "images/bg_teahouse": teahouse,
    "images/bg_lighthouse_dusk": lighthouse_dusk,
    "images/bg_festival_square": festival_square,
    "images/bg_rain_street": rain_street,
    "images/bg_ferry_deck": ferry_deck,
    "images/cg_love_a": cg_love_a,
    "images/cg_love_b": cg_love_b,
    "images/cg_love_c": cg_love_c,
    "images/cg_love_e": cg_love_e,
    "images/cg_love_j": cg_love_j,
    "images/cg_love_l": cg_love_l,
    "images/cg_festival_dance": cg_festival_dance,
    "posters/rain_night": rain_night,
    "posters/harbour_lanterns": harbour_lanterns,
    "posters/oldtown_evening": oldtown("dusk"),
    "posters/market_evening": market("dusk"),
}
for _locale in MENU_FONTS:
    SCENES["menu/Buttons-" + _locale] = menu_picture(_locale)
    for _name, _ in MENU_BUTTONS:
        SCENES["menu/%s-%s" % (_name, _locale)] = menu_picture(_locale, _name)


for _period, _mood in (("forenoon", "morning"), ("afternoon", "afternoon"), ("evening", "evening"),
                      ("night", "night")):
    SCENES["images/map_" + _period] = city_map(_mood)
SCENES.update(portrait_scenes())
SCENES.update(hud_scenes())


def main(out_dir, only=None):
    for name, scene in SCENES.items():
        if only and os.path.basename(name) not in only:
            continue
        scene, size = scene if isinstance(scene, tuple) else (scene, (W, H))
        s = Svg(*size)
        scene(s, random.Random(name))
        path = os.path.join(out_dir, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(s.text())


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: pictures.py OUT_DIR [NAME...]")
    main(sys.argv[1], set(sys.argv[2:]))
