// A plan from the tables an analysis program exports: the support reactions of every node, and the
// nodes' coordinates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loads/reaction_import.h"
#include "plan/plan.h"

namespace vornak {

// One row of a coordinate table: node, X and Y in m, and the footing's rotation in degrees.
struct TNodePosition {
    std::string Node;
    double X = 0, Y = 0;
    double Rotation = 0;
};

struct TPositionTable {
    std::vector<TNodePosition> Rows;
    std::vector<std::string> Errors;  // "Redak 4: ..." per bad row
};

// Reads "node, X, Y [, rotation]" rows (tab, semicolon or comma separated; a decimal comma only
// with tab or semicolon; a header row is skipped). A node listed twice is an error.
TPositionTable ReadPositionTable(std::string_view text);

struct TPlanImport {
    TPlan Plan;
    std::vector<std::string> Errors;  // while any is present the plan must not be used
    bool Ok() const { return Errors.empty(); }
};

// A plan whose footings are every node of the reaction table, marked T1, T2 ... in the order of the
// table, at the positions of the coordinate table; the load cases are those of the first node (kind
// and category guessed from their names), and every node must have exactly these. `shared` gives
// the shared data (its load cases are replaced) and the column of every footing. The footing's x
// axis lies at its rotation from the plan's X axis, so the moments of the table (in the plan's axes
// after `options`) are turned into the footing's axes.
TPlanImport PlanFromTables(const TVornakInput& shared, std::string_view reactions,
                           const TImportOptions& options, std::string_view positions);

}  // namespace vornak
