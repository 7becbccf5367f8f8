// Rendering through the recording canvas: markup to Unicode, the fit transform, pens, brushes,
// circles and texts in the screen and the monochrome look.
#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/recording_canvas.h"
#include "drawing/render.h"
#include "text/markup.h"
#include "text/utf8.h"

namespace vornak {
namespace {

TEST(MarkupToUnicode, TokensAndNumericReferences) {
    EXPECT_EQ(MarkupToUnicode("\\sig_Rd"), u"\u03C3_Rd");
    EXPECT_EQ(MarkupToUnicode("\\fi12 m\\^2 \\gam"), u"\u00D812 m\u00B2 \u03B3");
    EXPECT_EQ(MarkupToUnicode("Građevina"), u"Gra\u0111evina");
    EXPECT_EQ(MarkupToUnicode(""), u"");
    // Only a complete "&#digits;" is a reference.
    EXPECT_EQ(MarkupToUnicode("AT&T"), u"AT&T");
    EXPECT_EQ(MarkupToUnicode("&#;"), u"&#;");
    EXPECT_EQ(MarkupToUnicode("&#65"), u"&#65");
    EXPECT_EQ(MarkupToUnicode("&#65;&#x41;"), u"A&#x41;");
    EXPECT_EQ(MarkupToUnicode("&&#66;"), u"&B");
    // Codes that no UTF-16 character holds stay as typed instead of breaking the string.
    EXPECT_EQ(MarkupToUnicode("&#55296;"), u"&#55296;");
    EXPECT_EQ(MarkupToUnicode("&#99999999999999999999;"), u"&#99999999999999999999;");
    EXPECT_EQ(MarkupToUnicode("&#128512;"), u"\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(MarkupToUnicode("\\sig = 5 kN/m\\^3")), "\u03C3 = 5 kN/m\u00B3");
}

bool Has(const TRecordingCanvas& c, const std::string& call) {
    return std::find(c.Calls.begin(), c.Calls.end(), call) != c.Calls.end();
}

TEST(DrawOnCanvas, EmptyDrawingGivesAWhiteRectangleOnly) {
    TDrawing d;
    TRecordingCanvas c;
    DrawOnCanvas(d, c, {5, 6, 100, 80}, false, 1.0);
    EXPECT_EQ(c.Log(), "brush solid #FFFFFF\nfillrect 5 6 100 80\n");
}

TEST(DrawOnCanvas, FitIsWidthLimitedAndCentred) {
    // Extents 6000 x 3000 into 620 x 620: k = 0.1, offX = 10, offY = 160.
    TDrawing d;
    d.AddLine(lyKontura, 0, 0, 6000, 3000);
    TRecordingCanvas c;
    DrawOnCanvas(d, c, {0, 0, 620, 620}, false, 1.0);
    EXPECT_TRUE(Has(c, "line 10,460 610,160")) << c.Log();
    EXPECT_TRUE(Has(c, "pen solid #000000 2")) << c.Log();
    EXPECT_EQ(c.Calls.back(), "pen solid #000000 1");  // left as a thin solid pen
}

TEST(DrawOnCanvas, PixelsRoundHalvesToEven) {
    TDrawing d;
    d.AddLine(lyTekst, 0, 0, 1000, 1000);
    d.AddLine(lyTekst, 25, 35, 45, 55);
    TRecordingCanvas c;
    // k = 0.1: 25 -> 12.5 -> 12, 45 -> 14.5 -> 14; offsets 10 + (aw - w k) / 2 = 10.
    DrawOnCanvas(d, c, {0, 0, 120, 120}, false, 1.0);
    EXPECT_TRUE(Has(c, "line 12,106 14,104")) << c.Log();
}

TEST(DrawOnCanvas, ScreenColoursAndMonochromeDocumentLook) {
    TDrawing d;
    d.AddRect(lyIspuna, true, 0, 0, 1000, 1000);
    d.AddLine(lyArmatura, 0, 0, 1000, 0);
    d.AddLine(lyKote, 0, 0, 0, 1000);
    d.AddLine(lyOsi, 0, 500, 1000, 500);
    d.AddLine(lyTlo, 0, 600, 1000, 600);

    TRecordingCanvas screen;
    DrawOnCanvas(d, screen, {0, 0, 220, 220}, false, 1.0);
    EXPECT_TRUE(Has(screen, "brush solid #D8D8D8"));
    EXPECT_TRUE(Has(screen, "pen solid #C80000 2"));
    EXPECT_TRUE(Has(screen, "pen solid #006020 1"));
    EXPECT_TRUE(Has(screen, "pen dashdot #909090 1"));
    EXPECT_TRUE(Has(screen, "pen dash #A06020 1"));

    // Mono with pens widened 2.4 times: 2 -> 5, 1 -> 2, broken lines stay 1 pixel.
    TRecordingCanvas doc;
    DrawOnCanvas(d, doc, {0, 0, 220, 220}, true, 2.4);
    EXPECT_TRUE(Has(doc, "pen solid #D8D8D8 2"));  // the column fill keeps its grey
    EXPECT_TRUE(Has(doc, "brush solid #D8D8D8"));
    EXPECT_TRUE(Has(doc, "pen solid #000000 5"));
    EXPECT_TRUE(Has(doc, "pen solid #000000 2"));
    EXPECT_TRUE(Has(doc, "pen dashdot #000000 1"));
    EXPECT_TRUE(Has(doc, "pen dash #000000 1"));
    EXPECT_FALSE(Has(doc, "pen solid #C80000 5"));
}

TEST(DrawOnCanvas, PolylinesByClosedAndFilled) {
    TDrawing d;
    const double xs[3] = {0, 1000, 1000};
    const double ys[3] = {0, 0, 1000};
    d.AddPoly(xs, ys, false, false, lyKontura);
    d.AddPoly(xs, ys, true, false, lyKontura);
    d.AddPoly(xs, ys, true, true, lyArmatura);
    d.AddPoly(std::span(xs, 1), ys, false, false, lyKontura);  // one point draws nothing
    TRecordingCanvas c;
    DrawOnCanvas(d, c, {0, 0, 120, 120}, false, 1.0);
    const std::string expected =
        "brush solid #FFFFFF\n"
        "fillrect 0 0 120 120\n"
        "pen solid #000000 2\n"
        "polyline 3 10,110 110,110 110,10\n"
        "pen solid #000000 2\n"
        "brush clear\n"
        "polygon 3 10,110 110,110 110,10\n"
        "pen solid #C80000 2\n"
        "brush solid #C80000\n"
        "polygon 3 10,110 110,110 110,10\n"
        "pen solid #000000 2\n"
        "brush solid #C80000\n"
        "pen solid #000000 1\n";
    EXPECT_EQ(c.Log(), expected);
}

TEST(DrawOnCanvas, SmallCirclesStayVisible) {
    TDrawing d;
    d.AddLine(lyKontura, 0, 0, 10000, 10000);
    d.AddCircle(true, lyArmatura, 5000, 5000, 9);  // 0.45 S at 1:20
    d.AddCircle(false, lyTekst, 5000, 5000, 9);
    d.AddCircle(false, lyTekst, 5000, 5000, 500);
    TRecordingCanvas c;
    DrawOnCanvas(d, c, {0, 0, 120, 120}, false, 1.0);       // k = 0.01
    EXPECT_TRUE(Has(c, "ellipse 58 58 63 63")) << c.Log();  // filled: at least 2 pixels
    EXPECT_TRUE(Has(c, "ellipse 59 59 62 62")) << c.Log();  // unfilled: 1 pixel
    EXPECT_TRUE(Has(c, "ellipse 55 55 66 66")) << c.Log();  // 5 pixels
}

TEST(DrawOnCanvas, TextsAreSkippedBelowThreePixelsAndAlignedOnTheBaseline) {
    TDrawing d;
    d.AddLine(lyKontura, 0, 0, 10000, 10000);
    d.AddText("\\sig_Rd", THAlign::Centre, 5000, 5000, 2.5, TVAlign::Baseline, 0, lyTekst);  // Height 50
    d.AddText("M", THAlign::Right, 5000, 5000, 2.5, TVAlign::Middle, 0,
              lyKote);  // middle: baseline 17.5 lower
    d.AddText("T", THAlign::Left, 5000, 5000, 2.5, TVAlign::Top, 90,
              lyTekst);  // top, turned: moves 37.5 along +x
    d.AddText("", THAlign::Left, 5000, 5000, 2.5, TVAlign::Baseline, 0, lyTekst);

    TRecordingCanvas small;
    DrawOnCanvas(d, small, {0, 0, 590, 590}, false, 1.0);  // k = 0.057: 2.85 pixels
    EXPECT_EQ(std::count_if(small.Calls.begin(), small.Calls.end(),
                            [](const std::string& s) { return s.rfind("text", 0) == 0; }),
              0);

    TRecordingCanvas c;
    DrawOnCanvas(d, c, {0, 0, 1020, 1020}, false, 1.0);  // k = 0.1: 5 pixels, font round(5 / 0.72) = 7
    // A subscript is its own run, as the report sets it: two thirds of the em (round(4.67) = 5) and
    // 0.14 em lower; the two runs together are centred on the point (Arial widths: 4.32 + 6.39 px).
    EXPECT_TRUE(Has(c, "text 505 510 left #000000 Arial 7 0 400 \"\u03C3\"")) << c.Log();
    EXPECT_TRUE(Has(c, "text 509 511 left #000000 Arial 5 0 400 \"Rd\"")) << c.Log();
    EXPECT_TRUE(Has(c, "text 510 512 right #006020 Arial 7 0 400 \"M\"")) << c.Log();
    EXPECT_TRUE(Has(c, "text 514 510 left #000000 Arial 7 900 400 \"T\"")) << c.Log();
    EXPECT_EQ(std::count_if(c.Calls.begin(), c.Calls.end(),
                            [](const std::string& s) { return s.rfind("text", 0) == 0; }),
              4);
}

TEST(DrawOnCanvas, DegenerateAndUnknownEntitiesAreSkipped) {
    TDrawing flat;
    flat.AddLine(lyKontura, 0, 0, 1000, 0);  // zero height
    TRecordingCanvas c;
    DrawOnCanvas(flat, c, {0, 0, 100, 100}, false, 1.0);
    EXPECT_EQ(c.Calls.size(), 2u);

    TDrawing odd;
    odd.AddLine(lyKontura, 0, 0, 1000, 1000);
    odd.AddLine(lyKontura, 0, 0, 1000, 1000);
    odd.Ents[1].Kind = static_cast<TEntKind>(7);
    odd.AddLine(42, 0, 0, 1000, 1000);
    TRecordingCanvas c2;
    DrawOnCanvas(odd, c2, {0, 0, 100, 100}, false, 1.0);
    EXPECT_EQ(std::count_if(c2.Calls.begin(), c2.Calls.end(),
                            [](const std::string& s) { return s.rfind("line", 0) == 0; }),
              1);

    TRecordingCanvas tiny;
    DrawOnCanvas(odd, tiny, {0, 0, 20, 20}, false, 1.0);  // no room inside the margins
    EXPECT_EQ(tiny.Calls.size(), 2u);
}

}  // namespace
}  // namespace vornak
