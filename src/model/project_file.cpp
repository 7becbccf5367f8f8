// Project file writer and reader.
#include "model/project_file.h"

#include <string_view>

#include "common/file_io.h"
#include "model/ini.h"
#include "text/cp1250.h"
#include "text/number_text.h"
#include "text/utf8.h"

namespace vornak {

namespace {

// The number keys with their decimals, in file order, per section.
struct TNumKey {
    const char* Key;
    double TVornakInput::*Field;
    int Decimals;
};

constexpr TNumKey kGeoNumbers[] = {
    {"B", &TVornakInput::B, 4},
    {"L", &TVornakInput::L, 4},
    {"H", &TVornakInput::H, 4},
    {"B1", &TVornakInput::B1, 4},
    {"L1", &TVornakInput::L1, 4},
    {"H1", &TVornakInput::H1, 4},
    {"H0", &TVornakInput::H0, 4},
    {"Bt", &TVornakInput::Bt, 4},
    {"Lt", &TVornakInput::Lt, 4},
    {"Bc", &TVornakInput::Bc, 4},
    {"Lc", &TVornakInput::Lc, 4},
    {"Df", &TVornakInput::Df, 4},
    {"GamaZasip", &TVornakInput::GamaZasip, 3},
    {"GamaBet", &TVornakInput::GamaBet, 3},
};
constexpr TNumKey kMatNumbers1[] = {
    {"Fyk", &TVornakInput::Fyk, 1},     {"GamaC", &TVornakInput::GamaC, 3},
    {"GamaS", &TVornakInput::GamaS, 3}, {"AlfaCC", &TVornakInput::AlfaCC, 3},
    {"Cnom", &TVornakInput::Cnom, 1},
};
constexpr TNumKey kMatNumbers2[] = {
    {"SMax", &TVornakInput::SMax, 1},
    {"SMin", &TVornakInput::SMin, 1},
};
constexpr TNumKey kTloNumbers[] = {
    {"SigmaRd", &TVornakInput::SigmaRd, 2}, {"FiK", &TVornakInput::FiK, 2},
    {"Ck", &TVornakInput::Ck, 2},           {"Cu", &TVornakInput::Cu, 2},
    {"GamaTla", &TVornakInput::GamaTla, 3}, {"GamaFi", &TVornakInput::GamaFi, 3},
    {"GamaCef", &TVornakInput::GamaCef, 3}, {"GamaCu", &TVornakInput::GamaCu, 3},
    {"GamaRv", &TVornakInput::GamaRv, 3},   {"Es", &TVornakInput::Es, 2},
    {"NiTla", &TVornakInput::NiTla, 3},     {"SDop", &TVornakInput::SDop, 1},
};
constexpr TNumKey kFakNumbers[] = {
    {"GamaG", &TVornakInput::GamaG, 3},
    {"GamaF", &TVornakInput::GamaF, 3},
    {"Wk", &TVornakInput::Wk, 2},
};

// The design assistant's unit prices, a section of their own after the combinations: readers that
// do not know it skip it, and a file without it reads the default prices.
constexpr const char* kPriceSection = "Cijene";
constexpr TNumKey kPriceNumbers[] = {
    {"CijenaBetona", &TVornakInput::CijenaBetona, 2},
    {"CijenaPodloznog", &TVornakInput::CijenaPodloznog, 2},
    {"CijenaArmature", &TVornakInput::CijenaArmature, 2},
    {"CijenaOplate", &TVornakInput::CijenaOplate, 2},
    {"CijenaIskopa", &TVornakInput::CijenaIskopa, 2},
};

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

    void Numbers(const TVornakInput& in, const TNumKey* begin, const TNumKey* end) {
        for (const TNumKey* k = begin; k != end; ++k)
            Number(k->Key, in.*(k->Field), k->Decimals);
    }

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

template <std::size_t N>
const TNumKey* End(const TNumKey (&keys)[N]) {
    return keys + N;
}

}  // namespace

std::string ProjectFileText(const TVornakInput& in, std::vector<std::string>* warnings) {
    TWriter w(warnings);
    w.Section("Opce");
    w.Text("Projekt", "Projekt", in.Projekt);
    w.Text("Gradjevina", "Građevina", in.Gradjevina);
    w.Text("Pozicija", "Pozicija", in.Pozicija);
    w.Text("Projektant", "Projektant", in.Projektant);
    w.Section("Geo");
    w.Int("Tip", in.Tip);
    w.Numbers(in, kGeoNumbers, End(kGeoNumbers));
    w.Section("Mat");
    w.Int("Beton", in.Beton);
    w.Numbers(in, kMatNumbers1, End(kMatNumbers1));
    w.Int("MinFi", in.MinFi);
    w.Numbers(in, kMatNumbers2, End(kMatNumbers2));
    w.Section("Tlo");
    w.Int("Metoda", in.Metoda);
    w.Numbers(in, kTloNumbers, End(kTloNumbers));
    w.Section("Fak");
    w.Numbers(in, kFakNumbers, End(kFakNumbers));
    w.Section("Opt");
    w.Int("N", in.NumLC);
    const int n = in.NumLC < kMaxLoadCases ? in.NumLC : kMaxLoadCases;
    for (int i = 1; i <= n; ++i) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(i - 1)];
        const std::string section = "LC" + std::to_string(i);
        w.Section(section);
        w.Text("Naziv", "Naziv kombinacije " + std::to_string(i), lc.Naziv);
        w.Number("N", lc.N, 3);
        w.Number("Mx", lc.Mx, 3);
        w.Number("My", lc.My, 3);
    }
    w.Section(kPriceSection);
    w.Numbers(in, kPriceNumbers, End(kPriceNumbers));
    return w.Take();
}

std::vector<std::string> SaveProject(const TVornakInput& in, const std::string& path) {
    std::vector<std::string> warnings;
    const std::string bytes = ProjectFileText(in, &warnings);
    // The whole file is replaced at once, so no key of an older version survives and a failed
    // write leaves the older version intact.
    WriteFileAtomic(path, bytes);
    return warnings;
}

void LoadProjectFromBytes(TVornakInput& in, std::string_view bytes) {
    // A file edited in a UTF-8 editor keeps its letters; bytes that are not valid UTF-8 are the
    // code page the program writes.
    std::string text;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF" && IsValidUtf8(bytes.substr(3))) {
        text = std::string(bytes.substr(3));
    } else if (IsValidUtf8(bytes)) {
        text = std::string(bytes);
    } else {
        text = Cp1250ToUtf8(bytes);
    }
    const TIniFile ini(text);

    SetExampleData(in);

    auto read_text = [&](const char* section, const char* key, std::string& field) {
        if (auto v = ini.Value(section, key)) field = *v;
    };
    auto read_int = [&](const char* section, const char* key, int fallback) {
        int value = fallback;
        if (auto v = ini.Value(section, key)) {
            if (!TextToInt(*v, value)) value = fallback;
        }
        return value;
    };
    auto read_float = [&](const char* section, const char* key, double fallback) {
        const auto v = ini.Value(section, key);
        return TextToFloat(v ? *v : std::string(), fallback);
    };
    auto read_numbers = [&](const char* section, const TNumKey* begin, const TNumKey* end) {
        for (const TNumKey* k = begin; k != end; ++k)
            in.*(k->Field) = read_float(section, k->Key, in.*(k->Field));
    };

    read_text("Opce", "Projekt", in.Projekt);
    read_text("Opce", "Gradjevina", in.Gradjevina);
    read_text("Opce", "Pozicija", in.Pozicija);
    read_text("Opce", "Projektant", in.Projektant);

    // 8-bit codes keep the low byte of the number read; the range is checked where it is used.
    in.Tip = static_cast<std::uint8_t>(read_int("Geo", "Tip", 0));
    read_numbers("Geo", kGeoNumbers, End(kGeoNumbers));
    in.Beton = read_int("Mat", "Beton", in.Beton);
    read_numbers("Mat", kMatNumbers1, End(kMatNumbers1));
    in.MinFi = read_int("Mat", "MinFi", in.MinFi);
    read_numbers("Mat", kMatNumbers2, End(kMatNumbers2));
    in.Metoda = static_cast<std::uint8_t>(read_int("Tlo", "Metoda", in.Metoda));
    read_numbers("Tlo", kTloNumbers, End(kTloNumbers));
    read_numbers("Fak", kFakNumbers, End(kFakNumbers));
    read_numbers(kPriceSection, kPriceNumbers, End(kPriceNumbers));

    in.NumLC = read_int("Opt", "N", in.NumLC);
    if (in.NumLC > kMaxLoadCases) in.NumLC = kMaxLoadCases;
    if (in.NumLC <= 0) return;
    for (int i = 1; i <= in.NumLC; ++i) {
        const std::string section = "LC" + std::to_string(i);
        TLoadCase& lc = in.LC[static_cast<std::size_t>(i - 1)];
        lc.Naziv = "K" + std::to_string(i);
        read_text(section.c_str(), "Naziv", lc.Naziv);
        lc.N = read_float(section.c_str(), "N", 0);
        lc.Mx = read_float(section.c_str(), "Mx", 0);
        lc.My = read_float(section.c_str(), "My", 0);
    }
}

void LoadProject(TVornakInput& in, const std::string& path) {
    LoadProjectFromBytes(in, ReadFileBytes(path));
}

}  // namespace vornak
