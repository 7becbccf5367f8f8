// vornak-cli without the printed documents: a text report loads none of the libraries of PDF, Word and
// pictures, and the pdf and docx commands reach vornak-cli-print with the command line as given.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

const std::string kCli = VORNAK_CLI_PATH;
const std::string kPrint = (fs::path(VORNAK_CLI_PATH).parent_path() / "vornak-cli-print").string();

std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    ::pclose(pipe);
    return out;
}

// The dynamic loader's list of what the program loads, without running it (a static program loads
// nothing).
TEST(PrintSplit, TextCommandsLoadNoPrintLibraries) {
    const std::string loaded = Output("ldd '" + kCli + "' 2>&1");
    ASSERT_TRUE(loaded.find("libc.so") != std::string::npos ||
                loaded.find("statically linked") != std::string::npos ||
                loaded.find("not a dynamic executable") != std::string::npos)
        << loaded;
    for (const char* library : {"cairo", "fontconfig", "freetype", "libzip", "X11", "xcb", "crypto", "png"}) {
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " in\n" << loaded;
    }
}

// Both programs offer the same commands with the same descriptions.
TEST(PrintSplit, SameHelpInBothPrograms) {
    std::string cli = Output("'" + kCli + "' --help");
    std::string print = Output("'" + kPrint + "' --help");
    ASSERT_FALSE(cli.empty());
    for (std::size_t at; (at = print.find(kPrint)) != std::string::npos;)
        print.replace(at, kPrint.size(), kCli);
    EXPECT_EQ(cli, print);
}

// The forwarded command line keeps every argument: options before and after, the command's own
// help, and its usage errors with their exit status.
TEST(PrintSplit, PdfAndDocxRunInThePrintProgram) {
    const fs::path dir = fs::temp_directory_path() / ("vornak_print_split_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string pdf = (dir / "a.pdf").string();
    const test::TCliRun written =
        test::RunCli("--strict pdf --example --report-only '" + pdf + "' --date 01.02.2026");
    EXPECT_EQ(written.Status, 0) << written.Err;
    EXPECT_EQ(test::SlurpFile(pdf).rfind("%PDF-", 0), 0u);

    const test::TCliRun help = test::RunCli("docx --help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("--date"), std::string::npos) << help.Out;

    const test::TCliRun usage = test::RunCli("pdf --example --sheet-only --report-only '" + pdf + "'");
    EXPECT_EQ(usage.Status, 64) << usage.Err;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vornak
