#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: when all of
# them are present it prints nothing and touches nothing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libssl-dev zlib1g-dev nlohmann-json3-dev libboost-dev
  qcoro-qt6-dev qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-websockets-dev
  qt6-svg-dev qt6-multimedia-dev
  qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qtqml-workerscript qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qttest qml6-module-qtcore
  qml6-module-qtwebsockets qml6-module-qtmultimedia
  qml6-module-qt-labs-platform qml6-module-qt-labs-folderlistmodel qml-qt6
  qt6-translations-l10n
  libqrencode-dev libtesseract-dev tesseract-ocr tesseract-ocr-eng
  fonts-manrope fonts-material-design-icons-iconfont
  zbar-tools
  xvfb xauth sqlite3 python3 python3-cryptography gzip
  g++-mingw-w64-x86-64 wine64
  clang libclang-rt-14-dev
  tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=()
  if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
  echo "setup: installing ${#missing[@]} package(s): ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Roboto Mono is not packaged by Debian: its static TTFs and their licence come
# from the npm package, fetched once into the build cache and bundled into the
# app's resources at build time (they are not committed).
ROBOTO_MONO_VERSION=0.4.2
FONTS_DIR="$(cd "$(dirname "$0")/.." && pwd)/build/fonts/roboto-mono"
if [[ ! -f "$FONTS_DIR/$ROBOTO_MONO_VERSION/LICENSE_FONT" ]]; then
  if ! command -v npm >/dev/null; then
    SUDO=()
    if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
    echo "setup: installing npm"
    "${SUDO[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends npm >/dev/null
  fi
  echo "setup: fetching Roboto Mono $ROBOTO_MONO_VERSION"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  (cd "$tmp" && npm pack --silent "@expo-google-fonts/roboto-mono@$ROBOTO_MONO_VERSION" >/dev/null)
  tar -xzf "$tmp"/*.tgz -C "$tmp"
  mkdir -p "$FONTS_DIR/$ROBOTO_MONO_VERSION"
  find "$tmp/package" -name 'RobotoMono_*.ttf' ! -name '*Italic*' \
    -exec cp {} "$FONTS_DIR/$ROBOTO_MONO_VERSION/" \;
  cp "$tmp/package/LICENSE_FONT" "$FONTS_DIR/$ROBOTO_MONO_VERSION/"
fi
