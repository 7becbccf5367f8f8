// Import of column reactions from the tables that analysis programs export (CSV, tab-separated text,
// the clipboard): one node's load cases become the project's load cases.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/actions.h"

namespace vornak {

// What the table's force and moment columns are: the supports' reactions on the structure (what
// analysis programs list), or the column's actions on the footing; both in the model's axes, Z up.
enum class TSignRule { Reactions, Actions };

enum class TForceUnit { N, kN, MN };
enum class TMomentUnit { Nm, kNm, MNm };

// A footing axis as a signed axis of the model: "+X", "-X", "+Y", "-Y".
struct TModelAxis {
    char Axis = 'X';  // 'X' or 'Y'
    int Sign = 1;     // +1 or -1
};

// Column captions of the table, matched without regard to letter case, blanks and a unit in
// brackets; several captions may be given separated by '|', the first present one counts.
struct TColumnMap {
    std::string Node, Case, Fz, Mx, My;
};

struct TImportOptions {
    TColumnMap Columns;
    TForceUnit ForceUnit = TForceUnit::kN;
    TMomentUnit MomentUnit = TMomentUnit::kNm;
    TSignRule Sign = TSignRule::Reactions;
    TModelAxis X{'X', 1};  // the footing's x axis in the model
    TModelAxis Y{'Y', 1};  // the footing's y axis in the model
};

struct TImportPreset {
    std::string_view Name;
    std::string_view Description;
    TImportOptions Options;
};

// SAP2000 (Joint, OutputCase, F3, M1, M2), ETABS (Label, Output Case, FZ, MX, MY), SCIA Engineer
// (Node, Case, Rz, Mx, My) and a generic layout (Node/Joint/Čvor, Case/LC/Slučaj, FZ, MX, MY); all
// list support reactions in kN and kNm.
const std::vector<TImportPreset>& ImportPresets();
const TImportPreset* FindImportPreset(std::string_view name);

// One load case of the chosen node, converted to the footing's conventions (N compression
// positive, Mx giving an eccentricity along y, My along x; kN, kNm).
struct TImportedCase {
    std::string Name;
    double N = 0, Mx = 0, My = 0;
    int Line = 0;  // 1-based line of the table
};

struct TImportResult {
    std::vector<std::string> Nodes;  // every node of the table, in order of first appearance
    std::vector<TImportedCase> Cases;
    // "Redak 7: ..." per bad row of the chosen node, and problems of the table as a whole. While
    // any is present nothing may be imported.
    std::vector<std::string> Errors;
    bool Ok() const { return Errors.empty() && !Cases.empty(); }
};

// Reads the table (tab, semicolon or comma separated; decimal comma or point; lines before the
// header row and a units row right under it are skipped, the units row setting the units when it
// names them) and converts the rows of `node`.
TImportResult ImportReactions(std::string_view text, std::string_view node, const TImportOptions& options);

// "tlak veći na strani +x", "tlak veći na strani +x i -y", or "centrično" when no moment acts.
std::string PressureSide(double mx, double my);

// A load case of the footing for an imported case, its kind and category guessed from the name:
// dead, self, stalno, vlastit -> G; wind, vjetar -> wind (group "Vjetar", so that directions never
// act together); snow, snijeg -> snow; anything else imposed, category A.
TAction GuessAction(const TImportedCase& c);

// A signed model axis from "+X", "-x", "Y" ...; false for anything else.
bool ParseModelAxis(std::string_view text, TModelAxis& axis);
bool ParseForceUnit(std::string_view text, TForceUnit& unit);
bool ParseMomentUnit(std::string_view text, TMomentUnit& unit);

}  // namespace vornak
