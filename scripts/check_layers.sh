#!/usr/bin/env bash
# Include layers of the core: each folder includes only the folders below it, and only the window
# includes Qt. Prints every offending line and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
# forbid FOLDER PATTERN: no file in src/FOLDER includes a header of the folders in PATTERN.
forbid() {
    local hits
    [ -d "src/$1" ] || return 0
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($2)/" "src/$1" || true)
    if [ -n "$hits" ]; then
        echo "src/$1 must not include $2:"
        echo "$hits"
        status=1
    fi
}
forbid common "text|model|loads|calc|drawing|export|design|plan|ui|cli"
forbid text "model|loads|calc|drawing|export|design|plan|ui|cli"
forbid model "loads|calc|drawing|export|design|plan|ui|cli"
forbid loads "calc|drawing|export|design|plan|ui|cli"
forbid calc "drawing|export|design|plan|ui|cli"
forbid drawing "export|design|plan|ui|cli"
forbid export "design|plan|ui|cli"
forbid design "plan|ui|cli"
forbid plan "ui|cli"
forbid cli "ui"

# Qt headers are <QWidget>, <QtCore/...> and the like: only src/ui and its tests may name them.
qt=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q[A-Za-z]" src tests fuzz bench \
         --include='*.h' --include='*.cpp' | grep -vE "^(src|tests)/ui/" || true)
if [ -n "$qt" ]; then
    echo "only src/ui includes Qt:"
    echo "$qt"
    status=1
fi
# No two files of src include each other in a circle, in any folder or across folders: a header and
# its source count as one unit.
cycle=$(python3 - <<'PY'
import os, re, sys
units = {}
for root, _, files in os.walk("src"):
    for f in files:
        if not f.endswith((".h", ".cpp")):
            continue
        path = os.path.join(root, f)
        unit = os.path.splitext(os.path.relpath(path, "src"))[0]
        deps = units.setdefault(unit, set())
        for m in re.finditer(r'^\s*#\s*include\s*"([^"]+)\.h"', open(path, encoding="utf-8").read(), re.M):
            if m.group(1) != unit:
                deps.add(m.group(1))
state = {}
def visit(u, trail):
    state[u] = 1
    for d in sorted(units.get(u, ())):
        if d not in units:
            continue
        if state.get(d) == 1:
            print(" -> ".join(trail[trail.index(d):] + [d]))
            sys.exit(0)
        if d not in state:
            visit(d, trail + [d])
    state[u] = 2
for u in sorted(units):
    if u not in state:
        visit(u, [u])
PY
)
if [ -n "$cycle" ]; then
    echo "include cycle in src: $cycle"
    status=1
fi
[ $status -eq 0 ] && echo "include layers: ok"
exit $status
