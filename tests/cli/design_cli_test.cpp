// `vornak-cli optimize` and `advise` at the edges: bad prices, bounds and files are refused with a
// message naming the value, a project where nothing can pass is answered at once, and the progress
// bar stays off a pipe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

using TRun = test::TCliRun;

class DesignCli : public ::testing::Test {
  protected:
    // The process id in the folder name keeps test binaries running at the same time from sharing
    // files, while all tests of one process reuse the same folder.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornak_design_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    // remove_all deletes the FIFO and every project written by a test, so the next test's SetUp
    // starts from an empty folder.
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // The example's project file with `extra` appended (a section of its own).
    std::string Project(const std::string& name, const std::string& extra) const {
        // The copied golden project is the base for each edited case, so a case changes only what
        // its extra section sets.
        std::string text = test::SlurpFile(std::string(VORNAK_TEST_DIR) + "/golden/cases/soil_given.vrk");
        const std::string p = Path(name);
        // The CRLF ends the copied file's last line so the appended section header starts a line
        // of its own, and binary mode keeps those bytes as written.
        std::ofstream(p, std::ios::binary) << text << "\r\n" << extra;
        return p;
    }

    // Standard output and error go to files: not a terminal, as in a pipe.
    static TRun Exec(const std::string& args) { return test::RunCli(args); }

    fs::path dir_;
};

// Each case must end with status 2, leave standard output empty and name the value in standard
// error, shown with a decimal comma: the file's -2.5 must appear as -2,5.
TEST_F(DesignCli, BadPricesAndBoundsAreRefusedNamingTheValue) {
    // All five price keys are zero, so this case reaches the refusal for every unit price being
    // zero, not one bad price.
    const std::string zero = Project("zero.vrk",
                                     "[Cijene]\r\nCijenaBetona=0\r\nCijenaPodloznog=0\r\nCijenaArmature=0\r\n"
                                     "CijenaOplate=0\r\nCijenaIskopa=0\r\n");
    const std::string negative = Project("negative.vrk", "[Cijene]\r\nCijenaArmature=-2.5\r\n");
    struct Case {
        std::string Args;
        // Message is searched for as a part of standard error, not compared with all of it.
        const char* Message;
    } cases[] = {
        {"optimize '" + zero + "'", "Sve jedinične cijene su 0"},
        {"optimize '" + negative + "'", "(CijenaArmature) = -2,5"},
        {"optimize --example --max-b 0.3", "B = 0,3 m"},
        {"optimize --example --max-h 250", "gornja granica H = 250 m"},
        {"optimize --example --step 0.033", "0,033 m"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case's command line to any failure inside the loop.
        SCOPED_TRACE(c.Args);
        const TRun r = Exec(c.Args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
    }
}

// Prices given with three and four decimals must keep them both on screen and in the file from
// --write, while a whole 20 is shown as 20,00 and saved as 20.00.
TEST_F(DesignCli, PricesAreWrittenBackWithTheDecimalsTheyWereGiven) {
    const std::string p = Project(
        "prices.vrk", "[Cijene]\r\nCijenaBetona=95.125\r\nCijenaArmature=1.2345\r\nCijenaOplate=20\r\n");
    const std::string out = Path("designed.vrk");
    const TRun r = Exec("optimize '" + p + "' --max-b 3.5 --max-l 3.5 --max-h 1.2 --write '" + out + "'");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("beton 95,125/m3"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("armatura 1,2345/kg, oplata 20,00/m2"), std::string::npos) << r.Out;
    // The saved file is checked for dot decimals and CRLF line ends, unlike the comma decimals of
    // standard output.
    const std::string saved = test::SlurpFile(out);
    for (const char* line :
         {"CijenaBetona=95.125\r\n", "CijenaArmature=1.2345\r\n", "CijenaOplate=20.00\r\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line;
}

// Opening a FIFO for reading waits until a writer opens it, and none is started here; the folder
// case reuses dir_ itself.
TEST_F(DesignCli, FifoOrFolderIsAFileErrorNotAHang) {
    const std::string fifo = Path("project.vrk");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Copying each literal into a std::string lets the command be built with +.
    for (const std::string cmd : {"optimize", "advise"}) {
        for (const std::string& file : {fifo, dir_.string()}) {
            SCOPED_TRACE(cmd + " " + file);
            const TRun r = Exec(cmd + " '" + file + "'");
            EXPECT_NE(r.Status, 0);
            EXPECT_NE(r.Err.find(file), std::string::npos) << r.Err;
            EXPECT_EQ(r.Out, "");
        }
    }
}

TEST_F(DesignCli, NothingCanPassNamesTheBlockingCheck) {
    // A 25 cm column under 3000 kN: no height up to 0,80 m holds the punching at its face in C16/20.
    const std::string p = Project("column.vrk", "");
    // set edits the text in memory, and the whole file is written back once after the edits.
    std::string text = test::SlurpFile(p);
    const auto set = [&](const std::string& key, const std::string& value) {
        // Matching "\n" plus key plus "=" finds the key only at the start of a line; for N the
        // search starts at [LC1], so the load case's N changes rather than an earlier N line.
        const std::size_t at = text.find("\n" + key + "=", key == "N" ? text.find("[LC1]") : 0);
        // An ASSERT inside the lambda returns only from the lambda, so the test still runs on
        // after a missing key.
        ASSERT_NE(at, std::string::npos) << key;
        // at points at the newline and end at the line's CR, so the replace covers from at + 1 up
        // to the CR: a line "\nN=1000\r" loses only "N=1000" and keeps its CRLF.
        const std::size_t end = text.find('\r', at + 1);
        text.replace(at + 1, end - at - 1, key + "=" + value);
    };
    set("Bc", "0.25");
    set("Lc", "0.25");
    set("Beton", "0");
    set("N", "3000");
    std::ofstream(p, std::ios::binary) << text;
    const TRun r = Exec("optimize '" + p + "' --max-h 0.8");
    // Status 1 is required, apart from the 2 of refused values, with the blocking check named on
    // standard output.
    EXPECT_EQ(r.Status, 1) << r.Err;
    EXPECT_NE(r.Out.find("GSN - proboj (lice stupa)"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("barem C"), std::string::npos) << r.Out;
}

TEST_F(DesignCli, BoundsStepAndRobustOptionsAndNoBarOnAPipe) {
    const TRun r = Exec("optimize --example --max-b 2.5 --max-l 2.5 --max-h 0.9 --step 0.1 --robust --json");
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The expected text depends on the JSON layout: B is an array whose first element, 0.6, is on
    // the next line with six spaces of indent.
    EXPECT_NE(r.Out.find("\"B\": [\n      0.6"), std::string::npos) << r.Out.substr(0, 400);
    EXPECT_NE(r.Out.find("\"step\": 0.1"), std::string::npos);
    EXPECT_NE(r.Out.find("\"robust\": true"), std::string::npos);
    // No "cliff" value may start with that prefix when these options are given.
    EXPECT_EQ(r.Out.find("\"cliff\": \"uz"), std::string::npos);
    // Standard error is a file here: no progress bar.
    EXPECT_EQ(r.Err.find("Pretraživanje"), std::string::npos) << r.Err;
}

}  // namespace
}  // namespace vornak
