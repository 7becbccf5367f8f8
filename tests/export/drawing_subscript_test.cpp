// Drawing texts with subscripts ("M_x", "N_Ed", "c_nom") in every sink a drawing leaves through:
// the canvas the window paints on, SVG, the report's metafile pictures, PDF and DXF. None shows the
// underscore; each sets the subscript as its own run, smaller and lower than the letter before it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "drawing/emf_canvas.h"
#include "drawing/geometry_drawing.h"
#include "drawing/layer.h"
#include "drawing/recording_canvas.h"
#include "drawing/reinforcement_sheet.h"
#include "drawing/render.h"
#include "drawing/svg_canvas.h"
#include "export/dxf_writer.h"
#include "export/pdf_writer.h"
#include "export/print_layout.h"
#include "model/input.h"
#include "support/cli_run.h"
#include "text/cp1250.h"
#include "text/utf8.h"

namespace vornak {
namespace {

// A text as a sink printed it: its characters, its size and its baseline point (y upwards; in
// the sink's own unit). Sinks that keep no position give the text alone.
struct TPrinted {
    std::string Text;
    double Size = 0, X = 0, Y = 0;
};

std::uint32_t U32At(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::vector<TPrinted> FromCanvas(const TDrawing& d) {
    TRecordingCanvas canvas;
    DrawOnCanvas(d, canvas, {0, 0, 2000, 2000}, false, 1.0);
    // text X Y align #colour face height angle weight "text"
    const std::regex line("text (-?\\d+) (-?\\d+) \\w+ #\\w+ \\S+ (\\d+) -?\\d+ \\d+ \"(.*)\"");
    std::vector<TPrinted> out;
    std::smatch m;
    for (const std::string& call : canvas.Calls) {
        if (std::regex_match(call, m, line))
            out.push_back({m[4], std::stod(m[3]), std::stod(m[1]), -std::stod(m[2])});
    }
    return out;
}

std::vector<TPrinted> FromSvg(const TDrawing& d) {
    const std::string svg = ToSvg(d, 2000);
    const std::regex text("<text x=\"(-?\\d+)\" y=\"(-?\\d+)\" font-size=\"(\\d+)\"[^>]*>([^<]*)</text>");
    std::vector<TPrinted> out;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.push_back({m[4], std::stod(m[3]), std::stod(m[1]), -std::stod(m[2])});
    }
    return out;
}

// EMR_EXTCREATEFONTINDIRECTW (82) sets the height the next EMR_EXTTEXTOUTW (84) prints at.
std::vector<TPrinted> FromMetafile(const TDrawing& d) {
    const std::string b = ToMetafile(d, 2000).Bytes;
    std::vector<TPrinted> out;
    double height = 0;
    for (std::size_t at = 0; at + 8 <= b.size();) {
        const std::uint32_t type = U32At(b, at), size = U32At(b, at + 4);
        if (size < 8 || at + size > b.size()) break;
        if (type == 82) height = -static_cast<double>(static_cast<std::int32_t>(U32At(b, at + 12)));
        if (type == 84) {
            const std::uint32_t x = U32At(b, at + 36), y = U32At(b, at + 40);
            const std::uint32_t n = U32At(b, at + 44), off = U32At(b, at + 48);
            std::u16string u;
            for (std::uint32_t i = 0; i < n; ++i)
                u += static_cast<char16_t>(static_cast<unsigned char>(b[at + off + 2 * i]) |
                                           (static_cast<unsigned char>(b[at + off + 2 * i + 1]) << 8));
            out.push_back({Utf16ToUtf8(u), height, static_cast<double>(static_cast<std::int32_t>(x)),
                           -static_cast<double>(static_cast<std::int32_t>(y))});
        }
        at += size;
    }
    return out;
}

// TEXT entities: 1 the value, 10/20 the point, 40 the height (aligned texts are placed by 11/21,
// but a subscripted text's runs are all left on the baseline).
std::vector<TPrinted> FromDxf(const TDrawing& d) {
    const std::string bytes = DxfBytes(d);
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", pos);
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end == std::string::npos ? bytes.size() : end + 2;
    }
    std::vector<TPrinted> out;
    bool in_text = false;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        const std::string& v = lines[i + 1];
        if (code == 0) {
            in_text = v == "TEXT";
            if (in_text) out.emplace_back();
            continue;
        }
        if (!in_text) continue;
        if (code == 1) out.back().Text = Cp1250ToUtf8(v);
        if (code == 10) out.back().X = std::stod(v);
        if (code == 20) out.back().Y = std::stod(v);
        if (code == 40) out.back().Size = std::stod(v);
    }
    return out;
}

// pdftotext knows no runs: the words alone.
std::vector<TPrinted> FromPdf(const TDrawing& d) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vornak_subscript_" + std::to_string(::getpid()) + ".pdf");
    auto drawing = std::make_shared<TDrawing>(d);
    {
        std::ofstream f(path, std::ios::binary);
        f << PdfBytes({LayoutDrawingAtScale(drawing)}, "test");
    }
    const test::TCliRun run = test::RunShell("pdftotext -enc UTF-8 -raw '" + path.string() + "' -");
    std::filesystem::remove(path);
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::vector<TPrinted> out;
    const std::regex word("\\S+");
    for (auto it = std::sregex_iterator(run.Out.begin(), run.Out.end(), word); it != std::sregex_iterator();
         ++it)
        out.push_back({it->str()});
    return out;
}

// The example's geometry drawing shows M_x, M_y and N_Ed, its sheet c_nom in a section and a note.
TEST(DrawingSubscripts, NoSinkPrintsTheUnderscoreEachSetsTheSubscriptSmallerAndLower) {
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    TDrawing geometry, sheet;
    BuildGeometryDrawing(in, geometry);
    BuildReinforcementSheet(in, result, sheet);
    using TPairs = std::vector<std::pair<std::string, std::string>>;
    const std::vector<std::pair<const TDrawing*, TPairs>> drawings = {
        {&geometry, {{"M", "x"}, {"M", "y"}, {"N", "Ed"}}}, {&sheet, {{"c", "nom"}}}};
    struct TSink {
        const char* Name;
        std::function<std::vector<TPrinted>(const TDrawing&)> Texts;
        bool Placed;
    };
    const TSink sinks[] = {{"window canvas", FromCanvas, true},
                           {"SVG", FromSvg, true},
                           {"metafile", FromMetafile, true},
                           {"DXF", FromDxf, true},
                           {"PDF", FromPdf, false}};
    const std::regex raw("[A-Za-z]_[A-Za-z]");
    for (const auto& [d, pairs] : drawings)
        for (const TSink& sink : sinks) {
            SCOPED_TRACE(sink.Name);
            const std::vector<TPrinted> texts = sink.Texts(*d);
            ASSERT_FALSE(texts.empty());
            for (const TPrinted& t : texts)
                EXPECT_FALSE(std::regex_search(t.Text, raw)) << t.Text;
            // The letter and its subscript: both printed, the subscript as its own run right after it.
            for (const auto& [main, sub] : pairs) {
                bool found = false;
                for (std::size_t i = 0; i + 1 < texts.size() && !found; ++i) {
                    if (sink.Placed ? texts[i].Text != main || texts[i + 1].Text.rfind(sub, 0) != 0
                                    : texts[i + 1].Text.find(sub) == std::string::npos &&
                                          texts[i].Text.find(main + sub) == std::string::npos)
                        continue;
                    found = true;
                    if (!sink.Placed) continue;
                    const TPrinted &a = texts[i], &b = texts[i + 1];
                    EXPECT_LT(b.Size, a.Size * 0.8) << main << sub;
                    EXPECT_GT(b.Size, a.Size * 0.55) << main << sub;
                    EXPECT_LT(b.Y, a.Y) << main << sub;  // lowered
                    EXPECT_GT(b.X, a.X) << main << sub;  // after the letter
                }
                // In the PDF's words the subscript follows its letter, joined or apart.
                if (!sink.Placed && !found) {
                    for (std::size_t i = 0; i < texts.size() && !found; ++i)
                        found = texts[i].Text.find(main + sub) != std::string::npos || texts[i].Text == sub;
                }
                EXPECT_TRUE(found) << main << "_" << sub;
            }
        }
}

// A text without a subscript stays one text with its own alignment; a user's underscore (written
// as a reference) is no subscript.
TEST(DrawingSubscripts, OtherTextsStayWhole) {
    TDrawing d;
    d.AddLine(lyKontura, 0, 0, 1000, 1000);
    d.AddText("PRESJEK A-A", THAlign::Centre, 500, 500, 10, TVAlign::Baseline, 0, lyTekst);
    d.AddText("POZ&#95;T1", THAlign::Right, 500, 300, 10, TVAlign::Baseline, 0, lyTekst);
    for (const auto& texts : {FromCanvas(d), FromDxf(d)}) {
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].Text, "PRESJEK A-A");
        EXPECT_EQ(texts[1].Text, "POZ_T1");
    }
    EXPECT_NE(DxfBytes(d).find(" 72\r\n2\r\n"), std::string::npos);  // still right-aligned
}

// Centred and right-aligned texts with a subscript keep their reference point: the runs together
// end where the whole text would, also turned by 90 degrees.
TEST(DrawingSubscripts, AlignedRunsKeepTheTextsReferencePoint) {
    for (const double angle : {0.0, 90.0}) {
        TDrawing d;
        d.AddLine(lyKontura, 0, 0, 1000, 1000);
        d.AddText("N_Ed", THAlign::Right, 500, 500, 20, TVAlign::Baseline, angle, lyTekst);
        const std::vector<TPrinted> texts = FromDxf(d);
        ASSERT_EQ(texts.size(), 2u) << angle;
        EXPECT_EQ(texts[0].Text, "N");
        EXPECT_EQ(texts[1].Text, "Ed");
        // Along the baseline the subscript ends at the reference point (Arial widths: E and d of
        // 2/3 of the em of a 20 high text).
        const double em = texts[0].Size / 0.72 * 2 / 3;
        const double width = (1366.0 + 1139.0) / 2048 * em;
        const double along = angle == 0 ? texts[1].X : texts[1].Y;
        EXPECT_NEAR(along + width, 500, 1e-3) << angle;  // as the file rounds
    }
}

}  // namespace
}  // namespace vornak
