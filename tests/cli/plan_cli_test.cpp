// `vornak-cli plan`: a plan from tables, designed and grouped with a JSON summary, and the refusals
// with their exit codes (nothing written).
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

class PlanCli : public ::testing::Test {
  protected:
    // SetUp writes the semicolon tables every test uses: three nodes with two cases each, and
    // their coordinates.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornak_plan_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Node 2 carries 900 plus 300 = 1200, against 850 for node 1 and 910 for node 3.
        Write("reakcije.txt",
              "Čvor;Slučaj;FZ;MX;MY\n1;Stalno;600;5;0\n1;Korisno;250;0;10\n2;Stalno;900;0;0\n2;Korisno;300;0;"
              "0\n"
              "3;Stalno;650;0;5\n3;Korisno;260;8;0\n");
        // Nodes are 6 apart along X, all at Y 0.
        Write("cvorovi.txt", "Čvor;X;Y\n1;0;0\n2;6;0\n3;12;0\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Binary mode keeps the "\n" line ends exactly as given.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // The plan file is always zgrada.vrkp; only the coordinates table varies, so a table lacking a
    // node can be tried.
    std::string New(const std::string& coordinates) const {
        return "plan new '" + Path("zgrada.vrkp") + "' --reactions '" + Path("reakcije.txt") +
               "' --coordinates '" + Path(coordinates) + "'";
    }

    fs::path dir_;
};

TEST_F(PlanCli, CreatesDesignsAndGroupsAPlan) {
    const test::TCliRun made = test::RunCli(New("cvorovi.txt"));
    ASSERT_EQ(made.Status, 0) << made.Err;
    // Three footings, one per node, and two load cases, Stalno and Korisno.
    EXPECT_EQ(made.Out, "Plan zgrada.vrkp: 3 temelja, 2 slučajeva opterećenja.\n");

    // --types 1 puts all three footings into one group.
    const test::TCliRun r = test::RunCli("plan design '" + Path("zgrada.vrkp") + "' --types 1 --json");
    ASSERT_EQ(r.Status, 0) << r.Err;
    const nlohmann::json j = nlohmann::json::parse(r.Out);
    ASSERT_EQ(j["footings"].size(), 3u);
    ASSERT_EQ(j["types"].size(), 1u);
    EXPECT_EQ(j["types"][0]["members"], nlohmann::json({"T1", "T2", "T3"}));
    // T2 governs as the heaviest node, 1200 against 850 and 910.
    EXPECT_EQ(j["types"][0]["governing"], "T2") << "the heaviest column governs";
    for (const auto& f : j["footings"]) {
        EXPECT_EQ(f["type"], "A");
        EXPECT_TRUE(f["passes"].get<bool>());
        // Each footing's own B may not exceed the type's B, as the type must fit every member.
        EXPECT_LE(f["own_design"]["B"].get<double>(), j["types"][0]["B"].get<double>());
    }
    // A cost above zero is required when T1 and T3 take the type's size.
    EXPECT_GT(j["extra_cost"].get<double>(), 0);

    const test::TCliRun rep =
        test::RunCli("plan report '" + Path("zgrada.vrkp") + "' '" + Path("plan.txt") + "' --types 1");
    ASSERT_EQ(rep.Status, 0) << rep.Err;
    const std::string text = test::SlurpFile(Path("plan.txt"));
    EXPECT_NE(text.find("ISKAZ MATERIJALA\r\n"), std::string::npos);
    EXPECT_NE(text.find("Dodatni beton zbog grupiranja"), std::string::npos);
    // One full calculation, of the governing member with the type's dimensions.
    EXPECT_NE(text.find("\r\n\r\nTIP A: PRORAČUN MJERODAVNOG TEMELJA T2\r\nIskoristivost članova tipa: T1 "),
              std::string::npos);
    // With no "\n\n" anywhere, every blank line must be "\r\n\r\n".
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << "CR LF throughout";
}

TEST_F(PlanCli, RefusesBadInputWritingNothing) {
    // The reactions still have node 2, but this coordinates table has none.
    Write("bez_cvora.txt", "Čvor;X;Y\n1;0;0\n3;12;0\n");
    const test::TCliRun missing = test::RunCli(New("bez_cvora.txt"));
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("Čvor 2 nema koordinata u tablici koordinata."), std::string::npos)
        << missing.Err;
    // The refused plan leaves no file behind.
    EXPECT_FALSE(fs::exists(Path("zgrada.vrkp")));

    ASSERT_EQ(test::RunCli(New("cvorovi.txt")).Status, 0);
    std::string text = test::SlurpFile(Path("zgrada.vrkp"));
    // Nine is the length of "Oznaka=T3", so T3 becomes a second T1.
    text.replace(text.find("Oznaka=T3"), 9, "Oznaka=T1");
    Write("dvaput.vrkp", text);
    const test::TCliRun dup = test::RunCli("plan design '" + Path("dvaput.vrkp") + "'");
    EXPECT_EQ(dup.Status, 2);
    // The message names the file without its folder and gives the line.
    EXPECT_NE(dup.Err.find("Datoteka \"dvaput.vrkp\", redak "), std::string::npos) << dup.Err;
    EXPECT_NE(dup.Err.find("oznaka temelja T1 ponavlja se."), std::string::npos) << dup.Err;

    const test::TCliRun over =
        test::RunCli("plan report '" + Path("zgrada.vrkp") + "' '" + Path("zgrada.vrkp") + "'");
    // Writing the report over the plan file itself gives status 64.
    EXPECT_EQ(over.Status, 64);
    // A plan file that does not exist gives status 3.
    EXPECT_EQ(test::RunCli("plan design '" + Path("nema.vrkp") + "'").Status, 3);
}

}  // namespace
}  // namespace vornak
