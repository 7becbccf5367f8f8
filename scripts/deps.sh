#!/usr/bin/env bash
# Installs the Debian 12 packages Vornak builds and tests with, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev libzip-dev
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n
  # The PDF writer: cairo, and the fonts it embeds (Carlito and Caladea have the metrics of Calibri
  # and Cambria; LibreOffice uses them for the RTF and Word reports too).
  libcairo2-dev fonts-crosextra-carlito fonts-crosextra-caladea fonts-liberation fonts-dejavu-core
  # Tests only: LibreOffice opens the RTF and Word reports, poppler-utils reads PDFs, python3-docx
  # reads the .docx, python3-ezdxf the DXF files.
  libreoffice-writer poppler-utils python3-docx python3-ezdxf
  # The Debian package and its checks.
  dpkg-dev lintian desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
  hicolor-icon-theme man-db
  # CI gates: formatting, lint, compiler cache; a decimal-comma locale for the number text test.
  clang-format clang-tidy ccache locales
  # The fuzz targets: clang with its libFuzzer and sanitizer runtimes.
  clang libclang-rt-14-dev
  # The Windows build: the mingw-w64 cross compiler (posix threads), Wine to run its tests, and
  # GoogleTest's sources to build the test library for Windows; hyperfine times the command line.
  g++-mingw-w64-x86-64-posix wine64 googletest hyperfine
)

# A locale with a decimal comma, for the test that number text ignores the process locale.
ensure_test_locale() {
  locale -a 2>/dev/null | grep -qi '^hr_HR\.utf-\?8$' && return 0
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" sed -i 's/^# *\(hr_HR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^hr_HR.UTF-8 UTF-8' /etc/locale.gen || echo 'hr_HR.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm run the IFC reader check (web-ifc); any installed Node.js will do.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then missing+=(nodejs npm); fi
if [ ${#missing[@]} -eq 0 ]; then
  ensure_test_locale
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
ensure_test_locale
