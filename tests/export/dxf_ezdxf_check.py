#!/usr/bin/python3
"""DXF files of `vornak-cli dxf all` read by an independent reader (ezdxf, strict), audited and
compared with the drawing model that `vornak-cli drawing KEY --dump` prints.

Usage: dxf_ezdxf_check.py VORNAK_CLI WORK_DIR [PROJECT.vrk | example] ...

For every project and each of the three drawings: ezdxf must read the file without recovery, find
release 12 and code page 1250, and its auditor must report no error and fix nothing. Then, entity by
entity in drawing order, the DXF must hold what the model holds: the entity kinds each model entity
becomes, their layers, points, radii, and every text (AutoCAD codes and "\\U+" escapes decoded) with
its height, angle and alignment. Counts per layer are reported on a mismatch.
"""
import collections
import math
import re
import subprocess
import sys
from pathlib import Path

try:
    import ezdxf
except ImportError:
    sys.exit("ezdxf is missing: install the Debian package python3-ezdxf (scripts/deps.sh does)")

# The markup tokens as a CAD program shows them, applied in this order, as the drawings' texts are
# converted: "\\fi" becomes the diameter code "%%c", Greek letters Unicode escapes.
CAD_TOKENS = [
    ("\\Rightarrow", "=>"), ("\\cdot", "\u00b7"), ("\\sig", "\\U+03C3"), ("\\phi", "\\U+03C6"),
    ("\\gam", "\\U+03B3"), ("\\Del", "\\U+0394"), ("\\eps", "\\U+03B5"), ("\\rho", "\\U+03C1"),
    ("\\mu", "\\U+03BC"), ("\\ome", "\\U+03C9"), ("\\nu", "\\U+03BD"), ("\\tau", "\\U+03C4"),
    ("\\alp", "\\U+03B1"), ("\\bet", "\\U+03B2"), ("\\eta", "\\U+03B7"), ("\\lam", "\\U+03BB"),
    ("\\xi", "\\U+03BE"), ("\\fi", "%%c"), ("\\le", "<="), ("\\ge", ">="), ("\\^2", "2"), ("\\^3", "3"),
    ("\\sqr", "sqrt"), ("\\pi", "\\U+03C0"), ("\\deg", "%%d"), ("\\Sig", "\\U+03A3"),
]
KEYS = [("NACRT", ""), ("GEOMETRIJA", "_geometrija"), ("NAPREZANJA", "_naprezanja")]
TOL = 1e-4


def dropped(c):
    """Characters no writer carries: C0 controls but tab and breaks, DEL, C1, noncharacters."""
    o = ord(c)
    if c in "\t\r\n":
        return False
    return o < 32 or 0x7F <= o <= 0x9F or 0xFDD0 <= o <= 0xFDEF or (o & 0xFFFE) == 0xFFFE


def literal(c):
    """A character that is text, not a code: as the writer keeps it from meaning one."""
    if c in "\t\r\n":
        return " "
    if dropped(c):
        return ""
    return {"%": "%%%", "^": "^ ", "\\": "\\U+005C"}.get(c, c)


def expected_text(markup):
    """The program's tokens become CAD codes; everything else, user texts and the characters of
    numeric references, is literal text."""
    out = []
    i = 0
    while i < len(markup):
        if markup[i] == "\\":
            token = next(((t, cad) for t, cad in CAD_TOKENS if markup.startswith(t, i)), None)
            if token:
                out.append(token[1])
                i += len(token[0])
                continue
        m = re.match(r"&#(\d+);", markup[i:])
        if m and int(m.group(1)) <= 0x10FFFF and not 0xD800 <= int(m.group(1)) <= 0xDFFF:
            out.append(literal(chr(int(m.group(1)))))
            i += len(m.group(0))
            continue
        out.append(literal(markup[i]))
        i += 1
    return ezdxf.decode_dxf_unicode("".join(out))


def parse_dump(text):
    """The model: (header fields, entities) from `vornak-cli drawing --dump`."""
    lines = text.split("\n")
    header = re.match(r"DRAWING scale=(\S+) count=(\d+) extents=\((.*)\)", lines[0])
    scale = float(header.group(1))
    extents = [float(v) for v in header.group(3).split(",")]
    ents = []
    for line in lines[1:]:
        if not line:
            continue
        # The text may hold tabs itself: take it between its quotes.
        m = re.match(r'(\w+)\t(\w+)\tpts=(.*?)\tclosed=(\d)\tfilled=(\d)\tr=(\S+)\ttext="(.*)"\th=(\S+)'
                     r'\tang=(\S+)\tha=(-?\d+)\tva=(-?\d+)$', line, re.S)
        assert m, "unreadable dump line: " + line
        pts = [tuple(float(v) for v in p.strip("()").split(",")) for p in m.group(3).split(";") if p]
        ents.append(dict(kind=m.group(1), layer=m.group(2), pts=pts, closed=m.group(4) == "1",
                         filled=m.group(5) == "1", r=float(m.group(6)), text=m.group(7), h=float(m.group(8)),
                         ang=float(m.group(9)), ha=int(m.group(10)), va=int(m.group(11))))
    assert len(ents) == int(header.group(2)), "dump count"
    return scale, extents, ents


def expected_entities(model):
    """What each model entity becomes in a release 12 file: (DXF type, layer, model entity)."""
    out = []
    for e in model:
        n = len(e["pts"])
        if e["kind"] == "LINE":
            out.append(("LINE", e))
        elif e["kind"] == "POLYLINE":
            if e["filled"] and n in (3, 4):
                out.append(("SOLID", e))
            if not (e["filled"] and e["layer"] == "ISPUNA"):
                out.append(("POLYLINE", e))
        elif e["kind"] == "CIRCLE":
            out.append(("POLYLINE" if e["filled"] else "CIRCLE", e))
        elif e["kind"] == "TEXT":
            runs = split_runs(e["text"])
            if any(sub for _, sub in runs):
                # One TEXT per run, left on its own baseline, the subscripts smaller and lower.
                out += [("TEXTRUN", dict(e, run=run, sub=sub)) for run, sub in runs]
            else:
                out.append(("TEXT", e))
    return out


def split_runs(markup):
    """The program's subscript rule: "_" before an ASCII letter or digit (or a token) opens a
    subscript that goes on over ASCII letters, digits, apostrophes, tokens and ",x"."""
    def alnum(i):
        return i < len(markup) and markup[i].isascii() and markup[i].isalnum()
    runs, cur, sub = [], "", False
    for i, c in enumerate(markup):
        if not sub:
            if c == "_" and (alnum(i + 1) or (i + 1 < len(markup) and markup[i + 1] == "\\" and alnum(i + 2))):
                if cur:
                    runs.append((cur, False))
                cur, sub = "", True
            else:
                cur += c
        elif alnum(i) or c == "'" or (c in "\\," and alnum(i + 1)):
            cur += c
        else:
            if cur:
                runs.append((cur, True))
            cur, sub = c, False
    if cur:
        runs.append((cur, sub))
    return runs


def xy(v):
    return (v[0], v[1])


def close(a, b):
    return all(abs(x - y) <= TOL for x, y in zip(a, b))


def compare_entity(dxftype, m, ent, where):
    """Problems of one DXF entity against its model entity."""
    d = ent.dxf
    if dxftype == "LINE":
        ok = close(xy(d.start), m["pts"][0]) and close(xy(d.end), m["pts"][1])
        return [] if ok else [f"{where}: line {d.start}-{d.end} is not {m['pts']}"]
    if dxftype == "SOLID":
        p = m["pts"]
        corners = [p[0], p[1], p[3] if len(p) == 4 else p[2], p[2]]
        got = [xy(ent.dxf.get(v)) for v in ("vtx0", "vtx1", "vtx2", "vtx3")]
        ok = all(close(g, c) for g, c in zip(got, corners))
        return [] if ok else [f"{where}: solid corners {got}, expected {corners}"]
    if dxftype == "CIRCLE":
        ok = close(xy(d.center), m["pts"][0]) and abs(d.radius - m["r"]) <= TOL
        return [] if ok else [f"{where}: circle {d.center} r {d.radius}"]
    if dxftype == "POLYLINE":
        pts = [xy(v.dxf.location) for v in ent.vertices]
        if m["kind"] == "CIRCLE":  # a disc: two half circles of radius r/2, r wide
            (cx, cy), r = m["pts"][0], m["r"]
            want = [(cx - r / 2, cy), (cx + r / 2, cy)]
            bulges = [v.dxf.get("bulge", 0) for v in ent.vertices]
            ok = (ent.is_closed and all(close(g, w) for g, w in zip(pts, want)) and len(pts) == 2
                  and bulges == [1, 1] and d.default_start_width == r and d.default_end_width == r)
            return [] if ok else [f"{where}: disc {pts} bulges {bulges}"]
        ok = (len(pts) == len(m["pts"]) and all(close(g, w) for g, w in zip(pts, m["pts"]))
              and ent.is_closed == m["closed"])
        return [] if ok else [f"{where}: polyline {pts}, closed {ent.is_closed}; model {m['pts']}"]
    if dxftype == "TEXT":
        problems = []
        got = ezdxf.decode_dxf_unicode(d.text)
        want = expected_text(m["text"])
        if got != want:
            problems.append(f"{where}: text {got!r}, model {want!r} (markup {m['text']!r})")
        if not close(xy(d.insert), m["pts"][0]) or abs(d.height - m["h"]) > TOL:
            problems.append(f"{where}: text {got!r} at {d.insert} h {d.height}")
        if abs(d.rotation - m["ang"]) > TOL or d.style != "STANDARD":
            problems.append(f"{where}: text {got!r} rotation {d.rotation} style {d.style}")
        valign = {1: 2, 2: 3}.get(m["va"], 0)
        if d.halign != m["ha"] or d.valign != valign:
            problems.append(f"{where}: text {got!r} groups 72/73 {d.halign}/{d.valign}, "
                            f"expected {m['ha']}/{valign}")
        if (m["ha"] or m["va"]) and not close(xy(d.align_point), m["pts"][0]):
            problems.append(f"{where}: text {got!r} alignment point {d.align_point}")
        return problems
    if dxftype == "TEXTRUN":
        # Across the text's baseline (its point moved by the vertical alignment) a normal run stands
        # on it and a subscript 0.14 em below, at two thirds of the size; along it the runs follow
        # each other (checked by the caller).
        problems = []
        got = ezdxf.decode_dxf_unicode(d.text)
        want = expected_text(m["run"])
        if got != want:
            problems.append(f"{where}: run {got!r}, model {want!r} (markup {m['text']!r})")
        em = m["h"] / 0.72
        height = m["h"] * (2 / 3 if m["sub"] else 1)
        if abs(d.height - height) > TOL or abs(d.rotation - m["ang"]) > TOL or d.style != "STANDARD":
            problems.append(f"{where}: run {got!r} h {d.height} rotation {d.rotation}")
        # Fitted between its start and its end, so a substituted font cannot push it into the next.
        if d.halign != 5 or d.valign != 0:
            problems.append(f"{where}: run {got!r} groups 72/73 {d.halign}/{d.valign}, expected 5/0")
        a = math.radians(m["ang"])
        length = ((d.align_point[0] - d.insert[0]) * math.cos(a)
                  + (d.align_point[1] - d.insert[1]) * math.sin(a))
        sideways = (-(d.align_point[0] - d.insert[0]) * math.sin(a)
                    + (d.align_point[1] - d.insert[1]) * math.cos(a))
        if length <= 0 or abs(sideways) > TOL:
            problems.append(f"{where}: run {got!r} fitted from {d.insert} to {d.align_point}")
        shift = {1: 0.35, 2: 0.75}.get(m["va"], 0) * m["h"]
        bx, by = m["pts"][0][0] + math.sin(a) * shift, m["pts"][0][1] - math.cos(a) * shift
        across = -(d.insert[0] - bx) * math.sin(a) + (d.insert[1] - by) * math.cos(a)
        if abs(across - (-0.14 * em if m["sub"] else 0)) > TOL:
            problems.append(f"{where}: run {got!r} {across} across the baseline")
        return problems
    return [f"{where}: unexpected {dxftype}"]


def check_file(path, dump):
    scale, extents, model = parse_dump(dump)
    doc = ezdxf.readfile(str(path))  # strict: a structural fault raises
    problems = []
    if doc.dxfversion != "AC1009" or doc.encoding != "cp1250":
        problems.append(f"version {doc.dxfversion}, encoding {doc.encoding}")
    auditor = doc.audit()
    problems += [f"auditor error: {e.message}" for e in auditor.errors]
    problems += [f"auditor fix: {e.message}" for e in auditor.fixes]
    if not close(xy(doc.header["$EXTMIN"]), extents[:2]) or not close(xy(doc.header["$EXTMAX"]), extents[2:]):
        problems.append(f"extents {doc.header['$EXTMIN']} {doc.header['$EXTMAX']}, model {extents}")
    if abs(doc.header["$LTSCALE"] - scale) > TOL:
        problems.append(f"$LTSCALE {doc.header['$LTSCALE']}, scale {scale}")
    for name in ("CONTINUOUS", "DASHED", "CENTER"):
        if name not in doc.linetypes:
            problems.append(f"line type {name} missing")

    expected = expected_entities(model)
    got = list(doc.modelspace())
    count_want = collections.Counter((e["layer"], "TEXT" if t == "TEXTRUN" else t) for t, e in expected)
    count_got = collections.Counter((e.dxf.layer, e.dxftype()) for e in got)
    if count_want != count_got:
        for layer_type in sorted(set(count_want) | set(count_got)):
            if count_want[layer_type] != count_got[layer_type]:
                problems.append(f"{layer_type[1]} on {layer_type[0]}: {count_got[layer_type]} in the DXF, "
                                f"{count_want[layer_type]} from the model")
    else:
        for i, ((t, m), ent) in enumerate(zip(expected, got)):
            where = f"entity {i} ({t} on {m['layer']})"
            if ent.dxftype() != t.replace("TEXTRUN", "TEXT") or ent.dxf.layer != m["layer"]:
                problems.append(f"{where}: found {ent.dxftype()} on {ent.dxf.layer}")
                break
            problems += compare_entity(t, m, ent, where)
            before = expected[i - 1] if i > 0 else None
            if (t == "TEXTRUN" and before is not None and before[0] == "TEXTRUN"
                    and before[1]["text"] == m["text"] and before[1]["pts"] == m["pts"]):
                # The next run of the same text starts where the one before ends.
                a = math.radians(m["ang"])
                step = ((ent.dxf.insert[0] - got[i - 1].dxf.align_point[0]) * math.cos(a)
                        + (ent.dxf.insert[1] - got[i - 1].dxf.align_point[1]) * math.sin(a))
                if abs(step) > TOL:
                    problems.append(f"{where}: run does not start where the one before ends ({step})")
    texts = sum(1 for t, _ in expected if t in ("TEXT", "TEXTRUN"))
    return problems, len(got), texts


def main():
    cli, work = sys.argv[1], Path(sys.argv[2])
    projects = sys.argv[3:]
    work.mkdir(parents=True, exist_ok=True)
    failures = 0
    for project in projects:
        args = ["--example"] if project == "example" else [project]
        name = "example" if project == "example" else Path(project).stem
        out = work / f"{name}.dxf"
        run = subprocess.run([cli, "dxf", "all", *args, str(out)], capture_output=True)
        # 1: written, but the design fails a check (the sheet then carries the stamp's layer).
        if run.returncode not in (0, 1):
            print(f"{name}: vornak-cli dxf all exited {run.returncode}: {run.stderr.decode()}")
            failures += 1
            continue
        for key, suffix in KEYS:
            dump = subprocess.run([cli, "drawing", key, *args, "--dump"], capture_output=True, check=True)
            path = work / f"{name}{suffix}.dxf"
            problems, count, texts = check_file(path, dump.stdout.decode("utf-8"))
            status = "ok" if not problems else "FAILED"
            print(f"{name} {key}: {count} entities, {texts} texts: {status}")
            for p in problems[:20]:
                print("   ", p)
            failures += bool(problems)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
