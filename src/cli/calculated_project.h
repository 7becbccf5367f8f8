// The project a drawing or export command works on: FILE or the built-in example, calculated.
#pragma once

#include <optional>
#include <string>

#include "calc/result.h"
#include "model/input.h"

namespace vornak {

// Loads FILE (the example without one) and calculates it. Drawings and exports need a successful
// calculation, as the window shows them only after one: on invalid input or an aborted calculation the
// messages go to standard error and the result is false. A FileError of the project propagates.
bool LoadAndCalculate(const std::optional<std::string>& file, TVornakInput& in, TCalcResult& result);

}  // namespace vornak
