// How one calculation sums its pressure integrals: a value handed down the call chain, so that a
// result depends on the input and this value alone.
#pragma once

#include <cstdint>

namespace vornak {

// The literal kernels visit every cell; they are the reference of the tests and the benchmark and
// are never faster. Replay sums the reactions beyond a cut and inside a perimeter cell by cell
// over the loaded runs only, in the order of the literal kernels, which gives their result to the
// last bit (the cells it skips add nothing there): the fast calculation uses it where the last
// bits decide what is printed or which combination governs.
enum class TGridKernels : std::uint8_t { Fast, Literal, Replay };

struct TCalcPolicy {
    TGridKernels Kernels = TGridKernels::Fast;
    // Within a search for the governing case only the order of the values counts, not their
    // printed digits: the fast kernels then skip the re-summation in the cell-by-cell order that a
    // value near a print boundary gets, and the search computes again, outside the search, the
    // values of the case it keeps.
    bool Search = false;

    bool Fast() const { return Kernels == TGridKernels::Fast; }
    bool Literal() const { return Kernels == TGridKernels::Literal; }
    bool Replay() const { return Kernels == TGridKernels::Replay; }

    // The same policy with other kernels; the search mode is kept.
    TCalcPolicy With(TGridKernels kernels) const {
        TCalcPolicy p = *this;
        p.Kernels = kernels;
        return p;
    }
    // The same policy inside a search for the governing case.
    TCalcPolicy InSearch() const {
        TCalcPolicy p = *this;
        p.Search = true;
        return p;
    }
};

}  // namespace vornak
