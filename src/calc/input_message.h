// One message of the input check with what it names: the record the check hands to the result and
// the window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vornak {

inline constexpr int kNoCombination = -1;
inline constexpr int kEveryCombination = -2;  // the list of combinations as a whole

struct TInputMessage {
    std::string Text;  // symbol markup, without the line break
    // Keys of the input field table that the message names, the one to fix first in front.
    std::vector<std::string_view> Keys;
    // The combination it is about (index into LC), kEveryCombination or kNoCombination.
    int Combination = kNoCombination;
    bool operator==(const TInputMessage&) const = default;
};

}  // namespace vornak
