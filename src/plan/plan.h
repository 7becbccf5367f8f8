// A foundation plan: the footings of a whole building, each an ordinary single-footing project made
// from the plan's shared data and its own position, column and loads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/input.h"

namespace vornak {

// The characteristic forces of one load case at one column, in the footing's axes.
struct TPlanForces {
    double N = 0;   // kN, compression positive
    double Mx = 0;  // kNm about the footing's x
    double My = 0;  // kNm about the footing's y

    friend bool operator==(const TPlanForces&, const TPlanForces&) = default;
};

struct TPlanFooting {
    std::string Mark;       // "T1", unique within the plan
    std::string Node;       // the node of the analysis model it came from; may be empty
    double X = 0, Y = 0;    // m, the column centre in the plan's axes
    double Rotation = 0;    // degrees, the footing's x axis from the plan's X axis, counter-clockwise
    double Bc = 0, Lc = 0;  // m, column
    // One entry per load case of the plan (TPlan::Shared.Djelovanja), in their order.
    std::vector<TPlanForces> Forces;
    // What this footing has of its own instead of the shared value.
    std::optional<double> SigmaRd;  // kPa, a given design bearing resistance
    std::optional<double> Df;       // m
    std::optional<double> B, L, H;  // m, fixed dimensions the design keeps

    friend bool operator==(const TPlanFooting&, const TPlanFooting&) = default;
};

struct TPlan {
    // Materials, soil, cover, factors, unit prices, depth, shape and the load cases' kinds and
    // categories (their forces are unused: each footing has its own).
    TVornakInput Shared;
    std::vector<TPlanFooting> Footings;
    // Grouping: at most this many types; 0 takes as few types as keep the extra concrete under
    // MaxExtra.
    int Types = 0;
    double MaxExtra = 10;  // %

    friend bool operator==(const TPlan&, const TPlan&) = default;
};

// A plan without footings whose shared data is the example's, with no load cases.
TPlan EmptyPlan();

// The index of the footing with `mark` (letter case ignored), or nullopt.
std::optional<std::size_t> FindFooting(const TPlan& plan, const std::string& mark);

// Adds the footing; empty on success, otherwise the message (a mark that is empty or already taken,
// forces that do not match the plan's load cases), and the plan is unchanged.
std::string AddFooting(TPlan& plan, TPlanFooting footing);

// Every problem of the plan as a whole, one message each: empty or repeated marks, footings whose
// forces do not match the load cases, non-finite positions.
std::vector<std::string> CheckPlan(const TPlan& plan);

// The footing as a single-footing project: the shared data with its column, its loads, its mark as
// the position and its overrides.
TVornakInput FootingInput(const TPlan& plan, std::size_t index);

// Takes back what a single-footing project of the footing holds of its own (column, loads, and the
// dimensions, bearing resistance and depth when they differ from the shared ones). Empty on success;
// a message when the project's load cases are not the plan's (names, count, kinds), and then the
// footing is unchanged.
std::string TakeFootingInput(TPlan& plan, std::size_t index, const TVornakInput& in);

}  // namespace vornak
