// Golden outputs: for every project under cases/ (and for the built-in example) the plain-text report,
// the result record of `vornak-cli json` and the entity list of each drawing (`vornak-cli drawing KEY
// --dump`) must match expected/<name>.txt, <name>.json and <name>.<KEY>.dump byte for byte, so a
// change of a result or a drawing shows as a reviewable diff. A mismatch leaves <file>.out beside the
// expected file; VORNAK_UPDATE_GOLDEN=1 rewrites the expected files after a person has reviewed the
// change.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "drawing/drawing_by_key.h"
#include "export/dxf_writer.h"
#include "golden/golden_file.h"
#include "model/project_file.h"
#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(VORNAK_TEST_DIR) / "golden";

void CompareWithGolden(const std::string& name, const TVornakInput& in) {
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    CompareWithGoldenFile(name + ".txt", report.AsText());
}

// `project` is the quoted project path for the command line, or "--example".
void CompareCliWithGolden(const std::string& name, const std::string& project) {
    const test::TCliRun json = test::RunCli("json " + project);
    ASSERT_TRUE(json.Status >= 0 && json.Status <= 2) << json.Err;
    CompareWithGoldenFile(name + ".json", json.Out);
    for (const char* key : {"GEOMETRIJA", "NAPREZANJA", "NACRT"}) {
        const test::TCliRun dump = test::RunCli(std::string("drawing ") + key + " " + project + " --dump");
        ASSERT_TRUE(dump.Status == 0 || dump.Status == 2) << key << ": " << dump.Err;
        CompareWithGoldenFile(name + "." + key + ".dump", dump.Out);
    }
}

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    const fs::path dir = kGoldenDir / "cases";
    if (fs::exists(dir)) {
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().extension() == ".vrk") names.push_back(e.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Golden, ExampleReport) {
    TVornakInput in;
    SetExampleData(in);
    CompareWithGolden("example", in);
}

TEST(Golden, ExampleJsonAndDrawings) {
    CompareCliWithGolden("example", "--example");
}

// The example's reinforcement sheet, the richest of the drawings, as a DXF file byte for byte.
TEST(Golden, ExampleSheetDxf) {
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    TDrawing d;
    BuildDrawingByKey("NACRT", in, result, d);
    CompareWithGoldenFile("example_sheet.dxf", DxfBytes(d));
}

// A missing or emptied case folder must not pass as "every case matches".
TEST(Golden, CaseFolderHoldsCases) {
    EXPECT_FALSE(CaseNames().empty()) << kGoldenDir / "cases";
}

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, Report) {
    TVornakInput in;
    LoadProject(in, (kGoldenDir / "cases" / (GetParam() + ".vrk")).string());
    CompareWithGolden(GetParam(), in);
}

TEST_P(GoldenCase, JsonAndDrawings) {
    const fs::path project = kGoldenDir / "cases" / (GetParam() + ".vrk");
    CompareCliWithGolden(GetParam(), "'" + project.string() + "'");
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, ::testing::ValuesIn(CaseNames()), [](const auto& case_info) {
    std::string n = case_info.param;
    for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return n;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenCase);

}  // namespace
}  // namespace vornak
