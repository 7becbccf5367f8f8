// Golden reports: the plain-text report of every project under cases/ (and of the built-in example)
// must match expected/<name>.txt byte for byte. A mismatch leaves <name>.out beside the expected file;
// VORNAK_UPDATE_GOLDEN=1 rewrites the expected files after a person has reviewed the change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc/calculate.h"
#include "model/project_file.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(VORNAK_TEST_DIR) / "golden";

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void Spit(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

void CompareWithGolden(const std::string& name, const TVornakInput& in) {
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    const std::string actual = report.AsText();

    const fs::path expected_path = kGoldenDir / "expected" / (name + ".txt");
    const fs::path out_path = kGoldenDir / "expected" / (name + ".out");
    const char* update = std::getenv("VORNAK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        Spit(expected_path, actual);
        fs::remove(out_path);
        return;
    }
    ASSERT_TRUE(fs::exists(expected_path))
        << "no golden file " << expected_path << "; run with VORNAK_UPDATE_GOLDEN=1 and review it";
    if (Slurp(expected_path) == actual) {
        fs::remove(out_path);
        return;
    }
    Spit(out_path, actual);
    ADD_FAILURE() << "report differs from " << expected_path << "\n  diff " << expected_path << " "
                  << out_path;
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
