// The calculation: validates the input, verifies the footing and writes the report.
#pragma once

#include "calc/result.h"
#include "model/input.h"
#include "text/report.h"

namespace vornak {

// Clears `result` and `report` and fills them. Never throws for bad input: validation messages
// go to result.ErrorText and a short report. Success: Succeeded(result).
void Calculate(const TVornakInput& in, TCalcResult& result, TReport& report);

}  // namespace vornak
