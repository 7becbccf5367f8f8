// The calculation: validates the input, verifies the footing and writes the report.
#pragma once

#include "calc/policy.h"
#include "calc/result.h"
#include "model/input.h"
#include "text/report.h"

namespace vornak {

// Clears `result` and `report` and fills them from `in` and `policy` alone: no other state is read
// or kept. Never throws for bad input: validation messages go to result.ErrorText and a short
// report. Success: Succeeded(result). The policy chooses the kernels of the pressure integrals;
// every kernel prints the same report (the literal ones are the reference of the tests and the
// benchmark).
void Calculate(const TVornakInput& in, TCalcResult& result, TReport& report, TCalcPolicy policy = {});

}  // namespace vornak
