// vornak-cli never replaces a project by accident and never calculates the example unasked; the
// commands of the design assistant read projects as every other command does.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/project_file.h"
#include "support/cli_run.h"
#include "text/number_text.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;
using test::RunCli;
using test::SlurpFile;

// Each test gets its own temporary directory, named by process id, holding one project written
// from the example input. Because the directory starts with that single file, Files() can prove
// that a refused command left nothing behind, not even a partial output.
class CliSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornak_cli_safety_" + std::to_string(::getpid()));
        // Clearing before creating keeps files from an earlier run that reused the same pid out of
        // the Files() comparisons.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // project_ is a full path to a real project, so any command told to write over it must
        // refuse.
        project_ = Write("projekt.vrk", ProjectFileText(ExampleInput()));
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    // Single quotes are enough for the shell RunCli goes through only because these temporary
    // paths contain no single quote.
    static std::string Q(const std::string& path) { return "'" + path + "'"; }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // Sorted, so the comparisons against vector literals do not depend on directory iteration
        // order.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    std::string project_;
};

// Every command that writes a file, with the extension of its output.
struct TWriter {
    const char* Command;
    const char* Ext;
};
// This table drives the refusal and example tests; Ext is both the extension the usage message
// names as OUT.<ext> and the one used to name a fresh output.
constexpr TWriter kWriters[] = {{"rtf", "rtf"},           {"docx", "docx"},     {"pdf", "pdf"},
                                {"ifc", "ifc"},           {"dxf NACRT", "dxf"}, {"dxf all", "dxf"},
                                {"dxf GEOMETRIJA", "dxf"}};

TEST_F(CliSafety, OnePathIsAUsageErrorNamingTheOutputAndWritesNothing) {
    const std::string before = SlurpFile(project_);
    for (const TWriter& w : kWriters) {
        SCOPED_TRACE(w.Command);
        // The output forgotten: the project stays as it was, no example is calculated.
        const test::TCliRun run = RunCli(std::string(w.Command) + " " + Q(project_));
        EXPECT_EQ(run.Status, 64) << run.Err;
        EXPECT_NE(run.Err.find("Nedostaje izlazna datoteka OUT." + std::string(w.Ext)), std::string::npos)
            << run.Err;
        EXPECT_NE(run.Err.find(project_), std::string::npos) << "names the path given: " << run.Err;
        EXPECT_EQ(SlurpFile(project_), before);
        // Only the project remains, so no output file was created, not even an empty one.
        EXPECT_EQ(Files(), std::vector<std::string>{"projekt.vrk"});
        EXPECT_TRUE(run.Out.empty());
    }
}

TEST_F(CliSafety, AnOutputThatWouldReplaceAProjectIsRefused) {
    const std::string other = Write("drugi.txt", ProjectFileText(ExampleInput()));  // a project by content
    const std::string other_before = SlurpFile(other);
    const std::string before = SlurpFile(project_);
    for (const TWriter& w : kWriters) {
        // The four targets cover a .vrk extension in both cases, the project itself, and
        // drugi.txt, whose name says nothing but whose content is a project. Each must be refused.
        for (const std::string& out : {Path("izlaz.vrk"), Path("IZLAZ.VRK"), project_, other}) {
            SCOPED_TRACE(std::string(w.Command) + " -> " + out);
            const test::TCliRun run = RunCli(std::string(w.Command) + " " + Q(project_) + " " + Q(out));
            EXPECT_EQ(run.Status, 64) << run.Err;
            EXPECT_NE(run.Err.find("Izlazna datoteka \"" + out + "\""), std::string::npos) << run.Err;
            // The same targets are refused with --example too, so the check does not depend on a
            // project argument.
            const test::TCliRun example = RunCli(std::string(w.Command) + " --example " + Q(out));
            EXPECT_EQ(example.Status, 64) << example.Err;
        }
        EXPECT_EQ(SlurpFile(project_), before);
        EXPECT_EQ(SlurpFile(other), other_before);
        EXPECT_EQ(Files(), (std::vector<std::string>{"drugi.txt", "projekt.vrk"})) << w.Command;
    }
    // dxf all replaces two companions beside its output: a project there is refused as well.
    const std::string companion = Write("crtez_geometrija.dxf", ProjectFileText(ExampleInput()));
    EXPECT_EQ(RunCli("dxf all " + Q(project_) + " " + Q(Path("crtez.dxf"))).Status, 64);
    EXPECT_FALSE(fs::exists(Path("crtez.dxf")));
    EXPECT_EQ(SlurpFile(companion), other_before);
    // The drawing's outputs are options, checked the same way.
    EXPECT_EQ(RunCli("drawing NACRT " + Q(project_) + " --svg " + Q(Path("n.vrk"))).Status, 64);
    EXPECT_EQ(RunCli("drawing NACRT --example --emf " + Q(project_)).Status, 64);
    EXPECT_EQ(SlurpFile(project_), before);
}

// Five commands are refused without a source and when given both --example and a project; the
// second loop then runs four of them with --example alone.
TEST_F(CliSafety, TheExampleOnlyWithExample) {
    // Without a project and without --example nothing is calculated.
    for (const char* command : {"report", "json", "advise", "optimize", "drawing NACRT --dump"}) {
        SCOPED_TRACE(command);
        const test::TCliRun run = RunCli(command);
        EXPECT_EQ(run.Status, 64) << run.Err;
        EXPECT_NE(run.Err.find("Nedostaje projekt"), std::string::npos) << run.Err;
        EXPECT_TRUE(run.Out.empty());
        EXPECT_EQ(RunCli(std::string(command) + " --example " + Q(project_)).Status, 64) << "both";
    }
    for (const char* command : {"report", "json", "advise", "drawing NACRT --dump"})
        EXPECT_EQ(RunCli(std::string(command) + " --example").Status, 0) << command;
    for (const TWriter& w : kWriters) {
        SCOPED_TRACE(w.Command);
        const std::string out = Path(std::string("primjer.") + w.Ext);
        const std::string ext = w.Ext;
        // Only the three document formats receive a --date option.
        const std::string date = ext == "rtf" || ext == "docx" || ext == "pdf" ? " --date 1.1.2027" : "";
        const test::TCliRun run = RunCli(std::string(w.Command) + " --example " + Q(out) + date);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_TRUE(fs::file_size(out) > 0);
        // The output now exists but holds no project, so writing it again from the project
        // succeeds: only project content blocks an overwrite.
        const test::TCliRun file = RunCli(std::string(w.Command) + " " + Q(project_) + " " + Q(out));
        EXPECT_EQ(file.Status, 0) << file.Err;
        fs::remove(out);
    }
}

// The example with two soil values the reader cannot take and one key missing.
std::string ProjectWithUnreadableSoil() {
    // The replacements expect two-decimal values and CRLF line ends as ProjectFileText writes
    // them, and each lookup is checked so a format change fails here.
    std::string text = ProjectFileText(ExampleInput());
    auto replace = [&](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    replace("FiK=30.00\r\n", "FiK=26 deg\r\n");
    replace("Es=30.00\r\n", "Es=12 MPa\r\n");
    replace("Ck=0.00\r\n", "");
    return text;
}

// With --strict, unreadable or missing values end both commands with status 2 and nothing on
// standard output. Without it, each value gives a warning that names the section, the key and the
// value used instead.
TEST_F(CliSafety, DesignAssistantReadsLikeEveryCommand) {
    const std::string file = Write("tlo.vrk", ProjectWithUnreadableSoil());
    for (const std::string command : {"advise", "optimize --shape-ratio square"}) {
        SCOPED_TRACE(command);
        const test::TCliRun strict = RunCli(command + " --strict " + Q(file));
        EXPECT_EQ(strict.Status, 2) << strict.Err;
        EXPECT_NE(strict.Err.find("(--strict)"), std::string::npos) << strict.Err;
        EXPECT_TRUE(strict.Out.empty());
    }
    const test::TCliRun advise = RunCli("advise " + Q(file));
    EXPECT_NE(advise.Err.find("Upozorenje: [Tlo] FiK=\"26 deg\": nije broj; uzeto je 30."), std::string::npos)
        << advise.Err;
    EXPECT_NE(advise.Err.find("Upozorenje: [Tlo] Ck nedostaje; uzeto je 0 iz primjera."), std::string::npos)
        << advise.Err;

    // --strict writes nothing.
    EXPECT_EQ(RunCli("optimize --strict " + Q(file) + " --write " + Q(Path("opt.vrk"))).Status, 2);
    EXPECT_FALSE(fs::exists(Path("opt.vrk")));
}

// optimize --write keeps unreadable values as their original text, not the numbers used in their
// place, and leaves a missing key missing. The notice on standard error lists the three keys in
// the order FiK, Ck, Es.
TEST_F(CliSafety, OptimizeWriteKeepsWhatTheFileDidNotHoldAsANumber) {
    const std::string file = Write("tlo.vrk", ProjectWithUnreadableSoil());
    const std::string out = Path("opt.vrk");
    const test::TCliRun run = RunCli("optimize --shape-ratio square " + Q(file) + " --write " + Q(out));
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Err.find("([Tlo] FiK, [Tlo] Ck, [Tlo] Es)"), std::string::npos) << run.Err;
    const std::string saved = SlurpFile(out);
    EXPECT_NE(saved.find("\r\nFiK=26 deg\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nEs=12 MPa\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("FiK=30"), std::string::npos);
    EXPECT_EQ(saved.find("Es=30"), std::string::npos);
    EXPECT_EQ(saved.find("\r\nCk="), std::string::npos) << "a missing key stays missing";

    // Read back: the same values are unreadable again, the design's dimensions are the file's.
    TVornakInput back;
    std::vector<TUnreadValue> unread;
    // Reading the written file back reports the same three keys as unread, in the order they
    // appear in the notice.
    const std::vector<std::string> warnings = LoadProject(back, out, &unread);
    ASSERT_EQ(unread.size(), 3u);
    EXPECT_EQ(unread[0].Key, "FiK");
    EXPECT_EQ(unread[1].Key, "Ck");
    EXPECT_EQ(unread[2].Key, "Es");
    EXPECT_EQ(back.B, back.L) << "square";
    // The saved B line must match FloatToText(4, B) for the value read back, so the file holds the
    // optimized dimensions.
    EXPECT_NE(saved.find("\r\nB=" + FloatToText(4, back.B)), std::string::npos);

    // A project the reader takes whole is saved whole.
    ASSERT_EQ(RunCli("optimize --shape-ratio square " + Q(project_) + " --write " + Q(out)).Status, 0);
    TVornakInput clean;
    // An empty warning list from LoadProject means no value had to be filled in.
    EXPECT_TRUE(LoadProject(clean, out).empty());
}

}  // namespace
}  // namespace vornak
