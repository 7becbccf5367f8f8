// DXF R12 writer: the byte layout, the tables, how each entity kind and text alignment is written, text
// values that must not break the file, the file variant and the names of the three exported files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "drawing/drawing_by_key.h"
#include "export/dxf_writer.h"
#include "model/project_file.h"
#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// One DXF group as read back: the integer code and its value line exactly as written, compared
// member by member so that expected groups can be written as brace lists.
struct TPair {
    int Code;
    std::string Value;
    bool operator==(const TPair&) const = default;
};

// Lets gtest print a differing pair as (code, "value") in its failure messages.
std::ostream& operator<<(std::ostream& os, const TPair& p) {
    return os << "(" << p.Code << ", \"" << p.Value << "\")";
}

// The file as group pairs. Every line must end in CR LF and every code be right-aligned in three
// columns; a break in either fails the test here, so each test checks the layout as well.
std::vector<TPair> Pairs(const std::string& bytes) {
    // Splits the bytes at each CR LF. A bare LF does not end a line here, so it stays inside the
    // line and is caught by the check on value lines below.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", pos);
        // Bytes after the last CR LF mean the file is cut short. The test fails and an empty
        // vector is returned, so callers find no groups rather than half a file.
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF at byte " << pos;
            return {};
        }
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    // An odd count means a code has no value. The loop below pairs lines two by two and drops that
    // last line.
    EXPECT_EQ(lines.size() % 2, 0u) << "odd number of lines";
    std::vector<TPair> pairs;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string& code = lines[i];
        // Codes are right-aligned in three columns: "  0", " 10" and "100" all have size 3, and
        // "0" or "  10" fail here.
        EXPECT_EQ(code.size(), 3u) << "code line " << i << ": '" << code << "'";
        EXPECT_EQ(lines[i + 1].find('\n'), std::string::npos);
        // atoi skips the leading spaces, so "  8" becomes 8.
        pairs.push_back({std::atoi(code.c_str()), lines[i + 1]});
    }
    return pairs;
}

// The pairs of the entities section, split at every code 0 (SEQEND and VERTEX start their own group).
std::vector<std::vector<TPair>> Entities(const std::string& bytes) {
    // Only the pair (2, ENTITIES) opens the section, and the first ENDSEC after it closes it.
    // Every pair in between that has code 0 starts a new group. An empty section gives an empty
    // vector, because ENDSEC comes straight after the section name and no group is ever opened.
    const std::vector<TPair> pairs = Pairs(bytes);
    std::vector<std::vector<TPair>> ents;
    bool inside = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] == TPair{2, "ENTITIES"}) {
            inside = true;
            continue;
        }
        if (!inside) continue;
        if (pairs[i] == TPair{0, "ENDSEC"}) break;
        if (pairs[i].Code == 0) ents.emplace_back();
        ents.back().push_back(pairs[i]);
    }
    return ents;
}

// The value following the header variable `name` (codes 10, 20, 40 ... after the 9).
std::vector<TPair> HeaderVar(const std::vector<TPair>& pairs, const std::string& name) {
    // Collects every pair after (9, name) up to the next code 9 or 0. A missing variable gives an
    // empty vector, and a name that appears twice would give both value lists joined. For example,
    // $LIMMAX yields codes 10 and 20 only, while $EXTMAX also yields 30.
    std::vector<TPair> out;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i] != TPair{9, name}) continue;
        for (std::size_t j = i + 1; j < pairs.size() && pairs[j].Code != 9 && pairs[j].Code != 0; ++j)
            out.push_back(pairs[j]);
    }
    return out;
}

// Builds a point with the x value under `base`, y under `base` + 10 and a zero z under `base` +
// 20. For example, Xyz(11, ...) gives codes 11, 21 and 31.
std::vector<TPair> Xyz(int base, const char* x, const char* y) {
    return {{base, x}, {base + 10, y}, {base + 20, "0.0000"}};
}

// Joins the group lists in the order given, so an expected entity can be assembled from a head,
// points and a tail.
std::vector<TPair> Cat(std::initializer_list<std::vector<TPair>> parts) {
    std::vector<TPair> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// rfind(prefix, 0) == 0 is a starts-with test. With no entities the extents fall back to the unit
// square from 0 to 1. $TEXTSIZE 62.5 is 2.5 times the scale of 25 set here, while both scale
// variables carry the 25 itself.
TEST(DxfWriter, EmptyDrawingIsACompleteFileWithUnitExtents) {
    TDrawing d;
    d.Scale = 25;
    const std::string bytes = DxfBytes(d);
    EXPECT_EQ(bytes.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n", 0), 0u);
    EXPECT_TRUE(bytes.ends_with("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));

    const std::vector<TPair> pairs = Pairs(bytes);
    EXPECT_EQ(HeaderVar(pairs, "$DWGCODEPAGE"), (std::vector<TPair>{{3, "ANSI_1250"}}));
    EXPECT_EQ(HeaderVar(pairs, "$EXTMIN"), Xyz(10, "0.0000", "0.0000"));
    EXPECT_EQ(HeaderVar(pairs, "$EXTMAX"), Xyz(10, "1.0000", "1.0000"));
    EXPECT_EQ(HeaderVar(pairs, "$LIMMAX"), (std::vector<TPair>{{10, "1.0000"}, {20, "1.0000"}}));
    EXPECT_EQ(HeaderVar(pairs, "$LTSCALE"), (std::vector<TPair>{{40, "25.0000"}}));
    EXPECT_EQ(HeaderVar(pairs, "$DIMSCALE"), (std::vector<TPair>{{40, "25.0000"}}));
    EXPECT_EQ(HeaderVar(pairs, "$TEXTSIZE"), (std::vector<TPair>{{40, "62.5000"}}));
    EXPECT_TRUE(Entities(bytes).empty());
}

// The minimum comes from the line, (-1200, -300). The maximum takes x = 1200 from the line and y =
// 600 from the circle's top, 500 + 100. The limits start at the same minimum, in two coordinates
// only.
TEST(DxfWriter, ExtentsFollowTheEntities) {
    TDrawing d;
    d.AddLine(lyKontura, -1200, -300, 1200, 0);
    d.AddCircle(false, lyTekst, 0, 500, 100);
    const std::vector<TPair> pairs = Pairs(DxfBytes(d));
    EXPECT_EQ(HeaderVar(pairs, "$EXTMIN"), Xyz(10, "-1200.0000", "-300.0000"));
    EXPECT_EQ(HeaderVar(pairs, "$EXTMAX"), Xyz(10, "1200.0000", "600.0000"));
    EXPECT_EQ(HeaderVar(pairs, "$LIMMIN"), (std::vector<TPair>{{10, "-1200.0000"}, {20, "-300.0000"}}));
}

// The bound i + 4 keeps pairs[i + 4] valid. A (2, LAYER) pair followed by code 70 carries the
// table's entry count. Each LAYER record is read as its name, then one skipped pair, then the
// colour and the linetype. The count stays -1 when no table header is found.
TEST(DxfWriter, LayerTableListsLayerZeroThenTheTwelveLayers) {
    const std::vector<TPair> pairs = Pairs(DxfBytes(TDrawing{}));
    std::vector<std::string> rows;
    int count = -1;
    for (std::size_t i = 0; i + 4 < pairs.size(); ++i) {
        if (pairs[i] == TPair{2, "LAYER"} && pairs[i + 1].Code == 70)
            count = std::atoi(pairs[i + 1].Value.c_str());
        if (pairs[i] == TPair{0, "LAYER"})
            rows.push_back(pairs[i + 1].Value + " " + pairs[i + 3].Value + " " + pairs[i + 4].Value);
    }
    EXPECT_EQ(count, 13);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], "0 7 CONTINUOUS");
    EXPECT_EQ(rows[1], "KONTURA 7 CONTINUOUS");
    EXPECT_EQ(rows[5], "OSI 4 CENTER");
    EXPECT_EQ(rows[7], "TLO 30 DASHED");
    EXPECT_EQ(rows[12], "PODLOGA 8 CONTINUOUS");
}

// One alignment case. An Angle of 0 means no group 50 is expected in Tail.
struct TTextCase {
    const char* Name;
    THAlign HAlign;
    TVAlign VAlign;
    double Angle;
    std::vector<TPair> Tail;  // the pairs after the text value
};

TEST(DxfWriter, TextAlignmentGroups) {
    // The style group that every TEXT carries. For left-baseline text it is also the whole tail:
    // no 72, 73 or second point is written.
    const std::vector<TPair> none = {{7, "STANDARD"}};
    const std::vector<TTextCase> cases = {
        {"left baseline", THAlign::Left, TVAlign::Baseline, 0, none},
        {"centred", THAlign::Centre, TVAlign::Baseline, 0,
         Cat({none, {{72, "1"}, {73, "0"}}, Xyz(11, "100.0000", "-50.0000")})},
        {"vertical dimension", THAlign::Centre, TVAlign::Baseline, 90,
         Cat({{{50, "90.0000"}}, none, {{72, "1"}, {73, "0"}}, Xyz(11, "100.0000", "-50.0000")})},
        {"right top", THAlign::Right, TVAlign::Top, 0,
         Cat({none, {{72, "2"}, {73, "3"}}, Xyz(11, "100.0000", "-50.0000")})},
        {"left middle", THAlign::Left, TVAlign::Middle, 0,
         Cat({none, {{72, "0"}, {73, "2"}}, Xyz(11, "100.0000", "-50.0000")})},
    };
    // Every case uses the same insertion point (100, -50). The second alignment point under code
    // 11 is expected to equal it. The codes follow the cases: 72 is 0, 1 or 2 for left, centre or
    // right, and 73 is 0, 2 or 3 for baseline, middle or top. A 90° angle puts group 50 before the
    // style.
    for (const TTextCase& c : cases) {
        TDrawing d;
        d.AddText("\\fi12", c.HAlign, 100, -50, 2.5, c.VAlign, c.Angle, lyKote);
        const auto ents = Entities(DxfBytes(d));
        ASSERT_EQ(ents.size(), 1u) << c.Name;
        // The height of 2.5 is written as 50.0000 for a drawing with the default scale, and the
        // markup "\fi12" becomes "%%c12".
        const std::vector<TPair> head = Cat(
            {{{0, "TEXT"}, {8, "KOTE"}}, Xyz(10, "100.0000", "-50.0000"), {{40, "50.0000"}, {1, "%%c12"}}});
        EXPECT_EQ(ents[0], Cat({head, c.Tail})) << c.Name;
    }
}

TEST(DxfWriter, FilledPolylinesAndDiscs) {
    TDrawing d;
    d.AddRect(lyIspuna, true, 0, 0, 40, 20);  // the column in plan: a solid only
    d.AddArrow(lyKote, 0, 0, 100, 0);         // line, arrowhead solid and its outline
    const double xs[] = {0, 10, 20, 30, 40}, ys[] = {0, 5, 0, 5, 0};
    d.AddPoly(xs, ys, true, true, lyIspuna);     // no solid of five corners: nothing
    d.AddCircle(true, lyArmatura, 100, 50, 10);  // a bar in section
    d.AddCircle(false, lyTekst, 100, 50, 10);    // a bar mark circle
    // Two calls write nothing visible as a single entity. The filled five-corner polyline writes
    // nothing at all. The filled circle becomes a POLYLINE with two VERTEX groups and a SEQEND,
    // while the outline circle stays a CIRCLE.
    const auto ents = Entities(DxfBytes(d));

    std::vector<std::string> kinds;
    // e[0] is the entity's type (code 0) and e[1] its layer (code 8). SEQEND and VERTEX count as
    // entities of their own here.
    for (const auto& e : ents)
        kinds.push_back(e[0].Value + "/" + e[1].Value);
    EXPECT_EQ(kinds, (std::vector<std::string>{"SOLID/ISPUNA", "LINE/KOTE", "SOLID/KOTE", "POLYLINE/KOTE",
                                               "VERTEX/KOTE", "VERTEX/KOTE", "VERTEX/KOTE", "SEQEND/KOTE",
                                               "POLYLINE/ARMATURA", "VERTEX/ARMATURA", "VERTEX/ARMATURA",
                                               "SEQEND/ARMATURA", "CIRCLE/TEKST"}));

    // Rectangle corners crosswise: 1, 2, 4, 3.
    EXPECT_EQ(ents[0], Cat({{{0, "SOLID"}, {8, "ISPUNA"}},
                            Xyz(10, "0.0000", "0.0000"),
                            Xyz(11, "40.0000", "0.0000"),
                            Xyz(12, "0.0000", "20.0000"),
                            Xyz(13, "40.0000", "20.0000")}));
    // A triangle repeats its third corner.
    EXPECT_EQ(ents[2], Cat({{{0, "SOLID"}, {8, "KOTE"}},
                            Xyz(10, "100.0000", "0.0000"),
                            Xyz(11, "40.0000", "-20.0000"),
                            Xyz(12, "40.0000", "20.0000"),
                            Xyz(13, "40.0000", "20.0000")}));
    // Index 3 is the flags group, which comes after the type, the layer and the 66 group.
    EXPECT_EQ(ents[3][3], (TPair{70, "1"})) << "arrowhead outline closed";

    // The disc of radius 10 is a closed polyline whose start and end widths are both 10, with its
    // header point at zero. Its vertices lie at x 95 and 105, half the radius either side of the
    // centre. With bulge 1 each segment is a half circle of radius 5, and the band of width 10
    // around it covers the whole disc from the centre out to 10.
    EXPECT_EQ(ents[8], Cat({{{0, "POLYLINE"}, {8, "ARMATURA"}, {66, "1"}, {70, "1"}},
                            Xyz(10, "0.0000", "0.0000"),
                            {{40, "10.0000"}, {41, "10.0000"}}}));
    EXPECT_EQ(ents[9],
              Cat({{{0, "VERTEX"}, {8, "ARMATURA"}}, Xyz(10, "95.0000", "50.0000"), {{42, "1.0000"}}}));
    EXPECT_EQ(ents[10],
              Cat({{{0, "VERTEX"}, {8, "ARMATURA"}}, Xyz(10, "105.0000", "50.0000"), {{42, "1.0000"}}}));
    EXPECT_EQ(ents[12],
              Cat({{{0, "CIRCLE"}, {8, "TEKST"}}, Xyz(10, "100.0000", "50.0000"), {{40, "10.0000"}}}));
}

TEST(DxfWriter, OpenPolylineVerticesCarryNoBulge) {
    TDrawing d;
    // Uses a y of -0.00004, which rounds to zero at four decimals and must not come out with a
    // minus sign.
    const double xs[] = {0, 1000}, ys[] = {0, -0.00004};
    d.AddPoly(xs, ys, false, false, lyTlo);
    const auto ents = Entities(DxfBytes(d));
    // One POLYLINE, two VERTEX groups and a SEQEND. An open polyline's vertices have no 42 group,
    // and its flags group is 0.
    ASSERT_EQ(ents.size(), 4u);
    EXPECT_EQ(ents[0][3], (TPair{70, "0"}));
    EXPECT_EQ(ents[2], Cat({{{0, "VERTEX"}, {8, "TLO"}}, Xyz(10, "1000.0000", "0.0000")}))
        << "a coordinate of -0.00004 is 0.0000, never -0.0000";
    EXPECT_EQ(ents[3], (std::vector<TPair>{{0, "SEQEND"}, {8, "TLO"}}));
}

TEST(DxfWriter, MalformedEntitiesAreLeftOut) {
    TDrawing d;
    d.AddLine(lyKontura, 0, 0, 1, 1);
    // Cuts the line to one point after AddLine, so the writer sees a line with too few points.
    d.Ents[0].Pts.resize(1);                     // a line needs two points
    d.AddPoly({}, {}, false, false, lyKontura);  // no point at all
    d.AddLine(99, 0, 0, 1, 1);                   // a layer outside the table
    // The short line and the empty polyline are dropped. The one entity left is the line drawn on
    // layer 99, and it is written on layer "0".
    const auto ents = Entities(DxfBytes(d));
    ASSERT_EQ(ents.size(), 1u);
    EXPECT_EQ(ents[0][1], (TPair{8, "0"}));
}

TEST(DxfWriter, TextValues) {
    struct TCase {
        const char* Markup;
        const char* Value;
    };
    // Each pair is markup in and the TEXT value out. A tab becomes one space, and CR and LF become
    // one space each, so "\r\n" turns into two spaces.
    const TCase cases[] = {
        {"\\fi12 a 150", "%%c12 a 150"},
        {"\\sig_Rd = 400 kPa", "\\U+03C3_Rd = 400 kPa"},
        {"Građevina Šljunčara",
         "Gra\xF0"
         "evina \x8Aljun\xE8"
         "ara"},
        // Braces mean nothing in a TEXT value; a backslash could open a "\U+" escape, so it is one.
        {"{Zgrada} C:\\temp", "{Zgrada} C:\\U+005Ctemp"},
        {"a\tb\r\nc", "a b  c"},  // no control character may end the value's line
        {"Ж ø €", "\\U+0416 \\U+00F8 \x80"},
        {"\xF0\x9F\x98\x80", "\\U+D83D\\U+DE00"},
    };
    // DxfText is checked on its own first. The same text is then checked through a whole file,
    // where a stray line break would shift every later group.
    for (const TCase& c : cases)
        EXPECT_EQ(DxfText(c.Markup), c.Value) << c.Markup;

    // Through the whole writer the group structure holds.
    TDrawing d;
    d.AddText("POZ\nT1\r{\\}\tЖ", THAlign::Left, 0, 0, 2.5, TVAlign::Baseline, 0, lyTekst);
    const auto ents = Entities(DxfBytes(d));
    ASSERT_EQ(ents.size(), 1u);
    // Index 6 is the value (code 1), which follows the type, the layer, three coordinates and the
    // height. Each newline, CR and tab becomes a space, the braces stay, and the backslash becomes
    // \U+005C.
    EXPECT_EQ(ents[0][6], (TPair{1, "POZ T1 {\\U+005C} \\U+0416"}));
}

TEST(DxfWriter, StreamAndFileVariantsWriteTheSameBytes) {
    TDrawing d;
    d.AddText("Temelj", THAlign::Centre, 0, 0, 5, TVAlign::Baseline, 0, lyTekst);
    std::ostringstream os;
    WriteDxf(d, os);
    EXPECT_EQ(os.str(), DxfBytes(d));

    // The test directory is cleared first, so files left by an earlier run cannot pass or fail the
    // listing at the end.
    const fs::path dir = fs::temp_directory_path() / "vornak_dxf_writer_test";
    fs::remove_all(dir);
    // A directory named taken.dxf blocks any file of that name, so writing to it must fail.
    fs::create_directories(dir / "taken.dxf");
    const std::string path = (dir / "t.dxf").string();
    WriteDxf(d, path);
    EXPECT_EQ(ReadFileBytes(path), DxfBytes(d));

    // A directory of that name cannot be replaced: the error names the file and nothing is left behind.
    const std::string taken = (dir / "taken.dxf").string();
    try {
        WriteDxf(d, taken);
        ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(taken), std::string::npos) << e.what();
    }
    // An output in a directory that does not exist also throws FileError.
    EXPECT_THROW(WriteDxf(d, (dir / "missing" / "x.dxf").string()), FileError);
    // After both failures the directory holds only the written file and the blocking directory. No
    // partial or temporary file is left by the failed writes.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"t.dxf", "taken.dxf"}));
    fs::remove_all(dir);
}

TEST(DxfExportPaths, StripOnlyTheLastSuffixOfTheFileName) {
    struct TCase {
        const char* Chosen;
        const char* Geometry;
        const char* Pressure;
    };
    // Sheet is always the chosen path as given. The other two names drop the last suffix of the
    // file name and add _geometrija.dxf or _naprezanja.dxf. The dot in "v1.2" belongs to a
    // directory and is kept. ".DXF" in capitals is stripped. A name with no suffix only gets one
    // appended, and a file name that is nothing but ".dxf" is kept whole.
    const TCase cases[] = {
        {"Nacrt_POZ T1.dxf", "Nacrt_POZ T1_geometrija.dxf", "Nacrt_POZ T1_naprezanja.dxf"},
        {"/home/ing/v1.2/nacrt.temelj.DXF", "/home/ing/v1.2/nacrt.temelj_geometrija.dxf",
         "/home/ing/v1.2/nacrt.temelj_naprezanja.dxf"},
        {"/home/ing/v1.2/nacrt", "/home/ing/v1.2/nacrt_geometrija.dxf",
         "/home/ing/v1.2/nacrt_naprezanja.dxf"},
        {"crtezi/.dxf", "crtezi/.dxf_geometrija.dxf", "crtezi/.dxf_naprezanja.dxf"},
    };
    for (const TCase& c : cases) {
        const TDxfExportPaths p = DxfExportPaths(c.Chosen);
        EXPECT_EQ(p.Sheet, c.Chosen);
        EXPECT_EQ(p.Geometry, c.Geometry);
        EXPECT_EQ(p.Pressure, c.Pressure);
    }
}

// Calculates the example once and exports all three drawing keys from that one result.
TEST(DxfWriter, DrawingsOfTheExampleNeverWriteMinusZero) {
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    for (const char* key : {"GEOMETRIJA", "NAPREZANJA", "NACRT"}) {
        TDrawing d;
        BuildDrawingByKey(key, in, result, d);
        const std::string bytes = DxfBytes(d);
        // The text "\n-0.0000\r" can only be a whole value line reading minus zero. Pairs also
        // checks each file's line and code layout.
        EXPECT_EQ(bytes.find("\n-0.0000\r"), std::string::npos) << key;
        EXPECT_FALSE(Pairs(bytes).empty()) << key;
    }
}

// `vornak-cli dxf`: the files it writes are those of the writer; exit codes as `vornak-cli drawing`.
int Cli(const std::string& args) {
    // Only the exit status is used. The output files are checked by reading them back.
    return test::RunCli(args).Status;
}

TEST(DxfCommand, WritesOneDrawingOrAllThree) {
    const fs::path dir = fs::temp_directory_path() / "vornak_dxf_cli_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The project path and the output name contain spaces, so both are put in single quotes on the
    // command line.
    const std::string project =
        (fs::path(VORNAK_TEST_DIR) / "golden" / "cases" / "example_stepped.vrk").string();
    // Loads onto the example input, then runs the same calculation the command runs, so the
    // expected bytes come from the writer itself.
    TVornakInput in = ExampleInput();
    LoadProject(in, project);
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    auto expected = [&](const char* key) {
        TDrawing d;
        BuildDrawingByKey(key, in, result, d);
        return DxfBytes(d);
    };

    // "all" writes the drawing with key NACRT under the chosen name, plus the geometry and
    // pressure drawings under the names that DxfExportPaths derives from it.
    ASSERT_EQ(Cli("dxf all '" + project + "' '" + (dir / "Nacrt_POZ T1.dxf").string() + "'"), 0);
    EXPECT_EQ(ReadFileBytes((dir / "Nacrt_POZ T1.dxf").string()), expected("NACRT"));
    EXPECT_EQ(ReadFileBytes((dir / "Nacrt_POZ T1_geometrija.dxf").string()), expected("GEOMETRIJA"));
    EXPECT_EQ(ReadFileBytes((dir / "Nacrt_POZ T1_naprezanja.dxf").string()), expected("NAPREZANJA"));

    // A single key writes only that drawing, under the name given.
    ASSERT_EQ(Cli("dxf NAPREZANJA '" + project + "' '" + (dir / "p.dxf").string() + "'"), 0);
    EXPECT_EQ(ReadFileBytes((dir / "p.dxf").string()), expected("NAPREZANJA"));
    // Two arguments are the key and the output: the example.
    ASSERT_EQ(Cli("dxf GEOMETRIJA --example '" + (dir / "e.dxf").string() + "'"), 0);
    TDrawing example;
    BuildDrawingByKey("GEOMETRIJA", ExampleInput(), TCalcResult{}, example);  // geometry needs no result
    EXPECT_EQ(ReadFileBytes((dir / "e.dxf").string()), DxfBytes(example));
    fs::remove_all(dir);
}

TEST(DxfCommand, ExitCodes) {
    const fs::path dir = fs::temp_directory_path() / "vornak_dxf_cli_codes";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string out = (dir / "n.dxf").string();
    // A base narrower than the column is rejected by the validation: nothing is written.
    const std::string invalid = (dir / "invalid.vrk").string();
    // B=0 is the base that the validation rejects.
    WriteFileAtomic(invalid, "[Geo]\nB=0\n");
    // A rejected project exits with 2 and writes nothing.
    EXPECT_EQ(Cli("dxf all " + invalid + " " + out), 2);
    EXPECT_FALSE(fs::exists(out));
    // A project that cannot be read, or an output directory that does not exist, exits with 3. An
    // unknown key or a missing output argument is a usage error, exit 64.
    EXPECT_EQ(Cli("dxf NACRT /nonexistent/p.vrk " + out), 3);
    EXPECT_EQ(Cli("dxf all --example /nonexistent/dir/n.dxf"), 3);
    EXPECT_EQ(Cli("dxf SKICA --example " + out), 64) << "unknown key";
    EXPECT_EQ(Cli("dxf NACRT"), 64) << "no output";
    // Only invalid.vrk remains, so none of the failed calls left an output behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1) << "only the project";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vornak
