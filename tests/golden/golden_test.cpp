// Golden reports: the plain-text report of every project under cases/ (and of the built-in example)
// must match expected/<name>.txt byte for byte. A mismatch leaves <name>.out beside the expected file;
// VORNAK_UPDATE_GOLDEN=1 rewrites the expected files after a person has reviewed the change.
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/calculate.h"
#include "golden/golden_file.h"
#include "model/project_file.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(VORNAK_TEST_DIR) / "golden";

void CompareWithGolden(const std::string& name, const TVornakInput& in) {
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    testing::CompareWithGoldenFile(name + ".txt", report.AsText());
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

class GoldenCase : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenCase, Report) {
    TVornakInput in;
    LoadProject(in, (kGoldenDir / "cases" / (GetParam() + ".vrk")).string());
    CompareWithGolden(GetParam(), in);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCase, ::testing::ValuesIn(CaseNames()), [](const auto& info) {
    std::string n = info.param;
    for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return n;
});
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenCase);

}  // namespace
}  // namespace vornak
