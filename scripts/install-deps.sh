#!/usr/bin/env bash
# Installs the Debian packages Paukwerk needs to build, test and run. Idempotent and quick
# when everything is present.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  libsqlite3-dev sqlite3 libzip-dev libzstd-dev libicu-dev mdbtools-dev mdbtools libxkbcommon-dev xkb-data libx11-data
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick fonts-dejavu-core xdg-utils unzip
  dbus-daemon
  dpkg-dev file desktop-file-utils shared-mime-info libfile-mimeinfo-perl
  lintian appstream librsvg2-bin python3
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher
  speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng sox
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installiere fehlende Pakete: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
