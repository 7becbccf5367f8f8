// Design of a plan's footings, their grouping into types, and overlaps in plan.
#include "plan/plan_design.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <tuple>

#include "calc/schedule.h"
#include "design/cost.h"
#include "design/dimensions.h"
#include "design/judge.h"

namespace vornak {

namespace {

// How far a type's height grows before a failing member is given a type of its own, in 5 cm steps.
constexpr int kMaxHeightSteps = 4;

std::string TypeName(std::size_t i) {
    std::string name;
    for (std::size_t k = i + 1; k > 0; k = (k - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (k - 1) % 26));
    return name;
}

// Runs `work(i)` for i < n on the pool's threads.
void ForEachOnPool(std::size_t n, int threads, const TCancelFlag* cancel,
                   const std::function<void(std::size_t)>& work) {
    if (threads <= 0) threads = HardwareThreads();
    threads = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(threads), std::max<std::size_t>(n, 1)));
    std::atomic<std::size_t> next{0};
    RunOnPool(threads, [&] {
        for (std::size_t i; !IsCancelled(cancel) && (i = next.fetch_add(1)) < n;)
            work(i);
    });
}

double Prism(const TDesignCandidate& d) {
    return d.B * d.L * d.H;
}

// What the verification keeps of one member's calculation with a type's dimensions.
struct TMemberCheck {
    double Ratio = 0;
    std::string Check;
    bool Passes = false;
    TBarSet BarX, BarY;
};

// The member checks already made, by footing and dimensions in millimetres: successive groupings
// share most of their types, so each member is calculated with each set of dimensions once.
class TCheckCache {
  public:
    using TKey = std::tuple<std::size_t, long, long, long>;
    static TKey Key(std::size_t footing, const TPlanType& t) {
        return {footing, std::lround(t.B * 1000), std::lround(t.L * 1000), std::lround(t.H * 1000)};
    }
    std::optional<TMemberCheck> Find(const TKey& key) {
        std::lock_guard lock(mutex_);
        const auto it = checks_.find(key);
        return it == checks_.end() ? std::nullopt : std::optional<TMemberCheck>(it->second);
    }
    void Add(const TKey& key, TMemberCheck check) {
        std::lock_guard lock(mutex_);
        checks_.emplace(key, std::move(check));
    }

  private:
    std::mutex mutex_;
    std::map<TKey, TMemberCheck> checks_;
};

// Every member of `t` calculated with the type's dimensions.
void VerifyType(const TPlan& plan, TPlanType& t, int threads, const TCancelFlag* cancel, TCheckCache& cache) {
    const std::size_t n = t.Members.size();
    std::vector<TMemberCheck> c(n);
    ForEachOnPool(n, threads, cancel, [&](std::size_t k) {
        const TCheckCache::TKey key = TCheckCache::Key(t.Members[k], t);
        if (std::optional<TMemberCheck> known = cache.Find(key)) {
            c[k] = std::move(*known);
            return;
        }
        TReport scratch;
        const TJudgement j = JudgeDesign(MemberInput(plan, t, t.Members[k]), scratch);
        c[k].Ratio = j.Ratio;
        c[k].Check = j.Verdict == TVerdict::CheckFails || j.Verdict == TVerdict::Passes ? j.CheckName
                                                                                        : VerdictReason(j);
        c[k].Passes = j.Verdict == TVerdict::Passes;
        c[k].BarX = j.Result.BarX;
        c[k].BarY = j.Result.BarY;
        cache.Add(key, c[k]);
    });
    t.Ratios.assign(n, 0);
    t.Checks.assign(n, {});
    t.Passes.assign(n, false);
    t.BarX = {};
    t.BarY = {};
    t.Governing = 0;
    for (std::size_t k = 0; k < n; ++k) {
        t.Ratios[k] = c[k].Ratio;
        t.Checks[k] = c[k].Check;
        t.Passes[k] = c[k].Passes;
        if (t.Ratios[k] > t.Ratios[t.Governing]) t.Governing = k;
        if (c[k].BarX.AsProv > t.BarX.AsProv) t.BarX = c[k].BarX;
        if (c[k].BarY.AsProv > t.BarY.AsProv) t.BarY = c[k].BarY;
    }
    if (n == 0) return;
    const TVornakInput gov = MemberInput(plan, t, t.Members[t.Governing]);
    t.Steel = BarSchedule(t.BarX, t.BarY).Total;
    const TQuantities q = FootingQuantities(gov, t.Steel);
    t.Concrete = q.Concrete;
    t.Cost = PriceQuantities(gov, q).Total;
}

bool AllPass(const TPlanType& t) {
    return std::all_of(t.Passes.begin(), t.Passes.end(), [](bool p) { return p; });
}

// The designed footings, smallest prism first; their own concrete and cost go into the totals.
std::vector<std::size_t> DesignedBySize(const TPlan& plan, const TPlanDesign& design, TPlanGrouping& g) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < design.Footings.size() && i < plan.Footings.size(); ++i) {
        if (!design.Footings[i].Designed) continue;
        order.push_back(i);
        g.OwnConcrete += design.Footings[i].Design.Quantities.Concrete;
        g.OwnCost += design.Footings[i].Design.Cost.Total;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return Prism(design.Footings[a].Design) < Prism(design.Footings[b].Design);
    });
    return order;
}

// Least extra volume of cutting the first i footings (in size order) into j runs, each run made
// as the envelope of its members: dp[j][i], with the start of the last run in from[j][i].
class TRunTable {
  public:
    TRunTable(const TPlanDesign& design, const std::vector<std::size_t>& order)
        : design_(design),
          order_(order),
          m_(order.size()),
          sum_(m_ + 1, 0),
          dp_{std::vector<double>(m_ + 1, kInf)},
          from_{std::vector<std::size_t>(m_ + 1, 0)} {
        for (std::size_t k = 0; k < m_; ++k)
            sum_[k + 1] = sum_[k] + Prism(Own(k));
        dp_[0][0] = 0;
    }

    const TDesignCandidate& Own(std::size_t k) const { return design_.Footings[order_[k]].Design; }

    // The next layer of the table: the least extra of cutting into one run more.
    void AddLayer() {
        const std::size_t j = dp_.size();
        dp_.emplace_back(m_ + 1, kInf);
        from_.emplace_back(m_ + 1, 0);
        for (std::size_t b = j; b <= m_; ++b) {
            double eb = 0, el = 0, eh = 0;
            for (std::size_t a = b; a-- > j - 1;) {
                eb = std::max(eb, Own(a).B);
                el = std::max(el, Own(a).L);
                eh = std::max(eh, Own(a).H);
                if (dp_[j - 1][a] == kInf) continue;
                const double cost =
                    dp_[j - 1][a] + static_cast<double>(b - a) * eb * el * eh - (sum_[b] - sum_[a]);
                if (cost < dp_[j][b]) {
                    dp_[j][b] = cost;
                    from_[j][b] = a;
                }
            }
        }
    }

    // The least extra volume of `count` runs over all footings, and the volume of their own prisms.
    double Extra(std::size_t count) const { return dp_[count][m_]; }
    double OwnVolume() const { return sum_[m_]; }

    // The [first, end) ranges of the best cut into `count` runs, the largest first.
    std::vector<std::pair<std::size_t, std::size_t>> Runs(std::size_t count) const {
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        for (std::size_t j = count, b = m_; j > 0; --j) {
            runs.emplace_back(from_[j][b], b);
            b = from_[j][b];
        }
        return runs;
    }

  private:
    static constexpr double kInf = std::numeric_limits<double>::infinity();
    const TPlanDesign& design_;
    const std::vector<std::size_t>& order_;
    std::size_t m_;
    std::vector<double> sum_;
    std::vector<std::vector<double>> dp_;
    std::vector<std::vector<std::size_t>> from_;
};

// One type per run, as the envelope of its members.
std::vector<TPlanType> EnvelopeTypes(const TRunTable& table, const std::vector<std::size_t>& order,
                                     std::size_t count) {
    std::vector<TPlanType> list;
    for (const auto& [a, b] : table.Runs(count)) {
        TPlanType t;
        for (std::size_t k = a; k < b; ++k) {
            t.B = std::max(t.B, table.Own(k).B);
            t.L = std::max(t.L, table.Own(k).L);
            t.H = std::max(t.H, table.Own(k).H);
            t.Members.push_back(order[k]);
        }
        std::sort(t.Members.begin(), t.Members.end());
        list.push_back(std::move(t));
    }
    return list;
}

// Verifies `t`, growing its height by up to kMaxHeightSteps grid steps while a member fails.
// Returns the height it started from.
double VerifyGrowingHeight(const TPlan& plan, TPlanType& t, const TGroupOptions& options,
                           TCheckCache& cache) {
    VerifyType(plan, t, options.Threads, options.Cancel, cache);
    const double h0 = t.H;
    for (int step = 1; step <= kMaxHeightSteps && !AllPass(t) && !IsCancelled(options.Cancel); ++step) {
        t.H = GridValue(static_cast<int>(std::lround(h0 / kDesignStep)) + step);
        VerifyType(plan, t, options.Threads, options.Cancel, cache);
    }
    return h0;
}

// What no height within reach cures: back at height `h0`, the failing members leave `t` and keep
// their own designs as types of their own (appended to `own_types`, not yet verified).
void SplitOffFailing(const TPlan& plan, const TPlanDesign& design, TPlanType& t, double h0,
                     const TGroupOptions& options, TCheckCache& cache, std::vector<TPlanType>& own_types) {
    t.H = h0;
    VerifyType(plan, t, options.Threads, options.Cancel, cache);
    std::vector<std::size_t> keep;
    for (std::size_t k = 0; k < t.Members.size(); ++k) {
        if (t.Passes[k]) {
            keep.push_back(t.Members[k]);
            continue;
        }
        TPlanType alone;
        const TDesignCandidate& d = design.Footings[t.Members[k]].Design;
        alone.B = d.B;
        alone.L = d.L;
        alone.H = d.H;
        alone.Members = {t.Members[k]};
        own_types.push_back(std::move(alone));
    }
    t.Members = keep;
    VerifyType(plan, t, options.Threads, options.Cancel, cache);
}

// The types of `count` runs, every member verified with the type's dimensions and its own loads.
std::vector<TPlanType> VerifiedTypes(const TPlan& plan, const TPlanDesign& design,
                                     const TGroupOptions& options, const TRunTable& table,
                                     const std::vector<std::size_t>& order, std::size_t count,
                                     TCheckCache& cache) {
    std::vector<TPlanType> list = EnvelopeTypes(table, order, count);
    std::vector<TPlanType> own_types;
    for (TPlanType& t : list) {
        const double h0 = VerifyGrowingHeight(plan, t, options, cache);
        if (AllPass(t)) continue;
        SplitOffFailing(plan, design, t, h0, options, cache, own_types);
    }
    for (TPlanType& t : own_types)
        VerifyType(plan, t, options.Threads, options.Cancel, cache);
    list.insert(list.end(), own_types.begin(), own_types.end());
    std::erase_if(list, [](const TPlanType& t) { return t.Members.empty(); });
    return list;
}

// The concrete the types use beyond the footings' own designs.
double ExtraConcrete(const std::vector<TPlanType>& list, double own_concrete) {
    double total = 0;
    for (const TPlanType& t : list)
        total += t.Concrete * static_cast<double>(t.Members.size());
    return total - own_concrete;
}

// Types named in the order of their first member in the plan, with the grouping's totals.
void NameTypes(std::vector<TPlanType>& list, TPlanGrouping& g) {
    std::sort(list.begin(), list.end(),
              [](const TPlanType& a, const TPlanType& b) { return a.Members[0] < b.Members[0]; });
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].Name = TypeName(i);
        for (std::size_t f : list[i].Members)
            g.TypeOf[f] = static_cast<int>(i);
        g.TypeConcrete += list[i].Concrete * static_cast<double>(list[i].Members.size());
        g.TypeCost += list[i].Cost * static_cast<double>(list[i].Members.size());
    }
}

}  // namespace

TDesignBounds FootingBounds(const TPlan& plan, std::size_t index) {
    const TVornakInput in = FootingInput(plan, index);
    TDesignBounds b = DefaultDesignBounds(in);
    const TPlanFooting& f = plan.Footings[index];
    if (f.B) b.BMin = b.BMax = *f.B;
    if (f.L) b.LMin = b.LMax = *f.L;
    if (f.H) b.HMin = b.HMax = *f.H;
    return b;
}

TPlanDesign DesignPlan(const TPlan& plan, const TPlanDesignOptions& options) {
    TPlanDesign out;
    const std::size_t n = plan.Footings.size();
    out.Footings.resize(n);
    std::atomic<std::size_t> done{0};
    std::mutex progress;
    ForEachOnPool(n, options.Threads, options.Cancel, [&](std::size_t i) {
        TOptimizeOptions o;
        o.Bounds = FootingBounds(plan, i);
        o.Ratio = options.Ratio;
        o.Threads = 1;  // the footings are the parallel work
        o.Cancel = options.Cancel;
        const TOptimizeResult r = OptimizeDesign(FootingInput(plan, i), o);
        TFootingDesign& d = out.Footings[i];
        if (!r.Error.empty()) {
            d.Problem = r.Error;
        } else if (r.Best.empty()) {
            d.Problem = r.Blocking.empty() ? "Nijedno rješenje unutar granica pretraživanja ne zadovoljava."
                                           : r.Blocking;
        } else {
            d.Designed = true;
            d.Design = r.Best.front();
        }
        const std::size_t k = done.fetch_add(1) + 1;
        if (options.Progress) {
            std::lock_guard lock(progress);
            options.Progress(k, n);
        }
    });
    out.Cancelled = IsCancelled(options.Cancel);
    return out;
}

TVornakInput MemberInput(const TPlan& plan, const TPlanType& type, std::size_t footing) {
    const TVornakInput in = FootingInput(plan, footing);
    return WithDimensions(in, type.B, type.L, type.H);
}

TPlanGrouping GroupPlan(const TPlan& plan, const TPlanDesign& design, const TGroupOptions& options) {
    TPlanGrouping g;
    g.TypeOf.assign(plan.Footings.size(), -1);
    const std::vector<std::size_t> order = DesignedBySize(plan, design, g);
    const std::size_t m = order.size();
    if (m == 0) return g;

    TRunTable table(design, order);
    const std::size_t max_types =
        options.MaxTypes > 0 ? std::min(m, static_cast<std::size_t>(options.MaxTypes)) : m;
    const bool automatic = options.MaxTypes <= 0;
    TCheckCache cache;
    const double allowed = options.MaxExtra / 100;

    // With a fixed count, that many runs. Otherwise the fewest runs whose envelopes keep within the
    // allowed extra; when the verified types (heights grown, members split off) exceed it, one run more.
    std::vector<TPlanType> list;
    for (std::size_t count = 1; count <= max_types; ++count) {
        if (IsCancelled(options.Cancel)) break;
        table.AddLayer();
        if (automatic && count < max_types && table.Extra(count) > allowed * table.OwnVolume() + 1e-12)
            continue;
        if (!automatic && count < max_types) continue;
        list = VerifiedTypes(plan, design, options, table, order, count, cache);
        if (!automatic || ExtraConcrete(list, g.OwnConcrete) <= allowed * g.OwnConcrete + 1e-9) break;
    }
    if (IsCancelled(options.Cancel)) {
        g.Cancelled = true;
        return g;
    }
    NameTypes(list, g);
    g.Types = std::move(list);
    return g;
}

std::vector<std::pair<double, double>> FootingOutline(const TPlanFooting& f, double b, double l) {
    const double t = f.Rotation * std::numbers::pi / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    std::vector<std::pair<double, double>> pts;
    for (const auto& [u, v] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
        const double x = u * b, y = v * l;
        pts.emplace_back(f.X + x * c - y * s, f.Y + x * s + y * c);
    }
    return pts;
}

std::vector<std::string> OverlappingFootings(const TPlan& plan, const std::vector<double>& b,
                                             const std::vector<double>& l) {
    const std::size_t n = plan.Footings.size();
    std::vector<std::vector<std::pair<double, double>>> outline(n);
    for (std::size_t i = 0; i < n && i < b.size() && i < l.size(); ++i)
        if (b[i] > 0 && l[i] > 0) outline[i] = FootingOutline(plan.Footings[i], b[i], l[i]);
    // Two convex outlines overlap when no edge direction of either separates them; touching (less than
    // a millimetre of overlap) is no overlap.
    const auto separated = [](const auto& p, const auto& q) {
        for (const auto* poly : {&p, &q}) {
            for (std::size_t e = 0; e < poly->size(); ++e) {
                const auto& [x0, y0] = (*poly)[e];
                const auto& [x1, y1] = (*poly)[(e + 1) % poly->size()];
                const double nx = y0 - y1, ny = x1 - x0;
                const double len = std::hypot(nx, ny);
                double pmin = HUGE_VAL, pmax = -HUGE_VAL, qmin = HUGE_VAL, qmax = -HUGE_VAL;
                for (const auto& [x, y] : p) {
                    pmin = std::min(pmin, (x * nx + y * ny) / len);
                    pmax = std::max(pmax, (x * nx + y * ny) / len);
                }
                for (const auto& [x, y] : q) {
                    qmin = std::min(qmin, (x * nx + y * ny) / len);
                    qmax = std::max(qmax, (x * nx + y * ny) / len);
                }
                if (pmax <= qmin + 1e-3 || qmax <= pmin + 1e-3) return true;
            }
        }
        return false;
    };
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < n; ++i) {
        if (outline[i].empty()) continue;
        for (std::size_t k = i + 1; k < n; ++k) {
            if (outline[k].empty()) continue;
            if (!separated(outline[i], outline[k]))
                pairs.push_back(plan.Footings[i].Mark + " i " + plan.Footings[k].Mark);
        }
    }
    return pairs;
}

}  // namespace vornak
