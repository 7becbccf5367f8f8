// The command line's exit status and its error path.
#include "cli/exit_code.h"

#include <exception>
#include <iostream>
#include <string>

#include "calc/calculate.h"
#include "common/file_io.h"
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

TExitCode LoadAndCalculate(const std::optional<std::string>& file, TVornakInput& in, TCalcResult& result,
                           TReport& report) {
    in = ExampleInput();
    if (file) LoadProject(in, *file);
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
