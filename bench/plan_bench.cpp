// Time of a whole foundation plan: 200 footings with 20 load cases each (two permanent, twelve
// patterns of imposed load that never act together, six wind directions), every footing designed
// by the assistant on all the pool's threads, then grouped into types and every member verified.
// The real time is what counts: the CPU column is the calling thread's only.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "plan/plan_design.h"

namespace vornak {
namespace {

TPlan BenchPlan(int footings) {
    TPlan plan = EmptyPlan();
    std::vector<TAction>& a = plan.Shared.Djelovanja;
    a.push_back(PermanentAction("Vlastita težina", 0, 0, 0));
    a.push_back(PermanentAction("Dodatno stalno", 0, 0, 0));
    for (int i = 1; i <= 12; ++i)
        a.push_back(VariableAction("Korisno " + std::to_string(i), "B", 0, 0, 0, "Korisno"));
    for (const char* d : {"+x", "-x", "+y", "-y", "+xy", "-xy"})
        a.push_back(VariableAction(std::string("Vjetar ") + d, "Vjetar", 0, 0, 0, "Vjetar"));
    std::mt19937 gen(42);
    const auto u = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    for (int i = 0; i < footings; ++i) {
        TPlanFooting f;
        f.Mark = "T" + std::to_string(i + 1);
        f.X = 6.0 * (i % 10);
        f.Y = 6.0 * (i / 10);
        f.Bc = f.Lc = 0.4;
        const double scale = u(0.4, 1.0);
        f.Forces.push_back({700 * scale, u(-10, 10), u(-10, 10)});
        f.Forces.push_back({250 * scale, u(-5, 5), u(-5, 5)});
        for (int k = 0; k < 12; ++k)
            f.Forces.push_back({u(50, 300) * scale, u(-20, 20), u(-20, 20)});
        for (int k = 0; k < 6; ++k)
            f.Forces.push_back({u(-30, 30), u(-40, 40), u(-40, 40)});
        AddFooting(plan, std::move(f));
    }
    return plan;
}

void BM_PlanDesignAndGroup(benchmark::State& state) {
    const TPlan plan = BenchPlan(static_cast<int>(state.range(0)));
    std::size_t designed = 0, types = 0;
    for (auto _ : state) {
        const TPlanDesign d = DesignPlan(plan, {});
        const TPlanGrouping g = GroupPlan(plan, d, {});
        designed = 0;
        for (const TFootingDesign& f : d.Footings)
            designed += f.Designed ? 1 : 0;
        types = g.Types.size();
        benchmark::DoNotOptimize(g.Types.data());
    }
    state.counters["footings"] = static_cast<double>(plan.Footings.size());
    state.counters["designed"] = static_cast<double>(designed);
    state.counters["types"] = static_cast<double>(types);
}
BENCHMARK(BM_PlanDesignAndGroup)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace vornak
