// Calculation failures of the command-line tool on standard error.
#include "cli/calc_failure.h"

#include <iostream>
#include <string>

#include "text/markup.h"

namespace vornak {

bool ReportCalcFailure(const TCalcResult& result) {
    if (result.ErrorText.empty() && result.NumChecks > 0) return false;
    // Validation messages end in a line end; the abort message has none of its own.
    const std::string text = MarkupToPlain(result.ErrorText);
    std::cerr << text;
    if (!text.empty() && text.back() != '\n') std::cerr << "\n";
    return true;
}

}  // namespace vornak
