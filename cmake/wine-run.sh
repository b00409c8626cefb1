#!/bin/sh
# Runs one Windows program under Wine. The test command prepares a prefix, a
# virtual display and a wineserver for the whole run; started on its own,
# this falls back to a virtual display of its own.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ -z "$DISPLAY" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" wine "$@"
fi
exec wine "$@"
