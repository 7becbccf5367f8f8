// Project file writer and reader.
#include "model/project_file.h"

#include <string_view>

#include "common/file_io.h"
#include "model/ini.h"
#include "model/input_fields.h"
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

}  // namespace

std::string ProjectFileText(const TVornakInput& in, std::vector<std::string>* warnings) {
    TWriter w(warnings);
    std::string_view open_section;
    for (const TInputField& f : kInputFields) {
        if (f.Section != open_section) {
            open_section = f.Section;
            w.Section(open_section);
        }
        switch (f.Kind) {
            case TFieldKind::Text:
                w.Text(f.Key, f.Caption, in.*(f.Text));
                break;
            case TFieldKind::Integer:
                w.Int(f.Key, f.GetInteger(in));
                break;
            case TFieldKind::Number:
                w.Number(f.Key, in.*(f.Number), f.FileDecimals);
                break;
        }
    }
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

    auto read_text = [&](std::string_view section, std::string_view key, std::string& field) {
        if (auto v = ini.Value(section, key)) field = *v;
    };
    auto read_int = [&](std::string_view section, std::string_view key, int fallback) {
        int value = fallback;
        if (auto v = ini.Value(section, key)) {
            if (!TextToInt(*v, value)) value = fallback;
        }
        return value;
    };
    auto read_float = [&](std::string_view section, std::string_view key, double fallback) {
        const auto v = ini.Value(section, key);
        return TextToFloat(v ? *v : std::string(), fallback);
    };

    // A missing or malformed key keeps the example's value.
    for (const TInputField& f : kInputFields) {
        switch (f.Kind) {
            case TFieldKind::Text:
                read_text(f.Section, f.Key, in.*(f.Text));
                break;
            case TFieldKind::Integer:
                // 8-bit codes keep the low byte of the number read; the range is checked where it is used.
                f.SetInteger(in, read_int(f.Section, f.Key, static_cast<int>(f.GetInteger(in))));
                break;
            case TFieldKind::Number:
                in.*(f.Number) = read_float(f.Section, f.Key, in.*(f.Number));
                break;
        }
    }

    in.NumLC = read_int("Opt", "N", in.NumLC);
    if (in.NumLC > kMaxLoadCases) in.NumLC = kMaxLoadCases;
    if (in.NumLC <= 0) return;
    for (int i = 1; i <= in.NumLC; ++i) {
        const std::string section = "LC" + std::to_string(i);
        TLoadCase& lc = in.LC[static_cast<std::size_t>(i - 1)];
        lc.Naziv = "K" + std::to_string(i);
        read_text(section, "Naziv", lc.Naziv);
        lc.N = read_float(section, "N", 0);
        lc.Mx = read_float(section, "Mx", 0);
        lc.My = read_float(section, "My", 0);
    }
}

void LoadProject(TVornakInput& in, const std::string& path) {
    LoadProjectFromBytes(in, ReadFileBytes(path));
}

}  // namespace vornak
