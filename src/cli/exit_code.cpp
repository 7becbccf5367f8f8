// The command line's exit status and its error path.
#include "cli/exit_code.h"

#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "loads/combinations.h"
#include "model/project_file.h"
#include "text/markup.h"

namespace vornak {

TExitCode CalculationOutcome(const TCalcResult& result) {
    if (!Succeeded(result)) {
        // Validation messages end in CR LF; the abort message has no line end of its own.
        const std::string text = MarkupToPlain(result.ErrorText);
        std::cerr << text;
        if (!text.empty() && text.back() != '\n') std::cerr << "\n";
        return kExitInvalid;
    }
    return result.AllOk ? kExitOk : kExitCheckFails;
}

namespace {

bool strict_loading = false;

}  // namespace

void SetStrictLoading(bool strict) {
    strict_loading = strict;
}

void LoadCommandInput(const std::optional<std::string>& file, TVornakInput& in) {
    in = ExampleInput();
    if (!file) return;
    const std::vector<std::string> warnings = LoadProject(in, *file);
    for (const std::string& w : warnings)
        std::cerr << "Upozorenje: " << w << "\n";
    if (strict_loading && !warnings.empty())
        throw std::runtime_error("Projekt \"" + *file +
                                 "\" ima vrijednosti koje se ne mogu pročitati (--strict).");
}

TExitCode LoadAndCalculate(const std::optional<std::string>& file, TVornakInput& in, TCalcResult& result,
                           TReport& report) {
    LoadCommandInput(file, in);
    // The drawings and exports that follow name the combinations the calculation used.
    in = WithGeneratedCombinations(in);
    Calculate(in, result, report);
    return CalculationOutcome(result);
}

int RunCommandGuarded(const std::function<int()>& command) {
    try {
        return command();
    } catch (const FileError& e) {
        std::cerr << e.what() << "\n";
        return kExitFileError;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return kExitInvalid;
    }
}

}  // namespace vornak
