#!/usr/bin/env bash
# Installs every Debian package the program, its build and its tests need.
# Idempotent: packages already present are left alone; apt-get update runs at most once per call.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  # scripts/build.sh links with lld and compiles through ccache when they are there.
  lld ccache
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6sql6 libgl-dev
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  libxlsxwriter-dev libzip-dev
  # Backup archives: zlib deflates, OpenSSL encrypts (libzip holds the archive).
  zlib1g-dev libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  unzip xvfb fonts-dejavu-core
  # Reports: pdftotext reads the written PDFs back in the tests.
  poppler-utils
  libxml2-utils  # xmllint: the tests validate credit-transfer files against the ISO 20022 schema
  # The toolbar's icons (Adwaita, copied into the program folder at build time).
  adwaita-icon-theme
  # The end-to-end test: the program on an X server (Qt's xcb plugin), keys sent by xdotool.
  qt6-qpa-plugins xauth xdotool
)
# The multi-user tests need a real server; it is only started by the test scripts.
if [[ "${WITH_SERVER:-1}" == "1" ]]; then
  packages+=(firebird3.0-server)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "All dependencies are installed."
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
# The server package asks for an SYSDBA password through debconf; keep it non-interactive.
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
