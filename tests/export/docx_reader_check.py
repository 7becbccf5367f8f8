#!/usr/bin/python3
"""Reads Word reports with python-docx (Debian's python3-docx), as another program would: the
built-in styles, every report table's header row marked to repeat, three inline pictures of the
report's sizes, the reinforcement sheet's own section (A4 landscape or a fold-out page) between
portrait ones, the title page without header, the contents (a TOC field whose entries point at the
headings' bookmarks) and the document's properties.

    docx_reader_check.py REPORT.docx ...
"""
import sys

import docx
from docx.enum.section import WD_ORIENT
from docx.oxml.ns import qn
from docx.shared import Cm

EMU_TOLERANCE = 1  # rounding of a size to whole EMU


def check(path):
    problems = []
    d = docx.Document(path)
    styles = {s.style_id: s for s in d.styles}
    for sid, name, size in (("Normal", "Normal", 10), ("Title", "Title", 18),
                            ("Heading1", "Heading 1", 14), ("Heading2", "Heading 2", 12)):
        s = styles.get(sid)
        if s is None or s.name != name:
            problems.append(f"style {sid} missing or not named {name}")
        elif s.font.size is not None and s.font.size.pt != size:
            problems.append(f"style {sid} is {s.font.size.pt} pt, not {size}")
    if styles["Normal"].font.name != "Calibri":
        problems.append("Normal is not Calibri")
    used = {p.style.style_id for p in d.paragraphs}
    for sid in ("Title", "Heading1", "Heading2"):
        if sid not in used:
            problems.append(f"no paragraph in style {sid}")

    if not d.tables:
        problems.append("no tables")
    for i, t in enumerate(d.tables):
        # The title page's tables have no rules and no header row; the report's tables have both.
        if t._tbl.tblPr.find(qn("w:tblBorders")) is None:
            continue
        tr_pr = t.rows[0]._tr.trPr
        if tr_pr is None or tr_pr.find(qn("w:tblHeader")) is None:
            problems.append(f"table {i + 1}: header row not marked to repeat")

    shapes = list(d.inline_shapes)
    if len(shapes) != 3:
        problems.append(f"{len(shapes)} inline pictures, not 3")
    for i, s in enumerate(shapes):
        blip = s._inline.graphic.graphicData.pic.blipFill.blip
        part = d.part.related_parts[blip.embed]
        if part.content_type != "image/x-emf":
            problems.append(f"picture {i + 1} is {part.content_type}")
        # Figures printed at a stated scale are as large as that scale makes them: within the text
        # column of their page (the sheet's on its own page).
        sheet = i == len(shapes) - 1
        section = d.sections[1] if sheet else d.sections[0]
        width = section.page_width - section.left_margin - section.right_margin
        height = section.page_height - section.top_margin - section.bottom_margin
        if s.width > width + EMU_TOLERANCE or s.height > height + EMU_TOLERANCE:
            problems.append(f"picture {i + 1} is {s.width / 360000:.2f} x {s.height / 360000:.2f} cm")

    # The sheet's section between portrait A4 ones: A4 landscape or a larger fold-out page.
    if len(d.sections) != 3:
        problems.append(f"{len(d.sections)} sections, not 3")
    else:
        a4 = (Cm(21), Cm(29.7))
        for k in (0, 2):
            if d.sections[k].orientation != WD_ORIENT.PORTRAIT:
                problems.append(f"section {k + 1} is not portrait")
        page = d.sections[1]
        if not (page.orientation == WD_ORIENT.LANDSCAPE or page.page_width > a4[0] + EMU_TOLERANCE):
            problems.append("the sheet's section is neither landscape nor a fold-out page")
    for i, s in enumerate(d.sections):
        if (s.left_margin, s.right_margin, s.top_margin, s.bottom_margin) != (900430, 540385, 720090, 720090):
            problems.append(f"section {i + 1} margins differ from 2.5 / 1.5 / 2 / 2 cm")
        if s.orientation == WD_ORIENT.LANDSCAPE and s.page_width <= s.page_height:
            problems.append(f"section {i + 1} is landscape on a portrait page")
    if d.sections[0].header.is_linked_to_previous or not d.sections[0].header.paragraphs[0].text:
        problems.append("the first section has no header of its own")
    if not d.sections[0].different_first_page_header_footer:
        problems.append("the title page shares the header of the report")

    body = d.element.body
    instr = " ".join(t.text or "" for t in body.iter(qn("w:instrText")))
    if " TOC " not in f" {instr} ":
        problems.append("no TOC field")
    marks = {b.get(qn("w:name")) for b in body.iter(qn("w:bookmarkStart"))}
    refs = [w.split()[0] for w in instr.split("PAGEREF")[1:]]
    headings = [p for p in d.paragraphs if p.style.style_id in ("Heading1", "Heading2")]
    if len(refs) != len(headings) or set(refs) != marks:
        problems.append(f"{len(refs)} contents entries for {len(headings)} headings and {len(marks)} bookmarks")
    # An entry's text is the first run of its link (python-docx's text skips links).
    entries = [p._p.find(qn("w:hyperlink")).find(".//" + qn("w:t")).text
               for p in d.paragraphs if p.style.style_id in ("TOC1", "TOC2")]
    if entries != [p.text for p in headings]:
        problems.append("the contents do not list the headings in order")
    first = "\n".join(p.text for p in d.paragraphs[:12])
    for text in ("Projektant:", "Kontrolirao:", "(potpis)", "Izrađeno programom Vornak"):
        if text not in first and not any(text in c.text for t in d.tables[:2] for r in t.rows for c in r.cells):
            problems.append(f"title page lacks {text!r}")
    core = d.core_properties
    if not core.title.startswith("Statički proračun temelja samca"):
        problems.append(f"document title {core.title!r}")
    if not core.author:
        problems.append("no author in the document's properties")
    return problems


def main():
    status = 0
    for path in sys.argv[1:]:
        problems = check(path)
        for p in problems:
            print(f"{path}: {p}", file=sys.stderr)
        if problems:
            status = 1
        else:
            print(f"{path}: styles, repeated header rows, 3 pictures, the landscape section, title page, "
                  "contents and properties found")
    return status


if __name__ == "__main__":
    sys.exit(main())
