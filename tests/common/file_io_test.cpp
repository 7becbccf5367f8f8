// The file layer on every system (also the Windows build under Wine): Croatian error texts, folders
// and names with Croatian letters, sets of files replaced together, and the cleaning of temporary
// files that killed saves leave behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "export/dxf_writer.h"
#include "model/input.h"
#include "model/project_file.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// UTF-8 text <-> a path, the same way on every system.
fs::path P(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string U(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void Spit(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> NamesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(U(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

class FileIo : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        dir_ = fs::temp_directory_path() / ("vornak_fileio_" + std::to_string(random()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST(SystemErrorText, CroatianOnly) {
    struct Case {
        int Err;
        const char* Croatian;
    };
    const Case cases[] = {
        {ENOENT, "Datoteka ne postoji"},
        {EACCES, "Pristup je odbijen"},
        {ENOSPC, "Na disku nema dovoljno mjesta"},
        {EROFS, "Datotečni sustav je samo za čitanje"},
        {EISDIR, "To je mapa, a ne datoteka"},
        {EIO, "Greška pri čitanju ili pisanju diska"},
        {EXDEV, "Datoteka se ne može premjestiti na drugi disk"},
        {ENAMETOOLONG, "Naziv datoteke je predugačak"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemErrorText(c.Err), c.Croatian) << c.Err;
    }
    // An error the table does not hold still says that it is one, with its number.
    EXPECT_EQ(SystemErrorText(98765), "Greška sustava 98765");
}

// What the standard library throws in English reaches the engineer in Croatian; the program's own
// messages pass unchanged.
TEST(ErrorMessage, CroatianForTheStandardLibrarysExceptions) {
    const std::filesystem::filesystem_error missing(
        "boom", std::filesystem::path("/nema/x.vrk"),
        std::make_error_code(std::errc::no_such_file_or_directory));
    const std::system_error denied(std::make_error_code(std::errc::permission_denied), "boom");
    const std::bad_alloc memory;
    const FileError own("Datoteku \"a.vrk\" nije moguće pročitati: Datoteka ne postoji.", "a.vrk");
    const std::pair<const std::exception*, std::string> cases[] = {
        {&missing, "Greška datotečnog sustava (\"/nema/x.vrk\"): Datoteka ne postoji."},
        {&denied, "Greška sustava: Pristup je odbijen."},
        {&memory, "Nema dovoljno memorije."},
        {&own, "Datoteku \"a.vrk\" nije moguće pročitati: Datoteka ne postoji."},
    };
    for (const auto& [e, expected] : cases)
        EXPECT_EQ(ErrorMessage(*e), expected);
}

TEST_F(FileIo, ErrorsNameTheFileInCroatian) {
    const std::string missing = U(dir_ / "nema.vrk");
    try {
        ReadFileBytes(missing);
        FAIL() << "read a missing file";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(), "Datoteku \"" + missing + "\" nije moguće pročitati: Datoteka ne postoji.");
        EXPECT_EQ(e.Path(), missing);
    }
    const std::string in_missing_folder = U(dir_ / "nema" / "x.vrk");
    try {
        WriteFileAtomic(in_missing_folder, "x");
        FAIL() << "wrote into a missing folder";
    } catch (const FileError& e) {
        EXPECT_EQ(e.what(),
                  "Datoteku \"" + in_missing_folder + "\" nije moguće spremiti: Datoteka ne postoji.");
    }
}

// A project with Croatian letters in its name, in a folder with them, saved and opened again.
TEST_F(FileIo, CroatianFolderAndFileNames) {
    const fs::path folder = dir_ / P("Projekti") / P("Građevina");
    fs::create_directories(folder);
    const std::string path = U(folder / P("Temelj Čakovec.vrk"));
    TVornakInput saved = ExampleInput();
    saved.Gradjevina = "Dječji vrtić Čakovec";
    EXPECT_TRUE(SaveProject(saved, path).empty());
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"Temelj Čakovec.vrk"});
    TVornakInput opened;
    EXPECT_TRUE(LoadProject(opened, path).empty());
    EXPECT_EQ(ProjectFileText(opened), ProjectFileText(saved));
    EXPECT_EQ(opened.Gradjevina, "Dječji vrtić Čakovec");
    // Saved again over itself: replaced in place, nothing left beside it.
    opened.Pozicija = "POZ Ž2";
    SaveProject(opened, path);
    TVornakInput again;
    LoadProject(again, path);
    EXPECT_EQ(again.Pozicija, "POZ Ž2");
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"Temelj Čakovec.vrk"});
}

TEST(OwnTemporaryName, OnlyTheExactPattern) {
    EXPECT_TRUE(IsOwnTemporaryName(".vornak-Ab12Zz"));
    for (const char* other : {".vornak-Ab12Z", ".vornak-Ab12Zz7", "vornak-Ab12Zz", ".vornak-Ab 2Zz",
                              ".vornak-Ab.2Zz", ".Vornak-Ab12Zz", ".vornak-"}) {
        EXPECT_FALSE(IsOwnTemporaryName(other)) << other;
    }
}

// What a save killed before its rename leaves behind goes with the next save into that folder; what
// may belong to a save in progress, and what is not ours, stays.
TEST_F(FileIo, NextSaveRemovesStaleTemporaries) {
    struct Entry {
        const char* Name;
        bool Folder;
        int AgeMinutes;
        bool Stays;
    };
    const Entry entries[] = {
        {".vornak-Kil1ed", false, 120, false},  // a killed save's leftover
        {".vornak-oLD000", false, 61, false},   // just past the hour
        {".vornak-fresh1", false, 5, true},     // a save that may be running now
        {".vornak-toolong", false, 120, true},  // not our pattern
        {"vornak-abcdef", false, 120, true},    // not hidden: not ours
        {"projekt.vrk", false, 120, true},      // the user's file
        {".vornak-dir000", true, 120, true},    // a folder is never ours
    };
    const auto now = fs::file_time_type::clock::now();
    for (const Entry& e : entries) {
        const fs::path p = dir_ / e.Name;
        if (e.Folder) {
            // Its age is not looked at (and Windows does not let a folder's time be set this way).
            fs::create_directory(p);
            continue;
        }
        Spit(p, "old");
        fs::last_write_time(p, now - std::chrono::minutes(e.AgeMinutes));
    }
    WriteFileAtomic(U(dir_ / "novi.vrk"), "new");
    std::vector<std::string> expected = {"novi.vrk"};
    for (const Entry& e : entries) {
        if (e.Stays) expected.push_back(e.Name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(dir_), expected);
}

// A set is replaced only when every file of it is written: the third that cannot be (a folder in its
// place) leaves the three old files and no temporary file.
TEST_F(FileIo, SetFailingAtTheThirdKeepsAllOldFiles) {
    const fs::path a = dir_ / "a.dxf", b = dir_ / "b.dxf", c = dir_ / "c.dxf";
    Spit(a, "old a");
    Spit(b, "old b");
    fs::create_directory(c);
    EXPECT_THROW(WriteFileSetAtomic({{U(a), "new a"}, {U(b), "new b"}, {U(c), "new c"}}), FileError);
    EXPECT_EQ(Slurp(a), "old a");
    EXPECT_EQ(Slurp(b), "old b");
    EXPECT_EQ(NamesIn(dir_), (std::vector<std::string>{"a.dxf", "b.dxf", "c.dxf"}));

    fs::remove(c);
    WriteFileSetAtomic({{U(a), "new a"}, {U(b), "new b"}, {U(c), "new c"}});
    EXPECT_EQ(Slurp(a) + Slurp(b) + Slurp(c), "new anew bnew c");
}

// The DXF export of all three drawings, as the window and `dxf all` write it.
TEST_F(FileIo, DxfExportFailingAtTheThirdKeepsTheOldSet) {
    const fs::path out = dir_ / P("Nacrt Ž1.dxf");
    const fs::path geometry = dir_ / P("Nacrt Ž1_geometrija.dxf");
    const fs::path pressure = dir_ / P("Nacrt Ž1_naprezanja.dxf");
    Spit(out, "old sheet");
    Spit(geometry, "old geometry");
    fs::create_directory(pressure);
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    EXPECT_THROW(WriteDxfExport(in, result, U(out)), FileError);
    EXPECT_EQ(Slurp(out), "old sheet");
    EXPECT_EQ(Slurp(geometry), "old geometry");
    EXPECT_EQ(NamesIn(dir_).size(), 3u);

    fs::remove(pressure);
    WriteDxfExport(in, result, U(out));
    EXPECT_NE(Slurp(out), "old sheet");
    EXPECT_NE(Slurp(pressure).find("EOF"), std::string::npos);
}

// Two writers of different sets into the same files at once: whichever comes last, the three files
// are always one writer's set.
TEST_F(FileIo, ConcurrentSetsNeverMix) {
    const std::vector<std::string> paths = {U(dir_ / "x.dxf"), U(dir_ / "x_geometrija.dxf"),
                                            U(dir_ / "x_naprezanja.dxf")};
    auto writer = [&paths](char tag) {
        for (int round = 0; round < 25; ++round) {
            std::vector<TFileBytes> set;
            for (const std::string& p : paths)
                set.push_back({p, std::string(2000, tag)});
            WriteFileSetAtomic(set);
        }
    };
    std::thread first(writer, 'A');
    std::thread second(writer, 'B');
    first.join();
    second.join();
    const std::string sheet = Slurp(P(paths[0]));
    ASSERT_EQ(sheet.size(), 2000u);
    EXPECT_EQ(Slurp(P(paths[1])), sheet);
    EXPECT_EQ(Slurp(P(paths[2])), sheet);
    EXPECT_EQ(NamesIn(dir_).size(), 3u);
}

}  // namespace
}  // namespace vornak
