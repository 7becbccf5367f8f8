// The one test of every command that calculates: did the calculation succeed?
#pragma once

#include "calc/result.h"

namespace vornak {

// True when the input was invalid or the calculation aborted; the messages then go to standard
// error as plain text, each ended by a line end.
bool ReportCalcFailure(const TCalcResult& result);

}  // namespace vornak
