// `vornak-cli drawing` for the pressure drawing and the reinforcement sheet: the same drawings as
// the builders make from a calculation, and the refusal of an invalid or aborted calculation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "drawing/drawing_by_key.h"
#include "drawing/drawing_dump.h"
#include "drawing/emf_canvas.h"
#include "model/project_file.h"
#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

using test::RunCli;
using test::TCliRun;

// Builds the reference dump in-process for a key. It sets the example data, loads the project file
// into the same input when one is given, runs the calculation, builds the drawing by key and dumps
// it.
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
    // These two keys draw from the calculation result. Each is checked twice, once for the
    // built-in example and once for the stepped project file, and the key is put in every failure
    // message.
    for (const std::string key : {"NAPREZANJA", "NACRT"}) {
        const TCliRun example = RunCli("drawing " + key + " --example --dump");
        EXPECT_EQ(example.Status, 0) << key;
        EXPECT_EQ(example.Out, Expected(key)) << key;
        const TCliRun file = RunCli("drawing " + key + " " + stepped + " --dump");
        EXPECT_EQ(file.Status, 0) << key;
        EXPECT_EQ(file.Out, Expected(key, stepped)) << key;
    }
}

TEST(DrawingCommandKeys, EmfOfTheSheet) {
    const fs::path file = fs::temp_directory_path() / "vornak_drawing_keys_sheet.emf";
    ASSERT_EQ(RunCli("drawing NACRT --example --emf " + file.string()).Status, 0);
    TVornakInput in;
    SetExampleData(in);
    TCalcResult r;
    TReport rep;
    Calculate(in, r, rep);
    TDrawing d;
    BuildDrawingByKey("NACRT", in, r, d);
    // The metafile the CLI wrote must equal, byte for byte, the one built here at width 2400.
    EXPECT_EQ(ReadFileBytes(file.string()), ToMetafile(d, 2400).Bytes);
    fs::remove(file);
}

TEST(DrawingCommandKeys, AbortedOrInvalidCalculationExitsTwoWithItsMessage) {
    const std::string abort = std::string(VORNAK_TEST_DIR) + "/golden/cases/soil_abort.vrk";
    const fs::path invalid = fs::temp_directory_path() / "vornak_drawing_keys_invalid.vrk";
    // B=0,1 (decimal comma) is a base narrower than the column, which validation rejects.
    WriteFileAtomic(invalid.string(), "[Geo]\nB=0,1\n");
    // GEOMETRIJA is refused as well, so the command checks the calculation for every key,
    // including the drawing that needs no result.
    for (const std::string key : {"GEOMETRIJA", "NAPREZANJA", "NACRT"}) {
        const TCliRun aborted = RunCli("drawing " + key + " " + abort + " --dump");
        EXPECT_EQ(aborted.Status, 2) << key;
        // The abort message is compared exactly, including its trailing newline.
        EXPECT_EQ(aborted.Err, "Kombinacija K2 izvan: rezultanta je izvan temelja - povećajte dimenzije.\n")
            << key;
        // Nothing on standard output.
        EXPECT_TRUE(aborted.Out.empty()) << key;
        const TCliRun refused = RunCli("drawing " + key + " " + invalid.string() + " --dump");
        EXPECT_EQ(refused.Status, 2) << key;
        // For the invalid project, only a non-empty message ending in a newline is required, not
        // its wording.
        EXPECT_FALSE(refused.Err.empty()) << key;
        EXPECT_EQ(refused.Err.back(), '\n') << key;
    }
    fs::remove(invalid);
}

}  // namespace
}  // namespace vornak
