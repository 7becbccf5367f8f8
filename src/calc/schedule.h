// Bar schedule of the two bar marks and the footing's material quantities.
#pragma once

#include <vector>

#include "calc/result.h"
#include "model/input.h"

namespace vornak {

// One mark of the schedule: U bars with legs a and straight part b.
struct TScheduleRow {
    int Mark = 0;
    char Dir = 0;                               // 'x' for BarX, 'y' for BarY
    int Dia = 0;                                // mm
    double ShapeA = 0, ShapeB = 0, Length = 0;  // mm
    int NumBars = 0;
    double TotalLength = 0;  // m, NumBars x Length
    double UnitMass = 0;     // kg/m
    double Mass = 0;         // kg
};

struct TDiameterMass {
    int Dia = 0;      // mm
    double Mass = 0;  // kg
};

struct TBarSchedule {
    std::vector<TScheduleRow> Rows;     // mark 1 (lower layer), then mark 2
    std::vector<TDiameterMass> Totals;  // per candidate diameter with mass, ascending
    double Total = 0;                   // kg
};

// The row of one bar set under the given mark.
TScheduleRow ScheduleRow(int mark, char dir, const TBarSet& bars);

// Mark m is bar_x when bar_x carries that mark, otherwise bar_y.
TBarSchedule BarSchedule(const TBarSet& bar_x, const TBarSet& bar_y);
// The same for the bars of a result.
TBarSchedule BarSchedule(const TCalcResult& res);

// Blinding concrete 10 cm thick, 10 cm beyond the footing on every side, m3.
double BlindingVolume(const TVornakInput& in);

}  // namespace vornak
