// The drawing model: storage growth, add operations, arrows, dimensions, levels, extents, FormatCm
// and the choice of scale.
#include <gtest/gtest.h>

#include "drawing/drawing.h"

namespace vornak {
namespace {

// Compares each coordinate to within 1e-9 rather than exactly, so points that come out of scaling
// and offsets still match despite floating-point rounding.
void ExpectPt(const TPt& p, double x, double y) {
    EXPECT_NEAR(p.X, x, 1e-9);
    EXPECT_NEAR(p.Y, y, 1e-9);
}

// Checks the kind and the point count before indexing, so Pts[0] and Pts[1] are only read when the
// entity really is a two-point line.
void ExpectLine(const TEnt& e, double x1, double y1, double x2, double y2) {
    ASSERT_EQ(e.Kind, ekLine);
    ASSERT_EQ(e.Pts.size(), 2u);
    ExpectPt(e.Pts[0], x1, y1);
    ExpectPt(e.Pts[1], x2, y2);
}

// With nothing drawn, the extents fall back to the unit square (0,0)-(1,1) instead of an empty
// box.
TEST(DrawingModel, NewDrawingIsEmptyAtOneToTwenty) {
    TDrawing d;
    EXPECT_EQ(d.Scale, 20);
    EXPECT_EQ(d.EntCount, 0);
    const TExtents e = d.GetExtents();
    EXPECT_EQ(e.MinX, 0);
    EXPECT_EQ(e.MinY, 0);
    EXPECT_EQ(e.MaxX, 1);
    EXPECT_EQ(e.MaxY, 1);
}

// Storage grows only when full, to 2 x count + 64: the first add gives 2 x 0 + 64 = 64 slots, and
// the 65th add (count 64) gives 2 x 64 + 64 = 192.
TEST(DrawingModel, StorageGrowsToTwiceTheCountPlus64AndClearReleasesIt) {
    TDrawing d;
    d.AddLine(0, 0, 0, 1, 1);
    EXPECT_EQ(d.Ents.size(), 64u);
    for (int i = 1; i < 64; ++i)
        d.AddLine(0, 0, 0, 1, 1);
    EXPECT_EQ(d.Ents.size(), 64u);
    d.AddLine(0, 0, 0, 1, 1);
    EXPECT_EQ(d.Ents.size(), 192u);
    EXPECT_EQ(d.EntCount, 65);

    // Clear empties and releases the storage but keeps Scale; the test sets 50 beforehand to prove
    // that.
    d.Scale = 50;
    d.Clear();
    EXPECT_EQ(d.EntCount, 0);
    EXPECT_EQ(d.Ents.capacity(), 0u);
    EXPECT_EQ(d.Scale, 50);
}

// AddRect lists its corners as (x1,y1), (x2,y1), (x2,y2), (x1,y2), so (-1,-2)-(3,4) gives Pts[1] =
// (3,-2) and Pts[3] = (-1,4); fields that do not belong to a kind keep their defaults.
TEST(DrawingModel, AddOperationsFillOnlyTheirFields) {
    TDrawing d;
    d.Scale = 25;
    d.AddRect(lyIspuna, true, -1, -2, 3, 4);
    d.AddText("\\sig_Rd", THAlign::Right, 5, 6, 2.5, TVAlign::Middle, 90, lyTekst);
    d.AddCircle(true, lyArmatura, 7, 8, 9);
    const double xs[3] = {1, 2, 3};
    const double ys[4] = {4, 5, 6, 7};
    d.AddPoly(xs, ys, false, false, lyNaprezanja);

    const TEnt& rect = d.Ents[0];
    EXPECT_EQ(rect.Kind, ekPolyline);
    EXPECT_EQ(rect.Layer, lyIspuna);
    EXPECT_TRUE(rect.Closed);
    EXPECT_TRUE(rect.Filled);
    ASSERT_EQ(rect.Pts.size(), 4u);
    ExpectPt(rect.Pts[1], 3, -2);
    ExpectPt(rect.Pts[3], -1, 4);

    const TEnt& text = d.Ents[1];
    EXPECT_EQ(text.Kind, ekText);
    EXPECT_EQ(text.Text, "\\sig_Rd");
    EXPECT_DOUBLE_EQ(text.Height, 62.5);  // 2.5 paper mm at 1:25
    EXPECT_EQ(text.HAlign, THAlign::Right);
    EXPECT_EQ(text.VAlign, TVAlign::Middle);
    EXPECT_EQ(text.Angle, 90);
    EXPECT_FALSE(text.Closed);
    EXPECT_EQ(text.Radius, 0);

    const TEnt& circle = d.Ents[2];
    EXPECT_EQ(circle.Kind, ekCircle);
    EXPECT_EQ(circle.Radius, 9);
    EXPECT_TRUE(circle.Filled);
    EXPECT_TRUE(circle.Text.empty());

    const TEnt& poly = d.Ents[3];
    ASSERT_EQ(poly.Pts.size(), 3u);  // one point per x, the extra y is ignored
    ExpectPt(poly.Pts[2], 3, 6);
    EXPECT_FALSE(poly.Closed);
}

// At 1:20 the head is 3 x 20 = 60 long and 2 x 20 = 40 wide: the tip sits on the end point and the
// base runs from (40,-20) to (40,20).
TEST(DrawingModel, HorizontalArrowHasAThreeByTwoMillimetreHead) {
    TDrawing d;
    d.AddArrow(lyTekst, 0, 0, 100, 0);
    ASSERT_EQ(d.EntCount, 2);
    ExpectLine(d.Ents[0], 0, 0, 100, 0);
    const TEnt& head = d.Ents[1];
    EXPECT_EQ(head.Kind, ekPolyline);
    EXPECT_TRUE(head.Closed);
    EXPECT_TRUE(head.Filled);
    EXPECT_EQ(head.Layer, lyTekst);
    ASSERT_EQ(head.Pts.size(), 3u);
    ExpectPt(head.Pts[0], 100, 0);
    ExpectPt(head.Pts[1], 40, -20);
    ExpectPt(head.Pts[2], 40, 20);
}

// Each extension line starts 20 (1 mm) from the object at -1000 and runs 40 past the dimension
// line at -1320. The dimension line overshoots each end by 40, and the 45-degree ticks reach 24
// either side of each end. The text is centred 16 above the line (-1304), with a height of 2.5 x
// 20 = 50.
TEST(DrawingModel, HorizontalDimensionBelowTheObject) {
    TDrawing d;
    d.AddDimH("240", -1200, 1200, -1000, -1320);
    ASSERT_EQ(d.EntCount, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.Ents[i].Layer, lyKote);
    ExpectLine(d.Ents[0], -1200, -1020, -1200, -1360);
    ExpectLine(d.Ents[1], 1200, -1020, 1200, -1360);
    ExpectLine(d.Ents[2], -1240, -1320, 1240, -1320);
    ExpectLine(d.Ents[3], -1224, -1344, -1176, -1296);
    ExpectLine(d.Ents[4], 1176, -1344, 1224, -1296);
    const TEnt& t = d.Ents[5];
    EXPECT_EQ(t.Text, "240");
    ExpectPt(t.Pts[0], 0, -1304);
    EXPECT_EQ(t.HAlign, THAlign::Centre);
    EXPECT_EQ(t.VAlign, TVAlign::Baseline);
    EXPECT_EQ(t.Height, 50);
}

// The second call adds entities 6 to 11. Its text sits at 1520 - 16 = 1504, on the smaller-x side
// like the first call's -1520 - 16 = -1536, although the object lies on the other side.
TEST(DrawingModel, VerticalDimensionTextStaysLeftOfItsLineOnEitherSide) {
    TDrawing d;
    // Object to the right of the dimension line (s = -1) and to its left (s = +1).
    d.AddDimV("200", -1000, 1000, -1200, -1520);
    d.AddDimV("200", -1000, 1000, 1200, 1520);
    ExpectLine(d.Ents[0], -1220, -1000, -1560, -1000);
    ExpectLine(d.Ents[2], -1520, -1040, -1520, 1040);
    ExpectLine(d.Ents[3], -1544, -1024, -1496, -976);
    ExpectPt(d.Ents[5].Pts[0], -1536, 0);
    EXPECT_EQ(d.Ents[5].Angle, 90);
    ExpectLine(d.Ents[6], 1220, -1000, 1560, -1000);
    ExpectPt(d.Ents[11].Pts[0], 1504, 0);
}

// The unfilled triangle has its tip on the level point and its base 40 higher, reaching 30 to
// either side. The shelf continues from x = 1420, and the text starts 40 right of the point and 12
// above the shelf.
TEST(DrawingModel, LevelMarkTipsOnTheLevel) {
    TDrawing d;
    d.AddLevel("-1,20", 1450, -3460);
    ASSERT_EQ(d.EntCount, 3);
    const TEnt& tri = d.Ents[0];
    EXPECT_TRUE(tri.Closed);
    EXPECT_FALSE(tri.Filled);
    ExpectPt(tri.Pts[0], 1450, -3460);
    ExpectPt(tri.Pts[1], 1420, -3420);
    ExpectPt(tri.Pts[2], 1480, -3420);
    ExpectLine(d.Ents[1], 1420, -3420, 1730, -3420);
    ExpectPt(d.Ents[2].Pts[0], 1490, -3408);
    EXPECT_EQ(d.Ents[2].HAlign, THAlign::Left);
}

// At 1:20 the text height is 4 x 20 = 80. The box spans 0..80 above the point even though the text
// is top-aligned; here both 90 and -1 degrees give the same box.
TEST(DrawingModel, TextExtentsByAlignmentAndAngle) {
    struct Case {
        int halign;
        double angle;
        TExtents expected;
    };
    // "TLOCRT", 4 mm at 1:20: 6 characters x 80 x 0.6 = 288 wide.
    const Case cases[] = {
        {1, 0, {-144, 0, 144, 80}},   {0, 0, {0, 0, 288, 80}},
        {2, 0, {-288, 0, 0, 80}},     {7, 0, {-288, 0, 0, 80}},  // an unknown alignment counts as right
        {0, 90, {-80, -144, 0, 144}},  // turned texts are centred on the point across
        {2, -1, {-80, -144, 0, 144}},
    };
    for (const Case& c : cases) {
        TDrawing d;
        d.AddText("TLOCRT", static_cast<THAlign>(c.halign), 0, 0, 4, TVAlign::Top, c.angle, lyTekst);
        const TExtents e = d.GetExtents();
        SCOPED_TRACE(testing::Message() << "halign " << c.halign << " angle " << c.angle);
        EXPECT_DOUBLE_EQ(e.MinX, c.expected.MinX);
        EXPECT_DOUBLE_EQ(e.MinY, c.expected.MinY);
        EXPECT_DOUBLE_EQ(e.MaxX, c.expected.MaxX);
        EXPECT_DOUBLE_EQ(e.MaxY, c.expected.MaxY);
    }
}

// At 1:20 the height is 2.5 x 20 = 50 and the width 5 x 50 x 0.6 = 150. The circle adds -150..-50
// on both axes.
TEST(DrawingModel, ExtentsCountCharactersNotBytesAndIncludeCircles) {
    TDrawing d;
    d.AddText("\u00B10,00", THAlign::Left, 0, 0, 2.5, TVAlign::Baseline, 0, lyKote);  // 5 characters, 6 bytes
    d.AddCircle(false, lyTekst, -100, -100, 50);
    const TExtents e = d.GetExtents();
    EXPECT_DOUBLE_EQ(e.MaxX, 150);
    EXPECT_DOUBLE_EQ(e.MaxY, 50);
    EXPECT_DOUBLE_EQ(e.MinX, -150);
    EXPECT_DOUBLE_EQ(e.MinY, -150);
}

// Millimetres become centimetres with one decimal and a decimal comma, and a trailing ",0" is
// dropped. For example 1250.4 gives 125.04, which rounds to "125", and -0.1 rounds to zero.
TEST(DrawingModel, FormatCm) {
    EXPECT_EQ(FormatCm(2400), "240");
    EXPECT_EQ(FormatCm(1234), "123,4");
    EXPECT_EQ(FormatCm(1250.4), "125");
    EXPECT_EQ(FormatCm(35), "3,5");
    EXPECT_EQ(FormatCm(0), "0");
    EXPECT_EQ(FormatCm(-0.1), "0");  // no "-0"
    EXPECT_EQ(FormatCm(-1234), "-123,4");
}

// Judging by these cases, a larger side under 2.6 gives 1:20, under 3.6 gives 1:25, and anything
// larger gives 1:50. SetExampleData fills the rest of the input.
TEST(DrawingModel, DrawingScaleFromTheLargerSide) {
    TVornakInput in;
    SetExampleData(in);
    struct Case {
        double b, l, scale;
    };
    const Case cases[] = {{2.0, 2.0, 20}, {2.4, 2.6, 25},  {2.59, 1.0, 20},
                          {3.6, 1.0, 50}, {3.59, 3.0, 25}, {4.0, 2.0, 50}};
    for (const Case& c : cases) {
        in.B = c.b;
        in.L = c.l;
        EXPECT_EQ(DrawingScale(in), c.scale) << c.b << " x " << c.l;
    }
}

// Colours are packed with red in the low byte, so Rgb(200, 0, 0) is 0x0000C8.
TEST(DrawingModel, LayerTable) {
    ASSERT_EQ(LayerDefs.size(), 12u);
    EXPECT_EQ(LayerDefs[lyKontura].Name, "KONTURA");
    EXPECT_EQ(LayerDefs[lyArmatura].Color, Rgb(200, 0, 0));
    EXPECT_EQ(LayerDefs[lyArmatura].Color, 0x0000C8u);  // red in the low byte
    EXPECT_EQ(LayerDefs[lyOsi].LineType, "CENTER");
    EXPECT_EQ(LayerDefs[lyTlo].AciColor, 30);
    EXPECT_EQ(LayerDefs[lyPodloga].Name, "PODLOGA");
}

}  // namespace
}  // namespace vornak
