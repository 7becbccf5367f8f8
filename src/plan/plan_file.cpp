// Plan file writer and reader.
#include "plan/plan_file.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "common/file_io.h"
#include "model/project_file.h"
#include "text/cp1250.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace vornak {

namespace {

constexpr int kPlanFormatVersion = 1;

// Only ASCII capitals are lowered; bytes of 0x80 and above stay as they are, so a key that holds
// other letters matches only byte for byte.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Strips spaces and tabs at both ends and a carriage return at the end, so a CRLF line loses its
// "\r". Blanks inside the value are kept.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A text value on one line in code page 1250; a character the code page lacks becomes "?".
std::string TextValue(std::string_view key, std::string_view value, std::vector<std::string>* warnings) {
    // Control characters and DEL become spaces so that a value can never end its line or start a
    // new key. For example "A\nB" is written as "A B".
    std::string clean;
    for (char c : value)
        clean += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
    const TCp1250Encoding enc = Utf8ToCp1250(clean);
    if (!enc.Unencodable.empty() && warnings != nullptr)
        warnings->push_back(
            "Oznaka temelja " + std::string(value) +
            " sadrži znakove koje kodna stranica 1250 ne može spremiti; spremljeni su kao \"?\".");
    // Each value takes one CRLF-terminated "key=value" line, the same shape that ScanPlanSections
    // splits at the first "=".
    return std::string(key) + "=" + enc.Bytes + "\r\n";
}

// Callers fix the decimals per key: 3 for coordinates and forces, 2 for angles and stresses, 4 for
// dimensions.
std::string NumberLine(std::string_view key, double v, int decimals) {
    return std::string(key) + "=" + FloatToText(decimals, v) + "\r\n";
}

// A value as read, trimmed, with its 1-based line number so that later errors can point back at
// it.
struct TLine {
    std::size_t Number = 0;
    std::string Value;
};

// One section of the plan's own as read: its header line and its keys (lower case, first wins).
struct TSection {
    std::size_t Line = 0;
    std::string Name;
    // Keys are stored in lower case, so every lookup must use a lower-case key. Number lowers the
    // key itself; the direct finds in this file use lower-case literals.
    std::map<std::string, TLine> Keys;
};

}  // namespace

// Writes the [Plan] keys first, then the shared project text, then one [TemeljN] section per
// footing numbered from 1 in vector order. Temelja is written so that the reader can check that no
// footing section went missing.
std::string PlanFileText(const TPlan& plan, std::vector<std::string>* warnings) {
    std::string out = "[Plan]\r\n";
    out += "Verzija=" + std::to_string(kPlanFormatVersion) + "\r\n";
    out += "Temelja=" + std::to_string(plan.Footings.size()) + "\r\n";
    out += "Tipova=" + std::to_string(plan.Types) + "\r\n";
    out += NumberLine("Visak", plan.MaxExtra, 2);
    out += ProjectFileText(plan.Shared, warnings);
    for (std::size_t i = 0; i < plan.Footings.size(); ++i) {
        const TPlanFooting& f = plan.Footings[i];
        out += "[Temelj" + std::to_string(i + 1) + "]\r\n";
        out += TextValue("Oznaka", f.Mark, warnings);
        // Cvor is left out when empty. On reading, a missing Cvor leaves Node empty, so the value
        // survives a round trip.
        if (!f.Node.empty()) out += TextValue("Cvor", f.Node, warnings);
        out += NumberLine("X", f.X, 3);
        out += NumberLine("Y", f.Y, 3);
        out += NumberLine("Kut", f.Rotation, 2);
        out += NumberLine("Bc", f.Bc, 4);
        out += NumberLine("Lc", f.Lc, 4);
        // Optional values are written only when they are set. The reader turns a missing key back
        // into an empty optional.
        if (f.SigmaRd) out += NumberLine("SigmaRd", *f.SigmaRd, 2);
        if (f.Df) out += NumberLine("Df", *f.Df, 4);
        if (f.B) out += NumberLine("B", *f.B, 4);
        if (f.L) out += NumberLine("L", *f.L, 4);
        if (f.H) out += NumberLine("H", *f.H, 4);
        // One D line per entry of Forces, numbered from 1. The reader demands exactly one for each
        // load case of the shared data.
        for (std::size_t k = 0; k < f.Forces.size(); ++k) {
            const TPlanForces& p = f.Forces[k];
            out += "D" + std::to_string(k + 1) + "=" + FloatToText(3, p.N) + ";" + FloatToText(3, p.Mx) +
                   ";" + FloatToText(3, p.My) + "\r\n";
        }
    }
    return out;
}

// The whole text, with its warnings, is built before anything is written. A character that code
// page 1250 cannot hold therefore gives a warning and never stops the save.
std::vector<std::string> SavePlan(const TPlan& plan, const std::string& path) {
    std::vector<std::string> warnings;
    const std::string bytes = PlanFileText(plan, &warnings);
    WriteFileAtomic(path, bytes);
    return warnings;
}

namespace {

// Reading errors name the file and the line.
class TPlanReader {
  public:
    // The message prefix is built once from the file's name and is put in front of every error
    // this reader reports.
    explicit TPlanReader(const std::string& name) : File("Datoteka \"" + FileNameOf(name) + "\"") {}

    const std::string File;

    // Builds the error without throwing; each caller throws it, so its own control flow stays
    // visible.
    PlanFileError FailAt(std::size_t line, const std::string& what) const {
        return PlanFileError(File + ", redak " + std::to_string(line) + ": " + what);
    }

    // A missing key gives an empty optional. A present key whose text does not come out finite
    // throws: the NaN passed as the second argument and any infinity both fail isfinite.
    std::optional<double> Number(const TSection& s, const std::string& key) const {
        const auto it = s.Keys.find(Lower(key));
        if (it == s.Keys.end()) return std::nullopt;
        const double v = TextToFloat(it->second.Value, std::numeric_limits<double>::quiet_NaN());
        if (!std::isfinite(v))
            throw FailAt(it->second.Number,
                         "[" + s.Name + "] " + key + "=" + it->second.Value + " nije broj.");
        return v;
    }

    // A missing required key is reported at the section's header line, because no line of its own
    // exists.
    double Required(const TSection& s, const std::string& key) const {
        const std::optional<double> v = Number(s, key);
        if (!v) throw FailAt(s.Line, "[" + s.Name + "] nema ključa " + key + ".");
        return *v;
    }
};

// The plan's own sections, with line numbers for the messages.
struct TPlanSections {
    std::optional<TSection> Plan;
    std::vector<TSection> Footings;
};

TPlanSections ScanPlanSections(const TPlanReader& r, const std::string& text) {
    TPlanSections sections;
    TSection* open = nullptr;
    std::size_t line_no = 0;
    // The loop runs while pos <= size, so a last line without a newline is still read. A trailing
    // newline yields one extra empty line, which is skipped.
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        ++line_no;
        // Blank lines and ";" comment lines are skipped but still counted, so the line numbers
        // match the file.
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // Each header closes the open section. Keys of any other section, such as the project
            // sections read separately, are therefore not collected.
            open = nullptr;
            const std::size_t close = line.find(']');
            // A header without "]" is ignored, and since open was just cleared, the keys under it
            // are ignored too.
            if (close == std::string_view::npos) continue;
            const std::string section = Lower(Trim(line.substr(1, close - 1)));
            if (section == "plan") {
                if (sections.Plan) throw r.FailAt(line_no, "odjeljak [Plan] ponavlja se.");
                sections.Plan = TSection{line_no, "Plan", {}};
                open = &*sections.Plan;
            } else if (section.starts_with("temelj")) {
                if (sections.Footings.size() >= kMaxPlanFootings)
                    throw r.FailAt(line_no,
                                   "plan ima više od " + std::to_string(kMaxPlanFootings) + " temelja.");
                // push_back may move the earlier sections. open is taken from back() after it, so
                // it never points at a moved element.
                sections.Footings.push_back(
                    TSection{line_no, std::string(Trim(line.substr(1, close - 1))), {}});
                open = &sections.Footings.back();
            }
            continue;
        }
        if (open == nullptr) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // try_emplace keeps the first occurrence of a key; a repeated key later in the section is
        // ignored.
        open->Keys.try_emplace(Lower(Trim(line.substr(0, eq))),
                               TLine{line_no, std::string(Trim(line.substr(eq + 1)))});
    }
    return sections;
}

// [Plan]: the number of types, the allowed excess and the number of footings.
void ReadPlanSection(const TPlanReader& r, const TSection& plan_section, std::size_t footing_count,
                     TPlan& read) {
    // A missing key leaves the default value of `read` in place. The same holds for Visak and
    // Temelja below.
    if (const auto it = plan_section.Keys.find("tipova"); it != plan_section.Keys.end()) {
        int k = 0;
        if (!TextToInt(it->second.Value, k) || k < 0)
            throw r.FailAt(it->second.Number,
                           "[Plan] Tipova=" + it->second.Value + " nije cijeli broj 0 ili veći.");
        read.Types = k;
    }
    if (const std::optional<double> v = r.Number(plan_section, "Visak")) {
        if (*v < 0)
            throw r.FailAt(plan_section.Keys.at("visak").Number, "[Plan] Visak ne smije biti negativan.");
        read.MaxExtra = *v;
    }
    if (const auto it = plan_section.Keys.find("temelja"); it != plan_section.Keys.end()) {
        int n = 0;
        if (!TextToInt(it->second.Value, n) || n < 0)
            throw r.FailAt(it->second.Number, "[Plan] Temelja=" + it->second.Value + " nije cijeli broj.");
        // Temelja, when present, must equal the number of footing sections found. For example,
        // Temelja=3 with two [Temelj…] sections throws at the Temelja line.
        if (static_cast<std::size_t>(n) != footing_count)
            throw r.FailAt(it->second.Number, "plan navodi " + std::to_string(n) +
                                                  " temelja, a datoteka ih sadrži " +
                                                  std::to_string(footing_count) + ".");
    }
}

// Dk=N;Mx;My: the forces of load case k on one footing.
TPlanForces ReadFootingForces(const TPlanReader& r, const TSection& s, const std::string& key,
                              const TLine& value) {
    TPlanForces p;
    // The three outputs are filled in order through these pointers, one per part of the value.
    double* parts[3] = {&p.N, &p.Mx, &p.My};
    std::string_view rest = value.Value;
    // Trace of "12.5; 3;-1": part 0 reads "12.5" and leaves "3;-1"; part 1 reads "3" and leaves
    // "-1"; part 2 finds no ";" and reads "-1". substr(0, npos) takes the whole remaining text.
    for (int part = 0; part < 3; ++part) {
        const std::size_t semi = rest.find(';');
        const std::string_view item = Trim(rest.substr(0, semi));
        *parts[part] = TextToFloat(item, std::numeric_limits<double>::quiet_NaN());
        // The value is rejected if a part is not finite, if there are fewer than three parts
        // ("1;2" has no ";" at part 1), or if there are more than three ("1;2;3;4" still has a ";"
        // at part 2).
        if (!std::isfinite(*parts[part]) || (part < 2 && semi == std::string_view::npos) ||
            (part == 2 && semi != std::string_view::npos))
            throw r.FailAt(value.Number,
                           "[" + s.Name + "] " + key + "=" + value.Value + " nisu tri broja N;Mx;My.");
        if (semi != std::string_view::npos) rest.remove_prefix(semi + 1);
    }
    return p;
}

// [TemeljN]: one footing, with the forces of every load case of the shared data.
void ReadFootingSection(const TPlanReader& r, const TSection& s, TPlan& read) {
    // The count of load cases comes from the shared data, so the shared project must be loaded
    // before any footing is read.
    const std::size_t cases = read.Shared.Djelovanja.size();
    TPlanFooting f;
    const auto mark = s.Keys.find("oznaka");
    if (mark == s.Keys.end() || mark->second.Value.empty())
        throw r.FailAt(s.Line, "[" + s.Name + "] nema oznake temelja (Oznaka).");
    f.Mark = mark->second.Value;
    if (const auto node = s.Keys.find("cvor"); node != s.Keys.end()) f.Node = node->second.Value;
    f.X = r.Required(s, "X");
    f.Y = r.Required(s, "Y");
    // An absent Kut means no rotation. An absent Bc or Lc takes the column of the shared data.
    f.Rotation = r.Number(s, "Kut").value_or(0);
    f.Bc = r.Number(s, "Bc").value_or(read.Shared.Bc);
    f.Lc = r.Number(s, "Lc").value_or(read.Shared.Lc);
    f.SigmaRd = r.Number(s, "SigmaRd");
    f.Df = r.Number(s, "Df");
    f.B = r.Number(s, "B");
    f.L = r.Number(s, "L");
    f.H = r.Number(s, "H");
    for (std::size_t k = 1; k <= cases; ++k) {
        const std::string key = "D" + std::to_string(k);
        const auto it = s.Keys.find(Lower(key));
        if (it == s.Keys.end())
            throw r.FailAt(s.Line, "temelj " + f.Mark + " nema sile slučaja " + key + ".");
        f.Forces.push_back(ReadFootingForces(r, s, key, it->second));
    }
    // A key one past the last load case shows that the footing was written for more cases than the
    // shared data has.
    if (const auto extra = s.Keys.find("d" + std::to_string(cases + 1)); extra != s.Keys.end())
        throw r.FailAt(extra->second.Number, "temelj " + f.Mark +
                                                 " ima više slučajeva opterećenja nego plan (" +
                                                 std::to_string(cases) + ").");
    // Marks are compared with the footings already read, so the second occurrence in file order is
    // reported, at its own Oznaka line.
    if (FindFooting(read, f.Mark))
        throw r.FailAt(mark->second.Number, "oznaka temelja " + f.Mark + " ponavlja se.");
    read.Footings.push_back(std::move(f));
}

}  // namespace

std::vector<std::string> LoadPlanFromBytes(TPlan& plan, std::string_view bytes, const std::string& name) {
    // Leading UTF-8 byte order marks are removed, however many there are.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    while (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    // Text that is valid UTF-8 is used as it is; anything else is converted from code page 1250,
    // the encoding PlanFileText writes.
    const std::string text = IsValidUtf8(bytes) ? std::string(bytes) : Cp1250ToUtf8(bytes);
    const TPlanReader reader(name);
    // Sections are scanned first, so a file without [Plan] is rejected before the project reader
    // runs on it.
    const TPlanSections sections = ScanPlanSections(reader, text);
    if (!sections.Plan) throw PlanFileError(reader.File + " nije plan temelja (nema odjeljka [Plan]).");

    TPlan read;
    std::vector<std::string> warnings;
    // Only a ProjectContentError is turned into a plan error; any other exception from the project
    // reader passes through unchanged.
    try {
        warnings = LoadProjectFromBytes(read.Shared, bytes, name);
    } catch (const ProjectContentError&) {
        throw PlanFileError(reader.File + " nema zajedničkih podataka plana (odjeljaka projekta temelja).");
    }
    // [Plan] needs the count of footing sections, and every footing needs the shared load cases,
    // so this order must stay.
    ReadPlanSection(reader, *sections.Plan, sections.Footings.size(), read);
    for (const TSection& s : sections.Footings)
        ReadFootingSection(reader, s, read);
    // The result is built in a local plan and moved out only after every check has passed, so on
    // any throw the caller's plan is unchanged.
    plan = std::move(read);
    return warnings;
}

std::vector<std::string> LoadPlan(TPlan& plan, const std::string& path) {
    // The read is capped at kMaxPlanFileBytes before any parsing starts.
    return LoadPlanFromBytes(plan, ReadFileBytes(path, kMaxPlanFileBytes), path);
}

}  // namespace vornak
