/*
 * Reads a delimited table of support reactions exported by an analysis program and turns one
 * node's rows into footing load cases. The text is split into lines, the header row is searched
 * for by trying tab, semicolon and comma against the wanted captions, an optional units row under
 * it is detected, and each row of the chosen node is parsed, scaled to kN and kNm and mapped to
 * the footing's signs and axes. Problems are gathered as messages in the result rather than
 * thrown, and every node's id is collected so that a missing node can be reported with the list.
 * Small parsers for axes and units, the presets and a name-based guess of the action kind share
 * the same normalising helpers.
 */
#include "loads/reaction_import.h"

#include <cmath>
#include <limits>
#include <optional>

#include "text/number_text.h"

namespace vornak {

namespace {

// A header row further down than this is reported as missing.
constexpr std::size_t kMaxHeaderSearchLines = 50;

// ASCII-only lowering: the bytes of multi-byte UTF-8 characters pass unchanged, so "Č" and "č"
// still compare as different.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Blanks are only space, tab, CR and LF.
std::string Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t a = 0, b = s.size();
    while (a < b && blank(s[a]))
        ++a;
    while (b > a && blank(s[b - 1]))
        --b;
    return std::string(s.substr(a, b - a));
}

// A caption for comparison: lower case, without blanks, '_' and a unit in brackets.
std::string Normal(std::string_view caption) {
    std::string out;
    for (char c : caption) {
        // Everything from the first bracket on is dropped, so "F3 [kN]" and "f3" both become "f3".
        if (c == '[' || c == '(') break;
        if (c == ' ' || c == '\t' || c == '_') continue;
        out += Lower(c);
    }
    return out;
}

// The unit in brackets of a caption ("F3 [kN]" -> "kN"), or empty.
std::string BracketUnit(std::string_view caption) {
    const auto open = caption.find_first_of("[(");
    if (open == std::string_view::npos) return {};
    // Without a closing bracket, the rest of the caption after the opening one is taken as the
    // unit.
    const auto close = caption.find_first_of("])", open + 1);
    return Trim(caption.substr(open + 1,
                               close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

// Drops blanks, '-', '*', '.', '/' and the UTF-8 middle dot, and lowers the rest, so "KN-m",
// "kN·m" and "kNm" all give "knm".
std::string UnitKey(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '-' || c == '*' || c == '.' || c == '/') continue;
        if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xB7) {  // middle dot
            ++i;
            continue;
        }
        out += Lower(c);
    }
    return out;
}

// Cells of one line; double quotes enclose a cell that may hold the separator ("" is a quote).
std::vector<std::string> SplitLine(std::string_view line, char sep) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    // After the closing quote the cell is no longer quoted, so any text before the
                    // next separator is appended as it stands.
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == '"' && Trim(cell).empty()) {
            quoted = true;
            cell.clear();
        } else if (c == sep) {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell is always pushed, so an empty line yields one empty cell and "a,b," yields
    // three cells.
    cells.push_back(Trim(cell));
    return cells;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "<=" lets a text ending in "\n" produce a final empty line, and lets an empty text produce
    // one empty line.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Strips the CR of CR LF line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // A byte-order mark in front of the first caption is no part of it.
    if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
    return lines;
}

// The index of the first caption of `wanted` ('|'-separated alternatives) present in `cells`.
std::optional<std::size_t> FindColumn(const std::vector<std::string>& cells, std::string_view wanted) {
    std::size_t start = 0;
    while (start <= wanted.size()) {
        const auto bar = wanted.find('|', start);
        const std::string alt = Normal(
            wanted.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The alternatives are tried in the order of the list, so the first alternative found
            // in any cell wins, not the leftmost cell. Empty alternatives (from "||" or an empty
            // map entry) are skipped and never match an empty caption.
            if (!alt.empty() && Normal(cells[i]) == alt) return i;
        }
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return std::nullopt;
}

// The first caption of a '|' list, as messages name the column.
std::string FirstCaption(std::string_view wanted) {
    return Trim(wanted.substr(0, wanted.find('|')));
}

struct THeader {
    // Node, Case, Fz, Mx and My are indices into Cells, which is kept so that messages can quote
    // the table's own caption text.
    std::size_t Line = 0;  // index into the lines
    char Sep = ',';
    std::size_t Node = 0, Case = 0, Fz = 0, Mx = 0, My = 0;
    std::vector<std::string> Cells;
};

std::optional<THeader> FindHeader(const std::vector<std::string>& lines, const TColumnMap& map) {
    for (std::size_t l = 0; l < lines.size() && l < kMaxHeaderSearchLines; ++l) {
        // A line is skipped for any separator it does not contain; the first separator whose split
        // yields all five columns wins, so a tab-separated header whose captions contain commas
        // still splits on tabs.
        for (char sep : {'\t', ';', ','}) {
            if (lines[l].find(sep) == std::string::npos) continue;
            std::vector<std::string> cells = SplitLine(lines[l], sep);
            const auto node = FindColumn(cells, map.Node);
            const auto cs = FindColumn(cells, map.Case);
            const auto fz = FindColumn(cells, map.Fz);
            const auto mx = FindColumn(cells, map.Mx);
            const auto my = FindColumn(cells, map.My);
            if (node && cs && fz && mx && my)
                return THeader{l, sep, *node, *cs, *fz, *mx, *my, std::move(cells)};
        }
    }
    return std::nullopt;
}

// Factor to kN: N gives 1e-3, MN gives 1e3, and kN gives 1.
double ForceFactor(TForceUnit u) {
    switch (u) {
        case TForceUnit::N:
            return 1e-3;
        case TForceUnit::MN:
            return 1e3;
        case TForceUnit::kN:
            break;
    }
    return 1.0;
}

double MomentFactor(TMomentUnit u) {
    switch (u) {
        case TMomentUnit::Nm:
            return 1e-3;
        case TMomentUnit::MNm:
            return 1e3;
        case TMomentUnit::kNm:
            break;
    }
    return 1.0;
}

// A cell counts as a number when TextToFloat returns anything other than the NaN fallback.
bool IsNumber(std::string_view cell) {
    return !std::isnan(TextToFloat(cell, std::numeric_limits<double>::quiet_NaN()));
}

bool Contains(const std::string& lower, std::string_view word) {
    return lower.find(word) != std::string::npos;
}

}  // namespace

bool ParseModelAxis(std::string_view text, TModelAxis& axis) {
    const std::string t = Trim(text);
    int sign = 1;
    std::string_view rest = t;
    // An optional sign, then exactly one letter: "-y" gives {'Y', -1}, "X" gives {'X', 1}; on
    // false the axis is left untouched.
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        sign = rest[0] == '-' ? -1 : 1;
        rest.remove_prefix(1);
    }
    if (rest.size() != 1) return false;
    const char c = static_cast<char>(rest[0] == 'x' ? 'X' : rest[0] == 'y' ? 'Y' : rest[0]);
    if (c != 'X' && c != 'Y') return false;
    axis = TModelAxis{c, sign};
    return true;
}

bool ParseForceUnit(std::string_view text, TForceUnit& unit) {
    // Compared through UnitKey, so "KN" and "k N" both give kN; the unit is unchanged when false
    // is returned.
    const std::string k = UnitKey(text);
    if (k == "n")
        unit = TForceUnit::N;
    else if (k == "kn")
        unit = TForceUnit::kN;
    else if (k == "mn")
        unit = TForceUnit::MN;
    else
        return false;
    return true;
}

bool ParseMomentUnit(std::string_view text, TMomentUnit& unit) {
    const std::string k = UnitKey(text);
    if (k == "nm")
        unit = TMomentUnit::Nm;
    else if (k == "knm")
        unit = TMomentUnit::kNm;
    else if (k == "mnm")
        unit = TMomentUnit::MNm;
    else
        return false;
    return true;
}

const std::vector<TImportPreset>& ImportPresets() {
    // Built once on the first call; each preset sets only the columns and keeps the defaults of
    // TImportOptions for units, sign rule and axes.
    static const std::vector<TImportPreset> presets = [] {
        std::vector<TImportPreset> p;
        auto add = [&p](std::string_view name, std::string_view description, TColumnMap map) {
            TImportOptions o;
            o.Columns = std::move(map);
            p.push_back({name, description, o});
        };
        add("sap2000", "SAP2000: Joint, OutputCase, F3, M1, M2 (reakcije)",
            {"Joint", "OutputCase|Output Case|LoadCase", "F3", "M1", "M2"});
        add("etabs", "ETABS: Label, Output Case, FZ, MX, MY (reakcije)",
            {"Label|Joint|Unique Name|Point", "Output Case|OutputCase|Load Case/Combo", "FZ", "MX", "MY"});
        add("scia", "SCIA Engineer: Node, Case, Rz, Mx, My (reakcije)",
            {"Node|Support|Čvor|Cvor", "Case|Load case|LC|Slučaj|Slucaj", "Rz", "Mx", "My"});
        add("opci", "općeniti: Node/Joint/Čvor, Case/LC/Slučaj, FZ, MX, MY (reakcije)",
            {"Node|Joint|Čvor|Cvor|Oslonac", "Case|Load case|LC|Slučaj|Slucaj|Djelovanje|Opterećenje",
             "FZ|Fz|N", "MX|Mx", "MY|My"});
        return p;
    }();
    return presets;
}

const TImportPreset* FindImportPreset(std::string_view name) {
    // Both sides go through Normal, so "SAP 2000" or "Sap2000" finds "sap2000".
    const std::string key = Normal(name);
    for (const TImportPreset& p : ImportPresets()) {
        if (Normal(p.Name) == key) return &p;
    }
    return nullptr;
}

TImportResult ImportReactions(std::string_view text, std::string_view node, const TImportOptions& options) {
    TImportResult r;
    const std::vector<std::string> lines = SplitLines(text);
    const TColumnMap& map = options.Columns;
    const std::optional<THeader> found = FindHeader(lines, map);
    // Without a header only this one message is given, naming the first caption of each column.
    if (!found) {
        r.Errors.push_back("Tablica nema retka zaglavlja sa stupcima " + FirstCaption(map.Node) + ", " +
                           FirstCaption(map.Case) + ", " + FirstCaption(map.Fz) + ", " +
                           FirstCaption(map.Mx) + ", " + FirstCaption(map.My) + ".");
        return r;
    }
    const THeader& h = *found;
    TForceUnit force_unit = options.ForceUnit;
    TMomentUnit moment_unit = options.MomentUnit;
    auto line_error = [&r](std::size_t line, const std::string& text_) {
        r.Errors.push_back("Redak " + std::to_string(line + 1) + ": " + text_);
    };
    // Units written in the captions ("F3 [kN]") are what the program exported.
    if (const std::string u = BracketUnit(h.Cells[h.Fz]); !u.empty() && !ParseForceUnit(u, force_unit))
        line_error(h.Line, "nepoznata jedinica sile \"" + u + "\".");
    for (std::size_t c : {h.Mx, h.My}) {
        if (const std::string u = BracketUnit(h.Cells[c]); !u.empty() && !ParseMomentUnit(u, moment_unit))
            line_error(h.Line, "nepoznata jedinica momenta \"" + u + "\".");
    }

    std::size_t first = h.Line + 1;
    // A units row under the header (SAP2000 and ETABS write one: "Text  Text  KN  KN-m").
    if (first < lines.size()) {
        const std::vector<std::string> cells = SplitLine(lines[first], h.Sep);
        // The row under the header counts as a units row when its Fz cell is non-empty and not a
        // number. Being read after the captions, its units win over bracketed ones; the row itself
        // is then skipped.
        if (h.Fz < cells.size() && !cells[h.Fz].empty() && !IsNumber(cells[h.Fz])) {
            if (!ParseForceUnit(cells[h.Fz], force_unit))
                line_error(first, "nepoznata jedinica sile \"" + cells[h.Fz] + "\".");
            for (std::size_t c : {h.Mx, h.My}) {
                if (c < cells.size() && !ParseMomentUnit(cells[c], moment_unit))
                    line_error(first, "nepoznata jedinica momenta \"" + cells[c] + "\".");
            }
            ++first;
        }
    }
    const double kf = ForceFactor(force_unit);
    const double km = MomentFactor(moment_unit);
    // Cells are already trimmed by SplitLine, so the node is trimmed too to compare equal.
    const std::string wanted = Trim(node);

    for (std::size_t l = first; l < lines.size(); ++l) {
        const std::vector<std::string> cells = SplitLine(lines[l], h.Sep);
        bool empty = true;
        for (const std::string& c : cells)
            empty = empty && c.empty();
        // Rows whose cells are all empty are skipped silently, including the final empty line that
        // a trailing line break produces.
        if (empty) continue;
        const std::string id = h.Node < cells.size() ? cells[h.Node] : std::string();
        bool known = false;
        for (const std::string& n : r.Nodes)
            known = known || n == id;
        // Ids are recorded before filtering on the wanted node, so that a later "not found"
        // message can list them.
        if (!known && !id.empty()) r.Nodes.push_back(id);
        // Rows of other nodes are not validated at all.
        if (id != wanted) continue;

        TImportedCase c;
        c.Line = static_cast<int>(l + 1);
        c.Name = h.Case < cells.size() ? cells[h.Case] : std::string();
        if (c.Name.empty()) {
            line_error(l, "nedostaje naziv slučaja opterećenja (stupac " + h.Cells[h.Case] + ").");
            continue;
        }
        bool ok = true;
        // A missing or non-numeric cell records an error and returns 0; all three columns are
        // still evaluated, so each bad cell of the row is reported.
        auto number = [&](std::size_t col) {
            if (col >= cells.size() || cells[col].empty()) {
                line_error(l, "nedostaje vrijednost u stupcu " + h.Cells[col] + ".");
                ok = false;
                return 0.0;
            }
            const double v = TextToFloat(cells[col], std::numeric_limits<double>::quiet_NaN());
            if (std::isnan(v)) {
                line_error(l, h.Cells[col] + " = \"" + cells[col] + "\" nije broj.");
                ok = false;
                return 0.0;
            }
            return v;
        };
        const double fz = number(h.Fz) * kf;
        const double m_x = number(h.Mx) * km;
        const double m_y = number(h.My) * km;
        if (!ok) continue;
        // A repeated case name is reported with the line of its first occurrence, and the later
        // row is dropped.
        for (const TImportedCase& e : r.Cases) {
            if (e.Name == c.Name) {
                line_error(l,
                           "slučaj \"" + c.Name + "\" ponavlja se (redak " + std::to_string(e.Line) + ").");
                ok = false;
            }
        }
        if (!ok) continue;

        // Action of the column on the footing: N downwards (compression positive) and the moment
        // vector about the model's X and Y axes.
        const bool reactions = options.Sign == TSignRule::Reactions;
        // A reaction on the structure is the opposite of the column's action on the footing: with
        // Z up, a reaction Fz = 500 gives N = 500 compression, while an action Fz = -500 gives the
        // same N = 500. The moment vectors are negated likewise.
        c.N = reactions ? fz : -fz;
        const double mvx = reactions ? -m_x : m_x;
        const double mvy = reactions ? -m_y : m_y;
        // N times the resultant's offset along the model's X and Y: a moment about +Y moves the
        // resultant towards +X, one about +X towards -Y.
        const double nx = mvy;
        // Example with the default axes: a moment vector of 50 about +Y gives nx = 50 and My = 50;
        // one of 30 about +X gives ny = -30 and Mx = -30, the resultant moving towards -y.
        const double ny = -mvx;
        // Picks the model component that lies along the footing axis and flips it for a negative
        // sign; with the footing's x mapped to model "-Y", My = -ny.
        auto along = [&](const TModelAxis& a) { return a.Sign * (a.Axis == 'X' ? nx : ny); };
        c.My = along(options.X);  // N e_x
        c.Mx = along(options.Y);  // N e_y
        r.Cases.push_back(c);
    }
    // Checked after the rows, so this message is added to any row errors instead of preventing
    // them.
    if (options.X.Axis == options.Y.Axis)
        r.Errors.push_back("Osi temelja x i y moraju ležati duž različitih osi modela.");
    // Given only when nothing else failed; at most 20 node ids are listed, with "..." after them
    // when there are more.
    if (r.Cases.empty() && r.Errors.empty()) {
        std::string list;
        for (std::size_t i = 0; i < r.Nodes.size() && i < 20; ++i)
            list += (i == 0 ? "" : ", ") + r.Nodes[i];
        if (r.Nodes.size() > 20) list += ", ...";
        r.Errors.push_back("Čvor \"" + wanted + "\" nije u tablici" +
                           (list.empty() ? "." : " (čvorovi: " + list + ")."));
    }
    // More cases than kMaxActions is an error, but the cases are still returned in the result.
    if (r.Cases.size() > static_cast<std::size_t>(kMaxActions))
        r.Errors.push_back("Čvor \"" + wanted + "\" ima " + std::to_string(r.Cases.size()) +
                           " slučajeva opterećenja; najviše je 20 djelovanja.");
    return r;
}

std::string PressureSide(double mx, double my) {
    std::string side;
    // Positive My puts the higher pressure on +x and positive Mx on +y: mx = -10, my = 5 gives
    // "tlak veći na strani +x i -y"; both zero give "centrično".
    if (my > 0) side = "+x";
    if (my < 0) side = "-x";
    if (mx != 0) side += std::string(side.empty() ? "" : " i ") + (mx > 0 ? "+y" : "-y");
    return side.empty() ? "centrično" : "tlak veći na strani " + side;
}

TAction GuessAction(const TImportedCase& c) {
    std::string lower;
    for (char ch : c.Name)
        lower += Lower(ch);
    // The lowered name is searched for substrings in a fixed order (permanent words first, then
    // wind, then snow), so a name holding both "snow" and "dead" becomes permanent.
    if (Contains(lower, "dead") || Contains(lower, "self") || Contains(lower, "stalno") ||
        Contains(lower, "vlastit"))
        return PermanentAction(c.Name, c.N, c.Mx, c.My);
    if (Contains(lower, "wind") || Contains(lower, "vjetar"))
        return VariableAction(c.Name, "Vjetar", c.N, c.Mx, c.My, "Vjetar");
    if (Contains(lower, "snow") || Contains(lower, "snijeg"))
        return VariableAction(c.Name, "Snijeg", c.N, c.Mx, c.My);
    return VariableAction(c.Name, "A", c.N, c.Mx, c.My);
}

}  // namespace vornak
