#!/usr/bin/env bash
# clang-tidy (.clang-tidy: bugprone and performance checks) over the core and the command line, as a
# report: the findings go to build/clang-tidy.txt and a count to the output; the exit status is 0.
# Needs the compile commands of a configured build (default: build/default).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
out=build/clang-tidy.txt
if ! command -v run-clang-tidy >/dev/null || [ ! -f "$build/compile_commands.json" ]; then
    echo "clang-tidy: not run (run-clang-tidy or $build/compile_commands.json missing)"
    exit 0
fi
# Bounded (TIDY_SECONDS, default 5 minutes), so a slow machine cannot stretch the CI run past its
# 30 minutes: a cut report says so.
limit=${TIDY_SECONDS:-300}
if [ "$limit" -lt 30 ]; then
    echo "clang-tidy: not run (no time left in the CI run)"
    exit 0
fi
timeout "$limit" run-clang-tidy -quiet -p "$build" -j "$(nproc)" 'src/(common|text|model|calc|drawing|export|design|cli)/' \
    >"$out" 2>&1
[ $? -eq 124 ] && echo "clang-tidy: stopped after $limit s; the report is partial"
echo "clang-tidy: $(grep -c ': warning:' "$out") findings, listed in $out (not blocking)"
exit 0
