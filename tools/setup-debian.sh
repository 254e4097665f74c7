#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and running Brindlewick needs.
# Safe to run again: packages already present are left alone and apt is only touched when one is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential clang cmake ninja-build ccache lld pkg-config clang-format git python3
  # Qt 6.4
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev qt6-qpa-plugins libqt6svg6
  # WebP and TIFF photos
  qt6-image-formats-plugins
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qttest qml6-module-qtquick-shapes qml6-module-qtqml-models
  libgl-dev libvulkan-dev libxkbcommon-dev
  # libraries
  qcoro-qt6-dev libsqlite3-dev zlib1g-dev libzip-dev libgumbo-dev libicu-dev nlohmann-json3-dev
  libqrencode-dev libzxing-dev qtkeychain-qt6-dev
  # cooking mode's voice commands: the microphone and speech-to-text with its English model
  qt6-multimedia-dev libpocketsphinx-dev pocketsphinx-en-us
  # the icons of the screens, drawn from the Material Icons font by name
  fonts-material-design-icons-iconfont
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # headless runs and screenshots
  xvfb xauth x11-apps fonts-dejavu-core
  # Japanese, Korean and Chinese text: the fallback of every text style for CJK characters
  fonts-noto-cjk
  # the wake lock's test runs a session bus of its own; the voice recordings were made with espeak-ng
  dbus espeak-ng
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
