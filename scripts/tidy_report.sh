#!/usr/bin/env bash
# clang-tidy (.clang-tidy: bugprone and performance checks) as a report: the findings go to
# build/clang-tidy.txt and a count to the output; the exit status is 0.
#
#   scripts/tidy_report.sh [BUILD] [BASE]
#
# By default only the sources a change touches are checked, so that the report is complete within
# its time bound: every file of the core and the command line changed since BASE (default: the
# merge base with main, or the previous commit where main is unknown), with the .cpp files that
# include a changed header. TIDY_ALL=1 checks every file. Needs the compile commands of a
# configured build (default: build/default).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
out=build/clang-tidy.txt
if ! command -v run-clang-tidy >/dev/null || [ ! -f "$build/compile_commands.json" ]; then
    echo "clang-tidy: not run (run-clang-tidy or $build/compile_commands.json missing)"
    exit 0
fi
# Bounded (TIDY_SECONDS, default 5 minutes), so a slow machine cannot stretch the CI run: a cut
# report says so.
limit=${TIDY_SECONDS:-300}
if [ "$limit" -lt 30 ]; then
    echo "clang-tidy: not run (no time left in the CI run)"
    exit 0
fi
checked='src/(common|text|model|calc|drawing|export|design|cli)/'
if [ "${TIDY_ALL:-0}" = 1 ]; then
    files=("$checked")
    scope="every file"
else
    base=${2:-$(git merge-base HEAD main 2>/dev/null || git rev-parse -q --verify HEAD~1 || true)}
    changed=$(
        {
            [ -n "$base" ] && git diff --name-only "$base" -- src
            git diff --name-only HEAD -- src
            git ls-files --others --exclude-standard -- src
        } | sort -u | grep -E "^$checked" || true
    )
    sources=$(
        for f in $changed; do
            [ -f "$f" ] || continue
            case "$f" in
            *.cpp) echo "$f" ;;
            *.h) grep -rlF --include='*.cpp' "#include \"${f#src/}\"" src | grep -E "^$checked" ;;
            esac
        done | sort -u
    )
    if [ -z "$sources" ]; then
        echo "clang-tidy: no source of the core or the command line changed${base:+ since $base}"
        : >"$out"
        exit 0
    fi
    # run-clang-tidy takes regular expressions of file names: each file, anchored at its end.
    files=()
    for f in $sources; do files+=("/${f//./[.]}\$"); done
    scope="$(echo "$sources" | wc -l) changed or affected files${base:+ since ${base:0:12}}"
fi
timeout "$limit" run-clang-tidy -quiet -p "$build" -j "$(nproc)" "${files[@]}" >"$out" 2>&1
[ $? -eq 124 ] && echo "clang-tidy: stopped after $limit s; the report is partial"
echo "clang-tidy ($scope): $(grep -c ': warning:' "$out") findings, listed in $out (not blocking)"
exit 0
