// Bar schedule rows, mass totals per diameter and the blinding volume.
#include "calc/schedule.h"

#include <array>

#include "calc/bending.h"

namespace vornak {

// Copies the shape and count of the bar set under the given mark and direction; the mass is
// BarMass(Dia) in kg/m times the total length in m.
TScheduleRow ScheduleRow(int mark, char dir, const TBarSet& bars) {
    TScheduleRow r;
    r.Mark = mark;
    r.Dir = dir;
    r.Dia = bars.Dia;
    r.ShapeA = bars.ShapeA;
    r.ShapeB = bars.ShapeB;
    r.Length = bars.Length;
    r.NumBars = bars.NumBars;
    // The cut length is in mm, so dividing by 1000 gives metres: 12 bars of 2400 mm give 12 · 2400
    // / 1000 = 28.8 m.
    r.TotalLength = bars.NumBars * bars.Length / 1000;
    r.UnitMass = BarMass(bars.Dia);
    r.Mass = r.UnitMass * r.TotalLength;
    return r;
}

// Each mark takes bar_x when bar_x carries it, otherwise bar_y. Masses gather in slots that run
// parallel to BarDiameters, so Totals keeps that order and leaves out diameters without mass.
TBarSchedule BarSchedule(const TBarSet& bar_x, const TBarSet& bar_y) {
    TBarSchedule s;
    std::array<double, BarDiameters.size()> per_dia{};
    for (int mark = 1; mark <= 2; ++mark) {
        const bool x = bar_x.Mark == mark;
        const TScheduleRow row = ScheduleRow(mark, x ? 'x' : 'y', x ? bar_x : bar_y);
        for (std::size_t i = 0; i < BarDiameters.size(); ++i) {
            // A row whose diameter is not among BarDiameters still counts in Total but in no
            // per-diameter total.
            if (BarDiameters[i] == row.Dia) per_dia[i] += row.Mass;
        }
        s.Total += row.Mass;
        s.Rows.push_back(row);
    }
    for (std::size_t i = 0; i < BarDiameters.size(); ++i) {
        if (per_dia[i] > 0) s.Totals.push_back({BarDiameters[i], per_dia[i]});
    }
    return s;
}

TBarSchedule BarSchedule(const TCalcResult& res) {
    return BarSchedule(res.BarX, res.BarY);
}

double BlindingVolume(const TVornakInput& in) {
    // The outline grows by 0.1 m on each side: B = 2, L = 3 gives 2.2 · 3.2 · 0.1 = 0.704 m3.
    return (in.B + 0.2) * (in.L + 0.2) * 0.1;
}

}  // namespace vornak
