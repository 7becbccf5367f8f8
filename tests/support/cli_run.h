// Runs vornak-cli (or any command) as a user does: arguments through the shell, standard output and
// error captured byte for byte in temporary files, and the exit status. The one runner of the tests.
#pragma once

#include <string>

namespace vornak::test {

struct TCliRun {
    int Status = -1;  // the exit status; -1 when the program did not exit normally or was stopped
    std::string Out;
    std::string Err;
    bool TimedOut = false;  // stopped by the time limit
    double Seconds = 0;     // wall time, for reports and the one guard against quadratic reading
};

// `command` is run by the shell as it stands; standard input is empty. With a time limit (seconds,
// 0 for none) a program still running then is killed, so that a regression that blocks fails the
// test instead of hanging it.
TCliRun RunShell(const std::string& command, int timeout_seconds = 0);

// `args` is appended to the program's path as it stands, so the caller quotes paths that need it.
TCliRun RunCli(const std::string& args);
// The same under a time limit.
TCliRun RunCliWithin(const std::string& args, int timeout_seconds);

// The whole content of a file, or "" when it cannot be read.
std::string SlurpFile(const std::string& path);

}  // namespace vornak::test
