// Runs vornak-cli as a user does: arguments through the shell, standard output and error captured
// byte for byte in temporary files, and the exit status.
#pragma once

#include <string>

namespace vornak::test {

struct TCliRun {
    int Status = -1;  // the exit status; -1 when the program did not exit normally
    std::string Out;
    std::string Err;
};

// `args` is appended to the program's path as it stands, so the caller quotes paths that need it.
TCliRun RunCli(const std::string& args);

// The whole content of a file, or "" when it cannot be read.
std::string SlurpFile(const std::string& path);

}  // namespace vornak::test
