// Serviceability: the resultant of the characteristic actions within the kern (no uplift), elastic
// settlement of a rigid footing and the control of steel stress and cracks without direct
// calculation (HRN EN 1992-1-1, 7.2 and 7.3.3).
#pragma once

#include <vector>

#include "calc/policy.h"
#include "calc/pressure.h"
#include "calc/result.h"
#include "calc/self_weight.h"
#include "model/input.h"

namespace vornak {

// The characteristic actions of combination k (from 1): the counterpart that a combination generated
// from load cases carries, otherwise the design values over the average partial factor gamma_F.
TLoadCase CharacteristicActions(const TVornakInput& in, int k);

// One combination with characteristic actions (see CharacteristicActions) and the unfactored
// self-weight.
struct TUpliftCase {
    double V = 0;             // kN, N_k + G
    double Mxk = 0, Myk = 0;  // kNm
    double U = 0;             // e_x/B + e_y/L, e = M_k / V as the contact pressure takes it (0 without load)
    double SigMin = 0;        // kPa, the linear formula whatever the mode, floored at zero
    double QNet = 0;          // kPa, V/A - gamma_z Df
    TPressure Press;          // contact pressure with uplift; only EvaluateUplift solves it
};
TUpliftCase UpliftCase(const TVornakInput& in, int k, const TSelfWeight& w);

// The largest net characteristic pressure q_net,max and the combination that gives it.
struct TNetMax {
    double Q = 0;  // kPa
    int Lc = 0;    // 0 when no net pressure is positive
};

struct TUplift {
    std::vector<TUpliftCase> Cases;  // per combination, with their pressures
    double UMax = 0;
    int ULc = 1;      // the combination of UMax
    TNetMax QNetMax;  // largest (N_k + G)/A - gamma_z Df, never below 0
};
// e_x/B + e_y/L <= 1/6 as a ratio.
inline double UpliftRatio(double u_max) {
    return 6 * u_max;
}
TUplift EvaluateUplift(const TVornakInput& in, const TSelfWeight& w, TCalcPolicy policy = {});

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
    double Eta = 0;     // S / s_dop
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
