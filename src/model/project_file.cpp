// Project file writer and reader.
#include "model/project_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "common/file_io.h"
#include "model/ini.h"
#include "model/input_fields.h"
#include "model/text_limits.h"
#include "text/cp1250.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace vornak {

namespace {

class TWriter {
  public:
    explicit TWriter(std::vector<std::string>* warnings) : warnings_(warnings) {}

    void Section(std::string_view name) { Line("[" + std::string(name) + "]"); }

    void Text(std::string_view key, std::string_view field_name, std::string_view value) {
        // A line break inside a value would start a new key line: the value is kept on one line.
        std::string clean;
        bool had_control = false;
        for (char c : value) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                clean += ' ';
                had_control = true;
            } else {
                clean += c;
            }
        }
        if (had_control)
            Warn("Tekst polja " + std::string(field_name) +
                 " sadrži prijelom retka ili kontrolni znak; spremljen je kao razmak.");
        const TCp1250Encoding enc = Utf8ToCp1250(clean);
        if (!enc.Unencodable.empty()) {
            std::string chars;
            for (const std::string& ch : enc.Unencodable)
                chars += (chars.empty() ? "" : " ") + ch;
            Warn("Tekst polja " + std::string(field_name) +
                 " sadrži znakove koje kodna stranica 1250 ne može " + "spremiti (" + chars +
                 "); spremljeni su kao \"?\".");
        }
        RawLine(std::string(key) + "=", enc.Bytes);
    }

    void Int(std::string_view key, long long value) { Line(std::string(key) + "=" + std::to_string(value)); }

    void Number(std::string_view key, double value, int decimals) {
        Line(std::string(key) + "=" + FloatToText(decimals, value));
    }

    std::string Take() { return std::move(out_); }

  private:
    void Line(const std::string& ascii) { RawLine(ascii, ""); }
    void RawLine(const std::string& head, const std::string& cp1250) {
        out_ += head;
        out_ += cp1250;
        out_ += "\r\n";
    }
    void Warn(std::string text) {
        if (warnings_ != nullptr) warnings_->push_back(std::move(text));
    }

    std::string out_;
    std::vector<std::string>* warnings_;
};

// ---- Load cases ("Djelovanja"): sections that older versions skip. ----------------------------
// [Djelovanja] holds the count and the partial factors, [D1] ... [D20] one load case each. They are
// written only for a project with load cases, so every other file stays as it was.

bool IsActionSection(std::string_view name) {
    if (name == "djelovanja") return true;
    if (name.size() < 2 || name.size() > 3 || name[0] != 'd' || name[1] == '0') return false;
    int number = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= kMaxActions;
}

bool IsActionKey(std::string_view section, std::string_view key) {
    if (section == "djelovanja")
        return key == "n" || key == "gamagsup" || key == "gamaginf" || key == "gamaq";
    for (std::string_view k :
         {"naziv", "vrsta", "kategorija", "psi0", "psi1", "psi2", "grupa", "n", "mx", "my"}) {
        if (key == k) return true;
    }
    return false;
}

// A section name as the reader passes it ("Djelovanja", "D7").
bool IsActionSectionName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return IsActionSection(lower);
}

// `kept(section, key, field_name)` writes a value kept as the file had it and says so.
template <typename Writer, typename Kept>
void WriteActionSections(Writer& w, const TVornakInput& in, Kept kept) {
    if (in.Djelovanja.empty()) return;
    const std::size_t n = std::min(in.Djelovanja.size(), static_cast<std::size_t>(kMaxActions));
    w.Section("Djelovanja");
    if (!kept("Djelovanja", "N", "N")) w.Int("N", static_cast<long long>(n));
    if (!kept("Djelovanja", "GamaGSup", "GamaGSup")) w.Number("GamaGSup", in.GamaGSup, 3);
    if (!kept("Djelovanja", "GamaGInf", "GamaGInf")) w.Number("GamaGInf", in.GamaGInf, 3);
    if (!kept("Djelovanja", "GamaQ", "GamaQ")) w.Number("GamaQ", in.GamaQ, 3);
    for (std::size_t i = 0; i < n; ++i) {
        const TAction& a = in.Djelovanja[i];
        const std::string number = std::to_string(i + 1);
        const std::string section = "D" + number;
        w.Section(section);
        if (!kept(section, "Naziv", "Naziv")) w.Text("Naziv", "Naziv djelovanja " + number, a.Naziv);
        if (!kept(section, "Vrsta", "Vrsta"))
            w.Text("Vrsta", "Vrsta djelovanja " + number, a.Vrsta == akVariable ? "Q" : "G");
        if (!kept(section, "Kategorija", "Kategorija"))
            w.Text("Kategorija", "Kategorija djelovanja " + number, a.Kategorija);
        if (!kept(section, "Psi0", "Psi0")) w.Number("Psi0", a.Psi0, 2);
        if (!kept(section, "Psi1", "Psi1")) w.Number("Psi1", a.Psi1, 2);
        if (!kept(section, "Psi2", "Psi2")) w.Number("Psi2", a.Psi2, 2);
        if (!kept(section, "Grupa", "Grupa")) w.Text("Grupa", "Grupa djelovanja " + number, a.Grupa);
        if (!kept(section, "N", "N")) w.Number("N", a.N, 3);
        if (!kept(section, "Mx", "Mx")) w.Number("Mx", a.Mx, 3);
        if (!kept(section, "My", "My")) w.Number("My", a.My, 3);
    }
}

// Reads the load cases with the reader's own helpers, so that unreadable values are told like any
// other: a case without a category takes category A's factors, an unknown kind reads as G.
template <typename ReadText, typename ReadInt, typename ReadFloat>
void ReadActionSections(const TIniFile& ini, TVornakInput& in, ReadText read_text, ReadInt read_int,
                        ReadFloat read_float) {
    in.Djelovanja.clear();
    if (!ini.HasSection("Djelovanja")) return;
    const int n = std::clamp(read_int("Djelovanja", "N", 0), 0, kMaxActions);
    in.GamaGSup = read_float("Djelovanja", "GamaGSup", 1.35, 3);
    in.GamaGInf = read_float("Djelovanja", "GamaGInf", 1.00, 3);
    in.GamaQ = read_float("Djelovanja", "GamaQ", 1.50, 3);
    for (int i = 1; i <= n; ++i) {
        const std::string number = std::to_string(i);
        const std::string section = "D" + number;
        TAction a;
        a.Naziv = section;
        read_text(section, "Naziv", "Naziv djelovanja " + number, kMaxLoadCaseNameLength, a.Naziv);
        std::string kind = "G";
        read_text(section, "Vrsta", "Vrsta djelovanja " + number, kMaxLoadCaseNameLength, kind);
        a.Vrsta = (kind == "Q" || kind == "q") ? akVariable : akPermanent;
        if (a.Vrsta == akVariable) {
            std::string code = "A";
            read_text(section, "Kategorija", "Kategorija djelovanja " + number, kMaxLoadCaseNameLength, code);
            const TActionCategory* c = FindActionCategory(code);
            a.Kategorija = c != nullptr ? std::string(c->Code) : code;
            const TActionCategory& defaults = c != nullptr ? *c : ActionCategories[0];
            a.Psi0 = read_float(section, "Psi0", defaults.Psi0, 2);
            a.Psi1 = read_float(section, "Psi1", defaults.Psi1, 2);
            a.Psi2 = read_float(section, "Psi2", defaults.Psi2, 2);
            read_text(section, "Grupa", "Grupa djelovanja " + number, kMaxLoadCaseNameLength, a.Grupa);
        }
        a.N = read_float(section, "N", 0, 3);
        a.Mx = read_float(section, "Mx", 0, 3);
        a.My = read_float(section, "My", 0, 3);
        in.Djelovanja.push_back(std::move(a));
    }
}

// ---- end of the load-case sections. -------------------------------------------------------------

// The sections the reader looks at (names in lower case): everything else in a file is skipped
// while reading, so that it costs no memory.
bool IsProjectSection(std::string_view name) {
    if (IsActionSection(name)) return true;
    for (std::string_view s : {"opce", "geo", "mat", "tlo", "fak", "opt", "cijene", "projekt", "lokacija"}) {
        if (name == s) return true;
    }
    if (name.size() < 3 || name.size() > 4 || name.substr(0, 2) != "lc" || name[2] == '0') return false;
    int number = 0;
    for (char c : name.substr(2)) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return number <= kMaxLoadCases;
}

// The keys the reader looks at, per section (names in lower case).
bool IsProjectKey(std::string_view section, std::string_view key) {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char c = b[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (a[i] != c) return false;
        }
        return true;
    };
    if (IsActionSection(section)) return IsActionKey(section, key);
    if (section.substr(0, 2) == "lc") return key == "naziv" || key == "n" || key == "mx" || key == "my";
    if (section == "opt") return key == "n";
    for (const TInputField& f : kInputFields) {
        if (same(section, f.Section) && same(key, f.Key)) return true;
    }
    return false;
}

// A value as the warnings quote it: at most 40 characters, control characters as '?'.
std::string Shown(std::string_view value) {
    constexpr std::size_t kMax = 40;
    std::string out = "\"";
    std::size_t chars = 0;
    for (std::size_t pos = 0; pos < value.size() && chars < kMax; ++chars) {
        const std::size_t start = pos;
        const char32_t cp = NextCodePoint(value, pos);
        if (cp < 0x20 || cp == 0x7F)
            out += '?';
        else if (cp == U'\uFFFD')
            AppendUtf8(out, cp);  // also for a sequence cut by the caller
        else
            out.append(value.substr(start, pos - start));
    }
    if (chars == kMax && Utf8Length(value) > kMax) out += "...";
    return out + "\"";
}

// The default taken for an unreadable number, without trailing zeros: 2,4 rather than 2,4000.
std::string UsedNumber(double value, int decimals) {
    std::string t = FloatToTextComma(decimals, value);
    if (t.find(',') != std::string::npos) {
        while (t.back() == '0')
            t.pop_back();
        if (t.back() == ',') t.pop_back();
    }
    return t;
}

// The keys every project file has held since the format's first version: a value of these taken
// from the example because the file lacks it is told. Keys added since (the unit prices, ...) are
// missing from older files and keep their defaults silently.
// Each section with its keys, separated by blanks.
constexpr std::pair<std::string_view, std::string_view> kCoreKeys[] = {
    {"Opce", "Projekt Gradjevina Pozicija Projektant"},
    {"Geo", "Tip B L H B1 L1 H1 H0 Bt Lt Bc Lc Df GamaZasip GamaBet"},
    {"Mat", "Beton Fyk GamaC GamaS AlfaCC Cnom MinFi SMax SMin"},
    {"Tlo", "Metoda SigmaRd FiK Ck Cu GamaTla GamaFi GamaCef GamaCu GamaRv Es NiTla SDop"},
    {"Fak", "GamaG GamaF Wk"},
};

bool IsCoreKey(std::string_view section, std::string_view key) {
    for (const auto& [name, keys] : kCoreKeys) {
        if (name != section) continue;
        for (std::size_t at = keys.find(key); at != std::string_view::npos; at = keys.find(key, at + 1)) {
            const bool starts = at == 0 || keys[at - 1] == ' ';
            const bool ends = at + key.size() == keys.size() || keys[at + key.size()] == ' ';
            if (starts && ends) return true;
        }
    }
    return false;
}

// The file's bytes as UTF-8 text. A file written by an editor in UTF-8 keeps its letters even with
// a few bad bytes in it (each becomes U+FFFD, and its line is told); bytes that do not read as
// UTF-8 at all are the code page the program writes. Code page 1250 text hardly ever forms a
// well-formed sequence (an upper-case accented letter followed by a byte of 0x80-0xBF), so a file
// whose bad bytes are no more than its well-formed letters beyond ASCII is UTF-8.
std::string DecodeProjectBytes(std::string_view bytes, std::vector<std::string>& warnings) {
    const TUtf8Census census = CountUtf8(bytes);
    if (census.Malformed == 0) return std::string(bytes);
    if (census.Multibyte == 0 || census.Malformed > census.Multibyte) return Cp1250ToUtf8(bytes);

    constexpr std::size_t kMaxToldLines = 10;
    std::size_t line = 1, told = 0, more = 0, last_bad_line = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const char c = bytes[pos];
        if (c == '\r' || c == '\n') {
            pos += (c == '\r' && bytes.substr(pos, 2) == "\r\n") ? 2 : 1;
            ++line;
            continue;
        }
        const std::size_t start = pos;
        const char32_t cp = NextCodePoint(bytes, pos);
        if (cp != U'\uFFFD' || pos - start != 1 || line == last_bad_line) continue;
        last_bad_line = line;
        if (told == kMaxToldLines) {
            ++more;
            continue;
        }
        ++told;
        warnings.push_back("Redak " + std::to_string(line) +
                           ": bajtovi koji nisu ispravan UTF-8 pročitani su kao znak \"\xEF\xBF\xBD\".");
    }
    if (more > 0)
        warnings.push_back("Još " + CountText(more, "redak", "retka", "redaka") +
                           " s bajtovima koji nisu ispravan UTF-8.");
    return ToValidUtf8(bytes);
}

bool HoldsProject(const TIniFile& ini) {
    for (const char* s : {"Opce", "Geo", "Mat", "Tlo", "Fak", "Opt"}) {
        if (ini.HasSection(s)) return true;
    }
    for (int i = 1; i <= kMaxLoadCases; ++i) {
        if (ini.HasSection("LC" + std::to_string(i))) return true;
    }
    return false;
}

}  // namespace

namespace {

const TUnreadValue* FindKept(const std::vector<TUnreadValue>* keep, std::string_view section,
                             std::string_view key) {
    if (keep == nullptr) return nullptr;
    for (const TUnreadValue& u : *keep) {
        if (u.Section == section && u.Key == key) return &u;
    }
    return nullptr;
}

}  // namespace

std::string ProjectFileText(const TVornakInput& in, std::vector<std::string>* warnings,
                            const std::vector<TUnreadValue>* keep) {
    TWriter w(warnings);
    std::string_view open_section;
    // A kept value goes back as the file had it: its text, or no line when the file had none.
    auto kept = [&](std::string_view section, std::string_view key, std::string_view field_name) {
        const TUnreadValue* u = FindKept(keep, section, key);
        if (u == nullptr) return false;
        if (u->FileText) w.Text(key, field_name, *u->FileText);
        return true;
    };
    for (const TInputField& f : kInputFields) {
        if (f.Section != open_section) {
            open_section = f.Section;
            w.Section(open_section);
        }
        if (kept(f.Section, f.Key, f.Kind == TFieldKind::Text ? f.Caption : f.Key)) continue;
        switch (f.Kind) {
            case TFieldKind::Text:
                w.Text(f.Key, f.Caption, in.*(f.Text));
                break;
            case TFieldKind::Integer:
                w.Int(f.Key, f.GetInteger(in));
                break;
            case TFieldKind::Number:
                w.Number(f.Key, in.*(f.Number),
                         f.KeepDecimals ? DecimalsToKeep(in.*(f.Number), f.FileDecimals, kMaxKeptDecimals)
                                        : f.FileDecimals);
                break;
        }
    }
    w.Section("Opt");
    if (!kept("Opt", "N", "N")) w.Int("N", in.NumLC);
    const int n = in.NumLC < kMaxLoadCases ? in.NumLC : kMaxLoadCases;
    for (int i = 1; i <= n; ++i) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(i - 1)];
        const std::string section = "LC" + std::to_string(i);
        if (FindKept(keep, section, "") != nullptr) continue;
        w.Section(section);
        const std::string name_field = "Naziv kombinacije " + std::to_string(i);
        if (!kept(section, "Naziv", name_field)) w.Text("Naziv", name_field, lc.Naziv);
        if (!kept(section, "N", "N")) w.Number("N", lc.N, 3);
        if (!kept(section, "Mx", "Mx")) w.Number("Mx", lc.Mx, 3);
        if (!kept(section, "My", "My")) w.Number("My", lc.My, 3);
    }
    WriteActionSections(w, in, kept);
    return w.Take();
}

std::vector<std::string> SaveProject(const TVornakInput& in, const std::string& path,
                                     const std::vector<TUnreadValue>* keep) {
    std::vector<std::string> warnings;
    const std::string bytes = ProjectFileText(in, &warnings, keep);
    // The whole file is replaced at once, so no key of an older version survives and a failed
    // write leaves the older version intact.
    WriteFileAtomic(path, bytes);
    return warnings;
}

std::vector<TUnreadValue> UnreadValuesKept(const std::vector<TUnreadValue>& unread,
                                           const TVornakInput& loaded, const TVornakInput& changed) {
    std::vector<TUnreadValue> kept;
    for (const TUnreadValue& u : unread) {
        bool same = true;
        if (u.Section == "Opt") {
            same = loaded.NumLC == changed.NumLC;
        } else if (IsActionSectionName(u.Section)) {
            // The load cases go back as the file had them only while none of them changed.
            same = loaded.Djelovanja == changed.Djelovanja && loaded.GamaGSup == changed.GamaGSup &&
                   loaded.GamaGInf == changed.GamaGInf && loaded.GamaQ == changed.GamaQ;
        } else if (u.Section.starts_with("LC")) {
            const std::size_t i = static_cast<std::size_t>(std::stoi(u.Section.substr(2)) - 1);
            const TLoadCase& a = loaded.LC[i];
            const TLoadCase& b = changed.LC[i];
            same = a.Naziv == b.Naziv && a.N == b.N && a.Mx == b.Mx && a.My == b.My;
        } else {
            for (const TInputField& f : kInputFields) {
                if (f.Section != u.Section || f.Key != u.Key) continue;
                switch (f.Kind) {
                    case TFieldKind::Text:
                        same = loaded.*(f.Text) == changed.*(f.Text);
                        break;
                    case TFieldKind::Integer:
                        same = f.GetInteger(loaded) == f.GetInteger(changed);
                        break;
                    case TFieldKind::Number:
                        same = loaded.*(f.Number) == changed.*(f.Number);
                        break;
                }
            }
        }
        if (same) kept.push_back(u);
    }
    return kept;
}

bool IsProjectFile(const std::string& path) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, kMaxProjectFileBytes);
    } catch (const FileError&) {
        return false;  // missing, unreadable, no regular file, or too large to be a project
    }
    std::vector<std::string> ignored;
    const TIniFile ini(DecodeProjectBytes(bytes, ignored), TIniFilter{IsProjectSection, IsProjectKey});
    return HoldsProject(ini);
}

namespace {

// Reads values from a parsed project file into the input, collecting the warnings and the values
// that could not be read in the order they are met.
class TProjectReader {
  public:
    TProjectReader(const TIniFile& ini, std::vector<std::string>& warnings) : Ini(ini), Warnings(warnings) {}

    const TIniFile& Ini;
    std::vector<std::string>& Warnings;
    std::vector<TUnreadValue> Unread;

    // A value that cannot be read keeps the default, as older files rely on for missing keys; but
    // the user is told, so that no design passes on a number nobody entered.
    void Warn(std::string_view section, std::string_view key, const std::string& value, const char* problem,
              const std::string& used) {
        Warnings.push_back("[" + std::string(section) + "] " + std::string(key) + "=" + Shown(value) + ": " +
                           problem + "; uzeto je " + used + ".");
        Unread.push_back({std::string(section), std::string(key), value});
    }

    // A key of the format's first version that the file lacks: the example's value stands in for it.
    void WarnMissing(std::string_view section, std::string_view key, const std::string& used) {
        if (!IsCoreKey(section, key)) return;
        Warnings.push_back(
            "[" + std::string(section) + "] " + std::string(key) + " nedostaje" +
            (Ini.HasSection(section) ? "" : " (nema odjeljka [" + std::string(section) + "])") +
            "; uzeto je " + used + " iz primjera.");
        Unread.push_back({std::string(section), std::string(key), std::nullopt});
    }

    void ReadText(std::string_view section, std::string_view key, std::string_view field_name,
                  std::size_t max_chars, std::string& field) {
        const auto v = Ini.Value(section, key);
        if (!v) {
            WarnMissing(section, key, Shown(field));
            return;
        }
        field = Utf8Prefix(*v, max_chars);
        if (field.size() == v->size()) return;
        Warnings.push_back("[" + std::string(section) + "] " + std::string(key) + ": tekst polja " +
                           std::string(field_name) + " ima " + std::to_string(Utf8Length(*v)) +
                           " znakova; skraćen je na " + std::to_string(max_chars) + ".");
        Unread.push_back({std::string(section), std::string(key), *v});
    }

    int ReadInt(std::string_view section, std::string_view key, int fallback) {
        int value = fallback;
        if (auto v = Ini.Value(section, key)) {
            if (!TextToInt(*v, value)) {
                value = fallback;
                Warn(section, key, *v, "nije cijeli broj", std::to_string(fallback));
            }
        } else {
            WarnMissing(section, key, std::to_string(fallback));
        }
        return value;
    }

    double ReadFloat(std::string_view section, std::string_view key, double fallback, int decimals) {
        const auto v = Ini.Value(section, key);
        if (!v) {
            WarnMissing(section, key, UsedNumber(fallback, decimals));
            return fallback;
        }
        const double value = TextToFloat(*v, std::numeric_limits<double>::quiet_NaN());
        if (!std::isnan(value)) return value;
        Warn(section, key, *v, "nije broj", UsedNumber(fallback, decimals));
        return fallback;
    }
};

// A byte-order mark says nothing about what follows: an editor may put one in front of code page
// 1250 text, or a second one in front of UTF-8. The marks go first, then the encoding is decided.
std::string_view WithoutByteOrderMarks(std::string_view bytes) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    while (bytes.substr(0, kBom.size()) == kBom)
        bytes.remove_prefix(kBom.size());
    return bytes;
}

// One value of the field table: a missing or malformed key keeps the example's value.
void ReadInputField(TProjectReader& r, const TInputField& f, TVornakInput& in) {
    switch (f.Kind) {
        case TFieldKind::Text:
            r.ReadText(f.Section, f.Key, f.Caption, kMaxProjectTextLength, in.*(f.Text));
            break;
        case TFieldKind::Integer: {
            // 8-bit codes keep the low byte of the number read; the range is checked where it is used.
            const int value = r.ReadInt(f.Section, f.Key, static_cast<int>(f.GetInteger(in)));
            f.SetInteger(in, value);
            if (f.GetInteger(in) != value)
                r.Warn(f.Section, f.Key, *r.Ini.Value(f.Section, f.Key), "izvan raspona",
                       std::to_string(f.GetInteger(in)));
            break;
        }
        case TFieldKind::Number:
            in.*(f.Number) = r.ReadFloat(f.Section, f.Key, in.*(f.Number), f.FileDecimals);
            break;
    }
}

// The sections of the field table ([Opce], [Geo], [Mat], [Tlo], [Fak], [Cijene], [Projekt],
// [Lokacija] ...), in the table's order.
void ReadInputFields(TProjectReader& r, TVornakInput& in) {
    for (const TInputField& f : kInputFields)
        ReadInputField(r, f, in);
}

void WarnBrokenHeaders(const TIniFile& ini, std::vector<std::string>& warnings) {
    for (const TIniBrokenHeader& h : ini.BrokenHeaders()) {
        warnings.push_back("Redak " + std::to_string(h.Line) + ": " + Shown(h.Text) +
                           " nije ispravno zaglavlje odjeljka; ključevi ispod njega nisu pročitani.");
    }
    if (ini.BrokenHeaderCount() > ini.BrokenHeaders().size())
        warnings.push_back(
            "Još " +
            CountText(static_cast<long long>(ini.BrokenHeaderCount() - ini.BrokenHeaders().size()),
                      "neispravno zaglavlje", "neispravna zaglavlja", "neispravnih zaglavlja") +
            " odjeljaka.");
}

void ReadProjectActions(TProjectReader& r, TVornakInput& in) {
    auto read_text = [&](std::string_view section, std::string_view key, std::string_view field_name,
                         std::size_t max_chars,
                         std::string& field) { r.ReadText(section, key, field_name, max_chars, field); };
    auto read_int = [&](std::string_view section, std::string_view key, int fallback) {
        return r.ReadInt(section, key, fallback);
    };
    auto read_float = [&](std::string_view section, std::string_view key, double fallback, int decimals) {
        return r.ReadFloat(section, key, fallback, decimals);
    };
    ReadActionSections(r.Ini, in, read_text, read_int, read_float);
}

// [Opt] N: the number of combinations, at most kMaxLoadCases.
void ReadLoadCaseCount(TProjectReader& r, TVornakInput& in) {
    if (!r.Ini.Value("Opt", "N")) {
        r.Warnings.push_back(std::string("[Opt] N nedostaje") +
                             (r.Ini.HasSection("Opt") ? "" : " (nema odjeljka [Opt])") + "; uzeto je " +
                             CountText(in.NumLC, "kombinacija", "kombinacije", "kombinacija") +
                             " iz primjera.");
        r.Unread.push_back({"Opt", "N", std::nullopt});
    }
    in.NumLC = r.ReadInt("Opt", "N", in.NumLC);
    if (in.NumLC > kMaxLoadCases) in.NumLC = kMaxLoadCases;
}

// [LCn]: combination i (from 1).
void ReadLoadCase(TProjectReader& r, int i, TLoadCase& lc) {
    const std::string section = "LC" + std::to_string(i);
    lc.Naziv = "K" + std::to_string(i);
    if (!r.Ini.HasSection(section)) {
        r.Warnings.push_back("[" + section + "] nedostaje; kombinacija " + lc.Naziv +
                             " uzeta je sa N = Mx = My = 0.");
        r.Unread.push_back({section, "", std::nullopt});
        lc.N = lc.Mx = lc.My = 0;
        return;
    }
    // Within a combination a missing key is a name "K" + i or a force 0, as files written by
    // hand rely on.
    if (r.Ini.Value(section, "Naziv"))
        r.ReadText(section, "Naziv", "Naziv kombinacije " + std::to_string(i), kMaxLoadCaseNameLength,
                   lc.Naziv);
    lc.N = r.Ini.Value(section, "N") ? r.ReadFloat(section, "N", 0, 3) : 0;
    lc.Mx = r.Ini.Value(section, "Mx") ? r.ReadFloat(section, "Mx", 0, 3) : 0;
    lc.My = r.Ini.Value(section, "My") ? r.ReadFloat(section, "My", 0, 3) : 0;
}

void ReadLoadCases(TProjectReader& r, TVornakInput& in) {
    for (int i = 1; i <= in.NumLC; ++i)
        ReadLoadCase(r, i, in.LC[static_cast<std::size_t>(i - 1)]);
}

}  // namespace

std::vector<std::string> LoadProjectFromBytes(TVornakInput& in, std::string_view bytes,
                                              const std::string& name, std::vector<TUnreadValue>* unread) {
    std::vector<std::string> warnings;
    const std::string text = DecodeProjectBytes(WithoutByteOrderMarks(bytes), warnings);
    const TIniFile ini(text, TIniFilter{IsProjectSection, IsProjectKey});

    // Empty, binary, a picture, UTF-16 text ...: refused before the input is touched, rather than
    // calculating the example's defaults as if they had been read.
    if (!HoldsProject(ini)) {
        throw ProjectContentError(name.empty() ? "Datoteka ne sadrži podatke projekta."
                                               : "Datoteka \"" + name + "\" ne sadrži podatke projekta.");
    }

    SetExampleData(in);
    TProjectReader reader(ini, warnings);
    ReadInputFields(reader, in);
    WarnBrokenHeaders(ini, warnings);
    ReadProjectActions(reader, in);
    ReadLoadCaseCount(reader, in);
    ReadLoadCases(reader, in);
    if (unread != nullptr) *unread = std::move(reader.Unread);
    return warnings;
}

std::vector<std::string> LoadProject(TVornakInput& in, const std::string& path,
                                     std::vector<TUnreadValue>* unread) {
    return LoadProjectFromBytes(in, ReadFileBytes(path, kMaxProjectFileBytes), path, unread);
}

}  // namespace vornak
