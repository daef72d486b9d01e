#!/bin/sh
# Runs one screen test on its own virtual X screen (1280 x 1024, or the size
# GD_SCREEN_SIZE gives, as WxHxDEPTH). Exit code 77 tells CTest that the
# test was skipped because there is no xvfb-run on this machine.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is missing: screen test skipped" >&2; exit 77; }
exec xvfb-run -a -s "-screen 0 ${GD_SCREEN_SIZE:-1280x1024x24}" "$@"
