#!/bin/sh
# Runs one screen test on its own virtual X screen (1280 x 1024, or the size
# GD_SCREEN_SIZE gives, as WxH). Exit code 77 tells CTest that the
# test was skipped because there is no xvfb-run on this machine.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing: screen test skipped" >&2; exit 77; }
# GD_SCREEN_SIZE gives a test its own screen size (its source says which).
exec xvfb-run -a -s "-screen 0 ${GD_SCREEN_SIZE:-1280x1024}x24" "$@"
