// "Zašto ove dimenzije?": what holds the footing's dimensions and its concrete class, found by
// calculating the design again with one value changed at a time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/judge.h"
#include "design/optimize.h"
#include "design/pool.h"
#include "model/input.h"

namespace vornak {

// The values the advisor changes, one at a time, the rest unchanged.
enum class TAdviceParam { B, L, H, Concrete };

struct TAdviceItem {
    TAdviceParam Param = TAdviceParam::B;
    std::string Name;        // "B", "L", "H", "Beton"
    double Current = 0;      // m, or the class index
    bool Found = false;      // some value within the bounds passes
    double Value = 0;        // the smallest passing value: m, or the class index
    bool AtBound = false;    // the design passes down to the lower bound
    std::string StopReason;  // why the next smaller value fails (a passing design that cannot shrink)
    double StopValue = 0;    // that value
    std::string Text;        // the sentence for the user (symbol markup)
    bool Cancelled = false;  // the walk was stopped before its end
};

struct TAdvice {
    TVerdict Verdict = TVerdict::InvalidInput;  // of the design as it stands
    std::string GoverningCheck;
    double GoverningRatio = 0;
    std::string Summary;             // the governing check with its ratio and the verdict (symbol markup)
    std::vector<TAdviceItem> Items;  // B, L, H, Beton
    // For a failing design: the pairs of proposed changes that fail when applied together
    // (symbol markup), each with a pointer to the optimiser.
    std::vector<std::string> Combined;
    // When some pair fails together: one design from the optimiser's ten cheapest (the one nearest to
    // the design as it stands) that changes the dimensions together and passes, and its sentence
    // (symbol markup); Proposal is empty when the optimiser found none.
    std::string Proposal;
    std::optional<TDesignCandidate> ProposalDesign;
    bool Cancelled = false;  // stopped on request; the items are incomplete
};

// For each of B, L and H (steps of 5 cm from the current value, within `bounds`) and the concrete
// class: for a design that passes, the smallest value down to which it keeps passing and the check
// that stops it one step further; for one that does not, the nearest value in either direction
// that passes with the rest unchanged (the larger one on equal distance), or "nije moguće u
// granicama". The upper step or top plane keeps its plan, H1 or H0 its share of H. `cancel`, when
// set from another thread, stops the work early (the result then has Cancelled set).
TAdvice AdviseDesign(const TVornakInput& in, const TDesignBounds& bounds,
                     const TCancelFlag* cancel = nullptr);

// The input with one value changed as the advisor changes it.
TVornakInput WithAdviceValue(const TVornakInput& in, TAdviceParam param, double value);

}  // namespace vornak
