#!/usr/bin/env python3
"""Tests of the media tools: score errors, the MIDI they write, the loop fold and the media check."""
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import finish  # noqa: E402
import media_check  # noqa: E402
import score  # noqa: E402

GOOD = """tempo 120
meter 3/4
part lead 21 melody
part bass 32 waltz-bass octave 2
chords A: Am | E7
form A A
melody lead A: a4:2 c5:1 | b4:3
"""


def run(tool, *args):
    return subprocess.run([sys.executable, os.path.join(HERE, tool), *args], capture_output=True, text=True)


def write_tone(path, seconds, hz, rate=8000, fade_at=None):
    """A mono sine; after fade_at it rings down, as a rendered song's tail does."""
    samples = []
    for i in range(int(seconds * rate)):
        t = i / rate
        amp = 0.5 if fade_at is None or t < fade_at else 0.5 * math.exp(-(t - fade_at) * 3)
        samples.append(int(amp * 32767 * math.sin(2 * math.pi * hz * t)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


class ScoreTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def score(self, text):
        path = os.path.join(self.dir.name, "song.score")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_bad_scores_name_the_file_and_line(self):
        cases = [
            ("bar of the wrong length", GOOD.replace("b4:3", "b4:2"), 7, "bar 2 of lead A has 2 beats"),
            ("unknown chord", GOOD.replace("E7", "E13"), 5, "'E13' is not a chord"),
            ("unknown pitch", GOOD.replace("c5:1", "h5:1"), 7, "'h5' is not a pitch"),
            ("unknown statement", GOOD + "volume 3\n", 8, "unknown statement 'volume'"),
            ("unknown style", GOOD.replace("waltz-bass", "polka"), 4, "STYLE one of"),
            ("form names a missing section", GOOD.replace("form A A", "form A B"), 8, "section B"),
            ("melody of a missing part", GOOD + "melody horn A: a4:3 | a4:3\n", 8, "unknown part horn"),
            ("program that is no number", GOOD.replace("part lead 21", "part lead organ"), 3, "0-127"),
            ("melody without its section", GOOD + "melody lead: a4:3\n", 8, "melody PART SECTION: NOTES"),
            ("melody shorter than its section", GOOD.replace("| b4:3", ""), 7, "has 3 beats, its section 6"),
        ]
        for what, text, line, message in cases:
            with self.subTest(what):
                path = self.score(text)
                r = run("score.py", path, os.path.join(self.dir.name, "out.mid"))
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertIn("%s:%d: " % (path, line), r.stderr)
                self.assertIn(message, r.stderr)

    def test_continued_lines_and_sharps_are_one_melody(self):
        text = GOOD.replace("melody lead A: a4:2 c5:1 | b4:3", "melody lead A: a4:2 c#5:1 |\n    b4:3 # held")
        out = os.path.join(self.dir.name, "out.mid")
        r = run("score.py", self.score(text), out)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(out, "rb") as f:
            data = f.read()
        self.assertEqual(data[:4], b"MThd")
        # c#5 is MIDI note 73, played by the lead on channel 0
        self.assertIn(bytes([0x90, 73]), data)
        with open(out + ".len") as f:
            self.assertAlmostEqual(float(f.read()), 4 * 3 * 60 / 120)  # four bars of 3/4 at 120


    def test_every_accompaniment_style_plays_notes_on_its_channel(self):
        # a style the parser accepts but the renderer does not know would leave its part silent
        for style in sorted(score.STYLES - {"melody"}):
            with self.subTest(style):
                drums = " drums" if style in ("brushes", "hand-drums", "shaker", "heartbeat") else ""
                text = GOOD.replace("part bass 32 waltz-bass octave 2", "part acc 48 %s octave 2%s" % (style, drums))
                events, _ = score.render(score.read(self.score(text)), "seed")
                channel = 9 if drums else 1
                notes = [e for e in events if e[2][0] == 0x90 | channel]
                self.assertTrue(notes, "%s plays nothing" % style)


class FinishTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def test_the_folded_tail_makes_the_end_run_into_the_start(self):
        # a tone that stops at 2 s, mid-wave, and rings on: cut there, its end jumps to a silent start
        write_tone(self.path("raw.wav"), 3.0, 220.125, fade_at=2.0)
        frames, rate, channels = finish.read_wav(self.path("raw.wav"))
        cut = frames[:2 * rate * 2]
        self.assertGreater(media_check.seam_jump(cut, channels), 3.0)
        self.assertEqual(run("finish.py", self.path("raw.wav"), self.path("out.wav"), "--level", "-20",
                             "--loop", "2.0").returncode, 0)
        frames, rate, channels = finish.read_wav(self.path("out.wav"))
        self.assertEqual(len(frames), 2 * rate * 2)
        self.assertLess(media_check.seam_jump(frames, channels), 3.0)
        self.assertAlmostEqual(media_check.loudest_db(frames, rate, channels), -20, delta=0.2)

    def test_the_peak_limit_holds_a_level_down(self):
        write_tone(self.path("raw.wav"), 1.0, 440)
        self.assertEqual(run("finish.py", self.path("raw.wav"), self.path("out.wav"), "--level", "-3",
                             "--peak", "-6").returncode, 0)
        frames, _, _ = finish.read_wav(self.path("out.wav"))
        peak = max(abs(s) for s in struct.unpack("<%dh" % (len(frames) // 2), frames))
        self.assertAlmostEqual(20 * math.log10(peak / 32768), -6, delta=0.1)

    def test_an_unreadable_file_is_reported(self):
        with open(self.path("bad.wav"), "w") as f:
            f.write("not a wave")
        r = run("finish.py", self.path("bad.wav"), self.path("out.wav"), "--level", "-20")
        self.assertEqual(r.returncode, 1)
        self.assertIn(self.path("bad.wav") + ":0: cannot read", r.stderr)


class PicturesTest(unittest.TestCase):
    def test_the_committed_svg_files_are_what_the_generator_writes(self):
        committed = os.path.join(HERE, "..", "pictures")
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(run("pictures.py", d).returncode, 0)
            for kind in sorted(os.listdir(committed)):
                made = sorted(os.listdir(os.path.join(d, kind)))
                self.assertEqual(made, sorted(os.listdir(os.path.join(committed, kind))), kind)
                for name in made:
                    with open(os.path.join(d, kind, name), encoding="utf-8") as a, \
                            open(os.path.join(committed, kind, name), encoding="utf-8") as b:
                        self.assertTrue(a.read() == b.read(), "%s/%s differs: run pictures.py" % (kind, name))


class MediaCheckTest(unittest.TestCase):
    def test_missing_and_misshapen_media_are_reported_with_the_story_line(self):
        with tempfile.TemporaryDirectory() as d:
            root, content = os.path.join(d, "res"), os.path.join(d, "content")
            story = os.path.join(content, "stories", "en_US", "Episode", "a.flfl")
            os.makedirs(os.path.dirname(story))
            os.makedirs(os.path.join(root, "assets", "main", "images"))
            os.makedirs(os.path.join(root, "audio"))
            with open(story, "w", encoding="utf-8") as f:
                f.write("title: A\n$ small with fade\n@play_music none_such\n$v gone\nHello.\n")
            sim = os.path.join(content, "sim", "characters.yaml")
            os.makedirs(os.path.dirname(sim))
            with open(sim, "w", encoding="utf-8") as f:
                f.write("- class: Character\n  name: Q\n  avatar: avatar_gone\n  stand: stand_q\n")
            # a full-screen picture and a portrait, each at the other's size
            for rel, size in (("small.png", (640, 360)), ("portraits/stand_q.png", (2560, 1440))):
                png = os.path.join(root, "assets", "main", "images", rel)
                os.makedirs(os.path.dirname(png), exist_ok=True)
                with open(png, "wb") as f:
                    f.write(b"\x89PNG\r\n\x1a\n" + struct.pack(">I4sII", 13, b"IHDR", *size))
            with open(os.path.join(root, "catalogue.ini"), "w") as f:
                f.write('[cgs]\n\nsmall="assets/main/images/small.png"\n'
                        'stand_q="assets/main/images/portraits/stand_q.png"\n')
            for song in media_check.SCREEN_SONGS:
                with open(os.path.join(root, "audio", song + ".ogg"), "wb") as f:
                    f.write(b"OggS")
            r = run("media_check.py", root, os.path.join(d, "work"), content)
            self.assertEqual(r.returncode, 1)
            self.assertIn(story + ":3: the song none_such has no file audio/none_such.ogg", r.stderr)
            self.assertIn(story + ":4: the picture gone has no file", r.stderr)
            self.assertIn("small.png: is (640, 360), not a 2560x1440 PNG", r.stderr)
            self.assertIn(sim + ":3: the portrait avatar_gone has no file", r.stderr)
            self.assertIn("stand_q.png: is (2560, 1440), not a 800x1440 PNG", r.stderr)
            self.assertNotIn("stand_q has no file", r.stderr)


if __name__ == "__main__":
    unittest.main()
