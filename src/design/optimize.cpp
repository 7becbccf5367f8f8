// The search for the cheapest footing: candidates ordered by a lower bound of their cost, calculated
// on several threads until no candidate left can be cheaper than the tenth best found.
#include "design/optimize.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "design/bounds.h"
#include "design/judge.h"
#include "design/screen.h"
#include "loads/combinations.h"
#include "text/number_text.h"

namespace vornak {

namespace {

// One point of the grid: the step numbers of B, L and H, and the lower bound of its cost.
struct TGridPoint {
    int KB = 0, KL = 0, KH = 0;
    double Bound = 0;
    bool Refined = false;  // the bound counts the face moments and the soil checks passed
};

// The step numbers k with k * 5 cm inside [lo, hi]; a hair of tolerance keeps a bound given as a
// decimal (0.60) on the grid.
std::vector<int> GridSteps(double lo, double hi) {
    std::vector<int> ks;
    const int first = static_cast<int>(std::ceil(lo / kDesignStep - 1e-6));
    const int last = static_cast<int>(std::floor(hi / kDesignStep + 1e-6));
    for (int k = std::max(first, 1); k <= last; ++k)
        ks.push_back(k);
    return ks;
}

// H1 or H0 of `base` scaled with the height, whole centimetres.
double ScaledStep(double step, double base_h, double h) {
    if (!(base_h > 0)) return step;
    return std::nearbyint(step / base_h * h * 100) / 100;
}

void SetDimensions(TVornakInput& target, const TVornakInput& base, double b, double l, double h) {
    target.B = b;
    target.L = l;
    target.H = h;
    if (base.Tip == shStepped) target.H1 = ScaledStep(base.H1, base.H, h);
    if (base.Tip == shPyramidal) target.H0 = ScaledStep(base.H0, base.H, h);
}

// The (B, L) step pairs of the ratio mode.
std::vector<std::pair<int, int>> PlanSteps(const TVornakInput& in, const TOptimizeOptions& o) {
    const TDesignBounds& bd = o.Bounds;
    std::vector<std::pair<int, int>> pairs;
    switch (o.Ratio) {
        case TShapeRatio::Square:
            for (const int k : GridSteps(std::max(bd.BMin, bd.LMin), std::min(bd.BMax, bd.LMax)))
                pairs.emplace_back(k, k);
            break;
        case TShapeRatio::Fixed: {
            // The longer side walks the grid; the other follows it to the nearest step, so that
            // every step of the longer side is tried once.
            const double ratio = in.B / in.L;
            const auto inside = [](int k, const std::vector<int>& ks) {
                return !ks.empty() && k >= ks.front() && k <= ks.back();
            };
            const std::vector<int> kb = GridSteps(bd.BMin, bd.BMax);
            const std::vector<int> kl = GridSteps(bd.LMin, bd.LMax);
            if (!(ratio > 0) || !std::isfinite(ratio)) break;
            if (ratio >= 1) {
                for (const int b : kb) {
                    const int l = static_cast<int>(std::nearbyint(b / ratio));
                    if (inside(l, kl)) pairs.emplace_back(b, l);
                }
            } else {
                for (const int l : kl) {
                    const int b = static_cast<int>(std::nearbyint(l * ratio));
                    if (inside(b, kb)) pairs.emplace_back(b, l);
                }
            }
            break;
        }
        case TShapeRatio::Free:
            for (const int b : GridSteps(bd.BMin, bd.BMax))
                for (const int l : GridSteps(bd.LMin, bd.LMax))
                    pairs.emplace_back(b, l);
            break;
    }
    return pairs;
}

// The calculation of one grid point: the design when it passes. `scratch_in` is the thread's copy
// of the base input, which takes the point's dimensions.
std::optional<TDesignCandidate> EvaluatePoint(const TVornakInput& base, const TGridPoint& p,
                                              TVornakInput& scratch_in, TReport& scratch) {
    TVornakInput& in = scratch_in;
    SetDimensions(in, base, GridValue(p.KB), GridValue(p.KL), GridValue(p.KH));
    const TJudgement j = JudgeDesign(in, scratch);
    if (j.Verdict != TVerdict::Passes) return std::nullopt;
    return DescribeDesign(in, j);
}

// The cheapest designs found so far, shared by the calculating threads.
class TBestList {
  public:
    void Offer(TDesignCandidate c) {
        std::lock_guard lock(mutex_);
        const auto at = std::upper_bound(best_.begin(), best_.end(), c, CheaperDesign);
        if (at - best_.begin() >= kDesignKeep) return;
        best_.insert(at, std::move(c));
        if (static_cast<int>(best_.size()) > kDesignKeep) best_.pop_back();
        if (static_cast<int>(best_.size()) == kDesignKeep) limit_ = best_.back().Cost.Total;
    }
    // A candidate whose cost bound exceeds this cannot enter the list.
    double Limit() const {
        std::lock_guard lock(mutex_);
        return limit_;
    }
    std::vector<TDesignCandidate> Take() { return std::move(best_); }

  private:
    mutable std::mutex mutex_;
    std::vector<TDesignCandidate> best_;
    double limit_ = HUGE_VAL;
};

bool LowerBound(const TGridPoint& a, const TGridPoint& b) {
    return a.Bound < b.Bound;
}
bool HigherBound(const TGridPoint& a, const TGridPoint& b) {
    return a.Bound > b.Bound;
}

// The grid points in ascending order of their bounds: the first bounds (sorted a chunk at a time,
// since the search usually ends long before the last chunk) merged with the points whose bound
// was raised on a closer look.
class TPointQueue {
  public:
    explicit TPointQueue(std::vector<TGridPoint> points) : points_(std::move(points)) {}

    // The point of the lowest bound, unless that bound exceeds `limit` or no point is left.
    std::optional<TGridPoint> Pop(double limit) {
        std::lock_guard lock(mutex_);
        if (next_ == sorted_ && sorted_ < points_.size()) SortChunk();
        const bool from_points = next_ < points_.size();
        const bool from_raised = !raised_.empty();
        if (!from_points && !from_raised) return std::nullopt;
        const bool take_raised =
            from_raised && (!from_points || raised_.front().Bound < points_[next_].Bound);
        const TGridPoint& p = take_raised ? raised_.front() : points_[next_];
        if (p.Bound > limit) return std::nullopt;
        const TGridPoint out = p;
        if (take_raised) {
            std::pop_heap(raised_.begin(), raised_.end(), HigherBound);
            raised_.pop_back();
        } else {
            ++next_;
        }
        return out;
    }

    // Puts back a point with its raised bound.
    void Raise(const TGridPoint& p) {
        std::lock_guard lock(mutex_);
        raised_.push_back(p);
        std::push_heap(raised_.begin(), raised_.end(), HigherBound);
    }

    // The share of the points taken from the first order.
    double Share() const {
        std::lock_guard lock(mutex_);
        return points_.empty() ? 1.0 : static_cast<double>(next_) / static_cast<double>(points_.size());
    }
    double LowestFirstBound() const { return low_; }

  private:
    void SortChunk() {
        constexpr std::size_t kChunk = 4096;
        const auto first = points_.begin() + static_cast<std::ptrdiff_t>(sorted_);
        const std::size_t last = std::min(points_.size(), sorted_ + kChunk);
        const auto end = points_.begin() + static_cast<std::ptrdiff_t>(last);
        std::nth_element(first, end - 1, points_.end(), LowerBound);
        std::sort(first, end, LowerBound);
        if (sorted_ == 0) low_ = points_.front().Bound;
        sorted_ = last;
    }

    mutable std::mutex mutex_;
    std::vector<TGridPoint> points_;
    std::size_t sorted_ = 0, next_ = 0;
    std::vector<TGridPoint> raised_;  // a heap, lowest bound on top
    double low_ = 0;
};

// What the threads share of the plans (B, L) they have looked at closely.
class TPlanCache {
  public:
    explicit TPlanCache(const TVornakInput& in) : in_(in) {}

    std::shared_ptr<const TPlanBound> Get(int kb, int kl) {
        const long long key = static_cast<long long>(kb) * 100000 + kl;
        {
            std::lock_guard lock(mutex_);
            if (const auto it = plans_.find(key); it != plans_.end()) return it->second;
        }
        TVornakInput in = in_;
        in.B = GridValue(kb);
        in.L = GridValue(kl);
        auto plan = std::make_shared<const TPlanBound>(PlanBound(in, true));
        std::lock_guard lock(mutex_);
        plans_.emplace(key, plan);
        return plan;
    }

  private:
    const TVornakInput& in_;
    std::mutex mutex_;
    std::unordered_map<long long, std::shared_ptr<const TPlanBound>> plans_;
};

int ThreadCount(const TOptimizeOptions& o) {
    if (o.Threads > 0) return o.Threads;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool Cancelled(const TOptimizeOptions& o) {
    return o.Cancel != nullptr && o.Cancel->load(std::memory_order_relaxed);
}

// The cost bound of a point: everything but the steel exactly, the steel by LeastSteelMass. The
// margin covers the rounding of the different sums.
double CostBound(const TVornakInput& in, const TPlanBound& plan) {
    return PriceQuantities(in, FootingQuantities(in, LeastSteelMass(in, plan))).Total * (1 - 1e-9);
}

// Runs `work` on `threads` threads (the caller's among them) and waits for them.
template <class F>
void RunThreads(int threads, const F& work) {
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
}

}  // namespace

TDesignBounds DefaultDesignBounds(const TVornakInput& in) {
    TDesignBounds b;
    b.BMin = in.Bc + 0.2;
    b.LMin = in.Lc + 0.2;
    b.BMax = b.LMax = 8.0;
    b.HMin = 0.3;
    b.HMax = 2.0;
    return b;
}

std::string CheckDesignBounds(const TDesignBounds& b) {
    for (const double v : {b.BMin, b.BMax, b.LMin, b.LMax, b.HMin, b.HMax})
        if (!std::isfinite(v) || v <= 0 || v > 100)
            return "Granice pretraživanja moraju biti između 0 i 100 m.";
    if (GridSteps(b.BMin, b.BMax).empty() || GridSteps(b.LMin, b.LMax).empty() ||
        GridSteps(b.HMin, b.HMax).empty())
        return "Između donje i gornje granice mora stati barem jedna vrijednost u koracima od 5 cm.";
    return {};
}

double GridValue(int k) {
    return k * 5 / 100.0;
}

TVornakInput WithDimensions(const TVornakInput& base, double b, double l, double h) {
    TVornakInput in = base;
    SetDimensions(in, base, b, l, h);
    return in;
}

TDesignCandidate DescribeDesign(const TVornakInput& in, const TJudgement& j) {
    TDesignCandidate c;
    c.B = in.B;
    c.L = in.L;
    c.H = in.H;
    c.StepHeight = in.Tip == shStepped ? in.H1 : in.Tip == shPyramidal ? in.H0 : 0;
    c.BarX = j.Result.BarX;
    c.BarY = j.Result.BarY;
    c.GoverningCheck = j.CheckName;
    c.GoverningRatio = j.Ratio;
    c.Quantities = FootingQuantities(in, j.Result.MassRebar);
    c.Cost = PriceQuantities(in, c.Quantities);
    return c;
}

std::string BarsText(const TBarSet& bars) {
    return std::to_string(bars.NumBars) + "\\fi" + std::to_string(bars.Dia) + "/" +
           FloatToTextComma(1, bars.Spacing / 10);
}

bool CheaperDesign(const TDesignCandidate& a, const TDesignCandidate& b) {
    if (a.Cost.Total != b.Cost.Total) return a.Cost.Total < b.Cost.Total;
    if (a.B != b.B) return a.B < b.B;
    if (a.L != b.L) return a.L < b.L;
    return a.H < b.H;
}

TOptimizeResult OptimizeDesign(const TVornakInput& in, const TOptimizeOptions& options) {
    // With load cases every candidate is screened and judged with the generated combinations.
    if (!in.Djelovanja.empty() && in.LCk.empty()) {
        const TVornakInput used = WithGeneratedCombinations(in);
        if (!used.LCk.empty()) return OptimizeDesign(used, options);
    }
    TOptimizeResult result;
    result.Error = CheckDesignBounds(options.Bounds);
    if (result.Error.empty()) result.Error = CheckUnitPrices(in);
    if (!result.Error.empty()) return result;
    {
        // Input that the validation refuses whatever the dimensions (no combination, a bad cover...)
        // is refused once here rather than at every point of the grid.
        const TDesignBounds& bd = options.Bounds;
        TReport scratch;
        const TJudgement j = JudgeDesign(WithDimensions(in, bd.BMax, bd.LMax, bd.HMax), scratch);
        if (j.Verdict == TVerdict::InvalidInput) {
            result.Error = j.Result.ErrorText;
            result.InputRefused = true;
            return result;
        }
    }

    // Every grid point with its first cost bound, from the geometry and the minimum
    // reinforcement.
    std::vector<TGridPoint> points;
    {
        const std::vector<std::pair<int, int>> plans = PlanSteps(in, options);
        const std::vector<int> hs = GridSteps(options.Bounds.HMin, options.Bounds.HMax);
        points.reserve(plans.size() * hs.size());
        TVornakInput scratch = in;
        for (const auto& [kb, kl] : plans) {
            SetDimensions(scratch, in, GridValue(kb), GridValue(kl), GridValue(hs.front()));
            const TPlanBound plan = PlanBound(scratch, false);
            for (const int kh : hs) {
                SetDimensions(scratch, in, GridValue(kb), GridValue(kl), GridValue(kh));
                points.push_back({kb, kl, kh, options.Exhaustive ? 0.0 : CostBound(scratch, plan)});
            }
        }
    }
    result.GridSize = static_cast<std::int64_t>(points.size());

    TBestList best;
    std::atomic<std::int64_t> calculated{0}, examined{0};
    const int threads = ThreadCount(options);
    const auto report = [&](double share) {
        if (options.Progress) options.Progress(std::clamp(share, 0.0, 1.0));
    };

    if (options.Exhaustive) {
        // Every point, in slices for the progress bar and the cancel button.
        const std::size_t slice = 1024;
        for (std::size_t first = 0; first < points.size() && !Cancelled(options); first += slice) {
            const std::size_t last = std::min(points.size(), first + slice);
            std::atomic<std::size_t> next{first};
            RunThreads(threads, [&] {
                TReport scratch;
                TVornakInput scratch_in = in;
                for (std::size_t i; (i = next.fetch_add(1)) < last && !Cancelled(options);) {
                    if (auto c = EvaluatePoint(in, points[i], scratch_in, scratch)) best.Offer(std::move(*c));
                    ++calculated;
                }
            });
            report(static_cast<double>(last) / static_cast<double>(points.size()));
        }
    } else {
        // Lowest bound first. A point is looked at closely before it is calculated: the soil checks
        // that need only the self-weight, and then a bound that counts the steel the face moments
        // need; a point whose bound rises goes back into the queue. The search ends when the lowest
        // bound left exceeds the tenth best cost.
        TPointQueue queue(std::move(points));
        TPlanCache plans(in);
        std::atomic<int> pops{0};
        RunThreads(threads, [&] {
            TReport scratch;
            TVornakInput scratch_in = in;
            while (!Cancelled(options)) {
                const double limit = best.Limit();
                std::optional<TGridPoint> p = queue.Pop(limit);
                if (!p) return;
                if (options.Progress && ++pops % 256 == 0) {
                    const double low = queue.LowestFirstBound();
                    report(std::isfinite(limit) && limit > low ? (p->Bound - low) / (limit - low)
                                                               : queue.Share());
                }
                if (!p->Refined) {
                    ++examined;
                    SetDimensions(scratch_in, in, GridValue(p->KB), GridValue(p->KL), GridValue(p->KH));
                    if (FailsSoilScreen(scratch_in)) continue;
                    const std::shared_ptr<const TPlanBound> plan = plans.Get(p->KB, p->KL);
                    if (!plan->Placeable) continue;
                    const double bound = CostBound(scratch_in, *plan);
                    p->Refined = true;
                    if (bound > p->Bound) {
                        p->Bound = bound;
                        queue.Raise(*p);
                        continue;
                    }
                }
                // The punching search on its own first: most of the footings that get this far
                // are too thin for it.
                SetDimensions(scratch_in, in, GridValue(p->KB), GridValue(p->KL), GridValue(p->KH));
                if (FailsPunchingScreen(scratch_in, plans.Get(p->KB, p->KL)->Pressures)) continue;
                if (auto c = EvaluatePoint(in, *p, scratch_in, scratch)) best.Offer(std::move(*c));
                ++calculated;
            }
        });
    }

    result.Cancelled = Cancelled(options);
    result.Calculated = calculated.load();
    result.Examined = examined.load();
    result.Best = best.Take();
    report(1.0);
    return result;
}

}  // namespace vornak
