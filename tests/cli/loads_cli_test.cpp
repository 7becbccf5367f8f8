// `vornak-cli combinations` and `import-loads` as a user runs them: the example's 74 generated
// combinations with both value sets, an import written to a new project that calculates, and a
// table with a bad row that writes nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// The example and tables are found relative to the test source folder, so the tests read them from
// the source tree.
const std::string kExample = std::string(VORNAK_TEST_DIR) + "/../examples/djelovanja.vrk";
// The trailing slash lets a table's file name be appended directly.
const std::string kTables = std::string(VORNAK_TEST_DIR) + "/loads/tables/";

class LoadsCli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornak_loads_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// The text table and the JSON must agree: 74 combinations from 7 actions, both value sets present.
TEST_F(LoadsCli, CombinationsOfTheExampleGoBeyondTheThirtyOfTheGrid) {
    const test::TCliRun text = test::RunCli("combinations '" + kExample + "'");
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_NE(text.Out.find("Ukupno kombinacija: 74 iz 7 djelovanja (proračun prima do 500"),
              std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("1,35\xC2\xB7Stalno + 1,50\xC2\xB7Snijeg + 0,90\xC2\xB7Vjetar +x |    1683,0 |"),
              std::string::npos);

    const test::TCliRun json = test::RunCli("combinations '" + kExample + "' --json");
    ASSERT_EQ(json.Status, 0) << json.Err;
    const nlohmann::json j = nlohmann::json::parse(json.Out);
    EXPECT_EQ(j["source"], "load_cases");
    EXPECT_EQ(j["count"], 74);
    EXPECT_EQ(j["combinations"].size(), 74u);
    // Index 12 is the thirteenth combination; its design N of 1683 and characteristic N of 1232
    // differ, so the two value sets are told apart.
    EXPECT_DOUBLE_EQ(j["combinations"][12]["design"]["N"].get<double>(), 1683);
    EXPECT_DOUBLE_EQ(j["combinations"][12]["characteristic"]["N"].get<double>(), 1232);

    // The report calculates all of them.
    const test::TCliRun report = test::RunCli("report '" + kExample + "'");
    // Status 0 of the report shows all 74 combinations are calculated, not only the count printed.
    EXPECT_EQ(report.Status, 0) << report.Err;
    EXPECT_NE(report.Out.find("1,00\xC2\xB7Stalno + 1,50\xC2\xB7Vjetar -y + 1,05\xC2\xB7Korisno"),
              std::string::npos);
}

TEST_F(LoadsCli, ImportedReactionsBecomeTheLoadCasesOfANewProject) {
    const std::string out = Path("uvoz.vrk");
    // The example gives the project around the imported node's reactions, and --write names the
    // new file.
    const test::TCliRun run = test::RunCli("import-loads '" + kExample + "' '" + kTables +
                                           "sap2000.csv' --node 1 --preset sap2000 --write '" + out + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("Čvor 1: 3 djelovanja"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("tlak veći na strani"), std::string::npos) << run.Out;
    const std::string saved = test::SlurpFile(out);
    // The saved project uses CRLF line ends, and the imported cases count 3 in its section.
    EXPECT_NE(saved.find("[Djelovanja]\r\nN=3\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Naziv=WINDX\r\nVrsta=Q\r\nKategorija=Vjetar"), std::string::npos) << saved;

    const test::TCliRun combos = test::RunCli("combinations '" + out + "' --json");
    ASSERT_EQ(combos.Status, 0) << combos.Err;
    // The literal is split because a hex escape takes every following hex digit, and D, E and A
    // are hex digits.
    EXPECT_EQ(nlohmann::json::parse(combos.Out)["combinations"][0]["name"],
              "1,35\xC2\xB7"
              "DEAD");
    // The project read is not changed.
    EXPECT_EQ(test::RunCli("combinations '" + kExample + "' --json").Out.find("DEAD"), std::string::npos);
}

TEST_F(LoadsCli, ABadRowWritesNothing) {
    const std::string table = Path("bad.csv");
    std::ofstream(table) << "Joint,OutputCase,F3,M1,M2\n4,DEAD,900,0,-40\n4,LIVE,1.2.3,0,0\n";
    const std::string out = Path("never.vrk");
    const test::TCliRun run =
        test::RunCli("import-loads '" + kExample + "' '" + table + "' --node 4 --write '" + out + "'");
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("Redak 3: F3 = \"1.2.3\" nije broj."), std::string::npos) << run.Err;
    // No file is written although row 2 was read without fault.
    EXPECT_FALSE(fs::exists(out));
    // An unknown preset, without --write, gives status 64, apart from the 2 of a bad row.
    EXPECT_EQ(test::RunCli("import-loads '" + kExample + "' '" + table + "' --node 4 --preset nema").Status,
              64);
}

}  // namespace
}  // namespace vornak
