#!/usr/bin/env python3
"""Times the media step of the build.

    clock.py start FILE          remember now (run before any media file is made)
    clock.py report FILE COUNT   print how long the files took since then
"""
import sys
import time


def main(argv):
    if len(argv) == 3 and argv[1] == "start":
        with open(argv[2], "w") as f:
            f.write("%.3f\n" % time.time())
        return 0
    if len(argv) == 4 and argv[1] == "report":
        try:
            with open(argv[2]) as f:
                started = float(f.read())
        except (OSError, ValueError):
            print("media: %s files made (no start time)" % argv[3])
            return 0
        print("media: %s files up to date, made in %.1f s" % (argv[3], time.time() - started))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
