// Import of reactions from analysis programs' tables: each preset's layout, units, the sign rule and
// the footing's axes checked against the side where the pressure rises, and bad rows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "loads/reaction_import.h"

namespace vornak {
namespace {

std::string Table(const std::string& name) {
    std::ifstream f(std::string(VORNAK_TEST_DIR) + "/loads/tables/" + name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TImportOptions Preset(std::string_view name) {
    const TImportPreset* p = FindImportPreset(name);
    EXPECT_NE(p, nullptr) << name;
    return p != nullptr ? p->Options : TImportOptions{};
}

struct Expected {
    std::string Name;
    double N, Mx, My;
    std::string Side;
    int Line;
};

void ExpectCases(const TImportResult& r, const std::vector<Expected>& expected) {
    ASSERT_TRUE(r.Errors.empty()) << r.Errors.front();
    ASSERT_EQ(r.Cases.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TImportedCase& c = r.Cases[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.Name, e.Name);
        EXPECT_NEAR(c.N, e.N, 1e-9) << e.Name;
        EXPECT_NEAR(c.Mx, e.Mx, 1e-9) << e.Name;
        EXPECT_NEAR(c.My, e.My, 1e-9) << e.Name;
        EXPECT_EQ(PressureSide(c.Mx, c.My), e.Side) << e.Name;
        EXPECT_EQ(c.Line, e.Line) << e.Name;
    }
}

// A support reaction M2 < 0 means the column load sits at +X (the support must turn it back):
// the pressure rises on +x. M1 > 0 likewise means +Y.
TEST(ImportReactions, Sap2000JointReactionsWithTitleAndUnitsRows) {
    const TImportResult r = ImportReactions(Table("sap2000.csv"), "1", Preset("sap2000"));
    ExpectCases(r, {
                       {"DEAD", 850.4, 12.5, 30.2, "tlak veći na strani +x i +y", 4},
                       {"LIVE", 310.2, 4.1, 12, "tlak veći na strani +x i +y", 5},
                       {"WINDX", -40, 0, 95.5, "tlak veći na strani +x", 6},
                   });
    EXPECT_EQ(r.Nodes, (std::vector<std::string>{"1", "2"}));
}

TEST(ImportReactions, EtabsTabSeparatedWithDecimalComma) {
    const TImportResult r = ImportReactions(Table("etabs.txt"), "7", Preset("etabs"));
    ExpectCases(r, {
                       {"Dead", 1200.5, -20.25, 0, "tlak veći na strani -y", 3},
                       {"Snow", 180, 0, -15.5, "tlak veći na strani -x", 4},
                   });
}

TEST(ImportReactions, SciaSemicolonsWithUnitsInTheCaptions) {
    // Rz in N and moments in Nm, as the captions say.
    const TImportResult r = ImportReactions(Table("scia.csv"), "S3", Preset("scia"));
    ExpectCases(r, {
                       {"Stalno", 450, 0, 60, "tlak veći na strani +x", 2},
                       {"Vjetar +y", -15, 25, 0, "tlak veći na strani +y", 3},
                   });
}

TEST(ImportReactions, GenericLayoutWithChosenUnits) {
    TImportOptions o = Preset("opci");
    ExpectCases(ImportReactions(Table("opci.txt"), "A1", o),
                {
                    {"G", 1000, 0, -50, "tlak veći na strani -x", 2},
                    {"Korisno", 400, -30, 0, "tlak veći na strani -y", 3},
                });
    // The same table in MN and MNm.
    o.ForceUnit = TForceUnit::MN;
    o.MomentUnit = TMomentUnit::MNm;
    const TImportResult r = ImportReactions(Table("opci.txt"), "A1", o);
    ASSERT_TRUE(r.Ok());
    EXPECT_NEAR(r.Cases[0].N, 1.0e6, 1e-6);
    EXPECT_NEAR(r.Cases[0].My, -5.0e4, 1e-6);
}

TEST(ImportReactions, SignRuleAndAxesMoveTheHigherPressure) {
    struct Case {
        TSignRule Sign;
        TModelAxis X, Y;
        double N, Mx, My;
        std::string Side;
    } cases[] = {
        // DEAD of the SAP2000 table: F3 = 850,4, M1 = 12,5, M2 = -30,2.
        {TSignRule::Reactions, {'X', 1}, {'Y', 1}, 850.4, 12.5, 30.2, "tlak veći na strani +x i +y"},
        // Read as actions on the footing every moment turns: the pressure rises on the other sides.
        {TSignRule::Actions, {'X', 1}, {'Y', 1}, -850.4, -12.5, -30.2, "tlak veći na strani -x i -y"},
        // Footing x along -X: the x side flips, y stays.
        {TSignRule::Reactions, {'X', -1}, {'Y', 1}, 850.4, 12.5, -30.2, "tlak veći na strani -x i +y"},
        // Footing x along +Y and y along -X: the model's +Y side is the footing's +x, +X its -y.
        {TSignRule::Reactions, {'Y', 1}, {'X', -1}, 850.4, -30.2, 12.5, "tlak veći na strani +x i -y"},
        {TSignRule::Actions, {'Y', 1}, {'X', -1}, -850.4, 30.2, -12.5, "tlak veći na strani -x i +y"},
    };
    for (const Case& c : cases) {
        TImportOptions o = Preset("sap2000");
        o.Sign = c.Sign;
        o.X = c.X;
        o.Y = c.Y;
        const TImportResult r = ImportReactions(Table("sap2000.csv"), "1", o);
        ASSERT_TRUE(r.Ok());
        const TImportedCase& dead = r.Cases[0];
        EXPECT_NEAR(dead.N, c.N, 1e-9) << c.Side;
        EXPECT_NEAR(dead.Mx, c.Mx, 1e-9) << c.Side;
        EXPECT_NEAR(dead.My, c.My, 1e-9) << c.Side;
        EXPECT_EQ(PressureSide(dead.Mx, dead.My), c.Side);
    }
}

TEST(ImportReactions, BadRowsAreListedAndNothingIsImported) {
    const std::string table =
        "Joint,OutputCase,F3,M1,M2\n"
        "1,DEAD,800,0,0\n"
        "1,LIVE,abc,0,0\n"
        "1,SNOW,100,0\n"
        "2,DEAD,x,y,z\n"  // another node: not imported, not checked
        "1,,100,0,0\n"
        "1,DEAD,10,0,0\n";
    const TImportResult r = ImportReactions(table, "1", Preset("sap2000"));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Errors, (std::vector<std::string>{
                            "Redak 3: F3 = \"abc\" nije broj.",
                            "Redak 4: nedostaje vrijednost u stupcu M2.",
                            "Redak 6: nedostaje naziv slučaja opterećenja (stupac OutputCase).",
                            "Redak 7: slučaj \"DEAD\" ponavlja se (redak 2).",
                        }));
}

TEST(ImportReactions, TableProblemsAsAWhole) {
    EXPECT_EQ(ImportReactions("a,b,c\n1,2,3\n", "1", Preset("sap2000")).Errors,
              (std::vector<std::string>{
                  "Tablica nema retka zaglavlja sa stupcima Joint, OutputCase, F3, M1, M2."}));
    EXPECT_EQ(ImportReactions(Table("sap2000.csv"), "9", Preset("sap2000")).Errors,
              (std::vector<std::string>{"Čvor \"9\" nije u tablici (čvorovi: 1, 2)."}));
    const TImportResult units = ImportReactions(
        "Joint,OutputCase,F3,M1,M2\nText,Text,Kip,Kip-ft,Kip-ft\n1,D,1,0,0\n", "1", Preset("sap2000"));
    ASSERT_FALSE(units.Errors.empty());
    EXPECT_EQ(units.Errors.front(), "Redak 2: nepoznata jedinica sile \"Kip\".");
    // A changed column mapping finds captions of another layout.
    TImportOptions o = Preset("sap2000");
    o.Columns = {"Node", "Load", "Vertical", "MomX", "MomY"};
    const TImportResult mapped = ImportReactions("Node;Load;Vertical;MomX;MomY\nK1;G;10,5;0;0\n", "K1", o);
    ASSERT_TRUE(mapped.Ok());
    EXPECT_DOUBLE_EQ(mapped.Cases[0].N, 10.5);
}

TEST(GuessAction, KindAndCategoryFromCommonNames) {
    struct Case {
        std::string Name;
        TActionKind Kind;
        std::string Category, Group;
        double Psi0;
    } cases[] = {
        {"DEAD", akPermanent, "", "", 0},
        {"SelfWeight", akPermanent, "", "", 0},
        {"Stalno 2", akPermanent, "", "", 0},
        {"Vlastita težina", akPermanent, "", "", 0},
        {"WIND +X", akVariable, "Vjetar", "Vjetar", 0.6},
        {"Vjetar -y", akVariable, "Vjetar", "Vjetar", 0.6},
        {"SNOW", akVariable, "Snijeg", "", 0.5},
        {"snijeg", akVariable, "Snijeg", "", 0.5},
        {"LIVE", akVariable, "A", "", 0.7},
    };
    for (const Case& c : cases) {
        const TAction a = GuessAction(TImportedCase{c.Name, 100, 1, 2, 1});
        EXPECT_EQ(a.Vrsta, c.Kind) << c.Name;
        EXPECT_EQ(a.Kategorija, c.Category) << c.Name;
        EXPECT_EQ(a.Grupa, c.Group) << c.Name;
        EXPECT_DOUBLE_EQ(a.Psi0, c.Psi0) << c.Name;
        EXPECT_EQ(a.Naziv, c.Name);
        EXPECT_DOUBLE_EQ(a.N, 100);
    }
}

}  // namespace
}  // namespace vornak
