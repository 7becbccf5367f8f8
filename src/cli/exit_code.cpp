// The command line's exit status and its error path.
#include "cli/exit_code.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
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

// Gives 2 with the plain messages on standard error when the calculation did not succeed,
// otherwise 0 if every check is ok and 1 if not.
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

// Shared by SetStrictLoading and LoadCommandInput. It must be set before a project is loaded to
// take effect.
bool strict_loading = false;

}  // namespace

void SetStrictLoading(bool strict) {
    strict_loading = strict;
}

void AddExampleFlag(CLI::App& command, bool& example) {
    command.add_flag("--example", example, "proračunaj ugrađeni primjer umjesto projekta");
}

// Returns the file unchanged; an empty result means the example, which LoadCommandInput turns into
// ExampleInput.
std::optional<std::string> ProjectOrExample(const std::optional<std::string>& file, bool example) {
    if (file && example) throw UsageError("Zadajte projekt ili --example, ne oboje.");
    if (!file && !example)
        throw UsageError("Nedostaje projekt: zadajte datoteku .vrk ili --example za primjer.");
    return file;
}

// With --example exactly one argument, the output, is allowed. Without it exactly two: the project
// first, then the output.
TProjectAndOutput ProjectAndOutput(const std::vector<std::string>& args, bool example,
                                   const std::string& out_name) {
    TProjectAndOutput r;
    if (example) {
        if (args.size() != 1)
            throw UsageError("Uz --example zadaje se samo izlazna datoteka " + out_name + ", bez projekta.");
        r.Out = args.front();
    } else {
        if (args.size() != 2) {
            // The lone path may be the project whose output was forgotten: nothing is written.
            throw UsageError("Nedostaje izlazna datoteka " + out_name + ": zadan je samo \"" +
                             (args.empty() ? std::string() : args.front()) +
                             "\". Zadajte projekt i izlaznu datoteku, ili --example i izlaznu datoteku.");
        }
        r.File = args.front();
        r.Out = args.back();
    }
    CheckOutputPath(r.Out, r.File);
    return r;
}

void CheckOutputPath(const std::string& out, const std::optional<std::string>& input) {
    // Only the last four characters are compared, with ASCII letters lowered: "Plan.VRK" gives
    // ".vrk" and is refused. A name shorter than four characters gives an empty suffix.
    std::string suffix = out.size() >= 4 ? out.substr(out.size() - 4) : std::string();
    for (char& c : suffix) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (suffix == ".vrk")
        throw UsageError("Izlazna datoteka \"" + out +
                         "\" ima nastavak projekta .vrk; izvoz ne piše preko projekta. Zadajte izlaznu "
                         "datoteku s nastavkom izvoza.");
    // The error_code overload is used so that an output that does not exist yet gives false
    // instead of throwing.
    std::error_code ec;
    if (input && std::filesystem::equivalent(out, *input, ec))
        throw UsageError("Izlazna datoteka \"" + out +
                         "\" je projekt koji se čita; izvoz ne piše preko njega.");
    // Catches an existing project saved under another extension, which the suffix test above
    // misses.
    if (IsProjectFile(out))
        throw UsageError("Izlazna datoteka \"" + out +
                         "\" već postoji i sadrži projekt; izvoz ne piše preko projekta. Zadajte drugo ime.");
}

// Fields the project file does not set keep their example values. Each warning is printed, and
// under --strict any warning aborts loading.
void LoadCommandInput(const std::optional<std::string>& file, TVornakInput& in,
                      std::vector<TUnreadValue>* unread) {
    in = ExampleInput();
    if (!file) return;
    const std::vector<std::string> warnings = LoadProject(in, *file, unread);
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

// UsageError and FileError are tried before std::exception and keep their own exit codes. Any
// other exception exits as invalid input.
int RunCommandGuarded(const std::function<int()>& command) {
    try {
        return command();
    } catch (const UsageError& e) {
        std::cerr << e.what() << "\n";
        return kExitUsage;
    } catch (const FileError& e) {
        std::cerr << e.what() << "\n";
        return kExitFileError;
    } catch (const std::exception& e) {
        std::cerr << ErrorMessage(e) << "\n";
        return kExitInvalid;
    }
}

}  // namespace vornak
