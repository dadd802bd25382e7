#!/usr/bin/env python3
"""Checks the media the build made against what the game and the art direction need.

    media_check.py RESOURCE_ROOT WORK_DIR CONTENT_DIR

- every picture, song and sound that a shipped story names has its file (pictures through the catalogue);
- the screens' songs (MainMenu, Map) exist;
- the main menu's button pictures exist for every language;
- every portrait a character of content/sim names has its file, at its portrait size;
- pictures and frames are 2560x1440 PNG files, the video is WebM, songs and sounds are Ogg;
- songs last 60-120 s and sit 6 dB below the sounds, the interface's sounds lower still (a sound may stay
  lower where its peak limit holds it, so that none startles); songs and ambiences end where they start,
  without a jump; the interface has its sounds;
- the frame set's frames.ini counts its frames, the loop set's samples fit half a second;
- the whole resource folder stays under 150 MB.
Each fault is printed as "path: message"; the exit status is 1 when there is any.
"""
import glob
import math
import os
import re
import struct
import sys
import wave
import warnings

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop

from figures import PORTRAIT_SIZES

# The levels finish.py is given in Media.cmake, and the peaks that may hold a file below its level.
SONG_LEVEL, SOUND_LEVEL, UI_LEVEL = -24.0, -18.0, -28.0
SONG_PEAK, SOUND_PEAK, UI_PEAK = -10.0, -6.0, -14.0
UI_SOUNDS = ["ui_hover", "ui_press", "page_turn", "message_in"]
SCREEN_SONGS = ["MainMenu", "Map"]
MENU_BUTTONS = ["Buttons", "NewGame", "City", "Continue", "LoadGame", "Settings", "About", "Quit"]
AMBIENCES = ["gulls", "crowd", "rain", "waves"]  # played as loops, so they must join up like the songs
PICTURE_SIZE = (2560, 1440)
RESOURCE_BUDGET = 150 * 1000 * 1000


class Report:
    def __init__(self):
        self.faults = []

    def fault(self, path, message):
        self.faults.append("%s: %s" % (path, message))


def catalogue(root):
    names = {}
    section = None
    with open(os.path.join(root, "catalogue.ini"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line.strip("[]")
            elif "=" in line:
                key, value = line.split("=", 1)
                names.setdefault(section, {})[key] = value.strip('"')
    return names


def story_names(content):
    """(kind, name, path, line) for every picture, song and sound named by a story."""
    found = []
    for path in sorted(glob.glob(os.path.join(content, "stories", "*", "*", "*.flfl"))):
        with open(path, encoding="utf-8") as f:
            for ln, line in enumerate(f, 1):
                text = line.strip()
                m = re.match(r"^\$(v?)\s+(\w+)", text)
                if m:
                    found.append(("picture", m.group(2), path, ln))
                m = re.match(r"^@(play_music|play_sound)\s+(\w+)", text)
                if m:
                    found.append(("song" if m.group(1) == "play_music" else "sound", m.group(2), path, ln))
    return found


def sim_portraits(content):
    """(name, path, line) for every portrait a character of the simulation names."""
    found = []
    for path in sorted(glob.glob(os.path.join(content, "sim", "*.yaml"))):
        with open(path, encoding="utf-8") as f:
            for ln, line in enumerate(f, 1):
                m = re.match(r"^\s*(avatar|chibi|stand|jail_stand):\s*\"?(\w+)\"?\s*$", line)
                if m:
                    found.append((m.group(2), path, ln))
    return found


def expected_size(name):
    """A portrait's size comes from its kind (the name's first word); every other picture is full-screen."""
    kind = "stand" if name.startswith("jail_stand_") else name.split("_")[0]
    return PORTRAIT_SIZES.get(kind, PICTURE_SIZE)


def tree_bytes(root):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(root) for f in files)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def magic(path, expected):
    with open(path, "rb") as f:
        return f.read(len(expected)) == expected


def loudest_db(frames, rate, channels):
    win = int(rate * 0.4) * channels * 2
    step = int(rate * 0.1) * channels * 2
    best = max((audioop.rms(frames[i:i + win], 2) for i in range(0, max(1, len(frames) - win), step)),
               default=audioop.rms(frames, 2))
    return 20 * math.log10(max(best, 1) / 32768.0)


def seam_jump(frames, channels):
    """How far the last sample is from the first, against the usual step between neighbouring samples."""
    samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
    mono = samples[::channels]
    steps = sorted(abs(mono[i + 1] - mono[i]) for i in range(0, len(mono) - 1, 97))
    usual = max(1, steps[len(steps) * 9 // 10])
    return abs(mono[0] - mono[-1]) / usual


def check_wav(rep, path, level, peak, seconds=None, seam=False):
    with wave.open(path, "rb") as w:
        rate, channels = w.getframerate(), w.getnchannels()
        frames = w.readframes(w.getnframes())
        length = w.getnframes() / rate
    if seconds and not seconds[0] <= length <= seconds[1]:
        rep.fault(path, "lasts %.1f s, not %g-%g s" % (length, seconds[0], seconds[1]))
    got = loudest_db(frames, rate, channels)
    top = 20 * math.log10(max(audioop.max(frames, 2), 1) / 32768.0)
    held_by_peak = abs(top - peak) < 0.3
    if got > level + 0.75 or (got < level - 0.75 and not held_by_peak):
        rep.fault(path, "its loudest 400 ms are at %.1f dBFS, not %.0f" % (got, level))
    if seam and seam_jump(frames, channels) > 3.0:
        rep.fault(path, "its end does not run into its start (a jump of %.1f usual steps)" % seam_jump(frames, channels))
    return length


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    root, work, content = argv[1:]
    rep = Report()
    try:
        cat = catalogue(root)
    except OSError as e:
        print("%s: no catalogue (%s); build the resources first" % (root, e.strerror), file=sys.stderr)
        return 1
    cgs, posters = cat.get("cgs", {}), cat.get("posters", {})
    audio = os.path.join(root, "audio")

    for kind, name, path, ln in story_names(content):
        where = "%s:%d" % (path, ln)
        if kind == "picture" and (name not in cgs or not os.path.exists(os.path.join(root, cgs[name]))):
            rep.fault(where, "the picture %s has no file" % name)
        elif kind in ("song", "sound") and not os.path.exists(os.path.join(audio, name + ".ogg")):
            rep.fault(where, "the %s %s has no file audio/%s.ogg" % (kind, name, name))
    for name, path, ln in sim_portraits(content):
        if name not in cgs or not os.path.exists(os.path.join(root, cgs[name])):
            rep.fault("%s:%d" % (path, ln), "the portrait %s has no file" % name)
    for name in SCREEN_SONGS:
        if not os.path.exists(os.path.join(audio, name + ".ogg")):
            rep.fault(audio, "the screen song %s is missing" % name)

    for name, rel in sorted(list(cgs.items()) + list(posters.items())):
        path = os.path.join(root, rel)
        if name.startswith("test_"):
            continue
        if rel.endswith(".png") and png_size(path) != expected_size(name):
            rep.fault(path, "is %s, not a %dx%d PNG" % ((png_size(path),) + expected_size(name)))
        if rel.endswith(".webm") and not magic(path, b"\x1a\x45\xdf\xa3"):
            rep.fault(path, "is not a WebM file")

    # the picture menu: all buttons and each hovered one, in every language that has stories
    for locale in sorted(os.listdir(os.path.join(content, "stories"))):
        for button in MENU_BUTTONS:
            path = os.path.join(root, "src", "MainMenu", "PreRender", "%s-%s.png" % (button, locale))
            if not os.path.exists(path) or png_size(path) != (2560, 1440):
                rep.fault(path, "the main menu's picture is missing or not 2560x1440")

    for ini in glob.glob(os.path.join(root, "assets", "*", "frames", "*", "frames.ini")):
        folder = os.path.dirname(ini)
        frames = sorted(glob.glob(os.path.join(folder, "*.png")))
        with open(ini, encoding="utf-8") as f:
            count = re.search(r"^count=(\d+)$", f.read(), re.M)
        if not count or int(count.group(1)) != len(frames):
            rep.fault(ini, "counts %s frames, the folder has %d" % (count and count.group(1), len(frames)))
        for i in range(1, len(frames) + 1):
            frame = os.path.join(folder, "%d.png" % i)
            if not os.path.exists(frame) or png_size(frame) != (2560, 1440):
                rep.fault(frame, "is missing or not a 2560x1440 PNG")

    for ogg in glob.glob(os.path.join(audio, "*.ogg")):
        if not magic(ogg, b"OggS"):
            rep.fault(ogg, "is not an Ogg file")
    songs = [os.path.basename(p)[:-len(".score")] for p in glob.glob(os.path.join(content, "media", "scores", "*.score"))]
    for name in songs:
        check_wav(rep, os.path.join(work, name + ".wav"), SONG_LEVEL, SONG_PEAK, (60, 120), seam=True)
    for path in glob.glob(os.path.join(work, "sound_*.wav")):
        name = os.path.basename(path)[len("sound_"):-len(".wav")]
        if name.endswith(".raw"):
            continue
        if name in UI_SOUNDS:
            check_wav(rep, path, UI_LEVEL, UI_PEAK)
        else:
            check_wav(rep, path, SOUND_LEVEL, SOUND_PEAK, seam=name in AMBIENCES)
    for name in UI_SOUNDS:
        if not os.path.exists(os.path.join(audio, name + ".ogg")):
            rep.fault(audio, "the interface sound %s is missing" % name)
    for path in glob.glob(os.path.join(audio, "loops", "*", "*.wav")):
        if check_wav(rep, path, SOUND_LEVEL, SOUND_PEAK) > 0.5:
            rep.fault(path, "is longer than the half second after its hit")

    size = tree_bytes(root)
    if size > RESOURCE_BUDGET:
        rep.fault(root, "holds %.1f MB, over the %d MB the shipped resources may take"
                  % (size / 1e6, RESOURCE_BUDGET / 1e6))

    for line in rep.faults:
        print(line, file=sys.stderr)
    return 1 if rep.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
