#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly: wine_run.sh PROGRAM.exe [ARGS...]
# Debian's wine64 package installs its 64-bit loader beside wineserver (/usr/lib/wine/wine64), not
# on PATH as wine64. The Wine prefix is one of the build's own (WINEPREFIX, when set, wins), made on
# first use without the Mono and Gecko installers.
set -euo pipefail
loader=""
for candidate in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then loader=$candidate; break; fi
done
if [ -z "$loader" ]; then
    echo "wine_run.sh: no Wine loader (install the wine64 package)" >&2
    exit 127
fi
export WINEDEBUG=-all
# Wine turns the arguments into UTF-16 by the locale's character set: UTF-8, so that a path such as
# "Građevina" arrives whole.
if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then export LC_ALL=C.UTF-8; fi
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
export WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/vornak/wine}"
mkdir -p "$(dirname "$WINEPREFIX")"
exec "$loader" "$@"
