#!/usr/bin/env python3
"""Writes the story backgrounds, the CG and the posters as SVG files (2560x1440).

The scenes share one set of motifs (sky, haze layers, skylines, lanterns with glows, water, silhouettes)
so that every picture has the same look. The SVG files are committed; run this after changing a scene:
    python3 content/media/tools/pictures.py content/media/pictures
"""
import os
import random
import sys

W, H = 2560, 1440
CALM_TOP = 960  # the textbox covers the bottom third: keep it plain

NIGHT = ["#0f1a2e", "#1d2f4f", "#2e4a73"]
AMBER = ["#f4a340", "#ffcf73", "#ff8a3d"]
BRICK, WOOD = "#7a3b2e", "#a8643f"
MIST = "#cfd8e3"

# Sky (top, middle, horizon), the haze colour that far layers fade into, and the darkest near colour.
MOODS = {
    "day": {"sky": ["#8da2ba", "#adbccd", "#cfd8e3"], "haze": "#cfd8e3", "near": "#3b4f6b", "lit": 0.25},
    "fog": {"sky": ["#a7b5c6", "#c0cad6", "#cfd8e3"], "haze": "#d5dde6", "near": "#6a7b92", "lit": 0.3},
    "dusk": {"sky": ["#2e4a73", "#8a5a58", "#e0955a"], "haze": "#c98a64", "near": "#2a2433", "lit": 0.6},
    "night": {"sky": ["#0f1a2e", "#1d2f4f", "#2e4a73"], "haze": "#3d5a85", "near": "#0c1424", "lit": 1.0},
}


def hex_rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


class Svg:
    def __init__(self):
        self.defs = []
        self.body = []
        self.ids = set()

    def linear(self, gid, stops, x2=0, y2=1, user=None):
        if gid in self.ids:
            return "url(#%s)" % gid
        self.ids.add(gid)
        units = ""
        if user:
            units = ' gradientUnits="userSpaceOnUse" x1="%d" y1="%d" x2="%d" y2="%d"' % user
        else:
            units = ' x1="0" y1="0" x2="%g" y2="%g"' % (x2, y2)
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % st for st in stops)
        self.defs.append('<linearGradient id="%s"%s>%s</linearGradient>' % (gid, units, s))
        return "url(#%s)" % gid

    def radial(self, gid, stops):
        if gid in self.ids:
            return "url(#%s)" % gid
        self.ids.add(gid)
        s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % st for st in stops)
        self.defs.append('<radialGradient id="%s">%s</radialGradient>' % (gid, s))
        return "url(#%s)" % gid

    def add(self, text):
        self.body.append(text)

    def rect(self, x, y, w, h, fill, extra=""):
        self.add('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"%s/>' % (x, y, w, h, fill, extra))

    def poly(self, pts, fill, extra=""):
        d = " ".join("%d,%d" % (round(x), round(y)) for x, y in pts)
        self.add('<polygon points="%s" fill="%s"%s/>' % (d, fill, extra))

    def path(self, d, fill, extra=""):
        self.add('<path d="%s" fill="%s"%s/>' % (d, fill, extra))

    def circle(self, x, y, r, fill, extra=""):
        self.add('<circle cx="%d" cy="%d" r="%d" fill="%s"%s/>' % (x, y, r, fill, extra))

    def ellipse(self, x, y, rx, ry, fill, extra=""):
        self.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s"%s/>' % (x, y, rx, ry, fill, extra))

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                "<defs>%s</defs>\n%s\n</svg>\n" % (W, H, W, H, "".join(self.defs), "\n".join(self.body)))


# ---- motifs -------------------------------------------------------------------------------------


def sky(s, mood, top=0, bottom=CALM_TOP):
    c = MOODS[mood]["sky"]
    g = s.linear("sky_" + mood, [(0, c[0], 1), (0.55, c[1], 1), (1, c[2], 1)])
    s.rect(0, top, W, bottom - top, g)


def haze(s, mood, y, h, strength=0.55):
    col = MOODS[mood]["haze"]
    g = s.linear("haze_%s_%d" % (mood, round(strength * 100)),
                 [(0, col, 0), (0.5, col, strength), (1, col, 0)])
    s.rect(0, y, W, h, g)


def glow_fill(s, strength):
    key = round(strength * 10)
    return s.radial("glow%d" % key, [(0, "#ffe2a0", 0.75 * strength), (0.25, AMBER[1], 0.38 * strength),
                                     (0.6, AMBER[0], 0.1 * strength), (1, AMBER[0], 0)])


def lantern(s, x, y, r, lit=1.0, string=True):
    """A paper lantern hanging at (x, y) with radius r; lit sets the glow's strength."""
    if string:
        s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#1a1410" stroke-width="2" opacity="0.6"/>'
              % (x, y - r * 1.6, x, y - r * 1.15))
    s.circle(x, y, r * (3.2 + 2.0 * lit), glow_fill(s, max(0.35, lit)))
    body = s.radial("lantern_body", [(0, "#fff6dc", 1), (0.35, AMBER[1], 1), (0.8, AMBER[0], 1),
                                      (1, AMBER[2], 1)])
    s.ellipse(x, y, r, r * 1.18, body)
    for k in (-0.5, 0, 0.5):
        s.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="2" '
              'opacity="0.35"/>' % (x, y, abs(k) * r + 1, r * 1.18, AMBER[2]))
    s.rect(x - r * 0.45, y - r * 1.3, r * 0.9, r * 0.2, BRICK)
    s.rect(x - r * 0.45, y + r * 1.1, r * 0.9, r * 0.2, BRICK)


def lantern_string(s, x0, y0, x1, y1, sag, count, r, lit, rnd):
    """A rope between two points with lanterns along its curve."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag
    s.add('<path d="M%d,%d Q%d,%d %d,%d" fill="none" stroke="#1a1410" stroke-width="3" opacity="0.55"/>'
          % (x0, y0, mx, my, x1, y1))
    for i in range(count):
        t = (i + 0.5) / count
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1
        lantern(s, x, y + r * 1.5, r * rnd.uniform(0.85, 1.1), lit)


def skyline(s, rnd, base_y, h_min, h_max, col, lit=0.0, win_col=AMBER[1], step=(90, 220), roofs=True):
    """A row of houses with pitched roofs standing on base_y; lit is the share of lit windows."""
    x = -rnd.randint(0, 120)
    pts = [(x, base_y)]
    windows = []
    while x < W + 100:
        w = rnd.randint(*step)
        h = rnd.randint(h_min, h_max)
        top = base_y - h
        if roofs and rnd.random() < 0.75:
            pitch = rnd.randint(20, 70)
            pts += [(x, top), (x + w / 2, top - pitch), (x + w, top)]
        else:
            pts += [(x, top), (x + w, top)]
        if lit > 0 and h > 60:
            for wy in range(int(top + 30), int(base_y - 30), 55):
                for wx in range(int(x + 18), int(x + w - 30), 48):
                    if rnd.random() < lit * 0.35:
                        windows.append((wx, wy))
        x += w
    pts += [(x, base_y), (x, base_y + 4), (pts[0][0], base_y + 4)]
    s.poly(pts, col)
    for wx, wy in windows:
        s.rect(wx, wy, 16, 24, win_col, ' opacity="%.2f"' % (0.5 + 0.5 * rnd.random()))


def layered_city(s, rnd, mood, horizon, layers=4, lit=None, tall=1.0):
    """Skylines from far to near, each nearer layer darker and warmer, with haze between them."""
    m = MOODS[mood]
    lit = m["lit"] if lit is None else lit
    for i in range(layers):
        t = (i + 1) / layers
        col = mix(m["haze"], m["near"], 0.25 + 0.65 * t)
        base = horizon + i * 22
        skyline(s, rnd, base, int((60 + 60 * i) * tall), int((150 + 120 * i) * tall), col,
                lit * t * 0.8 if i > 0 else 0)
        if i < layers - 1:
            haze(s, mood, base - 200, 260, 0.35)


def moon(s, x, y, r):
    g = s.radial("moon_glow", [(0, MIST, 0.35), (0.4, MIST, 0.08), (1, MIST, 0)])
    s.circle(x, y, r * 5, g)
    s.circle(x, y, r, "#e6ecf2")


def stars(s, rnd, n, y_max=700):
    for _ in range(n):
        s.circle(rnd.randint(0, W), rnd.randint(0, y_max), rnd.choice([2, 2, 3]), MIST,
                 ' opacity="%.2f"' % rnd.uniform(0.25, 0.7))


def water(s, mood, top, rnd, reflections=()):
    m = MOODS[mood]
    c = m["sky"]
    g = s.linear("water_" + mood, [(0, mix(c[2], m["near"], 0.35), 1), (1, mix(c[0], m["near"], 0.6), 1)])
    s.rect(0, top, W, H - top, g)
    for _ in range(40):
        y = rnd.randint(top + 10, H - 20)
        x = rnd.randint(-100, W)
        s.rect(x, y, rnd.randint(80, 340), 3, MIST, ' opacity="%.2f"' % rnd.uniform(0.05, 0.14))
    for x, strength in reflections:
        g = s.linear("reflect", [(0, AMBER[1], 0.5), (1, AMBER[1], 0)])
        s.rect(x - 18, top, 36, int(260 * strength), g)


def ground(s, mood, top, col=None):
    m = MOODS[mood]
    col = col or mix(m["near"], m["haze"], 0.15)
    g = s.linear("ground_%s_%s" % (mood, col[1:]), [(0, mix(col, m["haze"], 0.25), 1), (1, col, 1)])
    s.rect(0, top, W, H - top, g)


def person(s, x, y, h, col):
    """A standing figure seen from behind, feet at y and height h."""
    head = h * 0.12
    sw = h * 0.2
    s.circle(x, y - h + head, head, col)
    d = ("M%d,%d C%d,%d %d,%d %d,%d L%d,%d L%d,%d C%d,%d %d,%d %d,%d Z" %
         (x - sw * 0.55, y - h + head * 2.1, x - sw * 0.9, y - h + head * 2.4, x - sw, y - h * 0.5,
          x - sw * 0.7, y - h * 0.42, x - sw * 0.45, y, x + sw * 0.45, y, x + sw * 0.7, y - h * 0.42,
          x + sw, y - h * 0.5, x + sw * 0.55, y - h + head * 2.1))
    s.path(d, col)


def crowd(s, rnd, y, n, h_min, h_max, col):
    for _ in range(n):
        person(s, rnd.randint(-40, W + 40), y + rnd.randint(0, 30), rnd.randint(h_min, h_max), col)


def gulls(s, rnd, n, col="#3b4f6b"):
    for _ in range(n):
        x, y, w = rnd.randint(200, W - 200), rnd.randint(120, 520), rnd.randint(30, 60)
        s.add('<path d="M%d,%d q%d,%d %d,%d q%d,%d %d,%d" fill="none" stroke="%s" stroke-width="3" '
              'opacity="0.7"/>' % (x - w, y, w / 2, -w / 2, w, 0, w / 2, -w / 2, w, 0, col))


def boat(s, x, y, w, col):
    s.poly([(x - w / 2, y), (x + w / 2, y), (x + w * 0.4, y + w * 0.12), (x - w * 0.4, y + w * 0.12)], col)
    s.rect(x - 4, y - w * 0.6, 8, w * 0.6, col)
    s.poly([(x + 6, y - w * 0.55), (x + w * 0.35, y - w * 0.08), (x + 6, y - w * 0.08)], col,
           ' opacity="0.85"')


def window_frame(s, x, y, w, h, inner, frame=WOOD):
    s.rect(x - 12, y - 12, w + 24, h + 24, frame)
    s.rect(x, y, w, h, inner)
    s.rect(x + w / 2 - 5, y, 10, h, frame)
    s.rect(x, y + h / 2 - 5, w, 10, frame)


def room(s, wall_top, wall_bottom, floor_col, lit=1.0, wall=None):
    wall = wall or mix(BRICK, NIGHT[0], 0.45)
    g = s.linear("wall_" + wall[1:], [(0, mix(wall, NIGHT[0], 0.5), 1), (1, wall, 1)])
    s.rect(0, wall_top, W, wall_bottom - wall_top, g)
    g = s.linear("floor_" + floor_col[1:], [(0, floor_col, 1), (1, mix(floor_col, NIGHT[0], 0.55), 1)])
    s.rect(0, wall_bottom, W, H - wall_bottom, g)
    s.rect(0, wall_bottom - 6, W, 12, mix(WOOD, NIGHT[0], 0.5))


def warm_light(s, x, y, r, strength=0.35):
    g = s.radial("warm_%d" % round(strength * 100), [(0, AMBER[1], strength), (0.5, AMBER[0], strength * 0.3),
                                                     (1, AMBER[0], 0)])
    s.ellipse(x, y, r, r * 0.8, g)


# ---- scenes -------------------------------------------------------------------------------------


def harbour(mood, fog=False):
    def scene(s, rnd):
        sky(s, mood, 0, 820)
        if mood == "night":
            stars(s, rnd, 60)
            moon(s, 1980, 230, 60)
        if mood == "day":
            gulls(s, rnd, 7)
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
    return scene


def oldtown(mood):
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
        lantern_string(s, 300, 260, 2260, 230, 220, 9, 28, lit, rnd)
        lantern_string(s, 620, 520, 1940, 500, 120, 6, 22, lit * 0.9, rnd)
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
        crowd(s, rnd, CALM_TOP - 10, 14, 170, 240, mix(near, "#000000", 0.35))
        ground(s, mood, CALM_TOP, mix(near, BRICK, 0.15))
        if mood == "night":
            lantern_string(s, -40, 320, W + 40, 300, 160, 12, 22, 1.0, rnd)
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
    # round tables in the room
    for x in (980, 1180):
        s.ellipse(x, 820, 110, 24, mix(WOOD, NIGHT[0], 0.35))
        s.rect(x - 8, 820, 16, 80, mix(WOOD, NIGHT[0], 0.5))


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


# The main menu's picture of all buttons and one hover picture per button and language. The buttons
# stand in a column on the left: x 160-720, the first at y 600, each 96 high, 120 apart, in this order.
MENU_BUTTONS = [
    ("NewGame", {"en_US": "New Game", "zh_CN": "新游戏"}),
    ("Continue", {"en_US": "Continue", "zh_CN": "继续"}),
    ("LoadGame", {"en_US": "Load Game", "zh_CN": "读取"}),
    ("Settings", {"en_US": "Settings", "zh_CN": "设置"}),
    ("About", {"en_US": "About", "zh_CN": "关于"}),
    ("Quit", {"en_US": "Quit", "zh_CN": "退出"}),
]
MENU_FONTS = {"en_US": "DejaVu Sans", "zh_CN": "Noto Sans CJK SC"}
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
            menu_button(s, 600 + i * 120, labels[locale], MENU_FONTS[locale], name == hovered)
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
    "posters/rain_night": rain_night,
    "posters/harbour_lanterns": harbour_lanterns,
    "posters/oldtown_evening": oldtown("dusk"),
    "posters/market_evening": market("dusk"),
}
for _locale in MENU_FONTS:
    SCENES["menu/Buttons-" + _locale] = menu_picture(_locale)
    for _name, _ in MENU_BUTTONS:
        SCENES["menu/%s-%s" % (_name, _locale)] = menu_picture(_locale, _name)


def main(out_dir, only=None):
    for name, scene in SCENES.items():
        if only and os.path.basename(name) not in only:
            continue
        s = Svg()
        scene(s, random.Random(name))
        path = os.path.join(out_dir, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(s.text())


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: pictures.py OUT_DIR [NAME...]")
    main(sys.argv[1], set(sys.argv[2:]))
