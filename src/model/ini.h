// A small INI reader: sections and keys matched without regard to ASCII letter case, values
// trimmed of surrounding blanks, the first occurrence of a key winning. Reading is linear in the
// size of the text, and a filter keeps only the sections and keys the caller asks for, so a hostile
// file with millions of sections or keys costs neither quadratic time nor memory beyond its length.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vornak {

// Which sections and keys to keep; names arrive in lower case (ASCII). An empty filter keeps all.
struct TIniFilter {
    std::function<bool(std::string_view section)> Section;
    std::function<bool(std::string_view section, std::string_view key)> Key;
};

// A line that begins like a section header but is none: no closing bracket ("[Geo"), an empty name
// ("[]"), a bracket inside the name ("[[Geo]]") or text after the closing bracket ("[Geo]x"; a
// comment after ";" is allowed). It starts no section, and the keys under it belong to none.
struct TIniBrokenHeader {
    std::size_t Line = 0;  // 1-based
    std::string Text;      // at most kMaxShownText bytes of the line
};

class TIniFile {
  public:
    explicit TIniFile(std::string_view text, TIniFilter filter = {});

    bool HasSection(std::string_view section) const;
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // The first kMaxBrokenHeaders broken headers, and how many there were in all.
    const std::vector<TIniBrokenHeader>& BrokenHeaders() const { return broken_; }
    std::size_t BrokenHeaderCount() const { return broken_count_; }

    static constexpr std::size_t kMaxBrokenHeaders = 10;
    static constexpr std::size_t kMaxShownText = 60;

  private:
    struct Section {
        // Lower-case key -> value; a repeated key keeps its first value.
        std::unordered_map<std::string, std::string> Keys;
    };
    const Section* Find(std::string_view section) const;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> index_;  // lower-case name -> sections_ index
    std::vector<TIniBrokenHeader> broken_;
    std::size_t broken_count_ = 0;
};

}  // namespace vornak
