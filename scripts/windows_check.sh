#!/usr/bin/env bash
# The Windows build: cross-built with mingw-w64 (preset mingw) and tested under Wine, the core tests
# and the golden comparisons byte for byte with the Linux build's expected files. Skipped with a clear
# line, not failed, only where Wine cannot start a program at all on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset mingw -DVORNAK_STRICT_WARNINGS=ON "${launcher[@]}" >/dev/null
cmake --build --preset mingw

# A Wine prefix of the build's own, made once (about half a minute).
export WINEPREFIX="${WINEPREFIX:-$PWD/build/mingw/wine-prefix}"
if ! version=$(scripts/wine_run.sh build/mingw/src/vornak-cli.exe --version 2>build/mingw/wine-start.log); then
    echo "SKIP: the Windows build was built, but Wine cannot start a program on this machine:"
    sed 's/^/    /' build/mingw/wine-start.log | tail -20
    exit 0
fi
echo "Wine runs the Windows build: $version"
ctest --preset mingw --timeout 900
echo "Windows build and tests under Wine: $((SECONDS - started)) s"
