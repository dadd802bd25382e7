#!/bin/sh
# Runs a program under its own Xvfb. Several builds may run their window tests at once, and xvfb-run -a
# races when two of them look for a free display together: each starts its search at a number of its own.
exec xvfb-run -a -n $((100 + $$ % 5000)) -s "-screen 0 1920x1080x24" "$@"
