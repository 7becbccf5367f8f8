// Report section 5: bar schedule, material quantities and the reinforcement drawing.
#include <string>

#include "calc/context.h"
#include "calc/schedule.h"
#include "model/footing.h"
#include "text/drawing_key.h"
#include "text/user_text.h"

namespace vornak {
namespace {

// The unit column of the materials table between its neighbours.
std::string Cell(std::string_view unit) {
    // Wraps the unit in column separators, for example "|kg|", so that item name, unit and
    // quantity land in three cells.
    return "|" + std::string(unit) + "|";
}

}  // namespace

// Builds the schedule from the final x and y bar sets. It prints the bar rows, a total per
// diameter and a grand total, and stores the rebar mass, blinding volume and formwork area in
// ctx.Res. It then writes the materials table and the drawing.
void WriteScheduleSection(TCalcContext& ctx, const TSelfWeight& w, const TBendingDesign& design) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    rep.AddHeading("5. Iskaz armature i materijala");
    TRepItem& bars = rep.AddTable("Iskaz armature B500B:");
    bars.AddRow("Poz.|\\fi [mm]|Oblik|a [cm]|b [cm]|l [m]|kom|\\Sig l [m]|kg/m|masa [kg]");
    const TBarSchedule schedule = BarSchedule(design.BarX, design.BarY);
    for (const TScheduleRow& r : schedule.Rows) {
        // Shape dimensions and length are divided by 10 and 1000 to match the cm and m columns of
        // the header.
        bars.AddRow(std::to_string(r.Mark) + "|" + std::to_string(r.Dia) + "|U (smjer " +
                    std::string(1, r.Dir) + ")|" + Num(r.ShapeA / 10, 1) + "|" + Num(r.ShapeB / 10, 1) + "|" +
                    Num(r.Length / 1000, 2) + "|" + std::to_string(r.NumBars) + "|" + Num(r.TotalLength, 2) +
                    "|" + Num(r.UnitMass, 3) + "|" + Num(r.Mass, 1));
    }
    for (const TDiameterMass& t : schedule.Totals)
        bars.AddRow("|\\fi" + std::to_string(t.Dia) + "|ukupno|||||||" + Num(t.Mass, 1));
    // Nine separators give ten cells, so the grand total falls in the mass column.
    bars.AddRow("|||||||||" + Qty(schedule.Total, 1, unit::Kilogram));
    const double blinding = BlindingVolume(in);
    const double formwork = FormworkArea(in);
    res.MassRebar = schedule.Total;
    res.VBlinding = blinding;
    res.AFormwork = formwork;

    TRepItem& materials = rep.AddTable("Iskaz materijala:");
    materials.AddRow("Stavka|Jed.|Količina");
    materials.AddRow("Beton temelja " + ConcreteClassName(in) + Cell(unit::CubicMetre) + Num(w.Vt, 3));
    materials.AddRow("Podložni beton C12/15, d = 10 cm" + Cell(unit::CubicMetre) + Num(blinding, 3));
    materials.AddRow("Oplata temelja (bočne plohe)" + Cell(unit::SquareMetre) + Num(formwork, 2));
    materials.AddRow("Armatura B500B" + Cell(unit::Kilogram) + Num(schedule.Total, 1));
    // Consumption per cubic metre of the footing's own concrete, without the blinding.
    materials.AddRow("Utrošak armature" +
                     Cell(std::string(unit::Kilogram) + "/" + std::string(unit::CubicMetre)) +
                     Num(schedule.Total / w.Vt, 1));
    materials.AddRow("Zasip temelja" + Cell(unit::CubicMetre) + Num(w.Vz, 3));

    rep.AddFigure(std::string(DrawingKeyText(TDrawingKey::Sheet)),
                  "Nacrt armature temelja " + UserText(in.Pozicija));
}

}  // namespace vornak
