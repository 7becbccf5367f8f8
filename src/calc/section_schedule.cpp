// Report section 5: bar schedule, material quantities and the reinforcement drawing.
#include <string>

#include "calc/context.h"
#include "calc/schedule.h"
#include "model/footing.h"
#include "text/user_text.h"

namespace vornak {

void WriteScheduleSection(TCalcContext& ctx) {
    const TVornakInput& in = ctx.In;
    TCalcResult& res = ctx.Res;
    TReport& rep = ctx.Rep;

    rep.AddHeading("5. Iskaz armature i materijala");
    TRepItem& bars = rep.AddTable("Iskaz armature B500B:");
    bars.AddRow("Poz.|\\fi [mm]|Oblik|a [cm]|b [cm]|l [m]|kom|\\Sig l [m]|kg/m|masa [kg]");
    const TBarSchedule schedule = BarSchedule(res);
    for (const TScheduleRow& r : schedule.Rows) {
        bars.AddRow(std::to_string(r.Mark) + "|" + std::to_string(r.Dia) + "|U (smjer " +
                    std::string(1, r.Dir) + ")|" + Num(r.ShapeA / 10, 1) + "|" + Num(r.ShapeB / 10, 1) + "|" +
                    Num(r.Length / 1000, 2) + "|" + std::to_string(r.NumBars) + "|" + Num(r.TotalLength, 2) +
                    "|" + Num(r.UnitMass, 3) + "|" + Num(r.Mass, 1));
    }
    for (const TDiameterMass& t : schedule.Totals)
        bars.AddRow("|\\fi" + std::to_string(t.Dia) + "|ukupno|||||||" + Num(t.Mass, 1));
    bars.AddRow("|||||||||" + Num(schedule.Total, 1) + " kg");
    res.MassRebar = schedule.Total;

    res.VBlinding = BlindingVolume(in);
    res.AFormwork = FormworkArea(in);
    TRepItem& materials = rep.AddTable("Iskaz materijala:");
    materials.AddRow("Stavka|Jed.|Količina");
    materials.AddRow("Beton temelja " + ConcreteClassName(in) + "|m\\^3|" + Num(res.Vt, 3));
    materials.AddRow("Podložni beton C12/15, d = 10 cm|m\\^3|" + Num(res.VBlinding, 3));
    materials.AddRow("Oplata temelja (bočne plohe)|m\\^2|" + Num(res.AFormwork, 2));
    materials.AddRow("Armatura B500B|kg|" + Num(res.MassRebar, 1));
    // Consumption per cubic metre of the footing's own concrete, without the blinding.
    materials.AddRow("Utrošak armature|kg/m\\^3|" + Num(res.MassRebar / res.Vt, 1));
    materials.AddRow("Zasip temelja|m\\^3|" + Num(res.Vz, 3));

    rep.AddFigure("NACRT", "Nacrt armature temelja " + UserText(in.Pozicija));
}

}  // namespace vornak
