"""The cast of Lantrens as stylised figures, and their portraits.

One function draws each character, so the portraits and the scene pictures show the same figure. A
figure stands with its feet at (0, 0) of its own units, an adult about 1000 units tall; a chibi is the
same figure with a big head and a short body. Each character is told apart by silhouette, hair, clothes,
a prop and the accent colour of content/speakers.yaml. Faces are eyes and brows only.

Portrait sizes (pixels), written to images/portraits:
    avatar_<x>   384 x 384    head and shoulders on a round panel of the character's accent colour
    chibi_<x>    384 x 480    the small big-headed figure, whole
    stand_<x>    800 x 1440   the whole figure, standing, on a transparent ground
    jail_stand_j 800 x 1440   Jun's standing picture in the cell, behind bars, without his guitar
"""
import math

from drawing import MIST, NIGHT, WOOD, lantern, mix

SKIN = ["#f0cfae", "#e2b48e", "#c98f66"]

# Each character: height and build (width), skin, hair, clothes, shoes, the garment's cut, the pose of the
# two arms (viewer's left, right) and the prop, and the accent: the speaker's colour in content/speakers.yaml
# (Lio's is a paler amber than Ada's, as the stories give his name box).
CAST = {
    "a": {"name": "Ada", "height": 0.92, "build": 0.9, "skin": SKIN[0], "hair": "#2a1c1a", "hair_style": "bob",
          "cloth": "#c99a2e", "apron": "#f2c27a", "legs": "#5a3a2a", "shoes": "#3a2418", "cut": "dress",
          "arms": ("down", "hold_up"), "prop": "lantern", "accent": "#f4a340", "brows": "earnest"},
    "b": {"name": "Bram", "height": 1.08, "build": 1.3, "skin": SKIN[2], "hair": "#3a2a20", "hair_style": "cap",
          "cap": "#2f4058", "cloth": "#a8643f", "legs": "#2c2f38", "shoes": "#1d1a18", "cut": "coat",
          "arms": ("down", "hold_low"), "prop": "rope", "accent": "#a8643f", "brows": "calm", "beard": "#3a2a20"},
    "c": {"name": "Cass", "height": 1.02, "build": 0.92, "skin": SKIN[0], "hair": "#cfd8e3", "hair_style": "crop",
          "cloth": "#56708f", "collar": "#cfd8e3", "legs": "#1f2a3a", "shoes": "#141a24", "cut": "long_coat",
          "arms": ("pocket", "hold_mid"), "prop": "notebook", "accent": "#cfd8e3", "brows": "stern"},
    "e": {"name": "Elin", "height": 0.95, "build": 0.95, "skin": SKIN[1], "hair": "#b3402a", "hair_style": "braid",
          "cloth": "#2f5d62", "skirt": "#3a2a2a", "legs": "#3a2a2a", "shoes": "#2a1c18", "cut": "dress",
          "scarf": "#ff8a3d", "arms": ("hip", "hold_out"), "prop": "dough", "accent": "#ff8a3d", "brows": "arch"},
    "j": {"name": "Jun", "height": 1.06, "build": 0.82, "skin": SKIN[1], "hair": "#121014", "hair_style": "messy",
          "cloth": "#6b3fa0", "shirt": "#ffcf73", "legs": "#23232e", "shoes": "#d9d2c4", "cut": "jacket",
          "arms": ("pocket", "strap"), "prop": "guitar_case", "accent": "#ffcf73", "brows": "raised"},
    "l": {"name": "Lio", "height": 0.86, "build": 1.0, "skin": SKIN[0], "hair": "#f1efe8", "hair_style": "bald",
          "cloth": "#4f4a3a", "scarf": "#f7c98a", "legs": "#3a3528", "shoes": "#241f18", "cut": "robe",
          "arms": ("down", "stick"), "prop": "stick", "accent": "#f2c68c", "brows": "bushy", "beard": "#f1efe8",
          "glasses": True, "stoop": 0.6},
    "rosa": {"name": "Rosa", "height": 0.94, "build": 1.15, "skin": SKIN[1], "hair": "#17120f",
             "hair_style": "curls", "cloth": "#6e2a33", "apron": "#e9dcc3", "legs": "#2a1a1c", "shoes": "#1d1412",
             "cut": "dress", "arms": ("hip", "hip"), "prop": "towel", "accent": "#ff8a3d", "brows": "arch",
             "band": "#ff8a3d"},
}


class Figure:
    """One character's figure in the figure's own units; `tint` shades every colour towards a light."""

    def __init__(self, s, key, chibi=False, tint=None, eyes="open", props=True, look=0.0, arms=None, brows=None):
        self.s, self.p, self.chibi = s, CAST[key], chibi
        self.arms = arms or self.p["arms"]
        self.brows = brows or self.p["brows"]
        self.tint = tint
        self.eyes = eyes
        self.props = props
        self.look = look  # -1..1: where the eyes look, to the viewer's left or right
        p = self.p
        self.k = p["build"]
        if chibi:
            self.hr = 150
            total = 620 * (0.9 + 0.1 * p["height"])
            self.hy = -total + self.hr * 1.05
            self.sy = self.hy + self.hr * 0.92
        else:
            self.hr = 62 * (0.92 + 0.08 * p["height"])
            total = 1000 * p["height"]
            self.hy = -total + self.hr * 1.1
            self.sy = self.hy + self.hr + 36
        self.lb = -self.sy  # shoulder to feet
        self.stoop = p.get("stoop", 0.0) * (0.5 if chibi else 1.0)

    # -- helpers ------------------------------------------------------------------------------------

    def c(self, col):
        return mix(col, self.tint[0], self.tint[1]) if self.tint else col

    def at(self, f):
        """The y at fraction f of the way from the shoulders to the feet."""
        return self.sy + f * self.lb

    def limb(self, pts, width, col):
        d = "M" + " L".join("%.1f,%.1f" % pt for pt in pts)
        self.s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" '
                   'stroke-linejoin="round"/>' % (d, self.c(col), width))

    def hand_at(self, side, pose):
        """The arm's bend and its hand for a pose; side -1 is the viewer's left."""
        sw = 78 * self.k * (1.15 if self.chibi else 1)
        sx, sy = side * sw, self.sy + 20
        poses = {
            "down": [(side * (sw + 14), self.at(0.22)), (side * (sw + 10), self.at(0.42))],
            "pocket": [(side * (sw + 16), self.at(0.22)), (side * (sw - 8), self.at(0.38))],
            "hip": [(side * (sw + 70), self.at(0.2)), (side * (sw - 16), self.at(0.33))],
            "hold_up": [(side * (sw + 40), self.at(0.24)), (side * (sw + 16), self.at(0.1))],
            "hold_mid": [(side * (sw + 20), self.at(0.24)), (side * (sw - 30), self.at(0.2))],
            "hold_low": [(side * (sw + 22), self.at(0.22)), (side * (sw + 30), self.at(0.38))],
            "hold_out": [(side * (sw + 36), self.at(0.22)), (side * (sw + 80), self.at(0.22))],
            "strap": [(side * (sw + 4), self.at(0.18)), (side * (sw * 0.35), self.at(0.02))],
            "stick": [(side * (sw + 30), self.at(0.2)), (side * (sw + 60), self.at(0.36))],
            "wave": [(side * (sw + 60), self.at(-0.05)), (side * (sw + 70), self.at(-0.3))],
            "reach": [(side * (sw + 50), self.at(0.12)), (side * (sw + 120), self.at(0.1))],
            "play": [(side * (sw + 20), self.at(0.3)), (side * (sw * 0.1), self.at(0.4))],
            "paint": [(side * (sw + 40), self.at(0.25)), (side * (sw + 150), self.at(0.36))],
            "neck": [(side * (sw + 60), self.at(0.3)), (side * (sw + 150), self.at(0.22))],
        }
        elbow, hand = poses[pose]
        if self.chibi:
            # short arms: the hand comes nearer the shoulder
            elbow = (sx + (elbow[0] - sx) * 0.7, sy + (elbow[1] - sy) * 0.7)
            hand = (sx + (hand[0] - sx) * 0.65, sy + (hand[1] - sy) * 0.62)
        return (sx, sy), elbow, hand

    # -- the parts ----------------------------------------------------------------------------------

    def legs(self):
        p, k = self.p, self.k
        top = self.at(0.5)
        w = 24 * k * (1.3 if self.chibi else 1)
        for side in (-1, 1):
            x = side * 34 * k
            self.s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
                       % (x - w, top, 2 * w, -top - 10, w * 0.6, self.c(p["legs"])))
            self.s.ellipse(x + side * 8, -10, w * 1.5, w * 0.6, self.c(p["shoes"]))

    def garment(self):
        p, k, s = self.p, self.k, self.s
        sw, ww = 80 * k, 62 * k
        sy = self.sy
        cut = p["cut"]
        hem, hw = {"dress": (0.7, 120), "coat": (0.62, 118), "long_coat": (0.86, 118), "jacket": (0.48, 84),
                   "robe": (0.94, 120)}[cut]
        hw *= k
        waist = self.at(0.36)
        hem_y = self.at(hem)
        if self.chibi:
            sw *= 1.15
            hw *= 1.1
        st = self.stoop * 30
        body = ("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f L%.1f,%.1f Q0,%.1f %.1f,%.1f L%.1f,%.1f "
                "C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" %
                (-sw * 0.55, sy - 14 + st, -sw * 1.05, sy - 6 + st, -sw * 1.02, sy + 40, -ww, waist,
                 -hw, hem_y, hem_y + 14, hw, hem_y, ww, waist,
                 sw * 1.02, sy + 40, sw * 1.05, sy - 6 + st, sw * 0.55, sy - 14 + st))
        s.path(body, self.c(p["cloth"]))
        if cut == "dress" and "skirt" in p:
            s.path("M%.1f,%.1f L%.1f,%.1f Q0,%.1f %.1f,%.1f L%.1f,%.1f Z"
                   % (-ww, waist, -hw, hem_y, hem_y + 14, hw, hem_y, ww, waist), self.c(p["skirt"]))
        if cut in ("coat", "long_coat", "robe"):
            # the front edges of the coat and a belt or sash
            s.add('<line x1="0" y1="%.1f" x2="0" y2="%.1f" stroke="%s" stroke-width="4" opacity="0.6"/>'
                  % (sy + 30, hem_y, self.c(mix(p["cloth"], NIGHT[0], 0.45))))
            s.rect(-ww - 2, waist - 12, 2 * ww + 4, 24, self.c(mix(p["cloth"], NIGHT[0], 0.4)))
            for bx in (-1, 1):
                s.circle(bx * 18, sy + 90, 6, self.c(mix(p["cloth"], MIST, 0.4)))
        if cut == "long_coat":
            # a high collar of the accent colour
            s.poly([(-sw * 0.55, sy - 14), (-10, sy + 70), (-sw * 0.2, sy + 70), (-sw * 0.75, sy + 10)],
                   self.c(p["collar"]))
            s.poly([(sw * 0.55, sy - 14), (10, sy + 70), (sw * 0.2, sy + 70), (sw * 0.75, sy + 10)],
                   self.c(p["collar"]))
        if cut == "jacket":
            # the open jacket shows the shirt of the accent colour
            s.poly([(-sw * 0.35, sy - 10), (sw * 0.35, sy - 10), (ww * 0.45, hem_y), (-ww * 0.45, hem_y)],
                   self.c(p["shirt"]))
            s.poly([(-sw * 0.35, sy - 10), (-ww * 0.1, sy + 90), (-ww * 0.5, sy + 60)],
                   self.c(mix(p["cloth"], NIGHT[0], 0.3)))
            s.poly([(sw * 0.35, sy - 10), (ww * 0.1, sy + 90), (ww * 0.5, sy + 60)],
                   self.c(mix(p["cloth"], NIGHT[0], 0.3)))
        if "apron" in p:
            top = self.at(0.16)
            s.path("M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Q0,%.1f %.1f,%.1f L%.1f,%.1f Z"
                   % (-ww * 0.7, top, -ww * 0.8, waist, -hw * 0.72, hem_y - 20, hem_y - 8, hw * 0.72,
                      hem_y - 20, ww * 0.8, waist), self.c(p["apron"]))
            s.rect(-ww * 0.7, top - 4, ww * 1.4, 8, self.c(mix(p["apron"], NIGHT[0], 0.2)))
            s.rect(-ww - 4, waist - 8, 2 * ww + 8, 14, self.c(mix(p["apron"], NIGHT[0], 0.25)))
            for side in (-1, 1):
                s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="6"/>'
                      % (side * ww * 0.65, top, side * 16, sy - 6, self.c(mix(p["apron"], NIGHT[0], 0.2))))
            # the apron's pocket (Ada keeps a brush in hers)
            s.rect(-ww * 0.45, waist + 30, ww * 0.9, 46, self.c(mix(p["apron"], NIGHT[0], 0.12)), ' rx="6"')

    def arm(self, side, pose):
        p = self.p
        shoulder, elbow, hand = self.hand_at(side, pose)
        width = 40 * self.k * (1.3 if self.chibi else 1)
        self.limb([shoulder, elbow, hand], width, p["cloth"])
        if pose != "pocket":  # a hand in the pocket is not seen
            self.s.circle(hand[0], hand[1], width * 0.5, self.c(p["skin"]))
        return hand

    def head(self):
        p, s, hr, hy = self.p, self.s, self.hr, self.hy + self.stoop * 40
        hair = self.c(p["hair"])
        style = p["hair_style"]
        # the back of the hair first
        if style == "bob":
            s.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f L%.1f,%.1f Q0,%.1f %.1f,%.1f Z"
                   % (-hr * 1.22, hy + hr * 0.75, -hr * 1.35, hy - hr * 1.5, hr * 1.35, hy - hr * 1.5,
                      hr * 1.22, hy + hr * 0.75, hr * 0.9, hy + hr * 0.9, hy + hr * 0.8, -hr * 0.9, hy + hr * 0.9),
                   hair)
        elif style == "braid":
            s.ellipse(0, hy - hr * 0.1, hr * 1.2, hr * 1.25, hair)
        elif style == "curls":
            for i in range(9):
                a = math.pi * (0.95 + i * 1.1 / 8)
                s.circle(math.cos(a) * hr * 1.1, hy + math.sin(a) * hr * 1.05, hr * 0.48, hair)
            for x in (-1.05, 1.05):
                s.circle(x * hr, hy + hr * 0.45, hr * 0.42, hair)
        elif style == "messy":
            s.ellipse(0, hy - hr * 0.1, hr * 1.15, hr * 1.15, hair)
        # neck, scarf and face
        s.rect(-hr * 0.32, hy + hr * 0.6, hr * 0.64, self.sy - hy - hr * 0.4 + self.stoop * 10, self.c(p["skin"]))
        if p.get("scarf"):
            sc = self.c(p["scarf"])
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
                  % (-hr * 0.8, self.sy - hr * 0.3, hr * 1.6, hr * 0.42, hr * 0.2, sc))
            if p["name"] == "Elin":
                s.poly([(hr * 0.45, self.sy), (hr * 0.1, self.sy), (hr * 0.2, self.at(0.28)),
                        (hr * 0.6, self.at(0.26))], sc)
        s.ellipse(0, hy, hr * 0.95, hr * 1.05, self.c(p["skin"]))
        if p.get("beard"):
            beard = self.c(p["beard"])
            if p["name"] == "Lio":
                s.path("M%.1f,%.1f Q0,%.1f %.1f,%.1f Q%.1f,%.1f 0,%.1f Q%.1f,%.1f %.1f,%.1f Z"
                       % (-hr * 0.92, hy + hr * 0.1, hy + hr * 0.55, hr * 0.92, hy + hr * 0.1, hr * 0.9,
                          hy + hr * 1.6, hy + hr * 2.5, -hr * 0.9, hy + hr * 1.6, -hr * 0.92, hy + hr * 0.1), beard)
            else:
                s.path("M%.1f,%.1f Q0,%.1f %.1f,%.1f Q%.1f,%.1f 0,%.1f Q%.1f,%.1f %.1f,%.1f Z"
                       % (-hr * 0.94, hy + hr * 0.15, hy + hr * 0.5, hr * 0.94, hy + hr * 0.15, hr * 0.8,
                          hy + hr * 1.05, hy + hr * 1.12, -hr * 0.8, hy + hr * 1.05, -hr * 0.94, hy + hr * 0.15),
                       beard)
        self.face(hy)
        # the front of the hair, the cap
        if style == "bob":
            s.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z"
                   % (-hr * 1.0, hy - hr * 0.05, -hr * 1.05, hy - hr * 1.35, hr * 1.05, hy - hr * 1.35, hr * 1.0,
                      hy - hr * 0.05, hr * 0.9, hy - hr * 0.42, -hr * 0.9, hy - hr * 0.42), hair)
        elif style == "cap":
            cap = self.c(p["cap"])
            s.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z" % (-hr * 1.02, hy - hr * 0.35, -hr * 1.0,
                                                                   hy - hr * 1.7, hr * 1.0, hy - hr * 1.7,
                                                                   hr * 1.02, hy - hr * 0.35), cap)
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
                  % (-hr * 1.06, hy - hr * 0.6, hr * 2.12, hr * 0.36, hr * 0.1, self.c(mix(p["cap"], "#000000", 0.25))))
            for i in range(7):
                x = -hr * 0.9 + i * hr * 0.3
                s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="3" opacity="0.5"/>'
                      % (x, hy - hr * 0.58, x, hy - hr * 0.28, self.c(mix(p["cap"], MIST, 0.3))))
            s.circle(0, hy - hr * 1.35, hr * 0.2, cap)
        elif style == "crop":
            s.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f L%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Z"
                   % (-hr * 1.0, hy + hr * 0.1, -hr * 1.1, hy - hr * 1.35, hr * 1.1, hy - hr * 1.3, hr * 1.0,
                      hy + hr * 0.05, hr * 0.9, hy - hr * 0.5, hr * 0.3, hy - hr * 0.5, -hr * 0.2, hy - hr * 0.75,
                      -hr * 0.9, hy - hr * 0.3), hair)
        elif style == "braid":
            s.path("M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f Q%.1f,%.1f 0,%.1f Q%.1f,%.1f %.1f,%.1f Z"
                   % (-hr * 1.0, hy + hr * 0.3, -hr * 1.1, hy - hr * 1.4, hr * 1.1, hy - hr * 1.4, hr * 1.0,
                      hy + hr * 0.3, hr * 0.7, hy - hr * 0.6, hy - hr * 0.5, -hr * 0.7, hy - hr * 0.6, -hr * 1.0,
                      hy + hr * 0.3), hair)
        elif style == "curls":
            for i in range(7):
                a = math.pi * (1.05 + i * 0.9 / 6)
                s.circle(math.cos(a) * hr * 0.85, hy - hr * 0.25 + math.sin(a) * hr * 0.75, hr * 0.36, hair)
            if p.get("band"):
                s.path("M%.1f,%.1f Q0,%.1f %.1f,%.1f" % (-hr * 0.95, hy - hr * 0.5, hy - hr * 1.05, hr * 0.95,
                                                         hy - hr * 0.5),
                       "none", ' stroke="%s" stroke-width="%.1f" stroke-linecap="round"'
                       % (self.c(p["band"]), hr * 0.2))
        elif style == "messy":
            pts = []
            spikes = [(-1.15, 0.1), (-1.3, -0.5), (-0.95, -0.6), (-1.05, -1.15), (-0.55, -0.95), (-0.4, -1.5),
                      (-0.05, -1.05), (0.3, -1.55), (0.5, -1.0), (1.0, -1.3), (0.95, -0.7), (1.35, -0.55),
                      (1.05, -0.3), (1.2, 0.1), (0.9, -0.35), (0.4, -0.55), (0.1, -0.3), (-0.3, -0.6), (-0.9, -0.3)]
            for x, y in spikes:
                pts.append((x * hr, hy + y * hr))
            s.poly(pts, hair)
        elif style == "bald":
            # a white fringe round the sides, the crown bare
            for side in (-1, 1):
                s.ellipse(side * hr * 0.9, hy - hr * 0.1, hr * 0.28, hr * 0.45, hair)
        if p.get("glasses"):
            for side in (-1, 1):
                s.circle(side * hr * 0.36, hy + hr * 0.05, hr * 0.25, "none",
                         ' stroke="%s" stroke-width="%.1f"' % (self.c("#3a3026"), max(3, hr * 0.06)))
            s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f"/>'
                  % (-hr * 0.11, hy + hr * 0.02, hr * 0.11, hy + hr * 0.02, self.c("#3a3026"), max(3, hr * 0.05)))

    def face(self, hy):
        p, s, hr = self.p, self.s, self.hr
        ink = self.c("#1f1a1e")
        big = 1.5 if self.chibi else 1.0
        ey = hy + hr * 0.08
        lx = self.look * hr * 0.08
        for side in (-1, 1):
            x = side * hr * 0.36 + lx
            if self.eyes == "open":
                s.ellipse(x, ey, hr * 0.085 * big, hr * 0.13 * big, ink)
                if self.chibi:
                    s.circle(x + hr * 0.03, ey - hr * 0.05, hr * 0.035, self.c("#ffffff"))
            else:
                # closed in a smile, or shut: an arc
                bend = -1 if self.eyes == "smile" else 1
                s.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f"
                       % (x - hr * 0.13, ey, x, ey + bend * hr * 0.14, x + hr * 0.13, ey),
                       "none", ' stroke="%s" stroke-width="%.1f" stroke-linecap="round"' % (ink, hr * 0.06))
        brow = self.brows
        by = hy - hr * 0.2 * (1.2 if self.chibi else 1)
        bw = hr * 0.06 if brow != "bushy" else hr * 0.13
        bcol = self.c(mix(p["hair"], "#1f1a1e", 0.3) if p["hair_style"] not in ("bald", "crop") else
                      mix(p["hair"], "#4a4a4a", 0.55))
        # inner and outer end heights of each brow, as fractions of the head's radius
        inner, outer = {"earnest": (0.0, 0.04), "calm": (0.0, 0.0), "stern": (0.07, -0.04), "arch": (0.02, 0.02),
                        "raised": (-0.08, 0.0), "bushy": (0.0, 0.05), "worried": (-0.1, 0.05)}[brow]
        for side in (-1, 1):
            x0, x1 = side * hr * 0.2, side * hr * 0.52
            mid = -hr * 0.06 if brow == "arch" else 0
            s.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (x0 + lx, by + inner * hr, (x0 + x1) / 2 + lx,
                                                        by + mid + (inner + outer) * hr / 2, x1 + lx, by + outer * hr),
                   "none", ' stroke="%s" stroke-width="%.1f" stroke-linecap="round"' % (bcol, bw))

    def back_items(self):
        p, s = self.p, self.s
        if p["prop"] == "guitar_case" and self.props:
            # slung on the back: the neck over the right shoulder, the body beside the left hip
            case = self.c("#4a2e22")
            cx, cy = -105 * self.k, self.at(0.38)
            body = 95 * self.k * (1.3 if self.chibi else 1)
            s.add('<g transform="rotate(24 %.1f %.1f)">' % (cx, cy))
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
                  % (cx - body * 0.32, cy - self.lb * 0.52, body * 0.64, self.lb * 0.5, body * 0.3, case))
            s.ellipse(cx, cy + body * 0.3, body, body * 1.3, case)
            s.ellipse(cx, cy + body * 0.3, body * 0.3, body * 0.26, self.c("#6b4632"))
            s.end()

    def front_items(self, hands):
        p, s = self.p, self.s
        hr, hy = self.hr, self.hy
        right = hands[1]
        if p["hair_style"] == "braid":
            # the braid falls over the viewer's left shoulder, clear of the hand that holds the prop
            hair = self.c(p["hair"])
            x, y = -hr * 0.8, hy + hr * 0.55
            end = self.at(0.3)
            steps = 6
            dark = self.c(mix(p["hair"], "#000000", 0.3))
            for i in range(steps):
                f = i / (steps - 1)
                yy = y + f * (end - y)
                plait = (hr * 0.28, max((end - y) / steps * 0.8, hr * 0.2)) if self.chibi else \
                    (hr * 0.5, (end - y) / steps * 0.8)
                s.ellipse(x - hr * 0.2 * f, yy, plait[0] * (1 - 0.3 * f), plait[1], hair,
                          ' stroke="%s" stroke-width="3"' % dark)
            s.circle(x - hr * 0.2, end + hr * 0.35, hr * 0.17, self.c(p["scarf"]))
        if p.get("prop") == "towel":
            s.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f Z"
                   % (hr * 0.5, self.sy - 10, hr * 1.4, self.sy - 26, hr * 1.55, self.sy + 10, hr * 1.6,
                      self.at(0.2), hr * 1.35, self.at(0.21), hr * 1.12, self.at(0.18)), self.c("#f4efe6"))
            for k in (0.08, 0.12):
                s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="6"/>'
                      % (hr * 1.12, self.at(k), hr * 1.58, self.at(k), self.c("#5b7fa8")))
        if not self.props:
            return
        prop = p["prop"]
        if prop == "lantern":
            x, y = right
            s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="6"/>'
                  % (x, y, x, y + 60, self.c("#3a2418")))
            r = 50 if not self.chibi else 44
            s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="6"/>'
                  % (x, y + 60, x, y + 60 + r * 0.2, self.c("#3a2418")))
            lantern(s, x, y + 60 + r * 1.3, r, 0.8 if self.chibi else 1.0, string=False)
            # a brush in the apron's pocket
            s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
                  % (-20, self.at(0.42), -34, self.at(0.32), self.c(WOOD)))
            s.ellipse(-36, self.at(0.31), 7, 14, self.c("#2a1c1a"))
        elif prop == "rope":
            x, y = right
            rope = self.c("#c9b089")
            for r, w in ((70, 16), (54, 14), (38, 12)):
                s.ellipse(x + 10, y + 40, r * 0.7, r, "none", ' stroke="%s" stroke-width="%d"' % (rope, w))
            # and another coil over the shoulder
            s.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (-70 * self.k, self.sy, 10, self.at(0.22), 80 * self.k,
                                                       self.at(0.36)),
                   "none", ' stroke="%s" stroke-width="14" stroke-linecap="round"' % rope)
        elif prop == "notebook":
            x, y = right
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="%s" '
                  'transform="rotate(-12 %.1f %.1f)"/>' % (x - 44, y - 56, 80, 104, self.c("#2b2f3a"), x, y))
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" '
                  'transform="rotate(-12 %.1f %.1f)"/>' % (x - 36, y - 50, 64, 92, self.c("#f0ece2"), x, y))
            s.circle(x, y + 8, 18, self.c(p["skin"]))
        elif prop == "dough":
            x, y = right
            cone = self.c("#e9dcc3")
            s.poly([(x - 50, y - 40), (x + 50, y - 40), (x, y + 60)], cone)
            for dx, dy in ((-26, -52), (0, -62), (24, -50), (-8, -40), (14, -70)):
                s.circle(x + dx, y + dy, 18, self.c("#d99a3c"))
            s.circle(x, y + 10, 20, self.c(p["skin"]))
        elif prop == "stick":
            x, y = right
            s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
                  % (x, y - 20, x + 20, -6, self.c("#5a3a22")))
            s.path("M%.1f,%.1f Q%.1f,%.1f %.1f,%.1f" % (x, y - 20, x - 40, y - 60, x - 60, y - 10), "none",
                   ' stroke="%s" stroke-width="14" stroke-linecap="round"' % self.c("#5a3a22"))
            s.circle(x, y, 22, self.c(p["skin"]))
        elif prop == "guitar_case":
            # the strap across the chest
            s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="16"/>'
                  % (50 * self.k, self.sy, -60 * self.k, self.at(0.4), self.c("#2a1a14")))

    def hands(self, sides=(-1, 1)):
        """The hands alone (of the viewer's left -1, right 1), to lay over what the figure holds or reaches."""
        width = 40 * self.k * (1.3 if self.chibi else 1)
        for side, pose in zip((-1, 1), self.arms):
            if side not in sides:
                continue
            hand = self.hand_at(side, pose)[2]
            self.s.circle(hand[0], hand[1], width * 0.5, self.c(self.p["skin"]))

    def draw(self):
        self.back_items()
        self.legs()
        self.garment()
        hands = [self.arm(side, pose) for side, pose in zip((-1, 1), self.arms)]
        self.head()
        self.front_items(hands)


def figure(s, key, x, y, scale, flip=False, tilt=0, **kw):
    """Draws a character with the feet at (x, y), leaning by tilt degrees; scale 1 makes an adult about
    1000 px tall."""
    s.group(x, y, scale, flip, tilt)
    Figure(s, key, **kw).draw()
    s.end()


PORTRAIT_SIZES = {"avatar": (384, 384), "chibi": (384, 480), "stand": (800, 1440)}


def avatar(key):
    def draw(s, rnd):
        w, h = PORTRAIT_SIZES["avatar"]
        accent = CAST[key]["accent"]
        s.circle(w / 2, h / 2, w / 2 - 4, s.linear("av_" + key, [(0, mix(accent, NIGHT[0], 0.35), 1),
                                                                  (1, mix(accent, NIGHT[0], 0.75), 1)]))
        f = Figure(s, key)
        scale = 1.75
        # the head at the upper middle, shoulders along the lower edge
        s.add('<clipPath id="avclip"><circle cx="%d" cy="%d" r="%d"/></clipPath>' % (w / 2, h / 2, w / 2 - 4))
        s.add('<g clip-path="url(#avclip)">')
        s.group(w / 2, h * 0.42 - (f.hy + f.stoop * 40) * scale, scale)
        f.draw()
        s.end()
        s.end()
        s.circle(w / 2, h / 2, w / 2 - 4, "none", ' stroke="%s" stroke-width="3"' % accent)
    return draw


def chibi(key):
    def draw(s, rnd):
        w, h = PORTRAIT_SIZES["chibi"]
        s.ellipse(w / 2, h - 26, 130, 18, NIGHT[0], ' opacity="0.35"')
        figure(s, key, w / 2, h - 28, 0.6, chibi=True)
    return draw


def stand(key, jail=False):
    def draw(s, rnd):
        w, h = PORTRAIT_SIZES["stand"]
        scale = 1340 / (1000 * max(c["height"] for c in CAST.values()))
        if jail:
            # in the cell's cold light: Jun without his guitar, hands in his pockets, worried
            s.group(w / 2, h - 40, scale)
            Figure(s, key, tint=(NIGHT[1], 0.28), props=False, arms=("pocket", "pocket"), brows="worried",
                   look=-0.5).draw()
            s.end()
            # the bars leave his face in the gap between two of them
            for x in range(w // 2 - 93 - 160 * 2, w, 160):
                s.rect(x, 0, 26, h, mix(NIGHT[0], "#000000", 0.25), ' opacity="0.92"')
            s.rect(0, 520, w, 30, mix(NIGHT[0], "#000000", 0.25))
            return
        figure(s, key, w / 2, h - 40, scale)
    return draw


def portrait_scenes():
    scenes = {}
    for key in CAST:
        scenes["portraits/avatar_" + key] = (avatar(key), PORTRAIT_SIZES["avatar"])
        scenes["portraits/chibi_" + key] = (chibi(key), PORTRAIT_SIZES["chibi"])
        scenes["portraits/stand_" + key] = (stand(key), PORTRAIT_SIZES["stand"])
    scenes["portraits/jail_stand_j"] = (stand("j", jail=True), PORTRAIT_SIZES["stand"])
    return scenes
