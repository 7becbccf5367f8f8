#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs each
# for SECONDS (default 60) from a seed corpus of the example and golden projects. A crash, a
# sanitizer report, an input that takes longer than 10 s, more than 2 GB of memory or a non-finite
# number in a result fails the run; the input that did it is kept in build/fuzz/findings.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_project fuzz_calculate fuzz_writers)

launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

seeds=build/fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds" build/fuzz/findings
cp examples/*.vrk tests/golden/cases/*.vrk "$seeds"/
# fuzz_writers: a writer byte (0 RTF, 1 DOCX, 2 PDF, 3 DXF, 4 IFC, 5 SVG, 6 EMF, 9 PDF report pages),
# then texts split at NUL: markup, CAD codes, XML and STEP specials a user may type.
writer_seeds=build/fuzz/seeds_writers
rm -rf "$writer_seeds"
mkdir -p "$writer_seeds"
for w in 0 1 2 3 4 5 6 9; do
  {
    printf "\\$(printf '%03o' "$w")"
    printf '%s\0' 'Stup_A1 \pi \fi' '&#963; &#10; <b>&amp;</b>' '%%c %%u \U+0041 ^J' \
      $'{\\rtf1}\\\'e8 \'\' \\X2\\0041' $'\x01\x1b\xc2\x85\xef\xbf\xbe' $'K1 \xc5\xbd \xf0\x9f\x98\x80'
  } >"$writer_seeds/texts_$w"
done
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  log=build/fuzz/$t.log
  echo "--- $t: $seconds s"
  target_seeds=$seeds
  [ "$t" = fuzz_writers ] && target_seeds=$writer_seeds
  if ! build/fuzz/fuzz/"$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix=build/fuzz/findings/"$t"- "$corpus" "$target_seeds" >"$log" 2>&1; then
    status=1
    tail -n 60 "$log"
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done [0-9]+ runs)' "$log" || true
done
exit $status
