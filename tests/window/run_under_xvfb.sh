#!/bin/sh
# Runs a program under its own Xvfb. Several builds may run their window tests at once, and xvfb-run -a
# races when two of them look for a free display together: each starts its search at a number of its own.
# -noreset: the server would otherwise reset whenever a test closes its window (the last client), and a
# test connecting during the reset finds no display.
exec xvfb-run -a -n $((100 + $$ % 5000)) -s "-screen 0 1920x1080x24 -noreset" "$@"
