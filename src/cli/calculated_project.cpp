// Loading and calculating the project of a drawing or export command.
#include "cli/calculated_project.h"

#include <iostream>

#include "calc/calculate.h"
#include "model/project_file.h"
#include "text/markup.h"

namespace vornak {

bool LoadAndCalculate(const std::optional<std::string>& file, TVornakInput& in, TCalcResult& result) {
    in = ExampleInput();
    if (file) LoadProject(in, *file);
    TReport report;
    Calculate(in, result, report);
    if (result.ErrorText.empty() && result.NumChecks > 0) return true;
    // Validation messages end in a line end; the abort message has none of its own.
    const std::string text = MarkupToPlain(result.ErrorText);
    std::cerr << text;
    if (!text.empty() && text.back() != '\n') std::cerr << "\n";
    return false;
}

}  // namespace vornak
