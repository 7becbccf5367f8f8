// Design combinations from load cases: HRN EN 1990, expression 6.10 with the factors of set B
// (STR/GEO), each with its characteristic counterpart for the serviceability checks.
#pragma once

#include <string>
#include <vector>

#include "model/input.h"

namespace vornak {

struct TCombination {
    TLoadCase Design;  // design values, named after the factors and the cases
    TLoadCase Char;    // the same cases with every gamma = 1: the leading case full, the others psi_0
};

struct TCombinationSet {
    std::vector<TCombination> List;
    // More than kMaxGeneratedCombinations distinct combinations (the list holds the first ones).
    bool TooMany = false;
};

// The combinations in their fixed order: the variable cases form groups (a case without a group is
// a group of its own) in the order of their first case; each group contributes nothing or one of
// its cases, "nothing" first, then its cases in order, the last group changing fastest. Each choice
// with a variable case gives, for each chosen case leading in turn, the combination with every
// permanent case at gamma_G,sup and then at gamma_G,inf; the choice without one gives the
// permanent pair (none without permanent cases). A combination whose design N, Mx, My equal an earlier one's
// exactly is left out.
TCombinationSet GenerateCombinations(const TVornakInput& in);

// A copy of the input whose combinations in use (LC, NumLC) are the generated ones, with their
// characteristic counterparts in LCk; without load cases the copy is the input unchanged. With too
// many combinations NumLC is kMaxGeneratedCombinations + 1, which the validation refuses.
TVornakInput WithGeneratedCombinations(const TVornakInput& in);

// The factor of a term as the combination names show it: "1,35".
std::string FactorText(double factor);

}  // namespace vornak
