// Time of one whole calculation (validation, every section, the report) as the window runs it
// on its user-interface thread: with the run sums the calculation uses ("Fast") and, for
// comparison in the same run, with the cell-by-cell sums kept as their reference ("Literal").
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "calc/calculate.h"
#include "calc/grid_sums.h"
#include "model/project_file.h"

namespace vornak {
namespace {

void RunCalculate(benchmark::State& state, const TVornakInput& in) {
    const TGridKernelsScope kernels(state.range(0) == 0 ? TGridKernels::Fast : TGridKernels::Literal);
    state.SetLabel(state.range(0) == 0 ? "fast" : "literal");
    TCalcResult result;
    TReport report;
    for (auto _ : state) {
        Calculate(in, result, report);
        benchmark::DoNotOptimize(result.NumChecks);
        benchmark::ClobberMemory();
    }
    if (result.NumChecks != 10) state.SkipWithError("the calculation did not run to the end");
}

void BM_CalculateExample(benchmark::State& state) {
    TVornakInput in;
    SetExampleData(in);
    RunCalculate(state, in);
}
BENCHMARK(BM_CalculateExample)->Unit(benchmark::kMicrosecond)->ArgName("literal")->Arg(0)->Arg(1);

// The golden project with 30 combinations, two of them outside the kern.
void BM_Calculate30Combinations(benchmark::State& state) {
    TVornakInput in;
    LoadProject(in, std::string(VORNAK_GOLDEN_CASES) + "/full_30_combinations.vrk");
    RunCalculate(state, in);
}
BENCHMARK(BM_Calculate30Combinations)->Unit(benchmark::kMicrosecond)->ArgName("literal")->Arg(0)->Arg(1);

// The costliest case: 30 combinations all outside the kern, so every net design pressure needs the
// no-tension iteration.
void BM_Calculate30CombinationsNoTension(benchmark::State& state) {
    TVornakInput in;
    SetExampleData(in);
    in.NumLC = kMaxLoadCases;
    for (int k = 0; k < kMaxLoadCases; ++k) {
        TLoadCase& lc = in.LC[static_cast<std::size_t>(k)];
        // Built apart and moved in: copying a literal into the field draws a false -Wrestrict
        // from GCC 12 at -O3.
        std::string name(1, 'K');
        name += std::to_string(k + 1);
        lc.Naziv = std::move(name);
        lc.N = 600 + 10 * k;
        lc.Mx = 80 + 5 * k;
        lc.My = 250 + 4 * k;
    }
    RunCalculate(state, in);
}
BENCHMARK(BM_Calculate30CombinationsNoTension)
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("literal")
    ->Arg(0)
    ->Arg(1);

}  // namespace
}  // namespace vornak
