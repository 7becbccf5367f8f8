// The file backends: the EMF record structure read back field by field, and the SVG document.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "drawing/drawing_by_key.h"
#include "drawing/emf_canvas.h"
#include "drawing/geometry_drawing.h"
#include "drawing/svg_canvas.h"
#include "text/subscript_runs.h"

namespace vornak {
namespace {

// Reads a little-endian 32-bit value, starting from the highest byte. The caller must ensure at +
// 4 does not exceed the size.
std::uint32_t U32At(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Holds the type and byte size from a record's 8-byte prefix, plus the offset where that record
// starts.
struct TRecord {
    std::uint32_t Type;
    std::uint32_t Size;
    std::size_t Offset;
};

// Walks the records; fails the test on a record that is too short or overruns the file.
std::vector<TRecord> Records(const std::string& b) {
    std::vector<TRecord> out;
    std::size_t at = 0;
    while (at + 8 <= b.size()) {
        const TRecord r{U32At(b, at), U32At(b, at + 4), at};
        EXPECT_GE(r.Size, 8u) << "record " << out.size() << " at " << at;
        EXPECT_EQ(r.Size % 4, 0u) << "record " << out.size() << " type " << r.Type
                                  << " is not 32-bit aligned";
        EXPECT_LE(at + r.Size, b.size()) << "record " << out.size() << " overruns the file";
        out.push_back(r);
        // A size below 8 would stop `at` from advancing (a size of 0 would loop for ever), so the
        // walk stops there after the expectation has failed.
        if (r.Size < 8) break;
        at += r.Size;
    }
    // The last record must end exactly at the end of the bytes.
    EXPECT_EQ(at, b.size()) << "bytes left after the last record";
    return out;
}

void ExpectWellFormedEmf(const TMetafile& m) {
    const std::string& b = m.Bytes;
    ASSERT_GE(b.size(), 128u);
    const std::vector<TRecord> recs = Records(b);
    ASSERT_GE(recs.size(), 2u);
    EXPECT_EQ(recs.front().Type, 1u) << "the header comes first";
    EXPECT_EQ(recs.front().Size, 108u) << "header with both extensions";
    // The header fields are read at fixed offsets: the signature at 40, the byte count at 48, the
    // record count at 52 and the handle count at 56. The bounds start at offset 8, with right and
    // bottom at 16 and 20.
    EXPECT_EQ(U32At(b, 40), 0x464D4520u) << "signature \" EMF\"";
    EXPECT_EQ(U32At(b, 48), b.size()) << "header's byte count";
    EXPECT_EQ(U32At(b, 52), recs.size()) << "header's record count";
    EXPECT_EQ(U32At(b, 8 + 8), static_cast<std::uint32_t>(m.Width - 1)) << "inclusive bounds";
    EXPECT_EQ(U32At(b, 8 + 12), static_cast<std::uint32_t>(m.Height - 1));
    EXPECT_EQ(recs.back().Type, 14u) << "EOF comes last";
    // EMR_EOF is 20 bytes, and its final field repeats the record size.
    EXPECT_EQ(recs.back().Size, 20u);
    EXPECT_EQ(U32At(b, recs.back().Offset + 16), 20u) << "EOF SizeLast";
    for (std::size_t i = 1; i + 1 < recs.size(); ++i) {
        EXPECT_NE(recs[i].Type, 1u) << "a second header at record " << i;
        EXPECT_NE(recs[i].Type, 14u) << "EOF before the end at record " << i;
    }

    // Every object selected or deleted was created before and lies inside the header's table.
    const std::uint32_t handles = U32At(b, 56) & 0xFFFF;
    // Only the low 16 bits of offset 56 hold the handle count. Handle 0 stands for the metafile
    // itself, so created objects must use 1..count-1.
    std::vector<bool> live(handles, false);
    for (const TRecord& r : recs) {
        // Records shorter than 12 bytes have no object field, so 0 is used.
        const std::uint32_t ih = r.Size >= 12 ? U32At(b, r.Offset + 8) : 0;
        if (r.Type == 38 || r.Type == 39 ||
            r.Type == 82) {  // CREATEPEN, CREATEBRUSHINDIRECT, EXTCREATEFONTINDIRECTW
            ASSERT_GT(ih, 0u);
            ASSERT_LT(ih, handles);
            EXPECT_FALSE(live[ih]) << "object " << ih << " created twice";
            live[ih] = true;
        } else if (r.Type == 37 && !(ih & 0x80000000u)) {  // SELECTOBJECT of a created object
            ASSERT_LT(ih, handles);
            EXPECT_TRUE(live[ih]) << "selecting object " << ih << " that does not exist";
        } else if (r.Type == 40) {  // DELETEOBJECT
            ASSERT_LT(ih, handles);
            EXPECT_TRUE(live[ih]);
            live[ih] = false;
        }
    }
}

TDrawing ExampleGeometry() {
    TVornakInput in;
    SetExampleData(in);
    TDrawing d;
    BuildGeometryDrawing(in, d);
    return d;
}

// Goes through Records, so every count also checks the structure again.
int CountType(const std::string& b, std::uint32_t type) {
    int n = 0;
    for (const TRecord& r : Records(b))
        n += r.Type == type;
    return n;
}

TEST(Metafile, GeometryDrawingRecordStructure) {
    const TDrawing d = ExampleGeometry();
    const TMetafile m = ToMetafile(d, 2400);
    ExpectWellFormedEmf(m);
    // Extents 6880 x 5680 drawing mm: round(5680 x 2400 / 6880) + 20.
    EXPECT_EQ(m.Width, 2400);
    EXPECT_EQ(m.Height, 1981 + 20);

    // A text with a subscript ("M_x", "N_Ed") prints run by run.
    int texts = 0;
    for (int i = 0; i < d.EntCount; ++i) {
        if (d.Ents[i].Kind == ekText) texts += static_cast<int>(SplitRuns(d.Ents[i].Text).size());
    }
    EXPECT_EQ(CountType(m.Bytes, 84), texts) << "one EXTTEXTOUTW per run of a text";
    EXPECT_EQ(CountType(m.Bytes, 82), texts) << "one font per run";
}

TEST(Metafile, EveryDrawingOfTheExampleIsWellFormed) {
    TVornakInput in;
    SetExampleData(in);
    TCalcResult r;
    TReport rep;
    // Calculate fills the result that the bar and stress drawings read.
    Calculate(in, r, rep);
    for (const char* key : {"GEOMETRIJA", "NAPREZANJA", "NACRT"}) {
        SCOPED_TRACE(key);
        TDrawing d;
        BuildDrawingByKey(key, in, r, d);
        ExpectWellFormedEmf(ToMetafile(d, 2400));
    }
}

TEST(Metafile, TextRecordHoldsUtf16AndTheFont) {
    TDrawing d;
    d.AddLine(lyKontura, 0, 0, 1000, 1000);
    d.AddText("\\sig", THAlign::Right, 500, 500, 10, TVAlign::Baseline, 90, lyKote);
    const TMetafile m = ToMetafile(d, 1000);
    ExpectWellFormedEmf(m);
    for (const TRecord& r : Records(m.Bytes)) {
        if (r.Type == 82) {
            // A 12-byte record prefix plus a 320-byte font structure.
            EXPECT_EQ(r.Size, 12u + 320u);
            const std::size_t lf = r.Offset + 12;
            // 200 drawing mm at k = 0.98 -> 196 px -> em round(196 / 0.72) = 272, negative.
            EXPECT_EQ(static_cast<std::int32_t>(U32At(m.Bytes, lf)), -272);
            // 900 tenths of a degree is the 90-degree turn, and a weight of 400 is normal.
            EXPECT_EQ(U32At(m.Bytes, lf + 8), 900u);   // escapement
            EXPECT_EQ(U32At(m.Bytes, lf + 16), 400u);  // weight
            EXPECT_EQ(m.Bytes.substr(lf + 28, 10), std::string("A\0r\0i\0a\0l\0", 10));
        }
        if (r.Type == 84) {
            // "\\sig" becomes the single character U+03C3, so the character count is 1; offString
            // is measured from the record start.
            EXPECT_EQ(U32At(m.Bytes, r.Offset + 44), 1u);                             // one UTF-16 unit
            EXPECT_EQ(U32At(m.Bytes, r.Offset + 48), 76u);                            // offString
            EXPECT_EQ(m.Bytes.substr(r.Offset + 76, 2), std::string("\xC3\x03", 2));  // U+03C3 little-endian
        }
        if (r.Type == 22) {
            const std::uint32_t align = U32At(m.Bytes, r.Offset + 8);
            // 24 | 2 is TA_BASELINE | TA_RIGHT.
            EXPECT_TRUE(align == 0 || align == (24u | 2u)) << align;  // right on the baseline, then reset
        }
    }
    // Pens widen with the picture: 2 px layers at 1000 px stay 2, dashed stay 1.
    bool found = false;
    for (const TRecord& r : Records(m.Bytes)) {
        // At offset 12 sits the pen style, where 0 is solid, and at 16 the pen width.
        if (r.Type == 38 && U32At(m.Bytes, r.Offset + 12) == 0) found |= U32At(m.Bytes, r.Offset + 16) == 2;
    }
    EXPECT_TRUE(found);
}

TEST(Metafile, EmptyDrawingIsAWhiteSquarePlusTwentyPixels) {
    TDrawing d;
    const TMetafile m = ToMetafile(d, 2400);
    // The unit-square extents of an empty drawing are square, so the height is 2400 + 20.
    EXPECT_EQ(m.Height, 2420);
    ExpectWellFormedEmf(m);

    TDrawing wide;
    wide.AddLine(lyKontura, 0, 0, 2000, 1000);
    // For 2000 x 1000 the height is 2400 x 1000 / 2000 + 20 = 1220.
    EXPECT_EQ(ToMetafile(wide, 2400).Height, 1220);
}

TEST(Metafile, SaveWritesTheSameBytesAndReportsErrors) {
    const TDrawing d = ExampleGeometry();
    const auto path = std::filesystem::temp_directory_path() / "vornak_emf_test.emf";
    SaveMetafile(d, path.string(), 2400);
    // The saved file must hold the same bytes as ToMetafile, and an unwritable path must throw
    // FileError.
    EXPECT_EQ(ReadFileBytes(path.string()), ToMetafile(d, 2400).Bytes);
    std::filesystem::remove(path);
    EXPECT_THROW(SaveMetafile(d, "/nonexistent-dir/x.emf", 2400), FileError);
}

TEST(Svg, ScreenLookDocument) {
    const std::string svg = ToSvg(ExampleGeometry(), 1600);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("width=\"1600\""), std::string::npos);
    EXPECT_NE(svg.find("font-family=\"Arial, 'Liberation Sans'"), std::string::npos);
    EXPECT_NE(svg.find(">PRESJEK A-A</text>"), std::string::npos);
    EXPECT_NE(svg.find(">\u00B10,00 (teren)</text>"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#006020\""), std::string::npos) << "dimensions in the KOTE colour";
    EXPECT_NE(svg.find("stroke-dasharray=\"9 6 3 6\""), std::string::npos) << "axes dash-dot";
    // SVG's y axis points down, so the 90-degree dimension texts rotate by -90.
    EXPECT_NE(svg.find("rotate(-90.0 "), std::string::npos) << "vertical dimension texts";
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(Svg, TextsCannotBreakTheDocument) {
    TDrawing d;
    d.AddLine(lyKontura, 0, 0, 1000, 1000);
    d.AddText("a<b & \"c\"\x01>", THAlign::Left, 0, 500, 10, TVAlign::Baseline, 0, lyTekst);
    const std::string svg = ToSvg(d, 500);
    // The <, &, " and > characters become entities, and the control character \x01 does not appear
    // in the expected output.
    EXPECT_NE(svg.find(">a&lt;b &amp; &quot;c&quot;&gt;</text>"), std::string::npos) << svg;
}

}  // namespace
}  // namespace vornak
