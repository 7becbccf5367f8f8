// A small INI reader: sections and keys matched without regard to ASCII letter case, values
// trimmed of surrounding blanks, the first occurrence of a key winning.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vornak {

class TIniFile {
  public:
    explicit TIniFile(std::string_view text);

    bool HasSection(std::string_view section) const;
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  private:
    struct Section {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Keys;
    };
    const Section* Find(std::string_view section) const;
    static constexpr std::size_t npos_ = static_cast<std::size_t>(-1);
    std::vector<Section> sections_;
};

}  // namespace vornak
