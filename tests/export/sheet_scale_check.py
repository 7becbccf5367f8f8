#!/usr/bin/env python3
"""Measures the scale at which the report prints its geometry figure and its reinforcement sheet.

    sheet_scale_check.py VORNAK_CLI OUTDIR [PROJECT.vrk ...]   (no project: the built-in example)

For every project the report is written as PDF by vornak-cli and as RTF and DOCX, which LibreOffice
turns into PDF. pdftotext -bbox gives the position of every word on every page. On the pages of the
geometry figure and of the sheet the titles "PRESJEK A-A" and "PRESJEK B-B" stand centred over the
two sections, (B + L) / 2 plus a gap apart: on the sheet, built at the scale it is printed at, 60
paper mm; in the geometry, built at its usual scale (1:20, 1:25 or 1:50 by its larger side) and
printed at a smaller one, 60 mm at the usual scale. So the distance between them on paper gives the
printed scale. That distance must be the one the
stated scale gives ("M 1:25" on the sheet, in the caption of the geometry figure) within 0.3 per
cent or 0.4 mm (a reader's own text placement), and the sheet must have a landscape page of its
own (A4, or a larger fold-out page). Exit status 0 when every document passes.
"""
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

PT_PER_MM = 72 / 25.4
WORD_RE = re.compile(
    r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>')
PAGE_RE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', re.S)


def geo_of(project):
    """B and L of the project in metres (the example: 2.4 and 2.0)."""
    if project is None:
        return 2.4, 2.0
    section, values = "", {}
    with open(project, encoding="cp1250", errors="replace") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line.strip("[]").lower()
            elif "=" in line and section == "geo":
                key, value = line.split("=", 1)
                values[key.strip().lower()] = float(value.replace(",", "."))
    return values["b"], values["l"]


def usual_scale(b, l):
    m = max(b, l)
    return 20 if m < 2.6 else 25 if m < 3.6 else 50


def pages_of(pdf):
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True,
                         text=True).stdout
    pages = []
    for m in PAGE_RE.finditer(out):
        words = [(float(a), float(b), float(c), float(d), html.unescape(t))
                 for a, b, c, d, t in WORD_RE.findall(m.group(3))]
        pages.append((float(m.group(1)), float(m.group(2)), words))
    return pages


def measure(pdf, b, l):
    """(what, page size in mm, stated scale, measured scale) of each scaled figure in the PDF."""
    found = []
    for width, height, words in pages_of(pdf):
        texts = [w[4] for w in words]
        a = [w for w in words if w[4] == "A-A"]
        bb = [w for w in words if w[4] == "B-B"]
        if not a or not bb or "PRESJEK" not in texts:
            continue
        sheet = "ISKAZ" in texts
        # The stated scale: on the sheet the word after "M" in the section titles, in the
        # geometry the caption's "M 1:N".
        stated = [int(t[2:].rstrip(",.")) for t in texts if re.fullmatch(r"1:\d+[,.]?", t)]
        if not stated:
            continue
        gap = 60 if sheet else 60 * usual_scale(b, l) / stated[0]
        distance = abs((bb[0][0] + bb[0][2]) / 2 - (a[0][0] + a[0][2]) / 2) / PT_PER_MM
        measured = (b + l) * 500 / (distance - gap)
        expected = (b + l) * 500 / stated[0] + gap
        size = (round(width / PT_PER_MM), round(height / PT_PER_MM))
        found.append(("sheet" if sheet else "geometry", size, stated, measured, distance - expected, expected))
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 64
    cli, outdir, projects = sys.argv[1], sys.argv[2], sys.argv[3:] or [None]
    for tool in ("pdftotext", "soffice"):
        if shutil.which(tool) is None:
            print(f"missing {tool} (scripts/deps.sh installs it)", file=sys.stderr)
            return 1
    os.makedirs(outdir, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="vornak_lo_profile.")
    failures = 0
    try:
        for project in projects:
            name = "example" if project is None else os.path.splitext(os.path.basename(project))[0]
            source = ["--example"] if project is None else [project]
            b, l = geo_of(project)
            pdfs = {}
            for fmt in ("pdf", "rtf", "docx"):
                doc = os.path.join(outdir, f"{name}.{fmt}")
                extra = ["--report-only"] if fmt == "pdf" else []
                rc = subprocess.run([cli, fmt, *source, doc, "--date", "16.12.2026", *extra]).returncode
                if rc > 1:
                    print(f"{name}: vornak-cli {fmt} exited {rc}", file=sys.stderr)
                    failures += 1
                    continue
                if fmt == "pdf":
                    pdfs[fmt] = doc
                    continue
                converted = os.path.join(outdir, fmt)
                os.makedirs(converted, exist_ok=True)
                subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                                "--convert-to", "pdf", "--outdir", converted, doc], check=True,
                               capture_output=True)
                pdfs[fmt] = os.path.join(converted, f"{name}.pdf")
            for fmt, pdf in pdfs.items():
                found = measure(pdf, b, l)
                kinds = sorted(f[0] for f in found)
                if kinds != ["geometry", "sheet"]:
                    print(f"{name} {fmt}: scaled figures found {kinds}", file=sys.stderr)
                    failures += 1
                for what, size, stated, measured, off, expected in found:
                    ok = len(set(stated)) == 1 and abs(off) <= max(0.4, 0.003 * expected)
                    if what == "sheet":
                        ok = ok and size[0] > size[1]  # a landscape page of its own
                    print(f"{name} {fmt}: {what} on a {size[0]} x {size[1]} mm page states 1:"
                          f"{'/'.join(map(str, sorted(set(stated))))}, measured 1:{measured:.2f} "
                          f"({off:+.2f} mm over {expected:.1f} mm){'' if ok else '  FAIL'}")
                    failures += 0 if ok else 1
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    print("ok" if failures == 0 else f"{failures} failures")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
