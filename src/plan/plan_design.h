// Design of every footing of a plan with the design assistant, grouping of the designs into types,
// and the footings that overlap in plan.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "design/optimize.h"
#include "design/pool.h"
#include "plan/plan.h"

namespace vornak {

struct TPlanDesignOptions {
    TShapeRatio Ratio = TShapeRatio::Free;
    // Calculating threads; 0 picks the hardware's number. The footings are shared out among them,
    // each footing searched on one thread, so the pool is never asked for more.
    int Threads = 0;
    // Called from a calculating thread after each footing: footings done and in all.
    std::function<void(std::size_t done, std::size_t total)> Progress;
    const TCancelFlag* Cancel = nullptr;
};

struct TFootingDesign {
    bool Designed = false;
    TDesignCandidate Design;  // the cheapest passing design, when Designed
    std::string Problem;      // why nothing passes (symbol markup), when not Designed
};

struct TPlanDesign {
    bool Cancelled = false;                // then Footings must not be used
    std::vector<TFootingDesign> Footings;  // one per footing of the plan
};

// The search bounds of one footing: the assistant's defaults, a fixed dimension kept.
TDesignBounds FootingBounds(const TPlan& plan, std::size_t index);

// Designs every footing; a footing where nothing passes gets its reason and the others are designed.
TPlanDesign DesignPlan(const TPlan& plan, const TPlanDesignOptions& options);

struct TPlanType {
    std::string Name;  // "A", "B", ... "Z", "AA" ...
    double B = 0, L = 0, H = 0;
    TBarSet BarX, BarY;                // per direction the members' bars with the largest provided area
    std::vector<std::size_t> Members;  // footing indices, in plan order
    std::vector<double> Ratios;        // each member's largest utilisation with the type
    std::vector<std::string> Checks;   // its check
    std::vector<bool> Passes;          // each member passes every check with the type
    std::size_t Governing = 0;         // the member with the largest utilisation
    double Concrete = 0;               // m3 per footing
    double Steel = 0;                  // kg per footing, the governing member's reinforcement
    double Cost = 0;                   // EUR per footing, its governing member priced
};

struct TPlanGrouping {
    std::vector<TPlanType> Types;
    std::vector<int> TypeOf;  // per footing: index into Types, -1 for a footing not designed
    double OwnConcrete = 0;   // m3, every designed footing with its own design
    double TypeConcrete = 0;  // m3, the same footings as their types
    double OwnCost = 0;       // EUR
    double TypeCost = 0;      // EUR
    bool Cancelled = false;
    double ExtraConcretePercent() const {
        return OwnConcrete > 0 ? 100 * (TypeConcrete - OwnConcrete) / OwnConcrete : 0;
    }
};

struct TGroupOptions {
    // At most this many types; 0: as few as keep the extra concrete within MaxExtra percent.
    int MaxTypes = 0;
    double MaxExtra = 10;
    int Threads = 0;
    const TCancelFlag* Cancel = nullptr;
};

// Groups the designed footings into types. The footings, ordered by their own concrete, are cut
// into runs so that the extra concrete of the runs' envelopes (largest B, L and H of the members) is
// least; every member is then calculated with its type's dimensions and its own loads. Where a
// member fails, the type's height grows in 5 cm steps (at most 20 cm); a member that still fails
// becomes a type of its own with its own design, so every member of every type passes.
TPlanGrouping GroupPlan(const TPlan& plan, const TPlanDesign& design, const TGroupOptions& options);

// The member's project with the type's dimensions: what the type's verification calculates.
TVornakInput MemberInput(const TPlan& plan, const TPlanType& type, std::size_t footing);

// The footing's corners in the plan (m), counter-clockwise, for its B x L at its rotation.
std::vector<std::pair<double, double>> FootingOutline(const TPlanFooting& f, double b, double l);

// Pairs of footings whose outlines overlap with the given plan dimensions (b[i], l[i]; a footing
// with b[i] <= 0 is left out): "T3 i T4".
std::vector<std::string> OverlappingFootings(const TPlan& plan, const std::vector<double>& b,
                                             const std::vector<double>& l);

}  // namespace vornak
