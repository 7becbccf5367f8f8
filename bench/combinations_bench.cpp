// Combinations from load cases: the generation, and the calculation of up to 500 generated
// combinations, whose time should grow linearly with their number (the fitted complexity says so).
#include <benchmark/benchmark.h>

#include "calc/calculate.h"
#include "loads/combinations.h"

namespace vornak {
namespace {

// The example footing under a permanent case and eight independent variable cases: more than 500
// distinct combinations.
TVornakInput ManyCases() {
    TVornakInput in = ExampleInput();
    in.Djelovanja = {PermanentAction("G", 1200, 40, 80)};
    for (int i = 1; i <= 8; ++i)
        in.Djelovanja.push_back(VariableAction("Q" + std::to_string(i), i % 2 == 0 ? "B" : "Snijeg",
                                               30.0 + 10 * i, 4.0 * i, 12.0 - 3 * i));
    return in;
}

// The first n generated combinations as the calculation takes them.
TVornakInput FirstCombinations(int n) {
    TVornakInput in = WithGeneratedCombinations(ManyCases());
    in.Djelovanja.clear();  // keep exactly these n
    in.LC.resize(static_cast<std::size_t>(n));
    in.LCk.resize(static_cast<std::size_t>(n));
    in.NumLC = n;
    return in;
}

void BM_CalculateGenerated(benchmark::State& state) {
    const TVornakInput in = FirstCombinations(static_cast<int>(state.range(0)));
    TCalcResult result;
    TReport report;
    for (auto _ : state) {
        Calculate(in, result, report);
        benchmark::DoNotOptimize(result.NumChecks);
        benchmark::ClobberMemory();
    }
    if (result.NumChecks != 10) state.SkipWithError("the calculation did not run to the end");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculateGenerated)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("combinations")
    ->Arg(30)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Complexity(benchmark::oN);

void BM_GenerateCombinations(benchmark::State& state) {
    const TVornakInput in = ManyCases();
    for (auto _ : state) {
        const TCombinationSet set = GenerateCombinations(in);
        benchmark::DoNotOptimize(set.List.data());
    }
}
BENCHMARK(BM_GenerateCombinations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vornak
