#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; skips what is already there.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build ccache lld pkg-config git python3 clang-format
  clang libclang-rt-14-dev
  qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev libqt5charts5-dev libqt5svg5-dev
  qttools5-dev-tools qttranslations5-l10n
  qml-module-qtquick2 qml-module-qtquick-controls2 qml-module-qtquick-layouts
  qml-module-qtquick-window2 qml-module-qtquick-dialogs qml-module-qtquick-shapes
  qml-module-qt-labs-platform qml-module-qtcharts qml-module-qtgraphicaleffects
  libspdlog-dev libfmt-dev nlohmann-json3-dev libeigen3-dev
  libhidapi-dev libusb-1.0-0-dev libasound2-dev libasound2-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev libkissfft-dev
  fonts-inter fonts-noto-cjk poppler-utils librsvg2-bin openssl
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
