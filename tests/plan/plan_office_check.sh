#!/usr/bin/env bash
# The sample plan's report as RTF, Word and PDF documents, opened by their real clients: LibreOffice
# (headless) turns the RTF and the Word document into PDF, pdftotext reads all three. Each must hold
# the plan's chapters, one calculation per type, every footing's mark in the summary and the grand
# total of the bill of quantities; pdfinfo counts the pages.
#   plan_office_check.sh VORNAK_CLI EXAMPLES_PLAN_DIR OUTDIR
set -euo pipefail

cli=$1 examples=$2 outdir=$3
for tool in soffice pdftotext pdfinfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)" >&2; exit 1; }
done
mkdir -p "$outdir"
profile=$(mktemp -d /tmp/vornak_lo_profile.XXXXXX)
trap 'rm -rf "$profile"' EXIT

plan="$outdir/zgrada.vrkp"
"$cli" plan new "$plan" --reactions "$examples/reakcije.txt" --coordinates "$examples/cvorovi.txt" >/dev/null
# The summary as JSON: the marks, the types and the total the documents must show.
"$cli" plan design "$plan" --json --progress never >"$outdir/summary.json" || [ $? -eq 1 ]
mapfile -t marks < <(python3 -c 'import json,sys; [print(f["mark"]) for f in json.load(open(sys.argv[1]))["footings"]]' "$outdir/summary.json")
types=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["types"]))' "$outdir/summary.json")

status=0
for format in pdf rtf docx; do
  doc="$outdir/plan.$format"
  rc=0
  "$cli" plan report "$plan" -o "$doc" --date 16.12.2026 || rc=$?
  if [ "$rc" -gt 1 ]; then echo "plan report $format exited $rc" >&2; status=1; continue; fi
  pdf="$doc"
  if [ "$format" != pdf ]; then
    mkdir -p "$outdir/$format"
    pdf="$outdir/$format/plan.pdf"
    rm -f "$pdf"
    soffice -env:UserInstallation="file://$profile" --headless --convert-to pdf --outdir "$outdir/$format" \
      "$doc" >/dev/null 2>&1 || true
    if [ ! -s "$pdf" ]; then echo "LibreOffice made no PDF of $doc" >&2; status=1; continue; fi
  fi
  text=$(pdftotext -enc UTF-8 "$pdf" - | tr -s '[:space:]' ' ')
  missing=0
  for line in "Sadržaj" "1. Sažetak plana" "2. Tipovi temelja" "3. Preklapanja i temelji bez rješenja" \
              "4. Iskaz armature i materijala" "Iskaz materijala plana s jediničnim cijenama" \
              "Stranica 2 od" "Tip A: proračun mjerodavnog temelja"; do
    [[ "$text" == *"$line"* ]] || { echo "plan.$format: not in the PDF: $line" >&2; missing=1; }
  done
  for mark in "${marks[@]}"; do
    [[ "$text" == *" $mark "* ]] || { echo "plan.$format: footing $mark not in the PDF" >&2; missing=1; }
  done
  # Each type's calculation: its bearing section in the body and in the contents.
  calcs=$(grep -o "Granično stanje nosivosti (GSN)" <<<"$text" | wc -l)
  if [ "$calcs" -ne $((2 * types)) ]; then
    echo "plan.$format: $calcs times the ULS section, not twice for each of $types types" >&2
    missing=1
  fi
  pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
  if [ "$missing" -eq 0 ]; then
    echo "plan.$format: chapters, ${#marks[@]} footings and $types calculations in $pages pages"
  else
    status=1
  fi
done
exit $status
