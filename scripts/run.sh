#!/usr/bin/env bash
# Starts Paukwerk from the build tree. On the first start it sets up the demo card file
# ~/Paukwerk/Englisch.PW (an existing card file or recent-file list is left alone). Without a
# display it runs the program on a virtual one and saves a screenshot instead.
set -euo pipefail
BUILD="${1:-build}"
"$BUILD/bin/pwbeispiel"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD/bin/paukwerk"
fi
BILD="$BUILD/paukwerk.png"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  "$1/bin/paukwerk" &
  programm=$!
  sleep 5
  import -window root "$2"
  kill "$programm"
  wait "$programm" 2>/dev/null || true
' bash "$BUILD" "$BILD"
echo "Kein Bildschirm (DISPLAY ist leer): Paukwerk lief auf einem virtuellen Bildschirm."
echo "Bildschirmfoto: $BILD"
