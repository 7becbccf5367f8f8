// Serviceability: elastic settlement of a rigid footing and the control of steel stress and cracks
// without direct calculation (HRN EN 1992-1-1, 7.2 and 7.3.3).
#pragma once

#include "calc/result.h"
#include "model/input.h"

namespace vornak {

// Influence factor I_p of a rigid rectangular footing by the ratio of the longer to the shorter
// side: 0.82 up to 1, interpolated, 2.1 from 10 on.
double SettlementIp(double ratio);

struct TSettlement {
    double QNet = 0;    // kPa, largest net characteristic pressure, never below 0
    double B = 0;       // m, the shorter side
    double Ratio = 0;   // longer over shorter side, at least 1
    double Ip = 0;      // influence factor
    double Factor = 0;  // 1 - nu^2
    double S = 0;       // mm
};
// s = q_net b (1 - nu^2) I_p / E_s for q_net_max in kPa and E_s in MPa.
TSettlement ElasticSettlement(const TVornakInput& in, double q_net_max);

// Steel stress under the service moment and the limits of Tables 7.3N and 7.2N for one direction.
struct TCrackCheck {
    bool HasStress = false;  // false: a loaded section without lever arm; no stress, no limits
    double SigmaS = 0;       // MPa
    double SMax = 0;         // mm, 0 where the table gives none
    double PhiMax = 0;       // mm
    double Ratio = 0;
};
// mk: service moment at the column face (kNm); the bars give DFace, AsProv, Spacing and Dia.
TCrackCheck CrackCheck(const TVornakInput& in, const TBarSet& bars, double mk);

}  // namespace vornak
