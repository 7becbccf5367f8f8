// The sheet as a document a site builds from: a failing design carries the stamp on its own layer,
// and the title block holds long names inside its rows without growing the sheet.
#include <gtest/gtest.h>

#include <string>

#include "calc/calculate.h"
#include "common/version.h"
#include "drawing/layer.h"
#include "drawing/reinforcement_sheet.h"
#include "drawing/text_metrics.h"
#include "export/dxf_writer.h"
#include "model/project_file.h"

namespace vornak {
namespace {

struct TSheet {
    TCalcResult Result;
    TDrawing Drawing;
};

TSheet Sheet(const TVornakInput& in) {
    TSheet s;
    TReport report;
    Calculate(in, s.Result, report);
    BuildReinforcementSheet(in, s.Result, s.Drawing);
    return s;
}

int StampTexts(const TDrawing& d) {
    int n = 0;
    for (const TEnt& e : d.Entities())
        if (e.Layer == lyPecat && e.Kind == ekText && e.Text == kFailStamp) ++n;
    return n;
}

TEST(SheetStamp, OnlyAFailingDesignIsStampedOnItsOwnLayer) {
    const TSheet pass = Sheet(ExampleInput());
    ASSERT_TRUE(pass.Result.AllOk);
    EXPECT_EQ(StampTexts(pass.Drawing), 0);
    EXPECT_EQ(DxfBytes(pass.Drawing).find("PECAT"), std::string::npos) << "no stamp layer in a clean file";

    TVornakInput in;
    LoadProject(in, std::string(VORNAK_TEST_DIR) + "/golden/cases/rc_fallback_narrow.vrk");
    const TSheet fail = Sheet(in);
    ASSERT_FALSE(fail.Result.AllOk);
    EXPECT_EQ(StampTexts(fail.Drawing), 1);
    const std::string dxf = DxfBytes(fail.Drawing);
    EXPECT_NE(dxf.find("PECAT"), std::string::npos);
    EXPECT_NE(dxf.find("NE ZADOVOLJAVA - NIJE ZA IZVEDBU"), std::string::npos);
    // The stamp stands inside the frame.
    const TExtents frame = fail.Drawing.GetExtents();
    for (const TEnt& e : fail.Drawing.Entities()) {
        if (e.Layer != lyPecat || e.Kind != ekText) continue;
        const TExtents b = TextBounds(e);
        EXPECT_GE(b.MinX, frame.MinX);
        EXPECT_LE(b.MaxX, frame.MaxX);
    }
}

// Every text of the title block lies inside the block, however long the names.
TEST(SheetTitleBlock, LongNamesWrapInsideTheirRowsAndNeverGrowTheSheet) {
    const TSheet plain = Sheet(ExampleInput());
    TVornakInput in = ExampleInput();
    in.Projekt =
        "Rekonstrukcija i dogradnja poslovno-stambene građevine s podzemnom garažom, Ulica Ivana Gundulića";
    in.Gradjevina = std::string(2000, 'G');
    in.Pozicija =
        "POZ T1 - temelj samac ispod stupa S1 u osi A/1, uz dilatacijsku reški i postojeći zid susjeda";
    in.Projektant = "mr. sc. Ivana Horvat-Kovačević, dipl. ing. građ., ovlaštena inženjerka građevinarstva";
    in.Kontrolirao =
        "prof. dr. sc. Zvonimir Marić-Šimunović, dipl. ing. građ., revident za betonske konstrukcije";
    in.Tvrtka =
        "Građevinsko-projektantski ured za konstrukcije i geotehniku Horvat i partneri d.o.o., Zagreb";
    in.BrojNacrta = "GP-2026/117-KON-T1-ARM-001 izmjena prema primjedbama revidenta od 12. prosinca";
    in.Revizija = "R12 - izmjena armature";
    in.Datum = "17. prosinca 2026. godine";
    const TSheet sheet = Sheet(in);
    const TExtents e = plain.Drawing.GetExtents();
    const TExtents f = sheet.Drawing.GetExtents();
    EXPECT_DOUBLE_EQ(f.MinX, e.MinX);
    EXPECT_DOUBLE_EQ(f.MaxX, e.MaxX);
    EXPECT_DOUBLE_EQ(f.MinY, e.MinY);
    EXPECT_DOUBLE_EQ(f.MaxY, e.MaxY);
    const double S = sheet.Drawing.Scale;
    int ellipses = 0;
    for (const TEnt& t : sheet.Drawing.Entities()) {
        if (t.Kind != ekText || t.Pts.empty() || t.Pts[0].Y > f.MinY + 75 * S) continue;
        const TExtents b = TextBounds(t);
        EXPECT_LE(b.MaxX, f.MaxX) << t.Text;
        EXPECT_GE(b.MinY, f.MinY) << t.Text;
        if (t.Text.find("\u2026") != std::string::npos) ++ellipses;
    }
    EXPECT_GE(ellipses, 1) << "2,000 characters do not fit in two lines";
}

// The fields of a signed drawing: each label once, each value in the cell or row of its label, and
// the program's version in the block.
TEST(SheetTitleBlock, HoldsTheFieldsOfASignedDrawing) {
    TVornakInput in = ExampleInput();
    in.Projektant = "Ivana Horvat";
    in.Kontrolirao = "Željko Šimić";
    in.Tvrtka = "Projektni biro d.o.o.";
    in.BrojNacrta = "K-101";
    in.Revizija = "R1";
    in.Datum = "17.12.2026";
    const TSheet sheet = Sheet(in);
    const TDrawing& d = sheet.Drawing;
    const double S = d.Scale;
    auto find = [&](const std::string& text) -> const TEnt* {
        const TEnt* found = nullptr;
        for (const TEnt& t : d.Entities())
            if (t.Kind == ekText && t.Text == text) {
                EXPECT_EQ(found, nullptr) << "twice: " << text;
                found = &t;
            }
        EXPECT_NE(found, nullptr) << text;
        return found;
    };
    struct Pair {
        const char* Label;
        std::string Value;
    };
    for (const Pair& p :
         {Pair{"Tvrtka:", in.Tvrtka}, Pair{"Projektant:", in.Projektant},
          Pair{"Kontrolirao:", in.Kontrolirao}, Pair{"Mjerilo", "1:20"}, Pair{"Datum", in.Datum},
          Pair{"Revizija", in.Revizija}, Pair{"Broj nacrta", in.BrojNacrta}}) {
        const TEnt* label = find(p.Label);
        const TEnt* value = find(p.Value);
        if (label == nullptr || value == nullptr) continue;
        // A row's value stands right of its label on the same baseline; a cell's value under it.
        if (p.Label[std::string_view(p.Label).size() - 1] == ':') {
            EXPECT_DOUBLE_EQ(value->Pts[0].Y, label->Pts[0].Y) << p.Label;
            EXPECT_GT(value->Pts[0].X, label->Pts[0].X) << p.Label;
        } else {
            EXPECT_DOUBLE_EQ(value->Pts[0].X, label->Pts[0].X) << p.Label;
            EXPECT_LT(value->Pts[0].Y, label->Pts[0].Y) << p.Label;
            EXPECT_GT(value->Pts[0].Y, label->Pts[0].Y - 10 * S) << p.Label;
        }
    }
    const TEnt* version = find("Vornak " + std::string(kVornakVersion));
    ASSERT_NE(version, nullptr);
    EXPECT_LT(version->Pts[0].Y, d.GetExtents().MinY + 5 * S);

    // Empty texts leave their places empty: no empty text entity reaches a file.
    const TSheet plain = Sheet(ExampleInput());
    for (const TEnt& t : plain.Drawing.Entities())
        if (t.Kind == ekText) {
            EXPECT_FALSE(t.Text.empty());
        }
}

}  // namespace
}  // namespace vornak
