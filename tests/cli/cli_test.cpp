// vornak-cli as a user runs it: exit status, standard output and error, messages naming files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// Same data as test::TCliRun with lower-case fields; status stays -1 until a run fills it.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        // One directory per process, removed whole in TearDown along with every project the tests
        // wrote.
        dir_ = fs::temp_directory_path() / ("vornak_cli_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::string WriteProject(const std::string& name, const std::string& text) const {
        const std::string p = Path(name);
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    static std::string Slurp(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        // Read in binary mode, so CRLF line ends survive for byte comparisons.
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    // Arguments are quoted for the shell; the test paths hold no quotes.
    static CliRun Exec(const std::string& args) {
        const test::TCliRun run = test::RunCli(args);
        return CliRun{run.Status, run.Out, run.Err};
    }

    fs::path dir_;
};

// The built-in example and a project saved by the example command must give identical report text
// and the same status. The status only has to differ from the usage error 64.
TEST_F(Cli, ReportOfTheExampleMatchesItsSavedProject) {
    const CliRun builtin = Exec("report --example");
    ASSERT_NE(builtin.status, 64) << builtin.err;
    EXPECT_NE(builtin.out.find("1. Ulazni podaci\r\n"), std::string::npos);
    EXPECT_NE(builtin.out.find("Građevina"), std::string::npos) << "UTF-8 output";

    const std::string file = Path("primjer.vrk");
    ASSERT_EQ(Exec("example '" + file + "'").status, 0);
    const CliRun saved = Exec("report '" + file + "'");
    EXPECT_EQ(saved.status, builtin.status);
    EXPECT_EQ(saved.out, builtin.out);
}

TEST_F(Cli, InvalidInputMessagesOnStandardError) {
    // Each message reachable from a small project file; 2 is the status of invalid input.
    struct Case {
        std::string file;
        std::string message;
    } cases[] = {
        {"[Geo]\nH=0\n", "Dimenzije B, L, H moraju biti > 0. Zadano: H = 0,00 m."},
        {"[Geo]\nBc=3\n",
         "Dimenzije stupa moraju biti > 0 i manje od dimenzija temelja. Zadano: bx = 3,00 m, B = 2,40 m."},
        {"[Geo]\nTip=1\nH1=0\n", "Visina donje stepenice H1 mora biti 0 < H1 < H. Zadano: H1 = 0,00 m."},
        {"[Geo]\nTip=1\nB1=0.2\n",
         "Gornja stepenica mora biti veća od stupa i manja od temelja. Zadano: B1 = 0,20 m, bx = 0,40 m."},
        {"[Geo]\nTip=2\nH0=0.6\n", "Visina ruba H0 mora biti 0 < H0 < H. Zadano: H0 = 0,60 m, H = 0,60 m."},
        {"[Geo]\nTip=2\nBt=2.4\n",
         "Gornja ploha piramide mora biti veća od stupa i manja od temelja. Zadano: Bt = 2,40 m, B = 2,40 "
         "m."},
        {"[Opt]\nN=0\n", "Nije zadana niti jedna kombinacija opterećenja."},
        {"[LC1]\nNaziv=Vjetar\nN=-3\n", "Kombinacija Vjetar: N mora biti tlačna sila > 0."},
        {"[Mat]\nCnom=10\n", "Zaštitni sloj mora biti između 20 i 150 mm."},
        {"[LC1]\nMx=2e6\n",
         "Kombinacija K1: sile i momenti moraju biti konačni brojevi, po iznosu najviše 1000000 kN odnosno "
         "kNm."},
        {"[Geo]\nDf=1e300\n", "Df - dubina temeljenja: mora biti konačan broj, po iznosu najviše 100 m."},
        {"[Geo]\nGamaBet=1e7\n", "gama betona: mora biti konačan broj između 10 i 30 kN/m3."},
        {"[Mat]\nGamaC=0\n", "gama_c (beton): mora biti konačan broj između 1 i 2."},
        {"[Fak]\nGamaF=1e-300\n", "gama_F (GSN -> GSU): mora biti konačan broj između 1 i 2."},
        {"[Tlo]\nGamaFi=0.001\n", "gama_fi' (tlo): mora biti konačan broj između 1 i 2."},
        {"[Tlo]\nMetoda=2\nGamaCu=0\n", "gama_cu (tlo): mora biti konačan broj između 1 i 2."},
        {"[Tlo]\nFiK=61\n", "fi'_k - kut trenja: mora biti konačan broj između 0 i 60 st."},
        {"[Tlo]\nNiTla=-0.1\n", "ni - Poissonov koef.: mora biti konačan broj između 0 i 0,5."},
        {"[Mat]\nSMin=0\n", "Najmanji razmak šipki mora biti najmanje 50 mm."},
        {"[Mat]\nSMax=50\n", "Najveći razmak šipki ne smije biti manji od najmanjeg."},
        {"[Mat]\nSMax=1e300\n", "Najveći razmak šipki ne smije biti veći od 1000 mm."},
        {"[Geo]\nH=0.14\n", "Visina temelja na rubu mora biti najmanje 2 · c_nom + 50 mm."},
    };
    for (const Case& c : cases) {
        // One valid combination after the case's own keys (the first occurrence of a key wins).
        const std::string file = c.file + "[Opt]\nN=1\n[LC1]\nN=1000\n";
        // Every case reuses bad.vrk, overwriting the previous case's file.
        const CliRun r = Exec("report '" + WriteProject("bad.vrk", file) + "'");
        EXPECT_EQ(r.status, 2) << c.message;
        // After the warnings for the keys these small files leave to the example.
        std::string err = r.err;
        // Keys a case leaves out are filled from the example and each produces a warning line.
        // Those lines are removed so that exactly the validation message, with CRLF, is left.
        while (err.starts_with("Upozorenje: "))
            err.erase(0, err.find('\n') + 1);
        EXPECT_EQ(err, c.message + "\r\n");
        // An input error still writes a report, with the error heading, to standard output.
        EXPECT_NE(r.out.find("Greška u ulaznim podacima\r\n"), std::string::npos) << c.message;
    }
}

TEST_F(Cli, AbortedCalculationIsAnInputError) {
    // VORNAK_TEST_DIR locates a stored case whose calculation is aborted. The abort exits with
    // status 2 like invalid input, puts its message on standard error and a failing verdict in the
    // report.
    const std::string file = std::string(VORNAK_TEST_DIR) + "/golden/cases/soil_abort.vrk";
    const CliRun r = Exec("report '" + file + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(": rezultanta je izvan temelja - povećajte dimenzije.\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("NE ZADOVOLJAVA"), std::string::npos);
}

// File errors exit with 3 and name the path, both for a missing input and for an output in a
// missing directory. A read failure prints no report. No command, an unknown command, or example
// without a path are usage errors (64); --help exits with 0.
TEST_F(Cli, FileErrorsAndUsage) {
    const std::string missing = Path("nema.vrk");
    CliRun r = Exec("report '" + missing + "'");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(missing), std::string::npos);
    EXPECT_EQ(r.out, "");

    const std::string unwritable = Path("nema/x.vrk");
    r = Exec("example '" + unwritable + "'");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find(unwritable), std::string::npos);

    EXPECT_EQ(Exec("").status, 64);
    EXPECT_EQ(Exec("izvjestaj").status, 64);
    EXPECT_EQ(Exec("example").status, 64);
    EXPECT_EQ(Exec("--help").status, 0);
}

TEST_F(Cli, JsonListsTheResultRecord) {
    const CliRun r = Exec("json --example");
    ASSERT_NE(r.status, 64);
    // Apart from the key names, "Vt": 2.88 also checks the value and that JSON numbers use a
    // decimal point.
    for (const char* key : {"\"AllOk\"", "\"ErrorText\"", "\"Vt\": 2.88", "\"BarX\"", "\"BarY\"",
                            "\"PressUls\"", "\"Checks\"", "\"MassRebar\""})
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace vornak
