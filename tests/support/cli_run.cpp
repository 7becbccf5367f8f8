// Runs vornak-cli through the shell with both output streams redirected into temporary files.
#include "support/cli_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vornak::test {

namespace fs = std::filesystem;

std::string SlurpFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TCliRun RunCli(const std::string& args) {
    // One folder per call: the tests of one program may run the CLI from several places.
    static std::atomic<int> counter{0};
    const fs::path dir = fs::temp_directory_path() /
                         ("vornak_cli_run_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(dir);
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    const std::string cmd =
        std::string("'") + VORNAK_CLI_PATH + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(cmd.c_str());
    TCliRun run;
    run.Status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
    run.Out = SlurpFile(out);
    run.Err = SlurpFile(err);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

}  // namespace vornak::test
