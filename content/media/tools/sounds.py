#!/usr/bin/env python3
"""Synthesises the game's sounds as mono 44.1 kHz WAV files, before their levels are set.

    sounds.py NAME OUT.wav

The ambiences (gulls, crowd, rain, waves) are made loopable: their last second is crossfaded into the
first. The one-shots (foghorn, door, paper, cell_door, applause, bell, knock, footsteps, glasses), the
interface's sounds (ui_hover, ui_press,
page_turn, message_in) and the samples of the loop set (chime_1, chime_2) begin and end in silence.
Every sound is seeded by its name, so a build makes the same file each time.
"""
import math
import random
import struct
import sys
import wave

RATE = 44100
TAU = 2 * math.pi


class OnePole:
    """A one-pole low-pass filter at the given corner frequency."""

    def __init__(self, hz):
        self.a = 1 - math.exp(-TAU * hz / RATE)
        self.y = 0.0

    def __call__(self, x):
        self.y += self.a * (x - self.y)
        return self.y


class BandPass:
    """A two-pole resonator (constant peak gain) at hz with quality q."""

    def __init__(self, hz, q):
        w = TAU * hz / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        self.b0, self.b2 = alpha / a0, -alpha / a0
        self.a1, self.a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def __call__(self, x):
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def envelope(t, attack, hold, release):
    if t < attack:
        return t / attack
    if t < attack + hold:
        return 1.0
    if t < attack + hold + release:
        return 1 - (t - attack - hold) / release
    return 0.0


def crossfade_loop(samples, seconds):
    """Fades the last `seconds` into the start with equal power; the result is that much shorter."""
    n = int(seconds * RATE)
    body, tail = samples[:-n], samples[-n:]
    for i in range(n):
        t = i / n
        body[i] = body[i] * math.sin(t * math.pi / 2) + tail[i] * math.cos(t * math.pi / 2)
    return body


def gull_call(rnd, out, start, pitch, length):
    """One "kee-ow": a falling, slightly rough tone with a few harmonics."""
    phase = 0.0
    lp = OnePole(3000)
    n = int(length * RATE)
    for i in range(n):
        t = i / n
        f = pitch * (1.25 - 0.45 * t + 0.25 * math.sin(t * math.pi)) * (1 + 0.02 * math.sin(TAU * 28 * i / RATE))
        phase += TAU * f / RATE
        tone = math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.25 * math.sin(3 * phase)
        amp = math.sin(math.pi * t) ** 0.7 * (0.85 + 0.15 * rnd.random())
        k = start + i
        if k < len(out):
            out[k] += lp(tone * amp) * 0.3


def wash(rnd, seconds, hz, level, swell):
    """Low, slowly swelling noise: waves on stone, or the far murmur under a crowd."""
    lp1, lp2 = OnePole(hz), OnePole(hz)
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        amp = level * (0.6 + 0.4 * math.sin(TAU * t / swell) ** 2)
        out.append(lp2(lp1(rnd.random() * 2 - 1)) * amp)
    return out


def gulls(rnd):
    seconds = 9.0
    out = wash(rnd, seconds + 1, 500, 0.5, 4.5)
    for _ in range(7):
        start = rnd.uniform(0.2, seconds - 0.8)
        pitch = rnd.uniform(1100, 1600)
        for k in range(rnd.randint(1, 3)):
            gull_call(rnd, out, int((start + k * 0.32) * RATE), pitch * (1 - 0.05 * k), rnd.uniform(0.22, 0.34))
    return crossfade_loop(out, 1.0)


def foghorn(rnd):
    seconds = 5.5
    out = []
    lp = OnePole(900)
    for i in range(int(seconds * RATE)):
        t = i / RATE
        amp = envelope(t, 0.6, 2.6, 2.0) ** 1.5
        f = 98.0
        s = 0.0
        for h, a in ((1, 1.0), (2, 0.6), (3, 0.42), (4, 0.25), (5, 0.15), (6, 0.08)):
            s += a * (math.sin(TAU * f * h * t) + 0.7 * math.sin(TAU * (f * 1.004) * h * t + h))
        out.append(lp(s * amp) * 0.25)
    # the echo off the hills
    delay = int(0.45 * RATE)
    for i in range(len(out) - 1, delay - 1, -1):
        out[i] += 0.3 * out[i - delay]
    return out


def crowd(rnd):
    seconds = 9.0
    n = int((seconds + 1) * RATE)
    out = wash(rnd, seconds + 1, 350, 0.35, 3.0)
    # voices share three formant bands of one noise; each voice weighs them its own way and speaks in
    # syllables and phrases, summed per block of 256 samples so the cost does not grow with the voices
    bands = [BandPass(420, 4.0), BandPass(760, 4.0), BandPass(1900, 6.0)]
    block = 256
    voices = []
    for _ in range(12):
        voices.append({"w": [rnd.uniform(0.2, 1.0) for _ in bands], "rate": rnd.uniform(3.0, 5.5),
                       "phase": rnd.uniform(0, TAU), "level": rnd.uniform(0.4, 1.0),
                       "pause": rnd.uniform(0.6, 2.0)})
    weights = []
    for b in range(n // block + 1):
        t = b * block / RATE
        w = [0.0] * len(bands)
        for v in voices:
            syll = max(0.0, math.sin(TAU * v["rate"] * t + v["phase"])) ** 2
            phrase = 1.0 if (t + v["phase"]) % (v["pause"] + 2.0) < 2.0 else 0.15
            for k in range(len(bands)):
                w[k] += v["w"][k] * syll * phrase * v["level"] * 0.5
        weights.append(w)
    f0, f1, f2 = bands
    for i in range(n):
        x = rnd.random() * 2 - 1
        w = weights[i // block]
        out[i] += f0(x) * w[0] + f1(x) * w[1] + f2(x) * w[2] * 0.4
    return crossfade_loop(out, 1.0)


def rain(rnd):
    seconds = 9.0
    n = int((seconds + 1) * RATE)
    hiss_lp, body_lp = OnePole(5000), OnePole(700)
    out = []
    for i in range(n):
        x = rnd.random() * 2 - 1
        hiss = hiss_lp(x)
        out.append(0.25 * hiss + 0.5 * body_lp(x))
    # drops on stone and on the lanterns' paper
    for _ in range(int(seconds * 45)):
        at = rnd.randrange(0, n - 2000)
        f = rnd.uniform(1800, 4800)
        amp = rnd.uniform(0.05, 0.25)
        for k in range(1500):
            out[at + k] += amp * math.exp(-k / 180) * math.sin(TAU * f * k / RATE)
    return crossfade_loop(out, 1.0)


def door(rnd):
    seconds = 1.8
    n = int(seconds * RATE)
    out = [0.0] * n
    # the hinge's creak: a rough, wandering tone
    phase = 0.0
    creak = BandPass(700, 3.0)
    for i in range(int(0.9 * RATE)):
        t = i / RATE
        f = 260 + 140 * math.sin(t * 2.4) + 30 * (rnd.random() - 0.5)
        phase += TAU * f / RATE
        pulse = 1.0 if (phase % TAU) < 0.6 else 0.0
        out[i] += creak(pulse) * envelope(t, 0.12, 0.5, 0.28) * 0.8
    # the door meeting its frame: a dull knock with a short burst of wood noise
    at = int(1.05 * RATE)
    lp = OnePole(1200)
    for k in range(n - at):
        t = k / RATE
        knock = math.sin(TAU * 82 * t) * math.exp(-t * 18) + 0.6 * math.sin(TAU * 165 * t) * math.exp(-t * 30)
        out[at + k] += knock * 0.9 + lp(rnd.random() * 2 - 1) * math.exp(-t * 60) * 0.6
    return out


def paper(rnd):
    seconds = 1.4
    n = int(seconds * RATE)
    out = [0.0] * n
    hp_lp = OnePole(1500)
    bursts = [(rnd.uniform(0.0, 1.1), rnd.uniform(0.08, 0.25), rnd.uniform(0.4, 1.0)) for _ in range(9)]
    for i in range(n):
        t = i / RATE
        amp = 0.0
        for start, length, level in bursts:
            if start <= t < start + length:
                amp = max(amp, level * math.sin(math.pi * (t - start) / length))
        x = rnd.random() * 2 - 1
        crackle = 1.0 if rnd.random() < 0.02 else 0.35
        out[i] = (x - hp_lp(x)) * amp * crackle * 0.9
    fade = int(0.05 * RATE)
    for i in range(fade):
        out[-1 - i] *= i / fade
    return out


def chime(pitch):
    """A soft tap on a lantern's bamboo frame with a small bell inside: the loop set's samples, each well
    under the half second a window gives it after its hit."""

    def make(rnd):
        n = int(0.4 * RATE)
        out = []
        lp = OnePole(2500)
        for i in range(n):
            t = i / RATE
            bell = sum(a * math.sin(TAU * pitch * h * t) * math.exp(-t * d)
                       for h, a, d in ((1, 1.0, 9), (2.76, 0.4, 16), (5.4, 0.15, 30)))
            tap = lp(rnd.random() * 2 - 1) * math.exp(-t * 120)
            out.append((bell * 0.6 + tap) * min(1.0, i / 40) * min(1.0, (n - i) / 400))
        return out

    return make


def bell(pitch, seconds, decay):
    """A small bell's partials, struck at t = 0."""
    n = int(seconds * RATE)
    return [sum(a * math.sin(TAU * pitch * h * i / RATE) * math.exp(-i / RATE * decay * d)
                for h, a, d in ((1, 1.0, 1.0), (2.0, 0.35, 1.8), (2.76, 0.22, 2.6), (5.4, 0.06, 4.0)))
            for i in range(n)]


def fade_edges(out, start=0.002, end=0.02):
    """A click-free start and end."""
    a, b = int(start * RATE), int(end * RATE)
    for i in range(min(a, len(out))):
        out[i] *= i / a
    for i in range(min(b, len(out))):
        out[-1 - i] *= i / b
    return out


def ui_hover(rnd):
    """The pointer comes onto a button: the lightest tap on paper, barely there."""
    n = int(0.06 * RATE)
    bp = BandPass(2400, 2.0)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(bp(rnd.random() * 2 - 1) * math.exp(-t * 90) * 0.8
                   + 0.25 * math.sin(TAU * 1760 * t) * math.exp(-t * 70))
    return fade_edges(out, 0.001, 0.01)


def ui_press(rnd):
    """A button pressed: a soft knock on a bamboo frame, warm and short."""
    n = int(0.16 * RATE)
    lp = OnePole(1800)
    out = []
    for i in range(n):
        t = i / RATE
        knock = (math.sin(TAU * 520 * t) * math.exp(-t * 38) + 0.45 * math.sin(TAU * 1310 * t) * math.exp(-t * 60))
        out.append(knock * 0.8 + lp(rnd.random() * 2 - 1) * math.exp(-t * 200) * 0.5)
    return fade_edges(out, 0.001, 0.02)


def page_turn(rnd):
    """A page turned: one swish of paper, rising and falling, with a little flutter at its end."""
    seconds = 0.5
    n = int(seconds * RATE)
    hp = OnePole(900)
    bp = BandPass(3200, 1.2)
    out = []
    for i in range(n):
        t = i / n
        amp = math.sin(math.pi * t) ** 1.5 * (1 + 0.35 * math.sin(TAU * 38 * t * t))
        x = rnd.random() * 2 - 1
        out.append((bp(x - hp(x)) * 0.8 + (x - hp(x)) * 0.25) * amp)
    return fade_edges(out, 0.005, 0.04)


def message_in(rnd):
    """A message arrives: two small lantern bells a fifth apart, soft."""
    seconds = 0.9
    n = int(seconds * RATE)
    out = [0.0] * n
    for at, pitch, level in ((0.0, 880.0, 0.8), (0.12, 1320.0, 0.6)):
        start = int(at * RATE)
        for i, v in enumerate(bell(pitch, seconds - at, 6.0)):
            out[start + i] += v * level
    return fade_edges(out, 0.002, 0.08)


def cell_door(rnd):
    """The cell's iron door: a key turning, a grinding swing, the clang of bars meeting."""
    seconds = 2.2
    n = int(seconds * RATE)
    out = [0.0] * n
    # two clicks of the lock
    for at in (0.05, 0.22):
        start = int(at * RATE)
        bp = BandPass(2600, 5.0)
        for k in range(int(0.03 * RATE)):
            out[start + k] += bp(rnd.random() * 2 - 1) * math.exp(-k / RATE * 150) * 1.2
    # the hinge grinding
    grind = BandPass(420, 2.5)
    lp = OnePole(1500)
    for k in range(int(0.9 * RATE)):
        t = k / RATE
        rough = lp(rnd.random() * 2 - 1) * (0.6 + 0.4 * math.sin(TAU * 23 * t))
        out[int(0.4 * RATE) + k] += grind(rough) * envelope(t, 0.15, 0.5, 0.25) * 2.0
    # the clang: inharmonic partials of an iron bar, ringing down
    start = int(1.35 * RATE)
    for k in range(n - start):
        t = k / RATE
        out[start + k] += sum(a * math.sin(TAU * f * t) * math.exp(-t * d)
                              for f, a, d in ((196, 1.0, 4.5), (523, 0.6, 6), (1187, 0.35, 9), (2011, 0.2, 14)))
    return fade_edges(out, 0.002, 0.1)


def applause(rnd):
    """A room's applause swelling and dying away: many claps, each a short burst of noise."""
    seconds = 4.0
    n = int(seconds * RATE)
    out = [0.0] * n
    bp = BandPass(1500, 0.9)
    clap = []
    for k in range(int(0.012 * RATE)):
        clap.append(math.exp(-k / RATE * 400))
    for _ in range(900):
        at = rnd.uniform(0.0, seconds - 0.05)
        # more hands in the middle: the swell
        if rnd.random() > math.sin(math.pi * at / seconds) ** 0.6:
            continue
        start = int(at * RATE)
        level = rnd.uniform(0.3, 1.0)
        for k, e in enumerate(clap):
            out[start + k] += (rnd.random() * 2 - 1) * e * level
    out = [bp(x) for x in out]
    return fade_edges(out, 0.01, 0.3)


def waves(rnd):
    """Water against the pier's posts and the quay: slow swells of low noise, each breaking with a hiss."""
    seconds = 12.0
    n = int((seconds + 1) * RATE)
    body = wash(rnd, seconds + 1, 260, 0.6, 6.5)
    hiss_lp = OnePole(2500)
    out = []
    period = seconds / 3  # three waves: the crossfaded tail starts where the loop does
    for i in range(n):
        t = i / RATE
        phase = (t % period) / period
        crest = math.exp(-((phase - 0.55) / 0.12) ** 2)
        x = rnd.random() * 2 - 1
        out.append(body[i] * (0.5 + 0.5 * math.sin(math.pi * phase) ** 2) + (x - hiss_lp(x)) * crest * 0.35)
    return crossfade_loop(out, 1.0)


def shop_bell(rnd):
    """The little bell over a shop's or the teahouse's door, swinging: three strokes, fading."""
    seconds = 1.6
    n = int(seconds * RATE)
    out = [0.0] * n
    for at, level in ((0.0, 1.0), (0.16, 0.6), (0.34, 0.35)):
        start = int(at * RATE)
        for i, v in enumerate(bell(1318.5, seconds - at - 0.001, 4.0)):
            out[start + i] += v * level
    return fade_edges(out, 0.001, 0.1)


def knock(rnd):
    """Three knocks of knuckles on a wooden door."""
    seconds = 1.0
    n = int(seconds * RATE)
    out = [0.0] * n
    for at, level in ((0.05, 1.0), (0.3, 0.9), (0.52, 1.0)):
        start = int(at * RATE)
        lp = OnePole(1400)
        for k in range(int(0.12 * RATE)):
            t = k / RATE
            wood = math.sin(TAU * 180 * t) * math.exp(-t * 45) + 0.5 * math.sin(TAU * 410 * t) * math.exp(-t * 70)
            out[start + k] += (wood + lp(rnd.random() * 2 - 1) * math.exp(-t * 300) * 0.8) * level
    return fade_edges(out, 0.002, 0.05)


def footsteps(rnd):
    """Steps on stone down a corridor: a heel and a sole for each, unhurried."""
    seconds = 3.2
    n = int(seconds * RATE)
    out = [0.0] * n
    at = 0.1
    while at < seconds - 0.4:
        for offset, level, hz in ((0.0, 1.0, 900), (0.05, 0.45, 1600)):
            start = int((at + offset) * RATE)
            bp = BandPass(hz, 1.5)
            for k in range(int(0.09 * RATE)):
                out[start + k] += bp(rnd.random() * 2 - 1) * math.exp(-k / RATE * 70) * level
        at += rnd.uniform(0.52, 0.6)
    # the corridor's echo
    delay = int(0.11 * RATE)
    for i in range(n - 1, delay - 1, -1):
        out[i] += 0.25 * out[i - delay]
    return fade_edges(out, 0.002, 0.1)


def glasses(rnd):
    """Two glasses meeting over the bar: a bright clink that rings a moment."""
    seconds = 1.2
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        ring = sum(a * math.sin(TAU * f * t) * math.exp(-t * d)
                   for f, a, d in ((2637, 1.0, 5), (3951, 0.5, 7), (5274, 0.3, 10), (2660, 0.6, 5.5)))
        out.append(ring * (1 if t > 0.001 else t / 0.001))
    return fade_edges(out, 0.0005, 0.1)


SOUNDS = {"gulls": gulls, "foghorn": foghorn, "crowd": crowd, "rain": rain, "door": door, "paper": paper,
          "chime_1": chime(880.0), "chime_2": chime(660.0), "ui_hover": ui_hover, "ui_press": ui_press,
          "page_turn": page_turn, "message_in": message_in, "cell_door": cell_door, "applause": applause,
          "waves": waves, "bell": shop_bell, "knock": knock, "footsteps": footsteps, "glasses": glasses}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.7 * 32767 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


def main(argv):
    if len(argv) != 3 or argv[1] not in SOUNDS:
        print("usage: sounds.py {%s} OUT.wav" % ",".join(SOUNDS), file=sys.stderr)
        return 2
    write(argv[2], SOUNDS[argv[1]](random.Random(argv[1])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
