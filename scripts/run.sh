#!/usr/bin/env bash
# Builds the program and starts it in the folder frames/, which gets the
# project's own sample frames 001-003 if it holds none. On a machine with a
# display the window opens there. Without one, the program runs on a virtual
# display, loads frame 001, and a screenshot of its window is saved.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target zunar
python3 scripts/make_sample_frames.py frames

exe="$PWD/build/windows/zunar.exe"
cd frames
if [ -n "${DISPLAY:-}" ]; then
  # A Wine prefix of the program's own under build/, never the user's
  # ~/.wine; no Mono or Gecko, so Wine asks nothing when it creates it.
  export WINEPREFIX="$PWD/../build/wine-prefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  mkdir -p "$WINEPREFIX"
  exec wine "$exe"
fi

source ../scripts/wine-session.sh
screenshot="$PWD/../build/zunar-window.png"
python3 ../tests/e2e/screenshot_frame.py "$exe" "$PWD" 001 "$screenshot"
echo "No display here: loaded frame 001 on a virtual display; the window's screenshot is $(realpath "$screenshot")"
