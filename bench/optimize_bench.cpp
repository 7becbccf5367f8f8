// Time of the design assistant's default search (free B/L ratio, default bounds and prices) on the
// example and on the golden project with 30 combinations, with the threads the machine has
// (`threads:0`) and on one thread (`threads:1`).
#include <benchmark/benchmark.h>

#include <string>

#include "design/optimize.h"
#include "model/project_file.h"

namespace vornak {
namespace {

void RunOptimize(benchmark::State& state, const TVornakInput& in) {
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    options.Threads = static_cast<int>(state.range(0));
    TOptimizeResult r;
    for (auto _ : state) {
        r = OptimizeDesign(in, options);
        benchmark::DoNotOptimize(r.Best.data());
    }
    if (r.Best.empty()) state.SkipWithError("no design found");
    state.counters["grid"] = static_cast<double>(r.GridSize);
    state.counters["examined"] = static_cast<double>(r.Examined);
    state.counters["calculated"] = static_cast<double>(r.Calculated);
}

void BM_OptimizeExample(benchmark::State& state) {
    RunOptimize(state, ExampleInput());
}
BENCHMARK(BM_OptimizeExample)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime();

void BM_Optimize30Combinations(benchmark::State& state) {
    TVornakInput in;
    LoadProject(in, std::string(VORNAK_GOLDEN_CASES) + "/full_30_combinations.vrk");
    RunOptimize(state, in);
}
BENCHMARK(BM_Optimize30Combinations)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime();

}  // namespace
}  // namespace vornak
