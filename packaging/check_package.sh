#!/usr/bin/env bash
# Checks the desktop files with their own validators, builds the Debian package from a built
# tree, runs lintian on it, installs it on this machine, asks the desktop's tools where
# everything landed, and removes it again.
#   check_package.sh BUILD_DIR VERSION
# Exit 77 (skipped) when not root or when a vornak package was installed before.
set -euo pipefail

build=$(realpath "$1")
version=$2
src=$(cd "$(dirname "$0")" && pwd)
id=hr.vornak.Vornak
mime=application/x-vornak-project

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (package $2; scripts/deps.sh installs it)"; }
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need lintian lintian
need xdg-mime xdg-utils
need update-mime-database shared-mime-info
need mimetype libfile-mimeinfo-perl
need dpkg-shlibdeps dpkg-dev
need cpack cmake

work=$(mktemp -d /tmp/vornak-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

echo "== validators"
desktop-file-validate "$src/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$src/$id.metainfo.xml" || fail "AppStream metainfo"
for page in "$src"/man/*.1; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done

echo "== the version of project() everywhere"
grep -q "<release version=\"$version\"" "$src/$id.metainfo.xml" ||
  fail "$id.metainfo.xml has no <release> for $version"
head -1 "$src/debian/changelog" | grep -qF "vornak ($version-1)" ||
  fail "debian/changelog does not begin with $version-1"
[ "$("$build/src/vornak-cli" --version)" = "vornak-cli $version" ] || fail "vornak-cli --version"
[ "$("$build/src/ui/vornak" --version)" = "vornak $version" ] || fail "vornak --version"

echo "== every command of vornak-cli in its manual page"
commands=$("$build/src/vornak-cli" --help | sed -n '/^Subcommands:/I,$p' | awk 'NR > 1 && NF { print $1 }')
[ -n "$commands" ] || fail "no subcommands in vornak-cli --help"
for c in $commands; do
  grep -q "^\.BR\? $c\b\|^\.BI\? $c\b" "$src/man/vornak-cli.1" ||
    fail "man/vornak-cli.1 does not describe the command $c"
done

echo "== Debian package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/vornak_"$version"-1_*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
dpkg-deb --contents "$deb" | awk '{ print $1, $6 }'

echo "== lintian (warnings that stay are explained in debian/lintian-overrides)"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing the package needs root"
  exit 77
fi

# Developers share machines: one install test at a time, and never over a vornak installed by
# someone on purpose.
exec 9>/tmp/vornak-package-test.lock
flock -w 900 9 || fail "another package test holds /tmp/vornak-package-test.lock"
if dpkg-query -W -f='${Status}' vornak 2>/dev/null | grep -q "install ok installed"; then
  echo "SKIP: a vornak package is installed already; not replacing it"
  exit 77
fi

apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@"
}
removed=0
remove() { [ "$removed" = 1 ] || { apt_get purge vornak >/dev/null; removed=1; }; }
trap 'remove; rm -rf "$work"' EXIT

echo "== apt-get install ./$(basename "$deb")"
(cd "$work" && apt_get install "./$(basename "$deb")")

# The desktop's view: a clean home, no desktop session, so xdg-mime reads the shared databases.
desk() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" HOME="$work/home" "$@"
}
mkdir -p "$work/home/data" "$work/home/config"

for f in /usr/bin/vornak /usr/bin/vornak-cli /usr/share/applications/$id.desktop \
         /usr/share/metainfo/$id.metainfo.xml /usr/share/mime/packages/$id.xml \
         /usr/share/icons/hicolor/scalable/apps/$id.svg \
         /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
         /usr/share/man/man1/vornak.1.gz /usr/share/man/man1/vornak-cli.1.gz \
         /usr/share/doc/vornak/copyright /usr/share/doc/vornak/changelog.Debian.gz; do
  [ -f "$f" ] || fail "$f is not installed"
done
[ "$(/usr/bin/vornak --version)" = "vornak $version" ] || fail "installed vornak --version"
man -w vornak-cli >/dev/null || fail "man vornak-cli"

/usr/bin/vornak-cli example "$work/x.vrk" || fail "installed vornak-cli example"
cp "$work/x.vrk" "$work/projekt bez nastavka"
type=$(desk xdg-mime query filetype "$work/x.vrk")
echo "xdg-mime query filetype x.vrk: $type"
[ "$type" = "$mime" ] || fail "x.vrk is $type"
type=$(desk xdg-mime query filetype "$work/projekt bez nastavka")
echo "xdg-mime query filetype (no extension, by its [Opce] start): $type"
[ "$type" = "$mime" ] || fail "a project without extension is $type"
app=$(desk xdg-mime query default "$mime")
echo "xdg-mime query default $mime: $app"
[ "$app" = "$id.desktop" ] || fail "the default application is '$app'"

# Opening from the file manager: xdg-open finds the entry and runs its Exec line with the file.
# A stand-in `vornak` first in PATH records what the window would receive: one argument, the
# path itself (a name with a space stays whole, and no file:// URL).
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$#" "$@" > "%s/args"\n' "$work" >"$work/bin/vornak"
chmod +x "$work/bin/vornak"
desk env DISPLAY=:0 PATH="$work/bin:$PATH" xdg-open "$work/projekt bez nastavka" ||
  fail "xdg-open of a project"
[ "$(cat "$work/args" 2>/dev/null)" = "$(printf '1\n%s' "$work/projekt bez nastavka")" ] ||
  fail "the desktop entry started vornak with: $(cat "$work/args" 2>/dev/null)"
echo "xdg-open passes the project to vornak as its one argument"

# The installed window starts and reads the project it is given.
QT_QPA_PLATFORM=offscreen timeout 120 /usr/bin/vornak --screenshots "$work/shots" "$work/x.vrk" ||
  fail "the installed vornak could not calculate x.vrk"
ls "$work/shots"/*.png >/dev/null || fail "no pictures from the installed vornak"

echo "== apt-get purge vornak"
remove
for f in /usr/bin/vornak /usr/share/applications/$id.desktop /usr/share/mime/packages/$id.xml; do
  [ ! -e "$f" ] || fail "$f is still there after removal"
done
type=$(desk xdg-mime query filetype "$work/x.vrk")
[ "$type" != "$mime" ] || fail "the MIME type outlived the package"
echo "removed; x.vrk is now $type"
echo "package check passed"
