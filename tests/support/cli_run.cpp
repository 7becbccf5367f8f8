// Runs a command through the shell with both output streams redirected into temporary files.
#include "support/cli_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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

TCliRun RunShell(const std::string& command, int timeout_seconds) {
    // One folder per call: the tests of one program may run commands from several places.
    static std::atomic<int> counter{0};
    const fs::path dir = fs::temp_directory_path() /
                         ("vornak_cli_run_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(dir);
    const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
    // The command goes to a script of its own, so that its quotes and redirections stay as the
    // caller wrote them; `timeout` kills the shell running it (status 137) when the limit passes.
    const std::string script = (dir / "command.sh").string();
    std::ofstream(script, std::ios::binary) << command << "\n";
    std::string cmd = "sh '" + script + "' </dev/null >'" + out + "' 2>'" + err + "'";
    if (timeout_seconds > 0) cmd = "timeout -s KILL " + std::to_string(timeout_seconds) + " " + cmd;
    const auto start = std::chrono::steady_clock::now();
    const int raw = std::system(cmd.c_str());
    TCliRun run;
    run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
    run.TimedOut = timeout_seconds > 0 && status == 137;
    run.Status = run.TimedOut ? -1 : status;
    run.Out = SlurpFile(out);
    run.Err = SlurpFile(err);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

namespace {

std::string CliCommand(const std::string& args) {
    return std::string("'") + VORNAK_CLI_PATH + "' " + args;
}

}  // namespace

TCliRun RunCli(const std::string& args) {
    return RunShell(CliCommand(args));
}

TCliRun RunCliWithin(const std::string& args, int timeout_seconds) {
    return RunShell(CliCommand(args), timeout_seconds);
}

}  // namespace vornak::test
