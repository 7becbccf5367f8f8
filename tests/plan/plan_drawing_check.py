#!/usr/bin/python3
"""The plan drawing through `vornak-cli plan dxf|svg`, read by independent readers.

Usage: plan_drawing_check.py VORNAK_CLI WORK_DIR

A plan of three footings (one turned by 30 degrees) is made from tables and drawn. ezdxf must read
the DXF strictly (release 12, code page 1250) with an audit that finds and fixes nothing, and hold
one closed outline per footing centred on the footing's position with its edges along its rotation,
every grid bubble with its label, and no verdict stamp. The SVG is written. A plan where one
footing cannot be designed exits 1, still writes its drawing, and marks that footing; its IFC model
holds the other two. A drawing never replaces the plan.
"""
import math
import subprocess
import sys
from pathlib import Path

try:
    import ezdxf
except ImportError:
    sys.exit("ezdxf is missing: install the Debian package python3-ezdxf (scripts/deps.sh does)")

POSITIONS = {"T1": (0.0, 0.0, 0.0), "T2": (6.0, 0.0, 30.0), "T3": (6.0, 5.5, 0.0)}
problems = []


def run(cli, *args):
    return subprocess.run([cli, *map(str, args)], capture_output=True, text=True)


def make_plan(cli, work, name, heavy):
    (work / "cvorovi.txt").write_text("Čvor;X;Y;Kut\n1;0;0;0\n2;6;0;30\n3;6;5.5;0\n", encoding="utf-8")
    n3 = "250000" if heavy else "650"
    (work / "reakcije.txt").write_text(
        "Čvor;Slučaj;FZ;MX;MY\n1;Stalno;600;5;0\n1;Korisno;250;0;10\n2;Stalno;900;0;0\n2;Korisno;300;0;0\n"
        f"3;Stalno;{n3};0;5\n3;Korisno;260;8;0\n", encoding="utf-8")
    plan = work / name
    r = run(cli, "plan", "new", plan, "--reactions", work / "reakcije.txt", "--coordinates", work / "cvorovi.txt")
    if r.returncode != 0:
        sys.exit(f"plan new failed: {r.stderr}")
    return plan


def read_dxf(path):
    doc = ezdxf.readfile(str(path))  # strict: a structural fault raises
    if doc.dxfversion != "AC1009" or doc.encoding != "cp1250":
        problems.append(f"{path.name}: version {doc.dxfversion}, encoding {doc.encoding}")
    auditor = doc.audit()
    problems.extend(f"{path.name}: auditor error: {e.message}" for e in auditor.errors)
    problems.extend(f"{path.name}: auditor fix: {e.message}" for e in auditor.fixes)
    return doc.modelspace()


def check_outlines(msp):
    outlines = [e for e in msp.query("POLYLINE[layer=='KONTURA']") if e.is_closed]
    if len(outlines) != len(POSITIONS):
        problems.append(f"{len(outlines)} footing outlines, want {len(POSITIONS)}")
        return
    for (mark, (x, y, rot)), poly in zip(POSITIONS.items(), outlines):
        pts = [(v.dxf.location.x, v.dxf.location.y) for v in poly.vertices]
        cx = sum(p[0] for p in pts) / len(pts)
        cy = sum(p[1] for p in pts) / len(pts)
        if len(pts) != 4 or math.hypot(cx - x * 1000, cy - y * 1000) > 0.01:
            problems.append(f"{mark}: outline centred at ({cx:.3f}, {cy:.3f}) mm, want ({x * 1000}, {y * 1000})")
        angle = math.degrees(math.atan2(pts[1][1] - pts[0][1], pts[1][0] - pts[0][0]))
        if abs(angle - rot) > 1e-6:
            problems.append(f"{mark}: first edge at {angle:.4f} degrees, want {rot}")


def main():
    cli, work = sys.argv[1], Path(sys.argv[2])
    work.mkdir(parents=True, exist_ok=True)
    plan = make_plan(cli, work, "zgrada.vrkp", heavy=False)
    plan_bytes = plan.read_bytes()

    out = work / "plan.dxf"
    r = run(cli, "plan", "dxf", plan, out)
    if r.returncode != 0:
        problems.append(f"plan dxf exited {r.returncode}: {r.stderr}")
    else:
        msp = read_dxf(out)
        check_outlines(msp)
        texts = [t.dxf.text for t in msp.query("TEXT")]
        bubbles = msp.query("CIRCLE[layer=='TEKST']")
        if len(bubbles) != 8:
            problems.append(f"{len(bubbles)} axis bubbles, want 8 (two axes each way, both ends)")
        for label in ("1", "2", "A", "B"):
            if texts.count(label) < 2:
                problems.append(f"axis {label}: labelled {texts.count(label)} times")
        for label in ("T1 / ", "T2 / ", "T3 / "):
            if not any(t.startswith(label) for t in texts):
                problems.append(f"no label {label}...")
        if msp.query("*[layer=='PECAT']"):
            problems.append("a stamp on a plan where every footing passes")
        print(f"  plan.dxf: {len(msp)} entities, {len(texts)} texts")

    path = work / "plan.svg"
    r = run(cli, "plan", "svg", plan, "-o", path, "--paper", "A2")
    if r.returncode != 0 or not path.exists() or b"<svg" not in path.read_bytes()[:200]:
        problems.append(f"plan svg: exit {r.returncode}, {r.stderr.strip()}")

    # The plan itself is never an output.
    r = run(cli, "plan", "dxf", plan, plan)
    if r.returncode != 64 or plan.read_bytes() != plan_bytes:
        problems.append(f"plan dxf onto the plan: exit {r.returncode}")

    # One footing cannot be designed: exit 1, the drawing written with that footing marked.
    failing = make_plan(cli, work, "preteska.vrkp", heavy=True)
    out = work / "preteska.dxf"
    r = run(cli, "plan", "dxf", failing, out)
    if r.returncode != 1 or "Temelj T3 nije dimenzioniran" not in r.stderr:
        problems.append(f"a footing not designed: exit {r.returncode}, {r.stderr.strip()}")
    if out.exists():
        stamps = [t.dxf.text for t in read_dxf(out).query("TEXT[layer=='PECAT']")]
        if "NE ZADOVOLJAVA" not in stamps:
            problems.append(f"the footing not designed is not marked: {stamps}")
    else:
        problems.append("no drawing of a plan with a footing not designed")
    # The model of that plan: written without the footing, exit 1.
    model = work / "preteska.ifc"
    r = run(cli, "plan", "ifc", failing, "-o", model)
    footings = model.read_text().count("=IFCFOOTING(") if model.exists() else 0
    if r.returncode != 1 or footings != 2:
        problems.append(f"plan ifc with a footing not designed: exit {r.returncode}, {footings} footings")

    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
