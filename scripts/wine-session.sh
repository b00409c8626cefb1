# Sourced by the scripts that run Windows programs here: starts a virtual
# display and, in a fresh Wine prefix, one wineserver that stays up for the
# whole session, so that each program starts in a fraction of a second.
# Everything is taken down again when the calling script exits.

wine_session_dir="$(mktemp -d /tmp/zunar-wine.XXXXXX)"
export WINEPREFIX="$wine_session_dir/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 3>"$wine_session_dir/display" &
wine_session_xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$wine_session_dir/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$wine_session_dir/display")"

end_wine_session() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$wine_session_xvfb" >/dev/null 2>&1 || true
  wait "$wine_session_xvfb" 2>/dev/null || true
  rm -rf "$wine_session_dir"
}
trap end_wine_session EXIT

# A server that stays up for the whole session; the first start creates the
# prefix, and every later one reuses the running server.
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot --init >/dev/null 2>&1
# With no window manager on the virtual display, Wine draws the windows'
# frames itself and does not wait for a manager to take a closing window away.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
