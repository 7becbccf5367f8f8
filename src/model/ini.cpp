// INI reader.
#include "model/ini.h"

namespace vornak {

namespace {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

TIniFile::TIniFile(std::string_view text) {
    // Index, not pointer: the vector grows while reading.
    std::size_t current = npos_;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;

        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) continue;
            const std::string_view name = Trim(line.substr(1, close - 1));
            current = npos_;
            for (std::size_t i = 0; i < sections_.size() && current == npos_; ++i) {
                if (EqualNoCase(sections_[i].Name, name)) current = i;
            }
            if (current == npos_) {
                sections_.push_back({std::string(name), {}});
                current = sections_.size() - 1;
            }
            continue;
        }
        const std::size_t eq = line.find('=');
        if (current == npos_ || eq == std::string_view::npos) continue;
        sections_[current].Keys.emplace_back(std::string(Trim(line.substr(0, eq))),
                                             std::string(Trim(line.substr(eq + 1))));
    }
}

const TIniFile::Section* TIniFile::Find(std::string_view section) const {
    for (const Section& s : sections_) {
        if (EqualNoCase(s.Name, section)) return &s;
    }
    return nullptr;
}

bool TIniFile::HasSection(std::string_view section) const {
    return Find(section) != nullptr;
}

std::optional<std::string> TIniFile::Value(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    if (s == nullptr) return std::nullopt;
    for (const auto& [k, v] : s->Keys) {
        if (EqualNoCase(k, key)) return v;
    }
    return std::nullopt;
}

}  // namespace vornak
