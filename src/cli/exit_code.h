// The exit status of vornak-cli and the one way its commands report a failure on standard error.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/result.h"
#include "model/input.h"
#include "model/project_file.h"
#include "text/report.h"

namespace CLI {
class App;
}

namespace vornak {

// 0 calculated and every check passes; 1 calculated and some check fails; 2 invalid input or an
// aborted calculation (no file written); 3 a file cannot be read or written (the message names the
// file); 64 wrong usage; 69 the command is not available in this build (the pdf and docx commands
// where the printed documents are not built).
enum TExitCode : int {
    kExitOk = 0,
    kExitCheckFails = 1,
    kExitInvalid = 2,
    kExitFileError = 3,
    kExitUsage = 64,
    kExitUnavailable = 69,
};

// Wrong usage found after the arguments were parsed (a missing output, an output that would replace
// a project): RunCommandGuarded prints the message and returns kExitUsage.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// For a calculation that did not succeed: prints its messages as plain text on standard error and
// returns kExitInvalid. Otherwise prints nothing and returns kExitOk or kExitCheckFails.
TExitCode CalculationOutcome(const TCalcResult& result);

// With strict loading a project with unreadable values is refused (exit kExitInvalid) instead of
// calculated with the defaults taken for them (`--strict`).
void SetStrictLoading(bool strict);

// Adds the flag `--example` to a command that reads a project: the built-in example is calculated
// only on request, never because a path was forgotten.
void AddExampleFlag(CLI::App& command, bool& example);

// The project of a command taking `[FILE.vrk | --example]`: the file, or nullopt for the example.
// Throws UsageError when both or neither are given.
std::optional<std::string> ProjectOrExample(const std::optional<std::string>& file, bool example);

struct TProjectAndOutput {
    std::optional<std::string> File;  // nullopt: the example
    std::string Out;
};

// The arguments of a command taking `FILE.vrk OUT` or `--example OUT`. One path without
// --example is a usage error naming the missing output `out_name` (the path may be the project
// whose output was forgotten); the output is checked by CheckOutputPath.
TProjectAndOutput ProjectAndOutput(const std::vector<std::string>& args, bool example,
                                   const std::string& out_name);

// Refuses (UsageError) an output path that would replace a project: a name ending in ".vrk" in any
// letter case, an existing file holding a project, or the input project itself.
void CheckOutputPath(const std::string& out, const std::optional<std::string>& input = std::nullopt);

// Loads `file` into `in` (the built-in example without one). Every value of the file that could
// not be read is told on standard error; with strict loading they make the command fail (an
// exception RunCommandGuarded turns into kExitInvalid).
// `unread`, when given, receives the values the file did not hold (TUnreadValue).
void LoadCommandInput(const std::optional<std::string>& file, TVornakInput& in,
                      std::vector<TUnreadValue>* unread = nullptr);

// Loads `file` (the built-in example without one) into `in`, calculates it and returns
// CalculationOutcome: the commands that write a result write nothing after kExitInvalid.
TExitCode LoadAndCalculate(const std::optional<std::string>& file, TVornakInput& in, TCalcResult& result,
                           TReport& report);

// Runs one command and turns what it throws into a message on standard error: FileError gives
// kExitFileError, any other exception kExitInvalid (a command never dies on an uncaught exception).
int RunCommandGuarded(const std::function<int()>& command);

}  // namespace vornak
