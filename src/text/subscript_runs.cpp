// The runs of a marked-up text around its subscripts.
#include "text/subscript_runs.h"

#include <algorithm>

namespace vornak {

namespace {

// ASCII letters and digits only: "č" neither opens nor continues a subscript.
bool IsAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool AlnumAt(std::string_view s, std::size_t i) {
    return i < s.size() && IsAlnum(s[i]);
}

}  // namespace

std::vector<TRun> SplitRuns(std::string_view text) {
    // Byte by byte: every byte of a UTF-8 sequence is outside ASCII, so it behaves exactly as the
    // non-alphanumeric character it belongs to.
    std::vector<TRun> runs;
    TRun current;
    auto close = [&](bool next_subscript) {
        if (!current.Text.empty()) runs.push_back(std::move(current));
        current = TRun{std::string(), next_subscript};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!current.Subscript) {
            if (c == '_' && (AlnumAt(text, i + 1) ||
                             (i + 1 < text.size() && text[i + 1] == '\\' && AlnumAt(text, i + 2)))) {
                close(true);  // the underscore itself is dropped
            } else {
                current.Text += c;
            }
            continue;
        }
        const bool continues = IsAlnum(c) || c == '\'' || ((c == '\\' || c == ',') && AlnumAt(text, i + 1));
        if (continues) {
            current.Text += c;
        } else {
            // The closing character starts the next normal run, even an underscore.
            close(false);
            current.Text += c;
        }
    }
    close(false);
    return runs;
}

bool HasSubscript(std::string_view text) {
    if (text.find('_') == std::string_view::npos) return false;
    const std::vector<TRun> runs = SplitRuns(text);
    return std::any_of(runs.begin(), runs.end(), [](const TRun& r) { return r.Subscript; });
}

}  // namespace vornak
