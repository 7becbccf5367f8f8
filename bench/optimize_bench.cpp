// Time of the design assistant: the default search (default bounds and prices) on the example, the
// stepped, the pyramidal and the 30-combination projects in each ratio mode, with the pool's threads
// (the CPU column is the whole process's CPU time, every thread counted), one search on one thread,
// the robust search, a project where nothing can pass, and the advice on each project.
#include <benchmark/benchmark.h>

#include <string>

#include "design/advice.h"
#include "design/optimize.h"
#include "model/project_file.h"

namespace vornak {
namespace {

const char* const kProjects[] = {"", "example_stepped.vrk", "example_pyramidal.vrk",
                                 "full_30_combinations.vrk"};
const char* const kProjectNames[] = {"example", "stepped", "pyramidal", "30_combinations"};

TVornakInput Project(int index) {
    TVornakInput in = ExampleInput();
    const std::string file = kProjects[index];
    if (!file.empty()) LoadProject(in, std::string(VORNAK_GOLDEN_CASES) + "/" + file);
    return in;
}

void RunOptimize(benchmark::State& state, const TVornakInput& in, TOptimizeOptions options) {
    TOptimizeResult r;
    for (auto _ : state) {
        r = OptimizeDesign(in, options);
        benchmark::DoNotOptimize(r.Best.data());
    }
    if (!r.Error.empty()) state.SkipWithError(r.Error.c_str());
    state.counters["grid"] = static_cast<double>(r.GridSize);
    state.counters["examined"] = static_cast<double>(r.Examined);
    state.counters["calculated"] = static_cast<double>(r.Calculated);
    state.counters["found"] = static_cast<double>(r.Best.size());
}

// Arguments: project index, ratio mode (0 square, 1 fixed, 2 free).
void BM_Optimize(benchmark::State& state) {
    const TVornakInput in = Project(static_cast<int>(state.range(0)));
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    options.Ratio = static_cast<TShapeRatio>(state.range(1));
    state.SetLabel(std::string(kProjectNames[state.range(0)]) + " " +
                   (state.range(1) == 0   ? "square"
                    : state.range(1) == 1 ? "fixed"
                                          : "free"));
    RunOptimize(state, in, options);
}
BENCHMARK(BM_Optimize)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The free search on one thread: the work itself, without the pool.
void BM_OptimizeOneThread(benchmark::State& state) {
    const TVornakInput in = Project(static_cast<int>(state.range(0)));
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    options.Threads = 1;
    state.SetLabel(kProjectNames[state.range(0)]);
    RunOptimize(state, in, options);
}
BENCHMARK(BM_OptimizeOneThread)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The robust optimum (each dimension 5 cm larger must pass as well), free ratio.
void BM_OptimizeRobust(benchmark::State& state) {
    const TVornakInput in = Project(static_cast<int>(state.range(0)));
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    options.Robust = true;
    state.SetLabel(kProjectNames[state.range(0)]);
    RunOptimize(state, in, options);
}
BENCHMARK(BM_OptimizeRobust)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Nothing can pass: the column force needs a stronger concrete at the column face.
void BM_OptimizeNothingPasses(benchmark::State& state) {
    TVornakInput in = ExampleInput();
    in.Bc = in.Lc = 0.25;
    in.LC[0].N = 3000;
    in.Beton = 0;
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    options.Bounds.HMax = 0.8;
    RunOptimize(state, in, options);
}
BENCHMARK(BM_OptimizeNothingPasses)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Nothing can pass because of the soil: the resultant lies outside every plan up to 8 m.
void BM_OptimizeNothingPassesSoil(benchmark::State& state) {
    TVornakInput in = ExampleInput();
    LoadProject(in, std::string(VORNAK_GOLDEN_CASES) + "/soil_all_over.vrk");
    TOptimizeOptions options;
    options.Bounds = DefaultDesignBounds(in);
    RunOptimize(state, in, options);
}
BENCHMARK(BM_OptimizeNothingPassesSoil)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The advice after one calculation ("Zašto ove dimenzije?"), on the project as entered.
void BM_Advise(benchmark::State& state) {
    const TVornakInput in = Project(static_cast<int>(state.range(0)));
    state.SetLabel(kProjectNames[state.range(0)]);
    for (auto _ : state) {
        const TAdvice a = AdviseDesign(in, DefaultDesignBounds(in));
        benchmark::DoNotOptimize(a.Items.data());
    }
}
BENCHMARK(BM_Advise)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace vornak
