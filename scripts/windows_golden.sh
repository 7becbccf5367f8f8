#!/usr/bin/env bash
# The golden comparisons with the Windows build: every project under tests/golden/cases and the
# built-in example through vornak-cli.exe under Wine (report, JSON record, the entity list of each
# drawing, the example's sheet as DXF), compared byte for byte with the expected files the Linux
# build is tested against.
#   windows_golden.sh VORNAK-CLI.EXE GOLDEN_DIR WORK_DIR
set -euo pipefail
exe=$1
golden=$2
work=$3
run=(bash "$(cd "$(dirname "$0")" && pwd)/wine_run.sh" "$exe")
expected=$golden/expected
rm -rf "$work"
mkdir -p "$work"
# One Wine server for all the runs (it ends by itself five minutes after the last), instead of one
# started and stopped for every run.
if [ -x /usr/lib/wine/wineserver ]; then
    WINEPREFIX="${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/vornak/wine}" /usr/lib/wine/wineserver -p 300 || true
fi

compared=0
failed=0
# compare NAME OUTPUT: the output must equal expected/NAME; an empty output means the drawing is not
# made for the project, and then no expected file may exist either.
compare() {
    local name=$1 out=$2
    compared=$((compared + 1))
    if [ ! -s "$out" ]; then
        if [ -e "$expected/$name" ]; then
            echo "FAIL $name: nothing written, expected $expected/$name"
            failed=$((failed + 1))
        fi
        return 0
    fi
    if ! cmp -s "$out" "$expected/$name"; then
        echo "FAIL $name: differs from $expected/$name (Windows output kept in $out)"
        failed=$((failed + 1))
    fi
}

# run_status OUT ARGS...: runs the program with standard output to OUT; its exit status in $status.
run_status() {
    local out=$1
    shift
    status=0
    "${run[@]}" "$@" >"$out" 2>"$out.err" || status=$?
}

# The example as the program itself saves it, so that every run names a project file.
run_status "$work/example.log" example "$work/example.vrk"
[ "$status" -eq 0 ] || { cat "$work/example.log.err"; echo "FAIL: example"; exit 1; }

projects=0
for project in "$work/example.vrk" "$golden"/cases/*.vrk; do
    name=$(basename "$project" .vrk)
    projects=$((projects + 1))
    run_status "$work/$name.txt" report "$project"
    [ "$status" -le 2 ] || { echo "FAIL $name: report exit $status: $(cat "$work/$name.txt.err")"; failed=$((failed + 1)); }
    compare "$name.txt" "$work/$name.txt"
    run_status "$work/$name.json" json "$project"
    [ "$status" -le 2 ] || { echo "FAIL $name: json exit $status"; failed=$((failed + 1)); }
    compare "$name.json" "$work/$name.json"
    for key in GEOMETRIJA NAPREZANJA NACRT; do
        run_status "$work/$name.$key.dump" drawing "$key" "$project" --dump
        compare "$name.$key.dump" "$work/$name.$key.dump"
    done
done
run_status "$work/dxf.log" dxf NACRT "$work/example.vrk" "$work/example_sheet.dxf"
compare example_sheet.dxf "$work/example_sheet.dxf"

# A project with Croatian letters in its folder and name, saved by the Windows build and opened again.
croatian="$work/Projekti/Građevina/Temelj Čakovec.vrk"
mkdir -p "$(dirname "$croatian")"
run_status "$work/croatian.log" example "$croatian"
[ "$status" -eq 0 ] && [ -s "$croatian" ] || { echo "FAIL: saving $croatian: $(cat "$work/croatian.log.err")"; failed=$((failed + 1)); }
# Each first save gives the project a new identity (its UUID line); everything else must be the same.
without_identity() { LC_ALL=C grep -av '^UUID=' "$1"; }
cmp -s <(without_identity "$croatian") <(without_identity "$work/example.vrk") ||
    { echo "FAIL: $croatian differs from the example saved elsewhere"; failed=$((failed + 1)); }
run_status "$work/croatian.txt" report "$croatian"
compare example.txt "$work/croatian.txt"
echo "Saved and reopened by the Windows build: $croatian"

echo "Windows golden comparisons: $((compared - failed)) of $compared identical ($projects projects)"
[ "$failed" -eq 0 ]
