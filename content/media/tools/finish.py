#!/usr/bin/env python3
"""Makes a rendered song loop cleanly and brings songs and sounds to one loudness.

    finish.py IN.wav OUT.wav --level DBFS [--loop SECONDS] [--peak DBFS]

--loop folds everything after SECONDS (the ringing tail of the last notes) back onto the start, so the
file is exactly one loop long and its end runs into its beginning. --level sets the loudest 400 ms of
the file to that RMS level, and --peak keeps every sample below its level. Songs sit 6 dB below sounds.
"""
import argparse
import sys
import wave
import warnings

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop  # C speed for whole-file gains; Debian 12's Python has it

WIDTH = 2


def loudest_rms(frames, rate, channels):
    """The RMS of the loudest 400 ms window (steps of 100 ms), as a fraction of full scale."""
    win = int(rate * 0.4) * channels * WIDTH
    step = int(rate * 0.1) * channels * WIDTH
    best = audioop.rms(frames, WIDTH) if len(frames) < win else 0
    for i in range(0, max(0, len(frames) - win) + 1, step):
        best = max(best, audioop.rms(frames[i:i + win], WIDTH))
    return best / 32768.0


def level_gain(frames, rate, channels, level_db, peak_db):
    rms = loudest_rms(frames, rate, channels)
    if rms <= 0:
        return 1.0
    gain = 10 ** (level_db / 20) / rms
    peak = audioop.max(frames, WIDTH) / 32768.0
    if peak > 0:
        gain = min(gain, 10 ** (peak_db / 20) / peak)
    return gain


def fold(frames, rate, channels, seconds):
    frame_bytes = channels * WIDTH
    body_len = round(seconds * rate) * frame_bytes
    if body_len > len(frames):
        body_len = len(frames) - len(frames) % frame_bytes
    body, tail = frames[:body_len], frames[body_len:]
    tail = tail[:len(body)]
    # halve both before adding so that the sum cannot clip; the level step restores the loudness
    head = audioop.add(audioop.mul(body[:len(tail)], WIDTH, 0.5), audioop.mul(tail, WIDTH, 0.5), WIDTH)
    return head + audioop.mul(body[len(tail):], WIDTH, 0.5)


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != WIDTH:
            raise ValueError("%s: only 16-bit files are read" % path)
        return w.readframes(w.getnframes()), w.getframerate(), w.getnchannels()


def write_wav(path, frames, rate, channels):
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(WIDTH)
        w.setframerate(rate)
        w.writeframes(frames)


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("inp")
    ap.add_argument("out")
    ap.add_argument("--level", type=float, required=True)
    ap.add_argument("--peak", type=float, default=-1.0)
    ap.add_argument("--loop", type=float)
    ap.add_argument("--loop-file")
    a = ap.parse_args(argv[1:])
    try:
        frames, rate, channels = read_wav(a.inp)
    except (OSError, EOFError, wave.Error, ValueError) as e:
        print("%s:0: cannot read the rendered sound: %s" % (a.inp, e), file=sys.stderr)
        return 1
    seconds = a.loop
    if a.loop_file:
        with open(a.loop_file) as f:
            seconds = float(f.read())
    if seconds:
        frames = fold(frames, rate, channels, seconds)
    gain = level_gain(frames, rate, channels, a.level, a.peak)
    write_wav(a.out, audioop.mul(frames, WIDTH, gain), rate, channels)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
