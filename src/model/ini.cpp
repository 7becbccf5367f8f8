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

// ASCII letters only: the file's names are ASCII, and a byte of a longer UTF-8 sequence must stay
// as it is.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

TIniFile::TIniFile(std::string_view text, TIniFilter filter) {
    // The section that keys go to, by index (the vector grows while reading). Keys before the first
    // header, and keys of a section the filter drops, are skipped.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t current = kNone;
    std::string current_name;
    std::size_t line_no = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // CR LF, LF and a lone CR each end one line.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        ++line_no;

        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name =
                close == std::string_view::npos ? std::string_view() : Trim(line.substr(1, close - 1));
            const std::string_view rest =
                close == std::string_view::npos ? std::string_view() : Trim(line.substr(close + 1));
            if (close == std::string_view::npos || name.empty() || name.find('[') != std::string_view::npos ||
                (!rest.empty() && rest.front() != ';')) {
                if (broken_.size() < kMaxBrokenHeaders)
                    broken_.push_back({line_no, std::string(line.substr(0, kMaxShownText))});
                ++broken_count_;
                // Its keys are not put into the section before it, where they would stand for
                // values of another section.
                current = kNone;
                continue;
            }
            current_name = Lower(name);
            current = kNone;
            if (filter.Section && !filter.Section(current_name)) continue;
            const auto [it, added] = index_.try_emplace(current_name, sections_.size());
            if (added) sections_.emplace_back();
            current = it->second;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (current == kNone || eq == std::string_view::npos) continue;
        std::string key = Lower(Trim(line.substr(0, eq)));
        if (filter.Key && !filter.Key(current_name, key)) continue;
        sections_[current].Keys.try_emplace(std::move(key), Trim(line.substr(eq + 1)));
    }
}

const TIniFile::Section* TIniFile::Find(std::string_view section) const {
    const auto it = index_.find(Lower(section));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

bool TIniFile::HasSection(std::string_view section) const {
    return Find(section) != nullptr;
}

std::optional<std::string> TIniFile::Value(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    if (s == nullptr) return std::nullopt;
    const auto it = s->Keys.find(Lower(key));
    if (it == s->Keys.end()) return std::nullopt;
    return it->second;
}

}  // namespace vornak
