"""The shared drawing kit of the pictures: the SVG writer, the palette and the motifs (sky, haze
layers, skylines, lanterns with glows, water, rooms, silhouettes) that give every picture one look."""
W, H = 2560, 1440
CALM_TOP = 960  # the textbox covers the bottom third: keep it plain

NIGHT = ["#0f1a2e", "#1d2f4f", "#2e4a73"]
AMBER = ["#f4a340", "#ffcf73", "#ff8a3d"]
BRICK, WOOD = "#7a3b2e", "#a8643f"
MIST = "#cfd8e3"
PAPER = "#efe2c6"  # lantern paper before it is lit

# Sky (top, middle, horizon), the haze colour that far layers fade into, and the darkest near colour.
MOODS = {
    "day": {"sky": ["#8da2ba", "#adbccd", "#cfd8e3"], "haze": "#cfd8e3", "near": "#3b4f6b", "lit": 0.25},
    "fog": {"sky": ["#a7b5c6", "#c0cad6", "#cfd8e3"], "haze": "#d5dde6", "near": "#6a7b92", "lit": 0.3},
    "dusk": {"sky": ["#2e4a73", "#8a5a58", "#e0955a"], "haze": "#c98a64", "near": "#2a2433", "lit": 0.6},
    "night": {"sky": ["#0f1a2e", "#1d2f4f", "#2e4a73"], "haze": "#3d5a85", "near": "#0c1424", "lit": 1.0},
    # dawn before the market opens; forenoon: pale and misty; afternoon: warm; evening: amber
    "morning": {"sky": ["#9fb1c6", "#c3ccd6", "#ddd8cc"], "haze": "#dfe4ea", "near": "#4e6079", "lit": 0.3},
    "afternoon": {"sky": ["#93a8c0", "#cdbfa4", "#e6c99a"], "haze": "#e0caa6", "near": "#4a3f45", "lit": 0.45},
    "dawn": {"sky": ["#33496e", "#8395ae", "#d9d3c6"], "haze": "#b8c3d1", "near": "#33435c", "lit": 0.75},
    "evening": {"sky": ["#34476c", "#a4665a", "#eb9f5a"], "haze": "#d4925f", "near": "#33262b", "lit": 0.8},
}


def hex_rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


class Svg:
    def __init__(self, width=W, height=H):
        self.width, self.height = width, height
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
        size = (self.width, self.height) * 2
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % size
                + "<defs>%s</defs>\n%s\n</svg>\n" % ("".join(self.defs), "\n".join(self.body)))

    def group(self, x, y, scale, flip=False, tilt=0):
        """Opens a group drawn at (x, y), turned by tilt degrees, scaled (and mirrored); close it with end()."""
        self.add('<g transform="translate(%.1f,%.1f) rotate(%g) scale(%.4f,%.4f)">'
                 % (x, y, tilt, -scale if flip else scale, scale))

    def end(self):
        self.add("</g>")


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


def lit_paper(s):
    """The fill of a lantern's paper with the flame behind it."""
    return s.radial("lantern_body", [(0, "#fff6dc", 1), (0.35, AMBER[1], 1), (0.8, AMBER[0], 1), (1, AMBER[2], 1)])


def lantern(s, x, y, r, lit=1.0, string=True):
    """A paper lantern hanging at (x, y) with radius r; lit sets the glow's strength."""
    if string:
        s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#1a1410" stroke-width="2" opacity="0.6"/>'
              % (x, y - r * 1.6, x, y - r * 1.15))
    s.circle(x, y, r * (3.2 + 2.0 * lit), glow_fill(s, max(0.35, lit)))
    s.ellipse(x, y, r, r * 1.18, lit_paper(s))
    for k in (-0.5, 0, 0.5):
        s.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="2" '
              'opacity="0.35"/>' % (x, y, abs(k) * r + 1, r * 1.18, AMBER[2]))
    s.rect(x - r * 0.45, y - r * 1.3, r * 0.9, r * 0.2, BRICK)
    s.rect(x - r * 0.45, y + r * 1.1, r * 0.9, r * 0.2, BRICK)


def unlit_lantern(s, x, y, r, string=True):
    """A paper lantern not yet lit: pale paper on its ribs, no glow."""
    if string:
        s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#1a1410" stroke-width="2" opacity="0.6"/>'
              % (x, y - r * 1.6, x, y - r * 1.15))
    s.ellipse(x, y, r, r * 1.18, mix(PAPER, MIST, 0.3), ' opacity="0.85"')
    for k in (-0.5, 0, 0.5):
        s.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="2" '
              'opacity="0.4"/>' % (x, y, abs(k) * r + 1, r * 1.18, WOOD))
    s.rect(x - r * 0.45, y - r * 1.3, r * 0.9, r * 0.2, BRICK)
    s.rect(x - r * 0.45, y + r * 1.1, r * 0.9, r * 0.2, BRICK)


def lantern_string(s, x0, y0, x1, y1, sag, count, r, lit, rnd, lit_count=None):
    """A rope between two points with lanterns along its curve; only the first lit_count are lit."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag
    s.add('<path d="M%d,%d Q%d,%d %d,%d" fill="none" stroke="#1a1410" stroke-width="3" opacity="0.55"/>'
          % (x0, y0, mx, my, x1, y1))
    for i in range(count):
        t = (i + 0.5) / count
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1
        size = r * rnd.uniform(0.85, 1.1)
        if lit_count is None or i < lit_count:
            lantern(s, x, y + r * 1.5, size, lit)
        else:
            unlit_lantern(s, x, y + r * 1.5, size)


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
    s.circle(x, y, r, "#d3dbe4")  # paler than any lantern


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
    """A window with its cross bars; inner None draws only the frame, over a view drawn before."""
    if inner is None:
        s.rect(x - 12, y - 12, w + 24, h + 24, "none", ' stroke="%s" stroke-width="24"' % frame)
    else:
        s.rect(x - 12, y - 12, w + 24, h + 24, frame)
        s.rect(x, y, w, h, inner)
    s.rect(x + w / 2 - 5, y, 10, h, frame)
    s.rect(x, y + h / 2 - 5, w, 10, frame)


def clipped(s, cid, x, y, w, h):
    """Opens a group that draws only inside the rectangle (a view through a window); close with end()."""
    s.add('<clipPath id="%s"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (cid, x, y, w, h))
    s.add('<g clip-path="url(#%s)">' % cid)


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

