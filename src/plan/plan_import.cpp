// A plan from reaction and coordinate tables.
#include "plan/plan_import.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

#include "text/number_text.h"

namespace vornak {

namespace {

// Besides blanks and line ends, double quotes are stripped from both ends, so quoted cells such as
// "\"N12\"" come out as N12.
std::string Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"'; };
    std::size_t a = 0, b = s.size();
    while (a < b && blank(s[a]))
        ++a;
    while (b > a && blank(s[b - 1]))
        --b;
    return std::string(s.substr(a, b - a));
}

// Every separator starts a new cell, so empty cells are kept. "a;;b" gives three cells, and a
// trailing ";" gives an empty last cell.
std::vector<std::string> Split(std::string_view line, char sep) {
    std::vector<std::string> cells;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = line.find(sep, pos);
        cells.push_back(
            Trim(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos)));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return cells;
}

// Text that cannot be read as a number comes out NaN here; callers test it with isfinite.
double Number(const std::string& cell) {
    return TextToFloat(cell, std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

TPositionTable ReadPositionTable(std::string_view text) {
    TPositionTable t;
    // One separator is chosen for the whole text, with tab before semicolon before comma. A single
    // tab anywhere makes every line tab separated.
    const char sep = text.find('\t') != std::string_view::npos  ? '\t'
                     : text.find(';') != std::string_view::npos ? ';'
                                                                : ',';
    std::unordered_map<std::string, std::size_t> seen;  // node -> line
    std::size_t line_no = 0;
    bool first_row = true;
    // The loop runs while pos < size, so a trailing newline adds no extra row. line_no still
    // counts blank lines, so messages match the file.
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        if (Trim(line).empty()) continue;
        const std::vector<std::string> cells = Split(line, sep);
        const std::string prefix = "Redak " + std::to_string(line_no) + ": ";
        const bool numbers =
            cells.size() >= 3 && std::isfinite(Number(cells[1])) && std::isfinite(Number(cells[2]));
        // Only the first non-blank row can be a header, and only if its cells 1 and 2 are not both
        // numbers. A first row such as "N1;0;0" is read as data.
        if (first_row && !numbers) {  // the header
            first_row = false;
            continue;
        }
        first_row = false;
        if (cells.size() < 3 || cells[0].empty()) {
            t.Errors.push_back(prefix + "očekuju se čvor, X i Y.");
            continue;
        }
        TNodePosition p;
        p.Node = cells[0];
        p.X = Number(cells[1]);
        p.Y = Number(cells[2]);
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
            t.Errors.push_back(prefix + "koordinate čvora " + p.Node + " nisu brojevi.");
            continue;
        }
        // The rotation column is optional; a missing or empty fourth cell leaves the rotation at
        // 0.
        if (cells.size() > 3 && !cells[3].empty()) {
            p.Rotation = Number(cells[3]);
            if (!std::isfinite(p.Rotation)) {
                t.Errors.push_back(prefix + "kut čvora " + p.Node + " nije broj.");
                continue;
            }
        }
        // The first row for a node is kept. Each later one is an error that names the line of the
        // first.
        if (const auto it = seen.find(p.Node); it != seen.end()) {
            t.Errors.push_back(prefix + "čvor " + p.Node + " već je naveden u retku " +
                               std::to_string(it->second) + ".");
            continue;
        }
        seen.emplace(p.Node, line_no);
        t.Rows.push_back(std::move(p));
    }
    // A table with no rows and no errors (all blank, or only a header) still reports one error, so
    // callers can rely on Errors.
    if (t.Rows.empty() && t.Errors.empty()) t.Errors.push_back("Tablica koordinata nema nijednog čvora.");
    return t;
}

TPlanImport PlanFromTables(const TVornakInput& shared, std::string_view reactions,
                           const TImportOptions& options, std::string_view positions) {
    TPlanImport r;
    // The caller's shared data is copied with its load cases cleared; they are rebuilt below from
    // the reaction table.
    r.Plan.Shared = shared;
    r.Plan.Shared.Djelovanja.clear();
    r.Plan.Shared.NumLC = 0;

    const TPositionTable table = ReadPositionTable(positions);
    for (const std::string& e : table.Errors)
        r.Errors.push_back("Tablica koordinata, " + e);
    // Pointers into table.Rows, which stays alive and unchanged for the rest of this function.
    std::unordered_map<std::string, const TNodePosition*> at;
    for (const TNodePosition& p : table.Rows)
        at.emplace(p.Node, &p);

    // The node list comes with any node's import; the first node's cases name the plan's load cases.
    const TImportResult probe = ImportReactions(reactions, "", options);
    // Without a node list nothing can be built. If the import gave no error of its own, one is
    // added, so the result is never an empty plan with no errors.
    if (probe.Nodes.empty()) {
        for (const std::string& e : probe.Errors)
            r.Errors.push_back("Tablica reakcija: " + e);
        if (probe.Errors.empty()) r.Errors.push_back("Tablica reakcija nema nijednog čvora.");
        return r;
    }
    std::vector<std::string> case_names;
    for (std::size_t i = 0; i < probe.Nodes.size(); ++i) {
        const std::string& node = probe.Nodes[i];
        // Each node is imported again on its own. A node that fails is reported and gets no
        // footing, but marks keep the node's place in the list: if the second node fails, the
        // footings are T1 and T3.
        const TImportResult imp = ImportReactions(reactions, node, options);
        if (!imp.Ok()) {
            for (const std::string& e : imp.Errors)
                r.Errors.push_back("Tablica reakcija, čvor " + node + ": " + e);
            continue;
        }
        // The load cases are set by the first node that imports without error. Their forces are
        // zeroed because each footing's forces are kept in its own Forces.
        if (case_names.empty()) {
            for (const TImportedCase& c : imp.Cases) {
                case_names.push_back(c.Name);
                TAction a = GuessAction(c);
                a.N = a.Mx = a.My = 0;
                r.Plan.Shared.Djelovanja.push_back(std::move(a));
            }
        }
        TPlanFooting f;
        f.Mark = "T" + std::to_string(i + 1);
        f.Node = node;
        f.Bc = shared.Bc;
        f.Lc = shared.Lc;
        if (const auto it = at.find(node); it != at.end()) {
            f.X = it->second->X;
            f.Y = it->second->Y;
            f.Rotation = it->second->Rotation;
        } else {
            r.Errors.push_back("Čvor " + node + " nema koordinata u tablici koordinata.");
        }
        // The moments as N times the offsets along the plan's axes, turned into the footing's axes.
        const double t = f.Rotation * std::numbers::pi / 180.0;
        const double c = std::cos(t), s = std::sin(t);
        // Every footing gets one slot per plan load case. A case the node lacks keeps default
        // forces and is reported below.
        f.Forces.resize(case_names.size());
        std::vector<bool> found(case_names.size(), false);
        for (const TImportedCase& ic : imp.Cases) {
            std::size_t k = 0;
            while (k < case_names.size() && case_names[k] != ic.Name)
                ++k;
            if (k == case_names.size()) {
                r.Errors.push_back("Čvor " + node + " ima slučaj opterećenja \"" + ic.Name +
                                   "\" kojeg prvi čvor (" + probe.Nodes.front() + ") nema.");
                continue;
            }
            found[k] = true;
            // Rotates the moments by the footing's angle; N is unchanged. At 90°, c = 0 and s = 1,
            // so the footing's Mx is -My and its My is Mx of the table. At 0° both are unchanged.
            f.Forces[k] = {ic.N, ic.Mx * c - ic.My * s, ic.My * c + ic.Mx * s};
        }
        for (std::size_t k = 0; k < case_names.size(); ++k) {
            if (!found[k])
                r.Errors.push_back("Čvor " + node + " nema slučaj opterećenja \"" + case_names[k] + "\".");
        }
        r.Plan.Footings.push_back(std::move(f));
    }
    return r;
}

}  // namespace vornak
