// vornak-cli given what a careless or hostile user may hand it: special files in place of a project,
// files that are no project, huge and malformed content, extreme values. Each case is one small
// reproducer with the exit status and the message it must give; none may hang or crash.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// Status -1: killed by the time limit (a hang).
using TRun = test::TCliRun;

class HostileFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornak_hostile_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        ::chmod(dir_.c_str(), 0700);
        fs::remove_all(dir_);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // The example project as the program writes it, for cases that need a complete valid file.
    std::string ExampleFile() const {
        const std::string p = Path("primjer_izvor.vrk");
        EXPECT_EQ(Exec("example '" + p + "'").Status, 0);
        return test::SlurpFile(p);
    }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string p = Path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    // Under a time limit, so that a regression that blocks fails the test instead of hanging it.
    static TRun Exec(const std::string& args) { return test::RunCliWithin(args, 60); }

    fs::path dir_;
};

const std::string kOneCase = "[Opt]\nN=1\n[LC1]\nN=1000\n";
const std::string kUnreadable =
    "[Geo]\nB=3,5m\nH=1 000\n[Mat]\nFyk=0x10\n[Tlo]\nEs=nan\n[Fak]\nGamaF=1e309\n[Geo\nL=9\n" + kOneCase;

TEST_F(HostileFiles, EachFaultGivesItsStatusAndMessage) {
    struct Case {
        const char* Name;
        std::function<std::string()> MakePath;  // the project path, created by the case
        std::string Command;                    // the command with {} for the quoted path
        int Status;
        std::string Err;       // a part of standard error; its path is named when it is a file error
        std::string Out = "";  // a part of standard output
    };
    const std::string example = ExampleFile();
    ASSERT_NE(example.find("[LC3]"), std::string::npos);
    auto file = [this](const char* name, std::string bytes) {
        return [this, name, bytes] { return Write(name, bytes); };
    };

    const Case cases[] = {
        // Only regular files are read: a FIFO would block the open forever, a device give no end.
        {"fifo",
         [this] {
             const std::string p = Path("cijev.vrk");
             EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
             return p;
         },
         "report {}", 3, "nije obična datoteka"},
        {"endless device", [] { return std::string("/dev/zero"); }, "report {}", 3, "nije obična datoteka"},
        {"random device", [] { return std::string("/dev/urandom"); }, "json {}", 3, "nije obična datoteka"},
        {"null device", [] { return std::string("/dev/null"); }, "report {}", 3, "nije obična datoteka"},
        {"folder", [this] { return dir_.string(); }, "report {}", 3, "nije moguće pročitati"},
        {"larger than 16 MB",
         [this] {
             const std::string p = Write("velika.vrk", "[Geo]\nB=2\n");
             fs::resize_file(p, 16 * 1024 * 1024 + 1);  // sparse: no disk space used
             return p;
         },
         "report {}", 3, "veća je od 16 MB"},
        {"dangling link",
         [this] {
             fs::create_symlink(Path("nema.vrk"), Path("visi.vrk"));
             return Path("visi.vrk");
         },
         "report {}", 3, "nije moguće pročitati"},
        {"link loop",
         [this] {
             fs::create_symlink(Path("petlja_b.vrk"), Path("petlja_a.vrk"));
             fs::create_symlink(Path("petlja_a.vrk"), Path("petlja_b.vrk"));
             return Path("petlja_a.vrk");
         },
         "json {}", 3, "nije moguće pročitati"},
        // No project at all: refused instead of calculating the defaults as if they had been read.
        {"empty", file("prazna.vrk", ""), "report {}", 2, "ne sadrži podatke projekta"},
        {"binary", file("binarna.vrk", std::string("\0\x01\x02\xFF\xFE[", 6) + "\n\x80\x81"), "report {}", 2,
         "ne sadrži podatke projekta"},
        {"png", file("slika.vrk", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)), "json {}", 2,
         "ne sadrži podatke projekta"},
        {"gzip", file("arhiva.vrk", std::string("\x1F\x8B\x08\0\0\0\0\0\0\x03", 10)), "report {}", 2,
         "ne sadrži podatke projekta"},
        {"utf-16",
         file("utf16.vrk", std::string("\xFF\xFE[\0G\0e\0o\0]\0\r\0\n\0B\0=\0"
                                       "3\0",
                                       22)),
         "report {}", 2, "ne sadrži podatke projekta"},
        {"only unknown sections", file("tudja.ini", "[Postavke]\nB=3\n"), "drawing NACRT {} --dump", 2,
         "ne sadrži podatke projekta"},
        // Spacings: no bar closer than the physical minimum, no drawing with a line per millimetre.
        {"spacing of a thousandth of a millimetre",
         file("razmak.vrk", "[Mat]\nSMax=0.001\nSMin=0.001\n" + kOneCase), "drawing NACRT {} --dump", 2,
         "Najmanji razmak šipki mora biti najmanje 50 mm."},
        {"100 m footing at 1 mm",
         file("golem.vrk", "[Geo]\nB=100\nL=100\n[Mat]\nSMin=1\nSMax=1\n" + kOneCase), "report {}", 2,
         "Najmanji razmak šipki mora biti najmanje 50 mm."},
        {"bar count", file("sipke.vrk", "[Geo]\nB=60\nL=60\n[Mat]\nSMin=50\n" + kOneCase), "report {}", 2,
         "Broj šipki u jednom smjeru uz najmanji razmak bio bi veći od 1000"},
        // The smallest diameter is one the program knows; 2^30 once overflowed the selection.
        {"huge MinFi", file("minfi.vrk", "[Mat]\nMinFi=1073741824\n" + kOneCase), "json {}", 2,
         "Najmanji promjer šipke mora biti jedan od promjera"},
        {"MinFi between diameters", file("minfi13.vrk", "[Mat]\nMinFi=13\n" + kOneCase), "report {}", 2,
         "Najmanji promjer šipke mora biti jedan od promjera"},
        // A bar in a user text cannot shift the columns of a report table.
        {"bar in a combination name",
         file("crta.vrk", "[Opt]\nN=1\n[LC1]\nNaziv=K1|900,0|0,0|0,0\nN=1500\nMx=0\nMy=0\n"), "report {}", 0,
         "", "| K1¦900,0¦0,0¦0,0 |    1500,0 |          0,0 |"},
        {"bar in the project texts",
         file("crta2.vrk", "[Opce]\nProjekt=A|B\nGradjevina=C|D\nPozicija=E|F\nProjektant=G|H\n" + kOneCase),
         "report {}", 0, "", "| Projektant |                                         G¦H |"},
        // A value that cannot be read keeps its default, but is told; --strict refuses the file.
        {"unreadable values", file("necitljivo.vrk", kUnreadable), "report {}", 0,
         "Upozorenje: [Geo] B=\"3,5m\": nije broj; uzeto je 2,4.\n"},
        {"unreadable values, strict", file("necitljivo_strogo.vrk", kUnreadable), "report {} --strict", 2,
         "ima vrijednosti koje se ne mogu pročitati (--strict)."},
        // Byte-order marks in front of either encoding: the first section is read.
        {"BOM before code page 1250",
         file("bom1250.vrk",
              "\xEF\xBB\xBF[Opce]\r\nPozicija=\x8E"
              "1\r\n" +
                  kOneCase),
         "report {}", 0, "", " Ž1 |\r\n"},
        {"two BOMs before UTF-8",
         file("bom2.vrk", "\xEF\xBB\xBF\xEF\xBB\xBF[Opce]\r\nPozicija=Ž2\r\n" + kOneCase), "report {}", 0, "",
         " Ž2 |\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = c.MakePath();
        std::string command = c.Command;
        command.replace(command.find("{}"), 2, "'" + path + "'");
        const TRun r = Exec(command);
        EXPECT_EQ(r.Status, c.Status) << r.Err;
        EXPECT_NE(r.Err.find(c.Err), std::string::npos) << r.Err;
        if (c.Status == 3) {
            EXPECT_NE(r.Err.find(path), std::string::npos) << "names the file: " << r.Err;
        }
        if (c.Status >= 2) {
            EXPECT_EQ(r.Out.find("Temelj"), std::string::npos) << "no result printed";
        }
        if (!c.Out.empty()) {
            EXPECT_NE(r.Out.find(c.Out), std::string::npos) << r.Out.substr(0, 2000);
        }
    }
}

TEST_F(HostileFiles, ManySectionsAreReadInLinearTime) {
    // 120,000 distinct headers before a complete project: quadratic reading took minutes here.
    std::string text;
    for (int i = 0; i < 120000; ++i)
        text += "[S" + std::to_string(i) + "]\nk=v\n";
    const std::string path = Write("sekcije.vrk", text + ExampleFile());
    const TRun r = Exec("report '" + path + "'");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_LT(r.Seconds, 20.0);
}

TEST_F(HostileFiles, SavingThroughLinksLongNamesAndReadOnlyTargets) {
    // A name of 250 bytes: no room for a suffix on the temporary file's name.
    const std::string long_name = Path(std::string(246, 'd') + ".vrk");
    TRun r = Exec("example '" + long_name + "'");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(test::SlurpFile(long_name).find("[LC3]"), std::string::npos);

    // A link is written through to its final target and stays a link.
    fs::create_directories(dir_ / "stvarno");
    const std::string target = Write("stvarno/p.vrk", "staro");
    fs::create_symlink(target, Path("veza1.vrk"));
    fs::create_symlink("veza1.vrk", Path("veza2.vrk"));  // relative, through a second link
    r = Exec("example '" + Path("veza2.vrk") + "'");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(fs::is_symlink(Path("veza2.vrk")));
    EXPECT_TRUE(fs::is_symlink(Path("veza1.vrk")));
    EXPECT_NE(test::SlurpFile(target).find("[LC3]"), std::string::npos);
    // A dangling link gets its file.
    fs::create_symlink(Path("stvarno/novi.vrk"), Path("visi.vrk"));
    EXPECT_EQ(Exec("example '" + Path("visi.vrk") + "'").Status, 0);
    EXPECT_NE(test::SlurpFile(Path("stvarno/novi.vrk")).find("[LC3]"), std::string::npos);

    // A read-only file is refused, also for root, and left as it was.
    const std::string locked = Write("zakljucan.vrk", "staro");
    ::chmod(locked.c_str(), 0444);
    r = Exec("example '" + locked + "'");
    EXPECT_EQ(r.Status, 3);
    EXPECT_NE(r.Err.find("\"" + locked + "\" nije moguće spremiti: datoteka je zaštićena od pisanja."),
              std::string::npos)
        << r.Err;
    EXPECT_EQ(test::SlurpFile(locked), "staro");
    // Nothing but the files made above is left behind (no temporary file).
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir_))
        entries += e.path().filename().string().rfind(".vornak", 0) == 0 ? 100 : 1;
    EXPECT_LT(entries, 100);
}

}  // namespace
}  // namespace vornak
