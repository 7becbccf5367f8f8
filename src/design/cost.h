// The cost of a footing for the design assistant: material quantities times the unit prices.
#pragma once

#include <string>

#include "model/input.h"

namespace vornak {

// Working space beside the footing that the excavation adds on every side, m.
inline constexpr double kExcavationWorkingSpace = 0.5;

// Quantities that a cost is made of.
struct TQuantities {
    double Concrete = 0;    // m3, footing concrete
    double Blinding = 0;    // m3, blinding concrete
    double Steel = 0;       // kg, reinforcement
    double Formwork = 0;    // m2, side faces
    double Excavation = 0;  // m3, down to Df over the plan grown by the working space
};

// The cost in EUR, part by part.
struct TCostParts {
    double Concrete = 0;
    double Blinding = 0;
    double Steel = 0;
    double Formwork = 0;
    double Excavation = 0;
    double Total = 0;  // the sum of the five, added in this order
};

// The excavation volume: from ground level down to the footing base over the plan grown by the
// working space on every side. m3.
double ExcavationVolume(const TVornakInput& in);

// The quantities that follow from the geometry alone; `steel_kg` is taken as given.
TQuantities FootingQuantities(const TVornakInput& in, double steel_kg);

// The quantities times the unit prices of `in`.
TCostParts PriceQuantities(const TVornakInput& in, const TQuantities& q);

// The largest unit price the assistant accepts, EUR per unit: far above any market price, low
// enough that no cost overflows the ranking's arithmetic.
inline constexpr double kMaxUnitPrice = 100000;

// Empty when every unit price is a finite number from 0 to kMaxUnitPrice and at least one is above
// 0 (with every price 0 all designs cost the same and nothing ranks them); otherwise the message,
// naming the price and its value.
std::string CheckUnitPrices(const TVornakInput& in);

// A number as the user gave it, for a message: the shortest text that reads back to the same
// value, with a decimal comma ("0,125", "-1", "nan").
std::string GivenNumberText(double v);

}  // namespace vornak
