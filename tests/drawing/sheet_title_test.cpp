// The sheet as a document a site builds from: a failing design carries the stamp on its own layer,
// and the title block holds long names inside its rows without growing the sheet.
#include <gtest/gtest.h>

#include <string>

#include "calc/calculate.h"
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
        if (t.Kind != ekText || t.Pts.empty() || t.Pts[0].Y > f.MinY + 40 * S) continue;
        const TExtents b = TextBounds(t);
        EXPECT_LE(b.MaxX, f.MaxX) << t.Text;
        EXPECT_GE(b.MinY, f.MinY) << t.Text;
        if (t.Text.find("\u2026") != std::string::npos) ++ellipses;
    }
    EXPECT_GE(ellipses, 1) << "2,000 characters do not fit in two lines";
}

}  // namespace
}  // namespace vornak
