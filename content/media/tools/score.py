#!/usr/bin/env python3
"""Turns a song score (content/media/scores/*.score) into a Standard MIDI File.

    score.py IN.score OUT.mid

A score is a small text format, one statement a line, "#" after a blank starts a comment:
    tempo 138                      quarter notes a minute
    meter 3/4                      beats per bar / beat unit (only 4 as the unit)
    swing 0.62                     offbeat eighths are played at this fraction of the beat (optional)
    part NAME PROGRAM STYLE [volume V] [pan P] [octave O] [drums]
                                   a General MIDI instrument; STYLE is "melody" (notes written in the
                                   score) or one of the accompaniment styles below, played from the chords
    chords SECTION: C Am7 | Dm7 G7 ...   one or more chords a bar, bars split by "|"
    form A A B A                   the order of the sections; the song loops after the last one
    melody PART SECTION: e5:1 g5:0.5 r:0.5 | ...
                                   notes as pitch:beats (pitch like c4, f#5, bb3; "r" is a rest); "|"
                                   marks the bars and each bar must add up to the meter
Accompaniment styles: waltz-bass, waltz-chord, walking-bass, comp, arpeggio, pad, pluck-bass, ostinato
(driving eighths on the bass), and for a drums part brushes, hand-drums, shaker, heartbeat.
An indented line continues the statement above it. Every fault is reported as PATH:LINE: message and the exit status is 1.
"""
import random
import re
import struct
import sys

TPQ = 480
NOTE_BASE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
CHORD_KINDS = {
    "": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10], "maj7": [0, 4, 7, 11],
    "6": [0, 4, 7, 9], "m6": [0, 3, 7, 9], "dim": [0, 3, 6], "sus4": [0, 5, 7], "add9": [0, 4, 7, 14],
    "m9": [0, 3, 7, 10, 14], "9": [0, 4, 7, 10, 14], "m7b5": [0, 3, 6, 10],
}
STYLES = {"melody", "waltz-bass", "waltz-chord", "walking-bass", "comp", "arpeggio", "pad", "pluck-bass",
          "ostinato", "brushes", "hand-drums", "shaker", "heartbeat"}


class ScoreError(Exception):
    pass


def parse_pitch(text):
    m = re.fullmatch(r"([a-g])(#|b)?(-?\d)", text)
    if not m:
        raise ScoreError("'%s' is not a pitch (like c4, f#5, bb3)" % text)
    n = NOTE_BASE[m.group(1)] + {"#": 1, "b": -1, None: 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + n


def parse_chord(text):
    m = re.fullmatch(r"([A-G])(#|b)?([a-z0-9]*)(?:/([A-G])(#|b)?)?", text)
    if not m or m.group(3) not in CHORD_KINDS:
        raise ScoreError("'%s' is not a chord" % text)
    root = NOTE_BASE[m.group(1).lower()] + {"#": 1, "b": -1, None: 0}[m.group(2)]
    bass = root
    if m.group(4):
        bass = NOTE_BASE[m.group(4).lower()] + {"#": 1, "b": -1, None: 0}[m.group(5)]
    return {"root": root % 12, "bass": bass % 12, "tones": CHORD_KINDS[m.group(3)]}


class Score:
    def __init__(self):
        self.tempo = 100
        self.beats = 4
        self.swing = 0.5
        self.parts = []
        self.chords = {}
        self.form = []
        self.melodies = {}


def split_bars(text):
    bars = [b.split() for b in text.split("|")]
    if bars and not bars[-1]:
        bars.pop()
    return bars


def read(path):
    sc = Score()
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    # an indented line continues the statement above it
    statements = []
    for ln, raw in enumerate(lines, 1):
        line = re.sub(r"(^|\s)#.*", "", raw)
        if not line.strip():
            continue
        if line[0] in " \t" and statements:
            statements[-1][1] += " " + line.strip()
        else:
            statements.append([ln, line.strip()])
    for ln, line in statements:
        try:
            word, _, rest = line.partition(" ")
            if word == "tempo":
                sc.tempo = float(rest)
                if not 20 <= sc.tempo <= 300:
                    raise ScoreError("tempo must lie between 20 and 300")
            elif word == "meter":
                m = re.fullmatch(r"(\d+)/4", rest.strip())
                if not m:
                    raise ScoreError("meter must be N/4")
                sc.beats = int(m.group(1))
            elif word == "swing":
                sc.swing = float(rest)
            elif word == "part":
                args = rest.split()
                if len(args) < 3 or args[2] not in STYLES:
                    raise ScoreError("part needs NAME PROGRAM STYLE, STYLE one of " + ", ".join(sorted(STYLES)))
                if not args[1].isdigit() or int(args[1]) > 127:
                    raise ScoreError("the program must be a General MIDI number 0-127, not '%s'" % args[1])
                part = {"name": args[0], "program": int(args[1]), "style": args[2], "volume": 100, "pan": 64,
                        "octave": 4, "drums": False, "ln": ln}
                i = 3
                while i < len(args):
                    if args[i] == "drums":
                        part["drums"] = True
                        i += 1
                    elif args[i] in ("volume", "pan", "octave") and i + 1 < len(args):
                        part[args[i]] = int(args[i + 1])
                        i += 2
                    else:
                        raise ScoreError("unknown part option '%s'" % args[i])
                sc.parts.append(part)
            elif word == "chords":
                name, _, text = rest.partition(":")
                sc.chords[name.strip()] = [(ln, [parse_chord(c) for c in bar]) for bar in split_bars(text)]
            elif word == "form":
                sc.form = rest.split()
            elif word == "melody":
                head, _, text = rest.partition(":")
                if len(head.split()) != 2:
                    raise ScoreError("a melody is written as melody PART SECTION: NOTES")
                part, section = head.split()
                notes = []
                for b, bar in enumerate(split_bars(text)):
                    total = 0.0
                    for tok in bar:
                        p, _, d = tok.partition(":")
                        dur = float(d) if d else 1.0
                        notes.append((None if p == "r" else [parse_pitch(x) for x in p.split("+")], dur))
                        total += dur
                    if abs(total - sc.beats) > 1e-6:
                        raise ScoreError("bar %d of %s %s has %g beats, not %d" % (b + 1, part, section, total,
                                                                                    sc.beats))
                sc.melodies[(part, section)] = (ln, notes)
            else:
                raise ScoreError("unknown statement '%s'" % word)
        except (ScoreError, ValueError) as e:
            raise ScoreError("%s:%d: %s" % (path, ln, e))
    if not sc.form:
        raise ScoreError("%s:%d: the score has no form" % (path, len(lines)))
    for section in sc.form:
        if section not in sc.chords:
            raise ScoreError("%s:%d: the form names section %s, which has no chords" % (path, len(lines), section))
    for (part, section), (ln, _) in sc.melodies.items():
        if part not in [p["name"] for p in sc.parts]:
            raise ScoreError("%s:%d: melody for unknown part %s" % (path, ln, part))
        if section not in sc.chords:
            raise ScoreError("%s:%d: melody for unknown section %s" % (path, ln, section))
        bars = len(sc.chords[section])
        total = sum(d for _, d in sc.melodies[(part, section)][1])
        if abs(total - bars * sc.beats) > 1e-6:
            raise ScoreError("%s:%d: melody %s %s has %g beats, its section %d" % (path, ln, part, section, total,
                                                                                 bars * sc.beats))
    return sc


def near(pc, octave_base, low):
    """The pitch of class pc at or above low, starting from octave_base."""
    p = octave_base + pc
    while p < low:
        p += 12
    return p


def voicing(ch, octave):
    base = 12 * (octave + 1)
    return [base + ch["root"] + t for t in ch["tones"]]


class Events:
    def __init__(self, score, rnd):
        self.events = []
        self.score = score
        self.rnd = rnd

    def tick(self, beat):
        whole = int(beat)
        frac = beat - whole
        if abs(frac - 0.5) < 1e-6:
            frac = self.score.swing
        return round((whole + frac) * TPQ)

    def note(self, ch, pitch, start, dur, vel):
        vel = max(1, min(127, vel + self.rnd.randint(-6, 6)))
        t0 = self.tick(start)
        t1 = max(t0 + 1, self.tick(start + dur) - 10)
        self.events.append((t0, 1, bytes([0x90 | ch, pitch, vel])))
        self.events.append((t1, 0, bytes([0x80 | ch, pitch, 0])))


def accompany(ev, part, ch, chords, bar0, beats):
    style = part["style"]
    octv = part["octave"]
    for i, (_, bar_chords) in enumerate(chords):
        bar_start = (bar0 + i) * beats
        per = beats / len(bar_chords)
        for k, c in enumerate(bar_chords):
            t = bar_start + k * per
            bass = near(c["bass"], 12 * (octv + 1), 12 * (octv + 1))
            tones = voicing(c, octv)
            if style == "waltz-bass":
                ev.note(ch, bass if (i % 2 == 0) else bass + 7 - (12 if bass + 7 > 12 * (octv + 2) else 0),
                        t, 1, 88)
            elif style == "waltz-chord":
                for b in range(1, int(per)):
                    for p in tones[1:]:
                        ev.note(ch, p, t + b, 0.9, 62)
            elif style == "walking-bass":
                steps = [bass, near(c["root"] + c["tones"][1], 12 * (octv + 1), bass),
                         near(c["root"] + 7, 12 * (octv + 1), bass)]
                nxt = chords[(i + 1) % len(chords)][1][0] if k == len(bar_chords) - 1 else bar_chords[k + 1]
                target = near(nxt["bass"], 12 * (octv + 1), 12 * (octv + 1))
                steps.append(target + (1 if target < steps[-1] else -1))
                for b in range(int(per)):
                    ev.note(ch, steps[b % len(steps)], t + b, 0.95, 84 if b == 0 else 74)
            elif style == "comp":
                hits = [(0.5, 0.5), (2.5, 0.5)] if per >= 4 else [(0.5, 0.5)]
                for off, d in hits:
                    if off < per:
                        for p in tones[1:]:
                            ev.note(ch, p, t + off, d, 52)
            elif style == "arpeggio":
                # root, fifth, octave, tenth and back: the same eight steps whatever the chord's size
                t0, t1, t2 = tones[0], tones[1], tones[2]
                seq = [t0, t2, t0 + 12, t1 + 12, t2 + 12, t1 + 12, t0 + 12, t2]
                for b in range(int(per * 2)):
                    ev.note(ch, seq[b % len(seq)], t + b * 0.5, 0.9, 58 if b % 2 else 66)
            elif style == "pad":
                for p in tones:
                    ev.note(ch, p, t, per, 50)
            elif style == "pluck-bass":
                for b in range(0, int(per), 2):
                    ev.note(ch, bass, t + b, 0.6, 80)
                    ev.note(ch, bass + 7, t + b + 1, 0.5, 64)
            elif style == "ostinato":
                # root, root, fifth, root in eighths: the low strings' restless pulse under a tense scene
                steps = [0, 0, 7, 0]
                for b in range(int(per * 2)):
                    ev.note(ch, bass + steps[b % 4], t + b * 0.5, 0.45, 78 if b % 2 == 0 else 60)
            elif style == "brushes":
                for b in range(int(per)):
                    ev.note(9, 42, t + b, 0.3, 50)  # closed hi-hat as the brush sweep's tick
                    ev.note(9, 42, t + b + 0.5, 0.3, 34)
                    if b % 2 == 1:
                        ev.note(9, 38, t + b, 0.3, 44)  # brushed snare on two and four
                if k == 0 and i % 4 == 0:
                    ev.note(9, 51, t, 1.0, 40)  # ride
            elif style == "hand-drums":
                pattern = [(0, 64, 84), (0.5, 63, 56), (1, 62, 70), (1.5, 63, 52), (1.75, 60, 46),
                           (2, 64, 78), (2.5, 61, 56), (3, 62, 70), (3.5, 60, 58)]
                for off, p, v in pattern:
                    if off < per:
                        ev.note(9, p, t + off, 0.25, v)
            elif style == "shaker":
                for b in range(int(per * 2)):
                    ev.note(9, 69, t + b * 0.5, 0.2, 54 if b % 2 == 0 else 38)  # cabasa in eighths
                    if b % 4 == 2:
                        ev.note(9, 76, t + b * 0.5, 0.2, 46)  # a wood block on two and four
            elif style == "heartbeat":
                # a low double thump each half bar, and a soft tom at every fourth bar's start
                for b in range(0, int(per), 2):
                    ev.note(9, 36, t + b, 0.3, 82)
                    ev.note(9, 36, t + b + 0.5, 0.3, 60)
                if k == 0 and i % 4 == 0:
                    ev.note(9, 41, t, 1.0, 56)


def render(sc, seed):
    rnd = random.Random(seed)
    ev = Events(sc, rnd)
    channel = 0
    channels = []
    for part in sc.parts:
        if part["drums"]:
            channels.append(9)
            continue
        if channel == 9:
            channel += 1
        channels.append(channel)
        channel += 1
    bar = 0
    for section in sc.form:
        chords = sc.chords[section]
        for part, ch in zip(sc.parts, channels):
            if part["style"] == "melody":
                mel = sc.melodies.get((part["name"], section))
                if not mel:
                    continue
                t = bar * sc.beats
                for pitches, dur in mel[1]:
                    if pitches:
                        accent = 90 if abs(t % sc.beats) < 1e-6 else 80
                        for p in pitches:
                            ev.note(ch, p, t, dur, accent)
                    t += dur
            else:
                accompany(ev, part, ch, chords, bar, sc.beats)
        bar += len(chords)
    loop_ticks = bar * sc.beats * TPQ
    head = []
    for part, ch in zip(sc.parts, channels):
        if ch != 9:
            head.append((0, 0, bytes([0xC0 | ch, part["program"]])))
        else:
            head.append((0, 0, bytes([0xC9, part["program"]])))
        head.append((0, 0, bytes([0xB0 | ch, 7, part["volume"]])))
        head.append((0, 0, bytes([0xB0 | ch, 10, part["pan"]])))
        head.append((0, 0, bytes([0xB0 | ch, 91, 50])))
    tempo_us = round(60_000_000 / sc.tempo)
    meta = [(0, 0, b"\xff\x51\x03" + tempo_us.to_bytes(3, "big"))]
    # four seconds after the loop's end, so the renderer keeps the ringing tail that is folded back
    tail = loop_ticks + round(4 * sc.tempo / 60 * TPQ)
    meta.append((tail, 2, b"\xff\x2f\x00"))
    events = sorted(head + meta + ev.events, key=lambda e: (e[0], e[1]))
    return events, bar * sc.beats * 60.0 / sc.tempo


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write_midi(path, events):
    data = bytearray()
    now = 0
    for t, _, msg in events:
        data += vlq(t - now) + msg
        now = t
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TPQ))
        f.write(b"MTrk" + struct.pack(">I", len(data)) + data)


def main(argv):
    if len(argv) != 3:
        print("usage: score.py IN.score OUT.mid", file=sys.stderr)
        return 2
    try:
        sc = read(argv[1])
    except ScoreError as e:
        print(e, file=sys.stderr)
        return 1
    except OSError as e:
        print("%s:0: %s" % (argv[1], e.strerror), file=sys.stderr)
        return 1
    except UnicodeDecodeError:
        print("%s:0: the score is not UTF-8 text" % argv[1], file=sys.stderr)
        return 1
    events, seconds = render(sc, argv[1])
    write_midi(argv[2], events)
    # the loop's length goes beside the MIDI file for the step that folds the tail
    with open(argv[2] + ".len", "w") as f:
        f.write("%.6f\n" % seconds)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
