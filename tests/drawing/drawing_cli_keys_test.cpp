// `vornak-cli drawing` for the pressure drawing and the reinforcement sheet: the same drawings as
// the builders make from a calculation, and the refusal of an invalid or aborted calculation.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "drawing/drawing_by_key.h"
#include "drawing/drawing_dump.h"
#include "drawing/emf_canvas.h"
#include "model/project_file.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

struct TRun {
    int Status = -1;
    std::string Out;
};

// Runs the program; `streams` redirects what it prints, e.g. "2>/dev/null" for standard output.
TRun RunCli(const std::string& args, const std::string& streams) {
    TRun run;
    const std::string command = std::string(VORNAK_CLI_PATH) + " " + args + " " + streams;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        run.Out.append(buf, n);
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Expected(const std::string& key, const std::string& file = "") {
    TVornakInput in;
    SetExampleData(in);
    if (!file.empty()) LoadProject(in, file);
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    TDrawing d;
    BuildDrawingByKey(key, in, r, d);
    return DumpDrawing(d);
}

TEST(DrawingCommandKeys, DumpsOfThePressureDrawingAndTheSheet) {
    const std::string stepped = std::string(VORNAK_TEST_DIR) + "/golden/cases/example_stepped.vrk";
    for (const std::string key : {"NAPREZANJA", "NACRT"}) {
        const TRun example = RunCli("drawing " + key + " --example --dump", "2>/dev/null");
        EXPECT_EQ(example.Status, 0) << key;
        EXPECT_EQ(example.Out, Expected(key)) << key;
        const TRun file = RunCli("drawing " + key + " " + stepped + " --dump", "2>/dev/null");
        EXPECT_EQ(file.Status, 0) << key;
        EXPECT_EQ(file.Out, Expected(key, stepped)) << key;
    }
}

TEST(DrawingCommandKeys, EmfOfTheSheet) {
    const fs::path file = fs::temp_directory_path() / "vornak_drawing_keys_sheet.emf";
    ASSERT_EQ(RunCli("drawing NACRT --example --emf " + file.string(), "2>/dev/null").Status, 0);
    TVornakInput in;
    SetExampleData(in);
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    TDrawing d;
    BuildDrawingByKey("NACRT", in, r, d);
    EXPECT_EQ(ReadFileBytes(file.string()), ToMetafile(d, 2400).Bytes);
    fs::remove(file);
}

TEST(DrawingCommandKeys, AbortedOrInvalidCalculationExitsTwoWithItsMessage) {
    const std::string abort = std::string(VORNAK_TEST_DIR) + "/golden/cases/soil_abort.vrk";
    const fs::path invalid = fs::temp_directory_path() / "vornak_drawing_keys_invalid.vrk";
    WriteFileAtomic(invalid.string(), "[Geo]\nB=0,1\n");
    for (const std::string key : {"GEOMETRIJA", "NAPREZANJA", "NACRT"}) {
        // Standard error only: standard output is thrown away.
        const TRun aborted = RunCli("drawing " + key + " " + abort + " --dump", "2>&1 >/dev/null");
        EXPECT_EQ(aborted.Status, 2) << key;
        EXPECT_EQ(aborted.Out, "Kombinacija K2 izvan: rezultanta je izvan temelja - povećajte dimenzije.\n")
            << key;
        const TRun refused = RunCli("drawing " + key + " " + invalid.string() + " --dump", "2>&1 >/dev/null");
        EXPECT_EQ(refused.Status, 2) << key;
        EXPECT_FALSE(refused.Out.empty()) << key;
        EXPECT_EQ(refused.Out.back(), '\n') << key;
        // Nothing on standard output.
        EXPECT_TRUE(RunCli("drawing " + key + " " + abort + " --dump", "2>/dev/null").Out.empty()) << key;
    }
    fs::remove(invalid);
}

}  // namespace
}  // namespace vornak
