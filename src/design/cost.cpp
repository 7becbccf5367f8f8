// Quantities and unit prices of a footing design.
#include "design/cost.h"

#include <algorithm>
#include <cmath>

#include "calc/schedule.h"
#include "model/footing.h"

namespace vornak {

double ExcavationVolume(const TVornakInput& in) {
    const double grow = 2 * kExcavationWorkingSpace;
    return (in.B + grow) * (in.L + grow) * std::max(in.Df, 0.0);
}

TQuantities FootingQuantities(const TVornakInput& in, double steel_kg) {
    TQuantities q;
    q.Concrete = FootingVolume(in);
    q.Blinding = BlindingVolume(in);
    q.Steel = steel_kg;
    q.Formwork = FormworkArea(in);
    q.Excavation = ExcavationVolume(in);
    return q;
}

TCostParts PriceQuantities(const TVornakInput& in, const TQuantities& q) {
    TCostParts c;
    c.Concrete = q.Concrete * in.CijenaBetona;
    c.Blinding = q.Blinding * in.CijenaPodloznog;
    c.Steel = q.Steel * in.CijenaArmature;
    c.Formwork = q.Formwork * in.CijenaOplate;
    c.Excavation = q.Excavation * in.CijenaIskopa;
    c.Total = c.Concrete + c.Blinding + c.Steel + c.Formwork + c.Excavation;
    return c;
}

std::string CheckUnitPrices(const TVornakInput& in) {
    for (const double p :
         {in.CijenaBetona, in.CijenaPodloznog, in.CijenaArmature, in.CijenaOplate, in.CijenaIskopa})
        if (!std::isfinite(p) || p < 0) return "Jedinične cijene moraju biti brojevi >= 0.";
    return {};
}

}  // namespace vornak
