// Load cases in the project file: sections [Djelovanja] and [D1] ... written only when there are
// load cases, read back exactly, defaults for what is missing.
#include <gtest/gtest.h>

#include "model/project_file.h"

namespace vornak {
namespace {

TEST(ActionsFile, RoundTripAndNothingWrittenWithout) {
    TVornakInput in = ExampleInput();
    const std::string plain = ProjectFileText(in);
    EXPECT_EQ(plain.find("[Djelovanja]"), std::string::npos);
    EXPECT_EQ(plain.find("[D1]"), std::string::npos);

    in.Djelovanja = {PermanentAction("Stalno", 1100, 25.125, -40),
                     VariableAction("Vjetar +x", "Vjetar", 20, 0, 95, "Vjetar"),
                     VariableAction("Strojarnica", "E", 300, 1, 2)};
    in.Djelovanja[2].Psi0 = 0.85;  // edited
    in.GamaGSup = 1.5;
    in.GamaQ = 1.35;
    const std::string text = ProjectFileText(in);
    EXPECT_NE(text.find("[Djelovanja]\r\nN=3\r\nGamaGSup=1.500\r\nGamaGInf=1.000\r\nGamaQ=1.350\r\n"),
              std::string::npos);
    EXPECT_NE(
        text.find("[D2]\r\nNaziv=Vjetar +x\r\nVrsta=Q\r\nKategorija=Vjetar\r\nPsi0=0.60\r\nPsi1=0.20\r\n"
                  "Psi2=0.00\r\nGrupa=Vjetar\r\nN=20.000\r\nMx=0.000\r\nMy=95.000\r\n"),
        std::string::npos);
    // The hand-entered combinations stay where older versions read them.
    EXPECT_LT(text.find("[LC3]"), text.find("[Djelovanja]"));

    TVornakInput back;
    const std::vector<std::string> warnings = LoadProjectFromBytes(back, text, "t.vrk");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(back.Djelovanja, in.Djelovanja);
    EXPECT_EQ(back.GamaGSup, 1.5);
    EXPECT_EQ(back.GamaGInf, 1.0);
    EXPECT_EQ(back.GamaQ, 1.35);
    EXPECT_EQ(back.NumLC, 3);
}

TEST(ActionsFile, MissingKeysTakeDefaultsAndTheCountIsBounded) {
    const std::string text =
        "[Opce]\r\nProjekt=P\r\n"
        "[Djelovanja]\r\nN=25\r\nGamaQ=abc\r\n"
        "[D1]\r\nVrsta=Q\r\nKategorija=snijeg\r\nN=5\r\n"
        "[D2]\r\nVrsta=X\r\nN=7,5\r\n"
        "[D21]\r\nNaziv=never read\r\n";
    TVornakInput in;
    const std::vector<std::string> warnings = LoadProjectFromBytes(in, text, "t.vrk");
    ASSERT_EQ(in.Djelovanja.size(), 20u);
    const TAction& snow = in.Djelovanja[0];
    EXPECT_EQ(snow.Naziv, "D1");
    EXPECT_EQ(snow.Vrsta, akVariable);
    EXPECT_EQ(snow.Kategorija, "Snijeg");
    EXPECT_DOUBLE_EQ(snow.Psi0, 0.5);
    EXPECT_DOUBLE_EQ(snow.Psi1, 0.2);
    EXPECT_DOUBLE_EQ(snow.N, 5);
    EXPECT_EQ(in.Djelovanja[1].Vrsta, akPermanent);
    EXPECT_DOUBLE_EQ(in.Djelovanja[1].N, 7.5);
    EXPECT_EQ(in.Djelovanja[19].Naziv, "D20");
    EXPECT_DOUBLE_EQ(in.GamaQ, 1.5);
    // The keys missing from the load-case sections are no warning (they are newer than the format);
    // the unreadable factor is.
    std::vector<std::string> told;
    for (const std::string& w : warnings)
        if (w.rfind("[D", 0) == 0) told.push_back(w);
    EXPECT_EQ(told, std::vector<std::string>{"[Djelovanja] GamaQ=\"abc\": nije broj; uzeto je 1,5."});

    // Loading a file without load cases clears those of the record it reads into.
    LoadProjectFromBytes(in, "[Opce]\r\nProjekt=Q\r\n", "u.vrk");
    EXPECT_TRUE(in.Djelovanja.empty());
}

TEST(ActionsFile, UnreadValuesGoBackAsTheFileHadThemUntilTheLoadCasesChange) {
    TVornakInput in = ExampleInput();
    in.Djelovanja = {PermanentAction("G", 900, 0, 0), VariableAction("Q", "B", 300, 0, 40)};
    std::string text = ProjectFileText(in);
    const std::string good = "[D2]\r\nNaziv=Q\r\nVrsta=Q\r\nKategorija=B\r\nPsi0=0.70";
    const std::string bad = "[D2]\r\nNaziv=Q\r\nVrsta=Q\r\nKategorija=B\r\nPsi0=0,7 (B)";
    ASSERT_NE(text.find(good), std::string::npos);
    text.replace(text.find(good), good.size(), bad);

    TVornakInput loaded;
    std::vector<TUnreadValue> unread;
    LoadProjectFromBytes(loaded, text, "t.vrk", &unread);
    ASSERT_EQ(loaded.Djelovanja.size(), 2u);
    EXPECT_DOUBLE_EQ(loaded.Djelovanja[1].Psi0, 0.7);  // the category's value stands in

    // Something else changed: the unread text is written back, not the value that stood in.
    TVornakInput changed = loaded;
    changed.B = 3.0;
    std::vector<TUnreadValue> kept = UnreadValuesKept(unread, loaded, changed);
    EXPECT_NE(ProjectFileText(changed, nullptr, &kept).find(bad), std::string::npos);

    // A load case changed (as an import replaces them): every value is the record's.
    changed.Djelovanja[0].N = 950;
    kept = UnreadValuesKept(unread, loaded, changed);
    EXPECT_TRUE(kept.empty());
    EXPECT_NE(ProjectFileText(changed, nullptr, &kept).find(good), std::string::npos);
}

}  // namespace
}  // namespace vornak
