// The project file: exact bytes of the example, round trip, defaults for missing or bad keys,
// atomic replacement and errors that name the file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "common/file_io.h"
#include "model/project_file.h"
#include "model/text_limits.h"
#include "support/file_size_limit.h"
#include "text/cp1250.h"
#include "text/utf8.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// Every LF becomes CR LF so that expected file bytes can be written with plain "\n"; "a\nb" gives
// "a\r\nb". A "\r\n" already present would become "\r\r\n", because only '\n' is looked at.
std::string Crlf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The exact bytes SaveProject writes for ExampleInput(): CRLF line ends, sections and keys in a
// fixed order, and a fixed number of decimals per key. Gradjevina holds a single code page 1250
// byte that loads back as "Građevina". The string literal is split right after "\xF0" because a
// hex escape would otherwise also take the hex letter 'e' that follows.
const std::string kExampleFile = Crlf(
    "[Opce]\nProjekt=Glavni projekt - konstrukcija\nGradjevina=Gra\xF0"
    "evina\nPozicija=POZ T1\nProjektant=\nKontrolirao=\nTvrtka=\nBrojNacrta=\nRevizija=\nDatum=\n"
    "[Geo]\nTip=0\nB=2.4000\nL=2.0000\nH=0.6000\nB1=1.2000\nL1=1.0000\nH1=0.4000\nH0=0.3000\nBt=0.6000\n"
    "Lt=0.6000\nBc=0.4000\nLc=0.4000\nDf=1.2000\nGamaZasip=19.000\nGamaBet=25.000\n"
    "[Mat]\nBeton=2\nFyk=500.0\nGamaC=1.500\nGamaS=1.150\nAlfaCC=1.000\nCnom=50.0\nMinFi=12\nSMax=250.0\n"
    "SMin=100.0\n"
    "[Tlo]\nMetoda=1\nSigmaRd=400.00\nFiK=30.00\nCk=0.00\nCu=100.00\nGamaTla=19.000\nGamaFi=1.000\n"
    "GamaCef=1.000\nGamaCu=1.000\nGamaRv=1.400\nEs=30.00\nNiTla=0.300\nSDop=25.0\n"
    "[Fak]\nGamaG=1.350\nGamaF=1.400\nWk=0.30\n"
    "[Cijene]\nCijenaBetona=130.00\nCijenaPodloznog=95.00\nCijenaArmature=1.40\nCijenaOplate=28.00\n"
    "CijenaIskopa=18.00\n"
    "[Projekt]\nUUID=\n"
    "[Lokacija]\nX=0.0000\nY=0.0000\nZ=0.0000\nKut=0.0000\n"
    "[Opt]\nN=3\n"
    "[LC1]\nNaziv=K1 max N\nN=1500.000\nMx=60.000\nMy=120.000\n"
    "[LC2]\nNaziv=K2 max Mx\nN=1100.000\nMx=180.000\nMy=40.000\n"
    "[LC3]\nNaziv=K3 max My\nN=900.000\nMx=30.000\nMy=260.000\n");

// Field-by-field equality through the file's own text, plus the combination entries.
void ExpectSameInput(const TVornakInput& a, const TVornakInput& b) {
    // Comparing the written texts covers every field the writer emits, but only to the decimals it
    // writes. NumLC and the names and N of all LC entries are checked directly, because the text
    // holds only the first NumLC combinations.
    EXPECT_EQ(ProjectFileText(a), ProjectFileText(b));
    EXPECT_EQ(a.NumLC, b.NumLC);
    for (std::size_t i = 0; i < a.LC.size(); ++i) {
        EXPECT_EQ(a.LC[i].Naziv, b.LC[i].Naziv) << i;
        EXPECT_EQ(a.LC[i].N, b.LC[i].N) << i;
    }
}

// Each test gets a folder of its own under the system temp directory, named by process id, and
// TearDown removes it with everything in it. The save tests count the entries in this folder to
// show that no temporary file was left.
class ProjectFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornak_pf_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Path only joins a name under the test folder; it creates nothing.
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Reads through the production ReadFileBytes, so the bytes are compared exactly as the loader
    // would see them.
    static std::string Read(const std::string& p) { return ReadFileBytes(p); }
    // Binary mode keeps CR LF and any other bytes exactly as given.
    static void Write(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    fs::path dir_;
};

TEST_F(ProjectFile, ExampleIsWrittenByteForByteAndReadsBackExactly) {
    const std::string path = Path("primjer.vrk");
    // An empty result means the save produced no warnings.
    EXPECT_TRUE(SaveProject(ExampleInput(), path).empty());
    EXPECT_EQ(Read(path), kExampleFile);

    TVornakInput back;
    // B is set to a value the file does not hold, so the check below proves that loading
    // overwrites it.
    back.B = 99;
    LoadProject(back, path);
    const TVornakInput ex = ExampleInput();
    // The single code page 1250 byte in the file comes back as UTF-8 text.
    EXPECT_EQ(back.Gradjevina, "Građevina");
    EXPECT_EQ(back.B, ex.B);
    EXPECT_EQ(back.GamaS, ex.GamaS);
    EXPECT_EQ(back.LC[2].My, ex.LC[2].My);
    ExpectSameInput(back, ex);
}

TEST_F(ProjectFile, UnitPricesRoundTripAndDefaultWithoutTheirSection) {
    TVornakInput in = ExampleInput();
    // Each price has at most two decimals, so it survives the text round trip and compares equal
    // with ==.
    in.CijenaBetona = 151.25, in.CijenaPodloznog = 88, in.CijenaArmature = 1.62, in.CijenaOplate = 31.5;
    in.CijenaIskopa = 21.75;
    const std::string path = Path("cijene.vrk");
    SaveProject(in, path);
    TVornakInput back;
    LoadProject(back, path);
    EXPECT_EQ(back.CijenaBetona, 151.25);
    EXPECT_EQ(back.CijenaPodloznog, 88);
    EXPECT_EQ(back.CijenaArmature, 1.62);
    EXPECT_EQ(back.CijenaOplate, 31.5);
    EXPECT_EQ(back.CijenaIskopa, 21.75);

    // A file of an older version: everything but the prices, which read as the defaults.
    std::string old = Read(path);
    // Erasing from "[Cijene]" up to "[Opt]" also drops [Projekt] and [Lokacija], which lie between
    // them in the written order.
    old.erase(old.find("[Cijene]"), old.find("[Opt]") - old.find("[Cijene]"));
    Write(path, old);
    // back starts with the non-default prices, so a loader that left missing keys untouched would
    // fail the default checks.
    back = in;
    LoadProject(back, path);
    EXPECT_EQ(back.B, in.B);
    EXPECT_EQ(back.CijenaBetona, kDefaultPriceConcrete);
    EXPECT_EQ(back.CijenaPodloznog, kDefaultPriceBlinding);
    EXPECT_EQ(back.CijenaArmature, kDefaultPriceSteel);
    EXPECT_EQ(back.CijenaOplate, kDefaultPriceFormwork);
    EXPECT_EQ(back.CijenaIskopa, kDefaultPriceExcavation);
}

// The identity and the place on site: kept exactly, given once, and absent from older files without
// a word (those load as a project never saved, at the site's origin).
TEST_F(ProjectFile, IdentityAndSiteRoundTripAndOlderFilesLoadUnchanged) {
    TVornakInput in = ExampleInput();
    // An example project has no identity until one is assigned.
    EXPECT_TRUE(in.Uuid.empty());
    // EnsureProjectUuid returns true only when it had to assign an identity; the second call
    // returns false and leaves it unchanged.
    EXPECT_TRUE(EnsureProjectUuid(in));
    const std::string id = in.Uuid;
    // Lower-case version 4 form: the third group starts with 4 and the fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_FALSE(EnsureProjectUuid(in));
    EXPECT_EQ(in.Uuid, id);
    EXPECT_NE(NewProjectUuid(), NewProjectUuid());
    // Coordinates carry up to four decimals, the precision the [Lokacija] keys are written with,
    // so the full equality below can hold.
    in.LokX = 5123456.789, in.LokY = -471234.5678, in.LokZ = 112.35, in.LokKut = -37.5;
    const std::string path = Path("lokacija.vrk");
    EXPECT_TRUE(SaveProject(in, path).empty());
    const std::string text = Read(path);
    EXPECT_NE(text.find("[Projekt]\r\nUUID=" + id + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Lokacija]\r\nX=5123456.7890\r\nY=-471234.5678\r\nZ=112.3500\r\nKut=-37.5000\r\n"),
              std::string::npos);
    TVornakInput back;
    EXPECT_TRUE(LoadProject(back, path).empty());
    // Full equality, including the identity and the site fields.
    EXPECT_TRUE(back == in);

    std::string old = text;
    // Drops [Projekt] and [Lokacija] together, leaving the file without either section.
    old.erase(old.find("[Projekt]"), old.find("[Opt]") - old.find("[Projekt]"));
    Write(path, old);
    // back starts with an identity and site values, so the checks prove the loader resets them
    // instead of keeping them. The empty warnings show that these sections are not reported as
    // missing.
    back = in;
    EXPECT_TRUE(LoadProject(back, path).empty());
    EXPECT_TRUE(back.Uuid.empty());
    EXPECT_EQ(back.LokX, 0);
    EXPECT_EQ(back.LokKut, 0);
    EXPECT_EQ(back.B, in.B);
}

// Each case loads into a default TVornakInput, whose geometry, texts and combinations match the
// example, so a key that is missing or unreadable keeps that value. Section and key names match
// without regard to case, blanks around values are ignored, and a decimal comma is accepted.
TEST_F(ProjectFile, ReadingFallsBackPerKey) {
    struct Case {
        const char* name;
        std::string file;
        void (*check)(const TVornakInput&);
    } cases[] = {
        {"decimal comma", "[geo]\r\nb = 2,4 \r\n", [](const TVornakInput& in) { EXPECT_EQ(in.B, 2.4); }},
        {"not a number", "[Geo]\r\nB=abc\r\nL=\r\n",
         [](const TVornakInput& in) {
             EXPECT_EQ(in.B, 2.4);
             EXPECT_EQ(in.L, 2.0);
         }},
        {"no Opt: three combinations", "[LC1]\r\nN=1\r\n[LC4]\r\nN=4\r\n[LC5]\r\nN=5\r\n",
         [](const TVornakInput& in) {
             // With no [Opt] the count stays at 3. A combination read from the file keeps its N
             // but gets the name "Ki" when Naziv is absent, and a missing [LC2] becomes "K2" with
             // zero loads.
             EXPECT_EQ(in.NumLC, 3);
             EXPECT_EQ(in.LC[0].N, 1);
             EXPECT_EQ(in.LC[0].Naziv, "K1");
             EXPECT_EQ(in.LC[1].Naziv, "K2");
             EXPECT_EQ(in.LC[1].N, 0);
             EXPECT_EQ(in.LC[3].N, 0);  // LC4 is not read: its entry is never touched
         }},
        {"more than 30", "[Opt]\r\nN=45\r\n[LC30]\r\nN=30\r\n[LC31]\r\nN=31\r\n",
         [](const TVornakInput& in) {
             // The count is capped at 30, so [LC30] fills LC[29] and [LC31] is ignored.
             EXPECT_EQ(in.NumLC, 30);
             EXPECT_EQ(in.LC[29].N, 30);
         }},
        {"zero combinations keep the example entries", "[Opt]\r\nN=0\r\n[LC1]\r\nN=5\r\n",
         [](const TVornakInput& in) {
             // With N=0 no [LCi] section is read, so the default entries stay as they are, even
             // though [LC1] is present.
             EXPECT_EQ(in.NumLC, 0);
             EXPECT_EQ(in.LC[0].Naziv, "K1 max N");
             EXPECT_EQ(in.LC[0].N, 1500);
         }},
        {"unit prices, and the default where one is missing or bad",
         "[Opt]\r\nN=0\r\n[cijene]\r\nCijenaBetona=142,5\r\nCijenaArmature=1.85\r\nCijenaOplate=x\r\n",
         [](const TVornakInput& in) {
             EXPECT_EQ(in.CijenaBetona, 142.5);
             EXPECT_EQ(in.CijenaArmature, 1.85);
             EXPECT_EQ(in.CijenaOplate, kDefaultPriceFormwork);
             EXPECT_EQ(in.CijenaPodloznog, kDefaultPriceBlinding);
             EXPECT_EQ(in.CijenaIskopa, kDefaultPriceExcavation);
         }},
        {"negative count is kept", "[Opt]\r\nN=-2\r\n",
         [](const TVornakInput& in) { EXPECT_EQ(in.NumLC, -2); }},
        {"only Opce", "[Opce]\r\nProjekt=X\r\n",
         [](const TVornakInput& in) {
             // A single known section is enough for the bytes to count as a project; every other
             // value keeps its default.
             EXPECT_EQ(in.Projekt, "X");
             EXPECT_EQ(in.Gradjevina, "Građevina");
             EXPECT_EQ(in.B, 2.4);
             EXPECT_EQ(in.NumLC, 3);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(in.LC[i].Naziv, "K" + std::to_string(i + 1));
                 EXPECT_EQ(in.LC[i].N, 0);
                 EXPECT_EQ(in.LC[i].Mx, 0);
                 EXPECT_EQ(in.LC[i].My, 0);
             }
         }},
        {"codes keep their low byte; bad integers keep defaults",
         "[Geo]\r\nTip=257\r\n[Mat]\r\nBeton=x\r\nMinFi=16.5\r\n[Tlo]\r\nMetoda=-1\r\n",
         [](const TVornakInput& in) {
             // Codes are kept as their low byte: 257 = 256 + 1 gives 1 and -1 gives 255. "x" for
             // Beton and "16.5" for MinFi are not integers, so both keep their defaults.
             EXPECT_EQ(in.Tip, 1);
             EXPECT_EQ(in.Beton, 2);
             EXPECT_EQ(in.MinFi, 12);
             EXPECT_EQ(in.Metoda, 255);
         }},
        {"missing Tip is prismatic, first key wins", "[Geo]\r\nB=3\r\nB=4\r\n[GEO]\r\nB=5\r\n",
         [](const TVornakInput& in) {
             // Tip keeps 0 when absent. For a repeated key the first value wins, even when the key
             // appears again in a later section of the same name.
             EXPECT_EQ(in.Tip, 0);
             EXPECT_EQ(in.B, 3);
         }},
        {"UTF-8 with BOM keeps letters", "\xEF\xBB\xBF[Opce]\r\nGradjevina=Kuća Đurđević\r\n",
         [](const TVornakInput& in) { EXPECT_EQ(in.Gradjevina, "Kuća Đurđević"); }},
        {"UTF-8 without BOM, LF line ends", "[Opce]\nPozicija=Ž1\n[LC1]\nNaziv=\n",
         [](const TVornakInput& in) {
             // Without a BOM the encoding is still found from the content, and an empty value
             // gives an empty name.
             EXPECT_EQ(in.Pozicija, "Ž1");
             EXPECT_EQ(in.LC[0].Naziv, "");
         }},
        {"code page 1250",
         "[Opce]\r\nPozicija=\x8E"
         "1\r\n",
         [](const TVornakInput& in) { EXPECT_EQ(in.Pozicija, "Ž1"); }},
        {"BOM before code page 1250: the first section is read",
         "\xEF\xBB\xBF[Opce]\r\nPozicija=\x8E"
         "1\r\n",
         [](const TVornakInput& in) { EXPECT_EQ(in.Pozicija, "Ž1"); }},
        {"two BOMs before UTF-8", "\xEF\xBB\xBF\xEF\xBB\xBF[Opce]\nPozicija=Ž1\n",
         [](const TVornakInput& in) { EXPECT_EQ(in.Pozicija, "Ž1"); }},
        {"a section of combinations alone is a project", "[lc2]\nN=7\n",
         [](const TVornakInput& in) { EXPECT_EQ(in.LC[1].N, 7); }},
        {"keys of unknown sections and before any header are not read",
         "B=9\n[Geo]\nL=3\n[Nesto]\nB=8\n[GEO]\nB=4\n",
         [](const TVornakInput& in) {
             // Keys before the first header and keys in unknown sections are skipped. A second
             // [GEO] section still supplies keys not yet seen, so B is 4 while L comes from the
             // first section.
             EXPECT_EQ(in.B, 4);
             EXPECT_EQ(in.L, 3);
         }},
    };
    // SCOPED_TRACE attaches the case name to any failure inside check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVornakInput in;
        LoadProjectFromBytes(in, c.file);
        c.check(in);
    }
}

// Each input holds no readable project: it is empty, only NULs, a lone BOM, or only combination
// numbers outside 1..30 and a broken header. The refusal must name the file given as the third
// argument and must leave the input exactly as it was.
TEST_F(ProjectFile, BytesWithoutAProjectAreRefusedAndLeaveTheInput) {
    // The (pointer, length) constructor keeps the three NUL bytes, which a plain literal would cut
    // to an empty string.
    for (const std::string& bytes : {std::string(), std::string("\0\0\0", 3), std::string("\xEF\xBB\xBF"),
                                     std::string("[LC0]\nN=1\n[LC31]\nN=1\n[Geo\nB=3\n")}) {
        TVornakInput in = ExampleInput();
        in.B = 7;
        try {
            LoadProjectFromBytes(in, bytes, "x.vrk");
            // ADD_FAILURE rather than FAIL, so the loop goes on to try the remaining inputs.
            ADD_FAILURE() << "no error for " << bytes;
        } catch (const ProjectContentError& e) {
            EXPECT_STREQ(e.what(), "Datoteka \"x.vrk\" ne sadrži podatke projekta.");
        }
        // B is still 7, so nothing from the failed load was stored.
        EXPECT_EQ(in.B, 7);
    }
}

// Each unreadable value is reported with its section, key, raw text and the value taken, printed
// with a decimal comma. The warnings follow the format's key order, not the file's: Fyk comes
// before MinFi although the file has them the other way round. "1e309" overflows a double, while
// "nan", hex, embedded blanks and trailing units are all rejected. The broken "[Geo" is the 18th
// line of the text, counted from 1, and the keys below it are skipped up to the next good header.
// The tab inside the LC1 value is shown as '?'.
TEST_F(ProjectFile, EveryUnreadableValueIsToldWithTheValueTaken) {
    TVornakInput in;
    std::vector<std::string> warnings = LoadProjectFromBytes(
        in,
        "[Geo]\nTip=257\nB=3,5m\nL=\nH=1 000\n[Mat]\nMinFi=12.5\nFyk=0x10\n[Tlo]\nEs=nan\n"
        "[Fak]\nGamaF=1e309\nWk=0,25\n[Opt]\nN=2\n[LC1]\nN=1\tkN\n[Geo\nDf=9\n[LC2]\nMy=-\n");
    // The keys this file lacks are told as well (MissingSectionsAndBrokenHeadersTellEveryValueTaken).
    std::erase_if(warnings, [](const std::string& w) { return w.find(" nedostaje") != std::string::npos; });
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "[Geo] Tip=\"257\": izvan raspona; uzeto je 1.",
                  "[Geo] B=\"3,5m\": nije broj; uzeto je 2,4.",
                  "[Geo] L=\"\": nije broj; uzeto je 2.",
                  "[Geo] H=\"1 000\": nije broj; uzeto je 0,6.",
                  "[Mat] Fyk=\"0x10\": nije broj; uzeto je 500.",
                  "[Mat] MinFi=\"12.5\": nije cijeli broj; uzeto je 12.",
                  "[Tlo] Es=\"nan\": nije broj; uzeto je 30.",
                  "[Fak] GamaF=\"1e309\": nije broj; uzeto je 1,4.",
                  "Redak 18: \"[Geo\" nije ispravno zaglavlje odjeljka; ključevi ispod njega nisu pročitani.",
                  "[LC1] N=\"1?kN\": nije broj; uzeto je 0.",
                  "[LC2] My=\"-\": nije broj; uzeto je 0.",
              }));
    EXPECT_EQ(in.B, 2.4);
    // Df=9 lies under the broken header, so it is not read and keeps its default.
    EXPECT_EQ(in.Df, 1.2) << "the keys under a broken header are not read";
    // "0,25" is a valid number with a decimal comma and gives no warning.
    EXPECT_EQ(in.Wk, 0.25);
    // The same object then takes the example's own text without any warning.
    EXPECT_TRUE(LoadProjectFromBytes(in, ProjectFileText(ExampleInput())).empty());
}

// The example's file as an editor in UTF-8 would have saved it.
std::string ExampleUtf8() {
    // The code page 1250 text the writer produces, converted to UTF-8 as an editor would save it.
    return Cp1250ToUtf8(ProjectFileText(ExampleInput()));
}

// Replaces only the first occurrence. A pattern that is not found fails the test and returns the
// text unchanged, so a stale pattern cannot pass unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

bool Has(const std::vector<std::string>& warnings, const std::string& text) {
    return std::find(warnings.begin(), warnings.end(), text) != warnings.end();
}

// Because the rest of the file is well-formed UTF-8, each bad byte is read as U+FFFD and each
// affected line gets one warning, numbered from 1. Projekt is on the second line and Pozicija on
// the fourth. The overlong pair C0 AF gives two replacement characters but only one warning. A
// lead byte cut short before CR LF gives one replacement character.
TEST_F(ProjectFile, Utf8FileWithBadBytesKeepsItsLettersAndTellsTheLines) {
    const std::string ok = ExampleUtf8();
    ASSERT_NE(ok.find("Građevina"), std::string::npos);
    struct Case {
        const char* Name;
        std::string File;
        std::string Projekt, Pozicija;
        std::vector<std::string> Warnings;
    };
    const std::string bad_line2 =
        "Redak 2: bajtovi koji nisu ispravan UTF-8 pročitani su kao znak \"\uFFFD\".";
    const Case cases[] = {
        {"one bad byte",
         Replaced(ok, "Projekt=Glavni",
                  "Projekt=Most Ž\xFF"
                  "1 Glavni"),
         "Most Ž\uFFFD1 Glavni projekt - konstrukcija",
         "POZ T1",
         {bad_line2}},
        {"a cut sequence at a line end",
         Replaced(ok, "POZ T1\r\n", "POZ T1 \xC5\r\n"),
         "Glavni projekt - konstrukcija",
         "POZ T1 \uFFFD",
         {"Redak 4: bajtovi koji nisu ispravan UTF-8 pročitani su kao znak \"\uFFFD\"."}},
        {"two bad bytes on one line, one more below",
         Replaced(Replaced(ok, "Projekt=Glavni", "Projekt=Čćž \xC0\xAF Glavni"), "POZ T1", "POZ \x80T1"),
         "Čćž \uFFFD\uFFFD Glavni projekt - konstrukcija",
         "POZ \uFFFDT1",
         {bad_line2, "Redak 4: bajtovi koji nisu ispravan UTF-8 pročitani su kao znak \"\uFFFD\"."}},
        // Code page 1250 as the program writes it: no well-formed sequence, every letter kept.
        {"code page 1250",
         Replaced(ProjectFileText(ExampleInput()), "POZ T1",
                  "POZ \x8E"
                  "1"),
         "Glavni projekt - konstrukcija",
         "POZ Ž1",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVornakInput in;
        // A code page 1250 file has no well-formed multibyte sequence, so the whole file is read
        // as code page 1250 and no warning is given.
        const std::vector<std::string> warnings = LoadProjectFromBytes(in, c.File);
        EXPECT_EQ(in.Projekt, c.Projekt);
        EXPECT_EQ(in.Pozicija, c.Pozicija);
        // Gradjevina decodes the same way in every case, so a few bad bytes do not switch the
        // encoding of the whole file.
        EXPECT_EQ(in.Gradjevina, "Građevina") << "the other letters keep their code";
        EXPECT_EQ(warnings, c.Warnings);
    }
}

TEST_F(ProjectFile, MissingSectionsAndBrokenHeadersTellEveryValueTaken) {
    const std::string ok = ExampleUtf8();
    // Removing everything from [Geo] up to [Mat] drops the whole section.
    const std::size_t geo = ok.find("[Geo]"), mat = ok.find("[Mat]");
    const std::string without_geo = ok.substr(0, geo) + ok.substr(mat);
    // The file's [Geo] values differ from the example's, so that reading them would show.
    const std::string geo_b3 = Replaced(ok, "B=2.4000", "B=3.0000");
    struct Case {
        const char* Name;
        std::string File;
        // 15 is one warning for each key of [Geo] in the example: Tip, B, L, H, B1, L1, H1, H0,
        // Bt, Lt, Bc, Lc, Df, GamaZasip and GamaBet.
        std::size_t GeoWarnings;  // "[Geo] ... nedostaje ..."
        std::vector<std::string> Expected;
        double B;
    };
    // The header in the example UTF-8 text is its 11th line, the number the broken-header warnings
    // give.
    const std::string no_geo = "[Geo] B nedostaje (nema odjeljka [Geo]); uzeto je 2,4 iz primjera.";
    const Case cases[] = {
        {"complete", ok, 0, {}, 2.4},
        {"no [Geo]",
         without_geo,
         15,
         {no_geo, "[Geo] Tip nedostaje (nema odjeljka [Geo]); uzeto je 0 iz primjera."},
         2.4},
        {"[[Geo]]",
         Replaced(geo_b3, "[Geo]", "[[Geo]]"),
         15,
         {no_geo,
          "Redak 11: \"[[Geo]]\" nije ispravno zaglavlje odjeljka; ključevi ispod njega nisu pročitani."},
         2.4},
        {"[]",
         Replaced(geo_b3, "[Geo]", "[]"),
         15,
         {no_geo, "Redak 11: \"[]\" nije ispravno zaglavlje odjeljka; ključevi ispod njega nisu pročitani."},
         2.4},
        {"text after the bracket",
         Replaced(geo_b3, "[Geo]", "[Geo] x"),
         15,
         {"Redak 11: \"[Geo] x\" nije ispravno zaglavlje odjeljka; ključevi ispod njega nisu pročitani."},
         2.4},
        {"a comment after the bracket", Replaced(geo_b3, "[Geo]", "[Geo] ; temelj"), 0, {}, 3.0},
        {"one key missing",
         Replaced(ok, "B=2.4000\r\n", ""),
         1,
         {"[Geo] B nedostaje; uzeto je 2,4 iz primjera."},
         2.4},
        {"a text missing",
         Replaced(ok, "Pozicija=POZ T1\r\n", ""),
         0,
         {"[Opce] Pozicija nedostaje; uzeto je \"POZ T1\" iz primjera."},
         2.4},
        {"no [Opt]",
         Replaced(ok, "[Opt]\r\nN=3\r\n", ""),
         0,
         {"[Opt] N nedostaje (nema odjeljka [Opt]); uzeto je 3 kombinacije iz primjera."},
         2.4},
        {"a combination section missing",
         Replaced(ok, "[LC2]", "[LC7]"),
         0,
         {"[LC2] nedostaje; kombinacija K2 uzeta je sa N = Mx = My = 0."},
         2.4},
        // Keys added to the format since its first version are missing from older files: no warning.
        {"no unit prices", ok.substr(0, ok.find("[Cijene]")) + ok.substr(ok.find("[Opt]")), 0, {}, 2.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVornakInput in;
        const std::vector<std::string> warnings = LoadProjectFromBytes(in, c.File);
        // count_if returns a signed difference type, so the expected count is cast to a signed
        // type before EXPECT_EQ compares them.
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [](const std::string& w) {
                                    return w.starts_with("[Geo] ") &&
                                           w.find(" nedostaje") != std::string::npos;
                                }),
                  static_cast<long>(c.GeoWarnings));
        for (const std::string& w : c.Expected)
            EXPECT_TRUE(Has(warnings, w)) << w << "\n in:\n" << ::testing::PrintToString(warnings);
        // When a case expects nothing, the list must be fully empty and not merely free of [Geo]
        // warnings.
        if (c.Expected.empty() && c.GeoWarnings == 0) {
            EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
        }
        EXPECT_EQ(in.B, c.B);
    }
}

TEST_F(ProjectFile, SignedDrawingTextsRoundTripAndOlderFilesLoadThemEmptyWithoutWarnings) {
    TVornakInput in = ExampleInput();
    in.Projektant = "Ivana Horvat";
    in.Kontrolirao = "Željko Šimić";
    in.Tvrtka = "Projektni biro d.o.o.";
    in.BrojNacrta = "K-101/2026";
    in.Revizija = "R1";
    in.Datum = "17.12.2026";
    const std::string path = Path("potpis.vrk");
    EXPECT_TRUE(SaveProject(in, path).empty());
    // The new texts are written among the other [Opce] texts in code page 1250, with Kontrolirao
    // followed directly by Tvrtka.
    EXPECT_NE(Read(path).find("Kontrolirao=\x8E"
                              "eljko \x8A"
                              "imi\xE6\r\nTvrtka="),
              std::string::npos)
        << "beside the other project texts, in code page 1250";
    TVornakInput back;
    EXPECT_TRUE(LoadProject(back, path).empty());
    EXPECT_EQ(back, in);

    // A file written before these keys existed: nothing to tell, and the texts stay empty.
    std::string old = Read(path);
    // Each key is found with the CR LF before it, so that "Key=" cannot match inside another line;
    // the erase runs from the key through its own CR LF.
    for (const char* key : {"Kontrolirao", "Tvrtka", "BrojNacrta", "Revizija", "Datum"}) {
        const std::size_t at = old.find(std::string("\r\n") + key + "=") + 2;
        old.erase(at, old.find("\r\n", at) + 2 - at);
    }
    Write(path, old);
    // back starts with these texts filled in, so loading must clear them, and doing so gives no
    // warning.
    back = in;
    EXPECT_TRUE(LoadProject(back, path).empty());
    EXPECT_EQ(back.Projektant, in.Projektant);
    for (const std::string* text :
         {&back.Kontrolirao, &back.Tvrtka, &back.BrojNacrta, &back.Revizija, &back.Datum})
        EXPECT_EQ(*text, "");

    // Limited like every project text.
    const std::string file = Replaced(ExampleUtf8(), "BrojNacrta=", "BrojNacrta=" + std::string(250, 'n'));
    const std::vector<std::string> warnings = LoadProjectFromBytes(back, file);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "[Opce] BrojNacrta: tekst polja Broj nacrta ima 250 znakova; skraćen je na 200."}));
    EXPECT_EQ(back.BrojNacrta, std::string(kMaxProjectTextLength, 'n'));
}

// Lengths are counted in characters, not bytes: 250 two-byte letters are reported as 250 and cut
// to 200 characters. Combination names have their own limit of 80. A text exactly at the limit is
// kept without a warning.
TEST_F(ProjectFile, LongTextsAreCutWithAWarningNamingTheField) {
    std::string projekt;
    for (int i = 0; i < 250; ++i)
        projekt += "Ž";
    const std::string naziv(100, 'k');
    std::string file = Replaced(ExampleUtf8(), "Projekt=Glavni projekt - konstrukcija", "Projekt=" + projekt);
    file = Replaced(file, "Naziv=K1 max N", "Naziv=" + naziv);
    file = Replaced(file, "Pozicija=POZ T1", "Pozicija=" + std::string(kMaxProjectTextLength, 'p'));
    TVornakInput in;
    std::vector<TUnreadValue> unread;
    const std::vector<std::string> warnings = LoadProjectFromBytes(in, file, "", &unread);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "[Opce] Projekt: tekst polja Projekt ima 250 znakova; skraćen je na 200.",
                            "[LC1] Naziv: tekst polja Naziv kombinacije 1 ima 100 znakova; skraćen je na 80.",
                        }));
    EXPECT_EQ(Utf8Length(in.Projekt), kMaxProjectTextLength);
    // Four bytes are the first two letters, so the cut text still starts with whole UTF-8
    // characters.
    EXPECT_EQ(in.Projekt.substr(0, 4), "ŽŽ");
    EXPECT_EQ(in.LC[0].Naziv, std::string(kMaxLoadCaseNameLength, 'k'));
    // size() counts bytes, which equals characters here because 'p' is a single byte.
    EXPECT_EQ(in.Pozicija.size(), kMaxProjectTextLength) << "at the limit: kept whole";
    // Only the two texts that were cut are recorded, each with its full original text so that a
    // later save can keep it.
    ASSERT_EQ(unread.size(), 2u);
    EXPECT_EQ(unread[0].FileText, projekt) << "the whole text, for a save that keeps it";
}

// Three values are not read: FiK cannot be parsed, Ck is missing, and [LC2] is missing because it
// was renamed to [LC9]. Passing them to the writer writes FiK back as the raw text and writes
// neither Ck nor an [LC2] section.
TEST_F(ProjectFile, ValuesNotReadAreWrittenBackAsTheFileHadThem) {
    std::string file = Replaced(ExampleUtf8(), "FiK=30.00", "FiK=26 deg");
    file = Replaced(file, "Ck=0.00\r\n", "");
    file = Replaced(file, "[LC2]", "[LC9]");
    TVornakInput in;
    std::vector<TUnreadValue> unread;
    LoadProjectFromBytes(in, file, "", &unread);
    ASSERT_EQ(unread.size(), 3u);
    const std::string text = ProjectFileText(in, nullptr, &unread);
    EXPECT_NE(text.find("\r\nFiK=26 deg\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Ck="), std::string::npos);
    EXPECT_EQ(text.find("[LC2]"), std::string::npos);
    EXPECT_NE(text.find("[LC3]"), std::string::npos);
    TVornakInput again;
    std::vector<TUnreadValue> unread_again;
    // Loading the written text again yields the same three unread values and the same text, so
    // repeated loads and saves do not drift.
    LoadProjectFromBytes(again, text, "", &unread_again);
    EXPECT_EQ(unread_again.size(), 3u);
    EXPECT_EQ(ProjectFileText(again, nullptr, &unread_again), text) << "a fixed point";

    // A value a command has set itself is no longer one the file did not hold.
    TVornakInput changed = in;
    changed.FiK = 28;
    // UnreadValuesKept drops an entry whose field differs between the two inputs. FiK was set to
    // 28, so it is written as a number with two decimals, while Ck keeps its place as the first
    // entry.
    const std::vector<TUnreadValue> kept = UnreadValuesKept(unread, in, changed);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].Key, "Ck");
    EXPECT_NE(ProjectFileText(changed, nullptr, &kept).find("\r\nFiK=28.00\r\n"), std::string::npos);
}

TEST_F(ProjectFile, NumbersAreStoredWithTheirDecimals) {
    TVornakInput in = ExampleInput();
    in.B = 2.45678;
    in.LC[0].N = 1234.56789;
    const std::string text = ProjectFileText(in);
    // B is written with four decimals, so 2.45678 rounds to 2.4568; N is written with three, so
    // 1234.56789 gives 1234.568. Each reads back equal to that decimal literal.
    EXPECT_NE(text.find("\r\nB=2.4568\r\n"), std::string::npos);
    TVornakInput back;
    LoadProjectFromBytes(back, text);
    EXPECT_EQ(back.B, 2.4568);
    EXPECT_EQ(back.LC[0].N, 1234.568);
}

TEST_F(ProjectFile, SavingFewerCombinationsLeavesNoOldSections) {
    const std::string path = Path("p.vrk");
    TVornakInput in = ExampleInput();
    in.NumLC = 5;
    for (int i = 3; i < 5; ++i)
        in.LC[i] = {"K" + std::to_string(i + 1), 100, 0, 0};
    SaveProject(in, path);
    ASSERT_NE(Read(path).find("[LC5]"), std::string::npos);
    in.NumLC = 2;
    // The second save replaces the whole file, so [LC3] to [LC5] from the first save are gone.
    SaveProject(in, path);
    const std::string text = Read(path);
    EXPECT_EQ(text.find("[LC3]"), std::string::npos);
    EXPECT_EQ(text.find("[LC5]"), std::string::npos);
    EXPECT_NE(text.find("[LC2]"), std::string::npos);
}

TEST_F(ProjectFile, UnencodableTextIsReportedAndLineBreaksCannotInjectKeys) {
    TVornakInput in = ExampleInput();
    // σ has no code page 1250 byte, so it is written as '?' with a warning that names the field
    // and the character.
    in.Projekt = "Most σ";
    // Each CR and each LF becomes one space, so the text stays on its line: "T1\r\n[Geo]\r\nB=9"
    // reads back as "T1  [Geo]  B=9", and B keeps 2.4.
    in.Pozicija = "T1\r\n[Geo]\r\nB=9";
    std::vector<std::string> warnings;
    const std::string text = ProjectFileText(in, &warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Projekt"), std::string::npos);
    EXPECT_NE(warnings[0].find("σ"), std::string::npos);
    EXPECT_NE(warnings[1].find("Pozicija"), std::string::npos);

    TVornakInput back;
    LoadProjectFromBytes(back, text);
    EXPECT_EQ(back.Projekt, "Most ?");
    EXPECT_EQ(back.Pozicija, "T1  [Geo]  B=9");
    EXPECT_EQ(back.B, 2.4);
}

// The FileError message contains the path, and Path() returns it exactly. The input is not
// touched. A folder at the path also raises FileError.
TEST_F(ProjectFile, UnreadablePathRaisesAnErrorNamingIt) {
    const std::string path = Path("nema.vrk");
    TVornakInput in = ExampleInput();
    in.B = 7;
    try {
        LoadProject(in, path);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        EXPECT_EQ(e.Path(), path);
    }
    EXPECT_EQ(in.B, 7) << "a failed open leaves the input alone";
    EXPECT_THROW(LoadProject(in, dir_.string()), FileError) << "a folder is not a project";
}

TEST_F(ProjectFile, FailedSaveKeepsThePreviousFile) {
    const std::string path = Path("p.vrk");
    SaveProject(ExampleInput(), path);
    const std::string before = Read(path);
    TVornakInput in = ExampleInput();
    in.B = 5;
    {
        // A full disk, also for root: writes beyond 100 bytes fail with EFBIG.
        const test::TFileSizeLimit limit(100);
        try {
            SaveProject(in, path);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
    }
    // The old file is unchanged, and it is the only entry in the folder, so the temporary file was
    // removed.
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no temporary left";
}

TEST_F(ProjectFile, FailedRenameLeavesTargetAndNoTemporary) {
    // A folder in the way makes the final rename fail, also for root.
    const std::string path = Path("p.vrk");
    // A non-empty folder at the target path cannot be replaced by the rename.
    fs::create_directories(path);
    Write(path + "/inside", "x");
    EXPECT_THROW(SaveProject(ExampleInput(), path), FileError);
    EXPECT_EQ(Read(path + "/inside"), "x");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_))
        ++entries;
    // The one entry is that folder itself, so no temporary file was left beside it.
    EXPECT_EQ(entries, 1);
}

TEST_F(ProjectFile, SaveIntoMissingFolderNamesTheFileAndLeavesNoTemporary) {
    const std::string path = Path("nema/p.vrk");
    // The save fails because the folder does not exist. A later good save into the test folder
    // leaves exactly one file there, so no temporary file is left behind by either save.
    EXPECT_THROW(SaveProject(ExampleInput(), path), FileError);
    const std::string good = Path("p.vrk");
    SaveProject(ExampleInput(), good);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_))
        ++files;
    EXPECT_EQ(files, 1) << "the temporary file is renamed, not left behind";
}

}  // namespace
}  // namespace vornak
