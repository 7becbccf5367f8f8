// Time of one whole calculation (validation, every section, the report) as the window runs it
// on its user-interface thread: with the run sums the calculation uses ("Fast") and, for
// comparison in the same run, with the cell-by-cell sums kept as their reference ("Literal").
#include <benchmark/benchmark.h>

#include <string>

#include "calc/calculate.h"
#include "calc/policy.h"
#include "model/project_file.h"

namespace vornak {
namespace {

void RunCalculate(benchmark::State& state, const TVornakInput& in) {
    const TCalcPolicy policy{state.range(0) == 0 ? TGridKernels::Fast : TGridKernels::Literal};
    state.SetLabel(state.range(0) == 0 ? "fast" : "literal");
    TCalcResult result;
    TReport report;
    for (auto _ : state) {
        Calculate(in, result, report, policy);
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
    LoadProject(in, std::string(VORNAK_GOLDEN_CASES) + "/full_30_outside_kern.vrk");
    RunCalculate(state, in);
}
BENCHMARK(BM_Calculate30CombinationsNoTension)
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("literal")
    ->Arg(0)
    ->Arg(1);

}  // namespace
}  // namespace vornak
