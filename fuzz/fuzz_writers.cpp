// Arbitrary project texts through every writer: the example's design with the four project texts
// and the combination names taken from the input (as the reader gives them: valid UTF-8, cut to
// their limits), written as RTF, DOCX, PDF, DXF, IFC, SVG and EMF, and each file checked for its
// format's structure. A user text that breaks a file stops the fuzzer like a crash.
//
// Input: the first byte chooses the writer (so that each run is short and every writer gets its
// share), the rest is split at NUL bytes into Projekt, Gradjevina, Pozicija, Projektant and the
// names of the three combinations.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <string_view>

#include "calc/calculate.h"
#include "drawing/drawing_by_key.h"
#include "drawing/emf_canvas.h"
#include "drawing/svg_canvas.h"
#include "export/docx_writer.h"
#include "export/dxf_writer.h"
#include "export/ifc_writer.h"
#include "export/pdf_writer.h"
#include "export/print_layout.h"
#include "export/report_runs.h"
#include "export/rtf_writer.h"
#include "format_checks.h"
#include "model/text_limits.h"
#include "text/markup.h"
#include "text/utf8.h"

namespace {

using namespace vornak;

[[noreturn]] void Broken(const char* format, const std::string& part, const std::string& problem) {
    std::fprintf(stderr, "%s%s%s is broken: %s\n", format, part.empty() ? "" : " part ", part.c_str(),
                 problem.c_str());
    std::abort();
}

void Expect(const char* format, const std::string& problem, const std::string& part = {}) {
    if (!problem.empty()) Broken(format, part, problem);
}

std::string Text(std::string_view bytes, std::size_t limit) {
    return std::string(Utf8Prefix(ToValidUtf8(bytes), limit));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const unsigned writer = static_cast<unsigned char>(input[0]) % 7;

    TVornakInput in = ExampleInput();
    std::string* texts[] = {&in.Projekt,     &in.Gradjevina,  &in.Pozicija,   &in.Projektant,
                            &in.LC[0].Naziv, &in.LC[1].Naziv, &in.LC[2].Naziv};
    std::string_view rest = input.substr(1);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const std::size_t nul = rest.find('\0');
        *texts[i] = Text(rest.substr(0, nul), i < 4 ? kMaxProjectTextLength : kMaxLoadCaseNameLength);
        if (nul == std::string_view::npos) {
            rest = {};
        } else {
            rest.remove_prefix(nul + 1);
        }
    }

    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    if (!Succeeded(result)) {
        std::fprintf(stderr, "the example with other texts did not calculate\n");
        std::abort();
    }
    const std::string date = "16.12.2026";

    switch (writer) {
        case 0: {
            std::ostringstream rtf;
            WriteRtfReport(report, in, result, date, rtf);
            Expect("RTF", fuzz::CheckRtf(rtf.str()));
            break;
        }
        case 1: {
            for (const TDocxPart& part : BuildDocxParts(report, in, result, date)) {
                if (part.Name.ends_with(".xml") || part.Name.ends_with(".rels"))
                    Expect("DOCX", fuzz::CheckXml(part.Bytes), part.Name);
            }
            break;
        }
        case 2: {
            // The report's pages or the sheet, in turn: the whole print takes too long for a fuzzer.
            const TPrintContent content = (static_cast<unsigned char>(input[0]) / 7) % 2
                                              ? TPrintContent::ReportOnly
                                              : TPrintContent::SheetOnly;
            const std::string pdf =
                PdfBytes(LayoutPrint(report, in, result, date, content), MarkupToPlain(ReportTitleText(in)));
            Expect("PDF", fuzz::CheckPdf(pdf));
            break;
        }
        case 3: {
            TDrawing drawing;
            for (const char* key : {"GEOMETRIJA", "NAPREZANJA", "NACRT"}) {
                BuildDrawingByKey(key, in, result, drawing);
                Expect("DXF", fuzz::CheckDxf(DxfBytes(drawing)), key);
            }
            break;
        }
        case 4: {
            TIfcSources sources;
            sources.Now = [] { return std::time_t{1797379200}; };  // 2026-12-16
            sources.Random = [n = std::uint64_t{0}]() mutable { return ++n * 0x9E3779B97F4A7C15ULL; };
            std::ostringstream ifc;
            WriteIfc(in, result, "projekt.ifc", ifc, sources);
            Expect("IFC", fuzz::CheckStep(ifc.str()));
            break;
        }
        case 5:
        case 6: {
            TDrawing drawing;
            for (const char* key : {"GEOMETRIJA", "NAPREZANJA", "NACRT"}) {
                BuildDrawingByKey(key, in, result, drawing);
                if (writer == 5)
                    Expect("SVG", fuzz::CheckXml(ToSvg(drawing, 800)), key);
                else
                    Expect("EMF", fuzz::CheckEmf(ToMetafile(drawing, 800).Bytes), key);
            }
            break;
        }
        default:
            break;
    }
    return 0;
}
