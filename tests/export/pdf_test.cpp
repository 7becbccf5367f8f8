// The printed report and the drawings as PDF: pagination rules on the page list, and the written
// file judged by poppler (pdfinfo, pdffonts, pdftotext) and by its own content stream, where the
// footing's outline is measured against its size at the sheet's scale.
#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "calc/calculate.h"
#include "drawing/cairo_canvas.h"
#include "export/pdf_writer.h"
#include "export/report_walker.h"
#include "model/project_file.h"
#include "support/cli_run.h"
#include "text/markup.h"
#include "text/utf8.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

constexpr double kPtPerMm = 72.0 / 25.4;

struct TProject {
    TVornakInput In;
    TCalcResult Result;
    TReport Report;
};

TProject Calculated(const std::string& case_file) {
    TProject p;
    p.In = ExampleInput();
    if (!case_file.empty()) LoadProject(p.In, std::string(VORNAK_TEST_DIR) + "/golden/cases/" + case_file);
    Calculate(p.In, p.Result, p.Report);
    return p;
}

std::string Shell(const std::string& cmd) {
    const test::TCliRun run = test::RunShell(cmd);
    EXPECT_EQ(run.Status, 0) << cmd << " failed; is poppler-utils installed?";
    return run.Out;
}

class PdfFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornak_pdf_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const TProject& p, TPrintContent content, const std::string& name) {
        const std::string path = (dir_ / name).string();
        WritePdf(LayoutPrint(p.Report, p.In, p.Result, "16.12.2026", content), "test", path);
        return path;
    }

    fs::path dir_;
};

// ---- Reading the PDF back: page sizes and the rectangles stroked on a page ----

std::vector<std::string> Streams(const std::string& pdf) {
    std::vector<std::string> out;
    for (std::size_t pos = 0; (pos = pdf.find("stream", pos)) != std::string::npos;) {
        if (pos >= 3 && pdf.compare(pos - 3, 3, "end") == 0) {
            pos += 6;
            continue;
        }
        std::size_t start = pos + 6;
        if (pdf[start] == '\r') ++start;
        if (pdf[start] == '\n') ++start;
        const std::size_t end = pdf.find("endstream", start);
        if (end == std::string::npos) break;
        z_stream z{};
        inflateInit(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + start));
        z.avail_in = static_cast<uInt>(end - start);
        std::string data;
        char buf[1 << 16];
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            rc = inflate(&z, Z_NO_FLUSH);
            data.append(buf, sizeof buf - z.avail_out);
        }
        inflateEnd(&z);
        if (rc == Z_STREAM_END) out.push_back(std::move(data));
        pos = end + 9;
    }
    return out;
}

struct TBox {
    double W, H;
};

// Axis-parallel rectangles painted as closed four-corner paths, in PDF points after every "cm".
std::vector<TBox> Rectangles(const std::string& content) {
    struct TM {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    };
    std::vector<TM> stack{TM{}};
    std::vector<double> nums;
    std::vector<std::pair<double, double>> path;
    bool closed = false;
    std::vector<TBox> boxes;
    std::istringstream in(content);
    std::string tok;
    auto apply = [&](double x, double y) {
        const TM& m = stack.back();
        return std::make_pair(m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f);
    };
    while (in >> tok) {
        char* end = nullptr;
        const double v = std::strtod(tok.c_str(), &end);
        if (end != tok.c_str() && *end == '\0') {
            nums.push_back(v);
            continue;
        }
        if (tok == "q") {
            stack.push_back(stack.back());
        } else if (tok == "Q") {
            if (stack.size() > 1) stack.pop_back();
        } else if (tok == "cm" && nums.size() >= 6) {
            const double* n = &nums[nums.size() - 6];
            const TM o = stack.back();
            stack.back() = {n[0] * o.a + n[1] * o.c,       n[0] * o.b + n[1] * o.d,
                            n[2] * o.a + n[3] * o.c,       n[2] * o.b + n[3] * o.d,
                            n[4] * o.a + n[5] * o.c + o.e, n[4] * o.b + n[5] * o.d + o.f};
        } else if ((tok == "m" || tok == "l") && nums.size() >= 2) {
            if (tok == "m") {
                path.clear();
                closed = false;
            }
            path.push_back(apply(nums[nums.size() - 2], nums[nums.size() - 1]));
        } else if (tok == "re" && nums.size() >= 4) {
            const auto a = apply(nums[nums.size() - 4], nums[nums.size() - 3]);
            const auto b = apply(nums[nums.size() - 4] + nums[nums.size() - 2],
                                 nums[nums.size() - 3] + nums[nums.size() - 1]);
            path = {a, {b.first, a.second}, b, {a.first, b.second}};
            closed = true;
        } else if (tok == "h") {
            closed = true;
        } else if (tok == "S" || tok == "s" || tok == "B" || tok == "b" || tok == "f") {
            if (path.size() == 5 &&
                std::hypot(path[4].first - path[0].first, path[4].second - path[0].second) < 0.01)
                path.pop_back(), closed = true;
            if ((closed || tok == "s" || tok == "b") && path.size() == 4) {
                double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
                bool axis = true;
                for (std::size_t i = 0; i < 4; ++i) {
                    const auto& p = path[i];
                    const auto& q = path[(i + 1) % 4];
                    axis =
                        axis && (std::abs(p.first - q.first) < 0.01 || std::abs(p.second - q.second) < 0.01);
                    x0 = std::min(x0, p.first), x1 = std::max(x1, p.first);
                    y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
                }
                if (axis) boxes.push_back({x1 - x0, y1 - y0});
            }
            path.clear();
            closed = false;
        }
        nums.clear();
    }
    return boxes;
}

// The sheet printed at 1:S draws the footing's base outline B x L as B/S x L/S on paper.
TEST_F(PdfFile, SheetPrintsAtItsScale) {
    struct TCase {
        const char* File;
        double Scale;
    };
    for (const TCase& c :
         {TCase{"", 20}, TCase{"full_30_combinations.vrk", 0}, TCase{"example_stepped.vrk", 0}}) {
        SCOPED_TRACE(c.File);
        const TProject p = Calculated(c.File);
        const double S = DrawingScale(p.In);
        if (c.Scale > 0) {
            EXPECT_EQ(S, c.Scale);
        }
        std::ifstream f(Write(p, TPrintContent::SheetOnly, "sheet.pdf"), std::ios::binary);
        const std::string pdf((std::istreambuf_iterator<char>(f)), {});
        const double want_w = p.In.B * 1000 / S * kPtPerMm, want_h = p.In.L * 1000 / S * kPtPerMm;
        bool found = false;
        for (const std::string& s : Streams(pdf)) {
            for (const TBox& b : Rectangles(s)) {
                if (std::abs(b.W - want_w) <= 0.005 * want_w && std::abs(b.H - want_h) <= 0.005 * want_h)
                    found = true;
            }
        }
        EXPECT_TRUE(found) << "no outline of " << want_w << " x " << want_h << " pt at 1:" << S;
    }
}

// Inside the report the geometry figure and the sheet print at the scales they state: their plan
// outlines B x L come out as B/S x L/S on paper; the sheet on a page of its own at the largest
// legible scale its page holds, built at that scale so that its labels say it.
TEST_F(PdfFile, ReportFiguresPrintAtTheScaleTheyState) {
    for (const char* file : {"", "example_stepped.vrk", "full_30_combinations.vrk"}) {
        SCOPED_TRACE(file);
        const TProject p = Calculated(file);
        const TReportFigure sheet = ReportSheetFigure(p.In, p.Result);
        const TReportFigure geometry = ReportGeometryFigure(p.In);
        ASSERT_GT(sheet.Scale, 0);
        ASSERT_GT(geometry.Scale, 0);
        EXPECT_LE(sheet.Scale, kLegibleSheetScale);
        EXPECT_EQ(sheet.Drawing->Scale, sheet.Scale);
        EXPECT_GE(geometry.Scale, geometry.Drawing->Scale);
        const std::string label = "M 1:" + std::to_string(static_cast<int>(sheet.Scale));
        int labels = 0;
        for (const TEnt& e : sheet.Drawing->Entities())
            labels += e.Kind == ekText && e.Text.ends_with(label) ? 1 : 0;
        EXPECT_EQ(labels, 3) << label;

        const auto pages = LayoutReport(p.Report, p.In, p.Result, "16.12.2026");
        const auto on_sheet_page = std::count_if(pages.begin(), pages.end(), [&](const TPrintPage& page) {
            return page.WidthMm == sheet.PageWidthMm && page.HeightMm == sheet.PageHeightMm;
        });
        EXPECT_EQ(on_sheet_page, 1);
        std::ifstream f(Write(p, TPrintContent::ReportOnly, "report.pdf"), std::ios::binary);
        const std::string pdf((std::istreambuf_iterator<char>(f)), {});
        for (const double S : {sheet.Scale, geometry.Scale}) {
            const double want_w = p.In.B * 1000 / S * kPtPerMm, want_h = p.In.L * 1000 / S * kPtPerMm;
            bool found = false;
            for (const std::string& stream : Streams(pdf)) {
                for (const TBox& b : Rectangles(stream)) {
                    if (std::abs(b.W - want_w) <= 0.005 * want_w && std::abs(b.H - want_h) <= 0.005 * want_h)
                        found = true;
                }
            }
            EXPECT_TRUE(found) << "no outline of " << want_w << " x " << want_h << " pt at 1:" << S;
        }
    }
}

// Page sizes, embedded fonts and the text a reader extracts, for three projects.
TEST_F(PdfFile, PopplerReadsPagesFontsAndText) {
    for (const char* file : {"", "example_stepped.vrk", "full_30_combinations.vrk"}) {
        SCOPED_TRACE(file);
        const TProject p = Calculated(file);
        const std::string path = Write(p, TPrintContent::All, "all.pdf");
        const auto pages = LayoutPrint(p.Report, p.In, p.Result, "16.12.2026", TPrintContent::All);

        // Report pages are A4 but the sheet's own page (A4 landscape or its fold-out page); the
        // three drawings follow.
        const TReportFigure sheet = ReportSheetFigure(p.In, p.Result);
        const std::string info = Shell("pdfinfo -f 1 -l 999 '" + path + "'");
        std::vector<std::pair<double, double>> sizes;
        const std::regex size_re("size:\\s+([\\d.]+) x ([\\d.]+) pts");
        for (std::sregex_iterator it(info.begin(), info.end(), size_re), e; it != e; ++it)
            sizes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
        ASSERT_EQ(sizes.size(), pages.size());
        int sheet_pages = 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_NEAR(sizes[i].first, pages[i].WidthMm * kPtPerMm, 0.5) << "page " << i + 1;
            EXPECT_NEAR(sizes[i].second, pages[i].HeightMm * kPtPerMm, 0.5) << "page " << i + 1;
            if (i + 3 < pages.size()) {
                if (pages[i].WidthMm == sheet.PageWidthMm && pages[i].HeightMm == sheet.PageHeightMm) {
                    ++sheet_pages;
                } else {
                    EXPECT_NEAR(sizes[i].first, 210 * kPtPerMm, 0.5) << "page " << i + 1;
                    EXPECT_NEAR(sizes[i].second, 297 * kPtPerMm, 0.5) << "page " << i + 1;
                }
            }
        }
        EXPECT_EQ(sheet_pages, 1);

        // Every font is embedded.
        const std::string fonts = Shell("pdffonts '" + path + "'");
        std::istringstream lines(fonts);
        std::string line;
        int rows = 0;
        while (std::getline(lines, line)) {
            if (line.empty() || line.starts_with("name") || line.starts_with("---")) continue;
            ++rows;
            EXPECT_NE(line.find(" yes yes yes "), std::string::npos) << line;
        }
        EXPECT_GT(rows, 0);
        EXPECT_NE(fonts.find("Carlito"), std::string::npos);

        // Every heading, the Croatian letters and symbols, and the verdicts come back as text.
        std::string text = Shell("pdftotext -enc UTF-8 '" + path + "' -");
        text = std::regex_replace(text, std::regex("\\s+"), " ");
        for (int i = 0; i < p.Report.Count(); ++i) {
            const TRepItem& it = p.Report.Item(i);
            if (it.Kind != rkHeading && it.Kind != rkSubheading) continue;
            const std::string want =
                std::regex_replace(Utf16ToUtf8(MarkupToUnicode(it.Text)), std::regex("_"), "");
            EXPECT_NE(text.find(want), std::string::npos) << want;
        }
        for (const char* s :
             {"Statički proračun temelja samca", "Građevina", "ZADOVOLJAVA", "σ", "γ", "Ø", "m³"})
            EXPECT_NE(text.find(s), std::string::npos) << s;
    }
}

// The command: its three contents, its refusals, and no file for an input that cannot be calculated.
TEST_F(PdfFile, CommandWritesAtomicallyAndRefusesWhatItCannotPrint) {
    const std::string out = (dir_ / "out.pdf").string();
    const std::string abort = std::string(VORNAK_TEST_DIR) + "/golden/cases/soil_abort.vrk";
    struct TCase {
        std::string Args;
        int Status;
        int Pages;  // 0: no file
    };
    const TProject ex = Calculated("");
    const int report_pages = static_cast<int>(LayoutReport(ex.Report, ex.In, ex.Result, "01.02.2026").size());
    const TCase cases[] = {
        {"pdf --example '" + out + "' --sheet-only", 0, 1},
        {"pdf --example '" + out + "' --report-only --date 01.02.2026", 0, report_pages},
        {"pdf --example '" + out + "'", 0, report_pages + 3},
        {"pdf --example '" + out + "' --sheet-only --report-only", 64, 0},
        {"pdf '" + abort + "' '" + out + "'", 2, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args);
        fs::remove(out);
        const test::TCliRun run = test::RunCli(c.Args);
        EXPECT_EQ(run.Status, c.Status) << run.Err;
        ASSERT_EQ(fs::exists(out), c.Pages > 0);
        if (c.Pages > 0) {
            EXPECT_NE(Shell("pdfinfo '" + out + "'").find("Pages:           " + std::to_string(c.Pages)),
                      std::string::npos);
        }
    }
    const test::TCliRun denied =
        test::RunCli("pdf --example '" + (dir_ / "missing" / "x.pdf").string() + "'");
    EXPECT_EQ(denied.Status, 3);
    EXPECT_NE(denied.Err.find("x.pdf"), std::string::npos) << denied.Err;
}

// ---- The page list ----

std::u16string U16(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

int CountRows(const TPrintPage& page) {
    return static_cast<int>(std::count_if(page.Items.begin(), page.Items.end(), [&](const TPageItem& i) {
        return i.Kind == pkText && i.Text.size() > 1 && i.Text[0] == u'K' && i.Text[1] >= u'0' &&
               i.Text[1] <= u'9';
    }));
}

int Count(const TPrintPage& page, const std::u16string& text) {
    return static_cast<int>(std::count_if(page.Items.begin(), page.Items.end(), [&](const TPageItem& i) {
        return i.Kind == pkText && i.Text.find(text) != std::u16string::npos;
    }));
}

TEST(PrintLayout, LongTableRepeatsItsHeaderAndStaysInsideTheMargins) {
    TProject p = Calculated("");
    p.Report.Clear();
    p.Report.AddHeading("Dugačka tablica");
    TRepItem& t = p.Report.AddTable("Kombinacije");
    t.AddRow("Komb.|N_Ed [kN]|M_Ed [kNm]");
    for (int i = 1; i <= 150; ++i)
        t.AddRow("K" + std::to_string(i) + "|" + std::to_string(1000 + i) + ",0|12,5");
    p.Report.AddText("Kraj.");
    const auto pages = LayoutReport(p.Report, p.In, p.Result, "16.12.2026");
    ASSERT_GE(pages.size(), 3u);
    int rows = 0;
    // After the title page and the contents.
    for (std::size_t i = 2; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Count(pages[i], u"Komb."), 1) << "header row on every page of the table";
        rows += CountRows(pages[i]);
        for (const TPageItem& it : pages[i].Items) {
            if (it.Kind != pkText || it.Font.Height < 300) continue;  // header and page number are 8 pt
            EXPECT_GE(it.At.Y, kMarginTopMm * kPagePxPerMm);
            EXPECT_LE(it.At.Y, (pages[i].HeightMm - kMarginBottomMm) * kPagePxPerMm);
        }
    }
    EXPECT_EQ(rows, 150);
}

TEST(PrintLayout, HeadingIsNeverTheLastLineOfAPage) {
    // Enough text lines that a heading falls at each possible height near the bottom once.
    for (int lead = 40; lead < 52; ++lead) {
        TProject p = Calculated("");
        p.Report.Clear();
        for (int i = 0; i < lead; ++i)
            p.Report.AddText("Redak " + std::to_string(i));
        p.Report.AddHeading("3. Naslov");
        p.Report.AddText("Tekst poglavlja");
        const auto pages = LayoutReport(p.Report, p.In, p.Result, "16.12.2026");
        for (std::size_t i = 2; i < pages.size(); ++i) {  // the contents list the heading too
            const TPrintPage& page = pages[i];
            if (Count(page, u"3. Naslov") == 0) continue;
            EXPECT_EQ(Count(page, u"Tekst poglavlja"), 1) << "lead " << lead;
        }
    }
}

// A drawing gets the smallest sheet that holds it at its scale, turned as it fits best.
TEST(PrintLayout, DrawingPaperIsTheSmallestThatHoldsItAtScale) {
    struct TCase {
        double WMm, HMm;  // on paper
        const char* Paper;
        bool Landscape;
    };
    const TCase
        cases[] =
            {
                {150, 200, "A4", false}, {240, 150, "A4", true}, {300, 200, "A3", true},
                {250, 350, "A3", false}, {500, 350, "A2", true}, {800, 500, "A1", true},
                {1200, 500, "A1", true},  // beyond A1: printed smaller on A1, with a warning
            };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.WMm) + " x " + std::to_string(c.HMm));
        auto d = std::make_shared<TDrawing>();
        d->Scale = 25;
        d->AddRect(lyKontura, false, 0, 0, (c.WMm - 2) * 25, (c.HMm - 2) * 25);
        const TPrintPage page = LayoutDrawingAtScale(d);
        EXPECT_EQ(page.Paper, c.Paper);
        EXPECT_EQ(page.Landscape(), c.Landscape);
        // Drawn at 1:25, centred between the margins.
        const TPageItem& item = page.Items.at(0);
        const double shrink = item.Fit.K / (kPagePxPerMm / 25);
        EXPECT_EQ(page.ScaledToFit, c.WMm > 1000);
        if (c.WMm > 1000)
            EXPECT_LT(shrink, 1);
        else
            EXPECT_DOUBLE_EQ(shrink, 1);
        EXPECT_GE(item.Fit.OffX, kMarginLeftMm * kPagePxPerMm - 1);
        EXPECT_LE(item.Fit.OffX + c.WMm * shrink * kPagePxPerMm,
                  (page.WidthMm - kMarginRightMm) * kPagePxPerMm + 1);
    }
}

// A string cairo cannot show leaves it in an error state in which every later page is silently
// empty: the writer stops with an error instead of returning a short file.
TEST(PdfBytes, ABrokenPageIsAnErrorNotAShortFile) {
    TPrintPage page;
    TPageItem text;
    text.Kind = pkText;
    text.At = {2000, 2000};
    text.Font.Face = "Calibri";
    text.Font.Height = 350;
    text.Text = u"ok";
    page.Items.push_back(text);
    EXPECT_NO_THROW(PdfBytes({page, page}, "t"));
    // A lone surrogate straight onto the canvas, past every writer's cleaning.
    page.Items.front().Text =
        u"a\xD800"
        u"b\uFFFF";
    std::string bytes;
    try {
        bytes = PdfBytes({page, page}, "t");
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("PDF"), std::string::npos);
        return;
    }
    // cairo took the text after all: then the file must be complete, both pages and the trailer.
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
}

// Noncharacters, lone surrogates and control characters in every user text give a whole report.
TEST(PrintLayout, HostileTextsGiveTheWholeReport) {
    TProject clean = Calculated("");
    TProject p = Calculated("");
    p.In.Projekt = "Projekt \xEF\xBF\xBF&#65534;\x01\xC2\x85";
    p.In.Pozicija = "POZ \xEF\xBF\xBE T1";
    p.In.LC[0].Naziv =
        "K\xEF\xB7\x90"
        "1 &#1114111;";
    Calculate(p.In, p.Result, p.Report);
    const auto pages = LayoutPrint(p.Report, p.In, p.Result, "16.12.2026", TPrintContent::All);
    EXPECT_EQ(pages.size(),
              LayoutPrint(clean.Report, clean.In, clean.Result, "16.12.2026", TPrintContent::All).size());
    for (const TPrintPage& page : pages)
        for (const TPageItem& item : page.Items)
            for (const char16_t u : item.Text)
                EXPECT_TRUE(u != 0xFFFF && u != 0xFFFE && u != 0xFDD0 && u >= 0x20) << static_cast<int>(u);
    const std::string pdf = PdfBytes(pages, MarkupToPlain(p.In.Projekt));
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

// The page header takes two lines and then an ellipsis; every page is numbered "Stranica n od m".
TEST(PrintLayout, HeaderWrapsToTwoLinesAndPagesCountThemselves) {
    TProject p = Calculated("");
    p.In.Projekt = std::string(150, 'P') + " " + std::string(150, 'Q');
    p.In.Gradjevina =
        "Gra\xC4\x91"
        "evina";
    const auto pages = LayoutReport(p.Report, p.In, p.Result, "16.12.2026");
    ASSERT_GT(pages.size(), 2u);
    const std::u16string last =
        u"Stranica " + U16(std::to_string(pages.size())) + u" od " + U16(std::to_string(pages.size()));
    EXPECT_EQ(Count(pages.back(), last), 1);
    // The title page, the first, has no header and no number; the contents page after it has both.
    EXPECT_EQ(Count(pages.front(), u"Stranica 1 od " + U16(std::to_string(pages.size()))), 0);
    EXPECT_EQ(Count(pages[1], u"Stranica 2 od " + U16(std::to_string(pages.size()))), 1);
    int header_lines = 0;
    bool ellipsis = false;
    for (const TPageItem& item : pages[1].Items) {
        if (item.Kind != pkText || item.At.Y > kMarginTopMm * kPagePxPerMm) continue;
        ++header_lines;
        ellipsis = ellipsis || item.Text.find(u'\u2026') != std::u16string::npos;
        EXPECT_LT(item.At.Y, kMarginTopMm * kPagePxPerMm);
    }
    EXPECT_EQ(header_lines, 2);
    EXPECT_TRUE(ellipsis) << "the position at the header's end is cut with an ellipsis";
}

// Greek letters are missing from Caladea: a formula line still prints them, from a fall-back face.
TEST(CairoCanvas, MissingCharactersComeFromAFallBackFace) {
    TFont cambria;
    cambria.Face = "Cambria";
    cambria.Height = 1000;
    EXPECT_GT(TextAdvance(u"\u03C3\u03B3\u21D2", cambria), 1000.0);
    EXPECT_EQ(TextAdvance(u"\u0001", cambria), 0.0);
    TFont calibri = cambria;
    calibri.Face = "Calibri";
    const std::string family = ResolvedFamily(calibri);
    EXPECT_TRUE(family == "Calibri" || family == "Carlito") << family;
}

}  // namespace
}  // namespace vornak
