// The exit status of vornak-cli and the one way its commands report a failure on standard error.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "calc/result.h"
#include "model/input.h"
#include "text/report.h"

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

// For a calculation that did not succeed: prints its messages as plain text on standard error and
// returns kExitInvalid. Otherwise prints nothing and returns kExitOk or kExitCheckFails.
TExitCode CalculationOutcome(const TCalcResult& result);

// With strict loading a project with unreadable values is refused (exit kExitInvalid) instead of
// calculated with the defaults taken for them (`--strict`).
void SetStrictLoading(bool strict);

// Loads `file` into `in` (the built-in example without one). Every value of the file that could
// not be read is told on standard error; with strict loading they make the command fail (an
// exception RunCommandGuarded turns into kExitInvalid).
void LoadCommandInput(const std::optional<std::string>& file, TVornakInput& in);

// Loads `file` (the built-in example without one) into `in`, calculates it and returns
// CalculationOutcome: the commands that write a result write nothing after kExitInvalid.
TExitCode LoadAndCalculate(const std::optional<std::string>& file, TVornakInput& in, TCalcResult& result,
                           TReport& report);

// Runs one command and turns what it throws into a message on standard error: FileError gives
// kExitFileError, any other exception kExitInvalid (a command never dies on an uncaught exception).
int RunCommandGuarded(const std::function<int()>& command);

}  // namespace vornak
