// `vornak-cli rtf` and `docx`: the document of a project, the date as given, exit codes, no file on bad
// input.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <regex>
#include <sstream>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "export/docx_writer.h"
#include "export/rtf_writer.h"
#include "model/project_file.h"
#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, named by the process id, created in SetUp and removed
// with everything in it by TearDown.
class RtfCli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornak_rtf_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Exit status; standard error into err_.
    int Exec(const std::string& args) {
        const test::TCliRun run = test::RunCli(args);
        err_ = run.Err;
        return run.Status;
    }

    fs::path dir_;
    std::string err_;
};

// Builds in-process the bytes the command should write. It starts from the example input, loads
// the project over it when one is named, calculates, and writes the RTF with the date unchanged.
std::string Expected(const std::string& project, const std::string& date) {
    TVornakInput in = ExampleInput();
    if (!project.empty()) LoadProject(in, project);
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    std::ostringstream out;
    // The command names the project file and its checksum; the example has none.
    WriteRtfReport(report, in, result, date, out,
                   project.empty() ? TReportSource{} : ReportSourceOfFile(project));
    return out.str();
}

TEST_F(RtfCli, WritesTheDocumentWithTheDateAsGiven) {
    const std::string out = Path("primjer.rtf");
    // The date goes into the document exactly as typed, including its closing full stop.
    EXPECT_EQ(Exec("rtf --example '" + out + "' --date '1. 2. 2027.'"), 0) << err_;
    EXPECT_EQ(ReadFileBytes(out), Expected("", "1. 2. 2027."));

    // Some check fails: the document is written and the status says so.
    const std::string failing = std::string(VORNAK_TEST_DIR) + "/golden/cases/full_30_combinations.vrk";
    // A failed check still writes the whole document but exits with 1. The date "x" shows that the
    // date text is not checked.
    EXPECT_EQ(Exec("rtf '" + failing + "' '" + out + "' --date x"), 1) << err_;
    EXPECT_EQ(ReadFileBytes(out), Expected(failing, "x"));

    // Without --date: today as dd.MM.yyyy.
    EXPECT_EQ(Exec("rtf --example '" + out + "'"), 0) << err_;
    // Without a date the command uses today, and the writer adds one full stop before the
    // paragraph end.
    EXPECT_TRUE(std::regex_search(ReadFileBytes(out), std::regex(R"(Datum: \d\d\.\d\d\.\d{4}\.\\par\})")));
}

TEST_F(RtfCli, ExitCodesAndNoFileOnBadInput) {
    const std::string out = Path("x.rtf");
    const std::string aborted = std::string(VORNAK_TEST_DIR) + "/golden/cases/soil_abort.vrk";
    // Exit codes used here: 2 for an aborted calculation, 3 for file errors (a folder that does
    // not exist, a missing project) and 64 for usage errors. With 2 and 3, no output file is left
    // behind.
    EXPECT_EQ(Exec("rtf '" + aborted + "' '" + out + "'"), 2);
    EXPECT_FALSE(err_.empty());
    EXPECT_FALSE(fs::exists(out)) << "no document of a calculation that aborted";

    // The subfolder "nema" is never created, so the write fails and the message must name the
    // path.
    const std::string unwritable = Path("nema/x.rtf");
    EXPECT_EQ(Exec("rtf --example '" + unwritable + "'"), 3);
    EXPECT_NE(err_.find(unwritable), std::string::npos) << err_;
    EXPECT_EQ(Exec("rtf '" + Path("nema.vrk") + "' '" + out + "'"), 3);
    EXPECT_FALSE(fs::exists(out));

    EXPECT_EQ(Exec("rtf"), 64);
    // A third positional argument and a --date with no value are both usage errors.
    EXPECT_EQ(Exec("rtf a.vrk b.rtf c.rtf"), 64);
    EXPECT_EQ(Exec("rtf --example '" + out + "' --date"), 64);
}

TEST_F(RtfCli, DocxCommandWritesTheWordReportAndRefusesOtherFormats) {
    const std::string out = Path("primjer.docx");
    EXPECT_EQ(Exec("docx --example '" + out + "' --date 16.12.2026"), 0) << err_;
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    // The DOCX is compared byte for byte with DocxReport for the same input and date.
    EXPECT_EQ(ReadFileBytes(out), DocxReport(report, in, result, "16.12.2026"));

    const std::string doc = Path("stari.doc");
    // An old ".doc" target is refused as a file error, and nothing is created at that path.
    EXPECT_EQ(Exec("docx --example '" + doc + "'"), 3);
    EXPECT_NE(err_.find(doc), std::string::npos) << err_;
    EXPECT_FALSE(fs::exists(doc));

    const std::string aborted = std::string(VORNAK_TEST_DIR) + "/golden/cases/soil_abort.vrk";
    EXPECT_EQ(Exec("docx '" + aborted + "' '" + Path("x.docx") + "'"), 2);
    EXPECT_FALSE(fs::exists(Path("x.docx")));
    EXPECT_EQ(Exec("docx"), 64);
}

}  // namespace
}  // namespace vornak
