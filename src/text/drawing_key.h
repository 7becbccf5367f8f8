// The three drawings by their typed keys, and the texts that name them in the report's figures and
// on the command line ("GEOMETRIJA", "NAPREZANJA", "NACRT").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

enum class TDrawingKey { Geometry, Pressure, Sheet };

struct TDrawingKeyName {
    TDrawingKey Key;
    std::string_view Text;
};

inline constexpr std::array<TDrawingKeyName, 3> kDrawingKeys = {{
    {TDrawingKey::Geometry, "GEOMETRIJA"},
    {TDrawingKey::Pressure, "NAPREZANJA"},
    {TDrawingKey::Sheet, "NACRT"},
}};

inline constexpr std::string_view DrawingKeyText(TDrawingKey key) {
    for (const TDrawingKeyName& k : kDrawingKeys)
        if (k.Key == key) return k.Text;
    return {};
}

// The key a text names; nothing for any other text.
inline constexpr std::optional<TDrawingKey> FindDrawingKey(std::string_view text) {
    for (const TDrawingKeyName& k : kDrawingKeys)
        if (k.Text == text) return k.Key;
    return std::nullopt;
}

// The texts of the drawing keys, and `extra` after them when given (a command's choices).
inline std::vector<std::string> DrawingKeyTexts(const char* extra = nullptr) {
    std::vector<std::string> texts;
    for (const TDrawingKeyName& k : kDrawingKeys)
        texts.emplace_back(k.Text);
    if (extra != nullptr) texts.emplace_back(extra);
    return texts;
}

}  // namespace vornak
