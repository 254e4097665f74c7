#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Brindlewick need.
# Usage: tools/setup-debian.sh [build|run|all] [--check]
#   build  what configuring and compiling need (the toolchain, the libraries, the QML modules);
#   run    what only running the program and its tests needs on top (fonts, photo formats, X);
#   all    both, the default.
#   --check  installs nothing: exits 1 when a package of the group is missing, 0 otherwise.
# Safe to run again: packages already present are left alone and apt is only touched when one is missing.
set -euo pipefail

build_packages=(
  # toolchain
  build-essential clang cmake ninja-build ccache lld pkg-config clang-format git python3
  # tools/tidy.sh: clang-tidy and its parallel runner run-clang-tidy
  clang-tidy
  # Qt 6.4; the build draws its pictures with the offscreen platform plugin
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev qt6-qpa-plugins libqt6svg6
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qttest qml6-module-qtquick-shapes qml6-module-qtqml-models
  # the program's own file dialog where the desktop has no portal to draw one, and the folder model
  # that its Qt Quick form lists files with
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  libgl-dev libvulkan-dev libxkbcommon-dev
  # libraries
  qcoro-qt6-dev libsqlite3-dev zlib1g-dev libzip-dev libgumbo-dev libicu-dev nlohmann-json3-dev
  libqrencode-dev libzxing-dev qtkeychain-qt6-dev
  # cooking mode's voice commands: the microphone and speech-to-text with its English model
  qt6-multimedia-dev libpocketsphinx-dev pocketsphinx-en-us
  # the camera's picture of the barcode scanners (QML's VideoOutput), which qmllint and the QML
  # compiler read too
  qml6-module-qtmultimedia
  # tests and benchmarks; the wake lock's and the file dialog's tests run a session bus of their own,
  # where the file dialog's plays a desktop portal through python-dbusmock
  libgtest-dev libgmock-dev libbenchmark-dev dbus python3-dbusmock
  # the sign-in's test of the real keyring: a keyring daemon on that private bus, read back with
  # secret-tool
  gnome-keyring libsecret-tools
  # the Windows host (host/windows): cross-built with mingw-w64, its tests with GoogleTest's sources
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 googletest
)
run_packages=(
  # WebP and TIFF photos
  qt6-image-formats-plugins
  # the icons of the screens, drawn from the Material Icons font by name
  fonts-material-design-icons-iconfont
  # headless runs and screenshots
  xvfb xauth x11-apps fonts-dejavu-core
  # Japanese, Korean and Chinese text: the fallback of every text style for CJK characters
  fonts-noto-cjk
  # emoji in colour (ingredient rows, meal types, banners): the fallback of every text style for them
  fonts-noto-color-emoji
  # the voice recordings of the recogniser's tests were made with espeak-ng
  espeak-ng
  # the barcode scanners' camera: its picture in QML, and the video4linux camera source of Qt's
  # GStreamer back end
  qml6-module-qtmultimedia gstreamer1.0-plugins-good
  # bsdtar, one of the readers the backup archive's tests open it with
  libarchive-tools
  # exiftool, which the community photo tests ask whether any camera metadata left with a photo
  libimage-exiftool-perl
  # the printed and shared recipe documents' Japanese, Korean and Chinese faces: TrueType outlines,
  # which the PDF writer embeds as text that copies out again
  fonts-ipafont-gothic fonts-nanum fonts-wqy-microhei
  # the readers the recipe documents' tests check the PDF files with
  poppler-utils qpdf
  # the Windows host's tests: Wine runs them, wrestool reads the executable's resources
  wine wine64 icoutils
  # the desktop files' test: the desktop entry's and the metainfo's validators, the MIME and desktop
  # databases, xdg-mime and gio (D-Bus activation through the desktop entry)
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin
)

group=all
check=0
for argument in "$@"; do
  case "$argument" in
    build | run | all) group="$argument" ;;
    --check) check=1 ;;
    *) echo "usage: $0 [build|run|all] [--check]" >&2; exit 2 ;;
  esac
done
case "$group" in
  build) packages=("${build_packages[@]}") ;;
  run) packages=("${run_packages[@]}") ;;
  all) packages=("${build_packages[@]}" "${run_packages[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$check" -eq 1 ]; then
  exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
