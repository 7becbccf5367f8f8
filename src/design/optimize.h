// The design assistant's search: the cheapest footing that passes every check, over B, L and H in
// 5 cm steps.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/result.h"
#include "design/cost.h"
#include "design/judge.h"
#include "model/input.h"

namespace vornak {

// The step of the search grid, m.
inline constexpr double kDesignStep = 0.05;
// How many of the cheapest designs a search keeps.
inline constexpr int kDesignKeep = 10;

// How B and L move together.
enum class TShapeRatio : std::uint8_t {
    Square,  // B = L
    Fixed,   // B/L as entered
    Free,    // B and L independently
};

// The ranges searched, m. Grid values are the multiples of Step inside them.
struct TDesignBounds {
    double BMin = 0, BMax = 0;
    double LMin = 0, LMax = 0;
    double HMin = 0, HMax = 0;
    double Step = kDesignStep;  // m, whole centimetres from 1 to 50
};

// The most candidates one search may hold (memory and time stay bounded for any bounds).
inline constexpr std::int64_t kMaxGridSize = 4'000'000;

// B and L from the column plus 2 x 0.10 m up to 8 m, H from 0.30 m to 2.00 m.
TDesignBounds DefaultDesignBounds(const TVornakInput& in);

// Empty when the bounds can be searched around the column of `in` with `ratio`, otherwise the
// message, which names the bound and its value.
std::string CheckDesignBounds(const TVornakInput& in, const TDesignBounds& b, TShapeRatio ratio);

// A value on the search grid: k steps of 5 cm, as the nearest double to the decimal.
double GridValue(int k);
// The same for a value in whole centimetres.
double CentimetreValue(int cm);

// One design that passes, with what it costs.
struct TDesignCandidate {
    double B = 0, L = 0, H = 0;  // m
    double StepHeight = 0;       // m: H1 (stepped) or H0 (pyramidal) as applied, else 0
    TBarSet BarX, BarY;          // the chosen bars
    std::string GoverningCheck;  // the check with the largest ratio
    double GoverningRatio = 0;
    TQuantities Quantities;
    TCostParts Cost;
    // A 5 cm step up in one dimension that fails ("uz B + 5 cm: " + the failing check's name and
    // ratio, "129,0 %", symbol markup); empty when each of B, L and H 5 cm larger passes as well.
    std::string Cliff;
    // A square footing put first under a square column and a concentric load: it costs less than
    // one bar more than the cheapest design.
    bool PreferredSquare = false;
};

// The design `in` as calculated (`j`), with its cost; the cost counts the reinforcement the
// calculation chose, whether or not the design passes.
TDesignCandidate DescribeDesign(const TVornakInput& in, const TJudgement& j);

// "12fi14/17,5": bar count, diameter and spacing in cm (symbol markup).
std::string BarsText(const TBarSet& bars);

// Ranking of designs: cheaper first; on equal cost the smaller B, then L, then H.
bool CheaperDesign(const TDesignCandidate& a, const TDesignCandidate& b);

struct TOptimizeOptions {
    TDesignBounds Bounds;
    TShapeRatio Ratio = TShapeRatio::Free;
    // Calculate every candidate of the grid: the reference of the pruned search.
    bool Exhaustive = false;
    // Robust optimum: a design counts only when it also passes with each of B, L and H one 5 cm
    // step larger, so that rounding any dimension up stays safe.
    bool Robust = false;
    // A stepped or pyramidal footing: search the plain pad as well and offer it when it is cheaper
    // (TOptimizeResult::PlainPad); a second search, so on request (the window asks by default).
    bool PlainPad = false;
    // A design counts only when its largest utilisation is at most this (1: every passing design).
    double MaxRatio = 1.0;
    // Calculating threads (from the shared pool); 0 picks the hardware's number.
    int Threads = 0;
    // Called now and then from a searching thread with the share done (0 to 1).
    std::function<void(double)> Progress;
    // Set from another thread to stop the search; the designs found so far are returned.
    const std::atomic<bool>* Cancel = nullptr;
};

struct TOptimizeResult {
    std::string Error;          // bounds, prices or input that cannot be searched
    bool InputRefused = false;  // Error holds the validation messages (symbol markup)
    // Nothing within the bounds can pass, known before the search: the check that blocks every
    // candidate, its ratio at best and what would unblock it (symbol markup); empty otherwise.
    std::string Blocking;
    bool Cancelled = false;
    // At most kDesignKeep, cheapest first (a preferred square footing before them); empty: none passes.
    std::vector<TDesignCandidate> Best;
    // With TOptimizeOptions::PlainPad, a stepped or pyramidal footing: the cheapest plain pad
    // (prismatic) within the same bounds when it costs less than every design in Best.
    std::optional<TDesignCandidate> PlainPad;
    std::int64_t GridSize = 0;    // candidates on the grid
    std::int64_t Examined = 0;    // candidates whose soil checks were looked at
    std::int64_t Calculated = 0;  // candidates calculated
};

// The sentence that offers the cheaper plain pad of `r` (symbol markup); empty without one.
std::string PlainPadText(const TVornakInput& in, const TOptimizeResult& r);

// The 5 cm neighbours of the design `base` with B x L x H (B, L and H one step larger, H1 or H0 in
// their share of H) that fail, as TDesignCandidate::Cliff words it; empty when all three pass.
std::string CliffText(const TVornakInput& base, double b, double l, double h);

// The cheapest designs that pass (see JudgeDesign), over the grid of `options`.
//
// Candidates are visited in the order of a lower bound of their cost: everything but the steel
// exactly, the steel no less than the minimum reinforcement of both directions. The search stops
// when the lower bound of the next candidate exceeds the cost of the tenth best design found, so
// no candidate it leaves out could have entered the list: the result equals that of the
// exhaustive search. Under a square column and a concentric load a square footing that costs less
// than one bar more is put first; a stepped or pyramidal footing is compared with the plain pad on
// request.
TOptimizeResult OptimizeDesign(const TVornakInput& in, const TOptimizeOptions& options);

}  // namespace vornak
