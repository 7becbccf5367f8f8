// The search for the cheapest footing: candidates ordered by a lower bound of their cost, calculated
// on the pool's threads until no candidate left can be cheaper than the tenth best found.
#include "design/optimize.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>
#include <numbers>
#include <optional>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "calc/bending.h"
#include "calc/checks.h"
#include "design/bounds.h"
#include "design/dimensions.h"
#include "design/feasibility.h"
#include "design/judge.h"
#include "design/pool.h"
#include "design/screen.h"
#include "loads/combinations.h"
#include "model/input_fields.h"
#include "text/number_text.h"
#include "text/units.h"

namespace vornak {

namespace {

// One point of the grid: B, L and H in whole centimetres, the position of H in the list of
// heights, and the lower bound of its cost.
struct TGridPoint {
    int KB = 0, KL = 0, KH = 0;
    int HIndex = 0;
    double Bound = 0;
    bool Refined = false;               // the bound counts the face moments
    bool Screened = false;              // the soil checks passed
    bool CutsX = false, CutsY = false;  // the plan's cantilevers, as PlanBound(in, false) finds them
    int Plan = 0;                       // the plan's number in its share of the search
};

// The grid step in whole centimetres.
int StepCm(const TDesignBounds& b) {
    return static_cast<int>(std::nearbyint(b.Step * 100));
}

// The step numbers k with k * step inside [lo, hi]; a hair of tolerance keeps a bound given as a
// decimal (0.60) on the grid.
std::vector<int> GridSteps(double lo, double hi, int step_cm) {
    std::vector<int> ks;
    if (step_cm <= 0 || !(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) return ks;
    const double step = step_cm / 100.0;
    const int first = static_cast<int>(std::ceil(std::max(lo, 0.0) / step - 1e-6));
    const int last = static_cast<int>(std::floor(std::min(hi, 1e6) / step + 1e-6));
    for (int k = std::max(first, 1); k <= last; ++k)
        ks.push_back(k);
    return ks;
}

// The same in centimetres.
std::vector<int> GridCentimetres(double lo, double hi, int step_cm) {
    std::vector<int> cms = GridSteps(lo, hi, step_cm);
    for (int& k : cms)
        k *= step_cm;
    return cms;
}

// The number of (B, L) pairs of the ratio mode, without making them.
std::int64_t PlanCount(const TVornakInput& in, const TDesignBounds& bd, TShapeRatio ratio) {
    const int s = StepCm(bd);
    const auto n = [](const std::vector<int>& v) { return static_cast<std::int64_t>(v.size()); };
    switch (ratio) {
        case TShapeRatio::Square:
            return n(GridSteps(std::max(bd.BMin, bd.LMin), std::min(bd.BMax, bd.LMax), s));
        case TShapeRatio::Fixed:
            return in.B >= in.L ? n(GridSteps(bd.BMin, bd.BMax, s)) : n(GridSteps(bd.LMin, bd.LMax, s));
        case TShapeRatio::Free:
            break;
    }
    return n(GridSteps(bd.BMin, bd.BMax, s)) * n(GridSteps(bd.LMin, bd.LMax, s));
}

// The (B, L) pairs of the ratio mode, in centimetres.
std::vector<std::pair<int, int>> PlanSteps(const TVornakInput& in, const TOptimizeOptions& o) {
    const TDesignBounds& bd = o.Bounds;
    const int s = StepCm(bd);
    std::vector<std::pair<int, int>> pairs;
    switch (o.Ratio) {
        case TShapeRatio::Square:
            for (const int k : GridSteps(std::max(bd.BMin, bd.LMin), std::min(bd.BMax, bd.LMax), s))
                pairs.emplace_back(k, k);
            break;
        case TShapeRatio::Fixed: {
            // The longer side walks the grid; the other follows it to the nearest step, so that
            // every step of the longer side is tried once.
            const double ratio = in.B / in.L;
            const auto inside = [](int k, const std::vector<int>& ks) {
                return !ks.empty() && k >= ks.front() && k <= ks.back();
            };
            const std::vector<int> kb = GridSteps(bd.BMin, bd.BMax, s);
            const std::vector<int> kl = GridSteps(bd.LMin, bd.LMax, s);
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
            for (const int b : GridSteps(bd.BMin, bd.BMax, s))
                for (const int l : GridSteps(bd.LMin, bd.LMax, s))
                    pairs.emplace_back(b, l);
            break;
    }
    for (auto& [b, l] : pairs) {
        b *= s;
        l *= s;
    }
    return pairs;
}

// The design `in` (dimensions set from `base`) one 5 cm step larger in B, L or H, as the robust
// optimum and the cliff flags try it; H1 or H0 keeps the base's share of H, as on the grid.
TVornakInput StepUp(const TVornakInput& base, const TVornakInput& in, int which) {
    const auto up = [](double v) { return std::nearbyint((v + kDesignStep) * 10000) / 10000; };
    return WithDimensions(base, which == 0 ? up(in.B) : in.B, which == 1 ? up(in.L) : in.L,
                          which == 2 ? up(in.H) : in.H);
}

// The calculation of one grid point: the design when the search may keep it. `scratch_in` is the
// thread's copy of the base input, which takes the point's dimensions.
std::optional<TDesignCandidate> EvaluatePoint(const TVornakInput& base, const TGridPoint& p,
                                              const TOptimizeOptions& o, TVornakInput& scratch_in,
                                              TReport& scratch) {
    TVornakInput& in = scratch_in;
    SetDimensions(in, base, CentimetreValue(p.KB), CentimetreValue(p.KL), CentimetreValue(p.KH));
    const TJudgement j = JudgeDesign(in, scratch);
    if (j.Verdict != TVerdict::Passes) return std::nullopt;
    if (o.MaxRatio < 1 && j.Ratio > o.MaxRatio) return std::nullopt;
    if (o.Robust) {
        for (int which = 0; which < 3; ++which)
            if (JudgeDesign(StepUp(base, in, which), scratch).Verdict != TVerdict::Passes)
                return std::nullopt;
    }
    return DescribeDesign(in, j);
}

// The cheapest designs found so far, shared by the calculating threads.
class TBestList {
  public:
    // Keeps the `keep` cheapest designs that cost less than `ceiling`.
    TBestList(int keep, double ceiling) : keep_(keep), ceiling_(ceiling), limit_(ceiling) {}
    TBestList(const TBestList&) = delete;
    TBestList& operator=(const TBestList&) = delete;

    void Offer(TDesignCandidate c) {
        std::lock_guard lock(mutex_);
        if (!(c.Cost.Total < ceiling_)) return;
        const auto at = std::upper_bound(best_.begin(), best_.end(), c, CheaperDesign);
        if (at - best_.begin() >= keep_) return;
        best_.insert(at, std::move(c));
        if (static_cast<int>(best_.size()) > keep_) best_.pop_back();
        if (static_cast<int>(best_.size()) == keep_)
            limit_.store(std::min(limit_.load(std::memory_order_relaxed), best_.back().Cost.Total),
                         std::memory_order_relaxed);
    }
    // A candidate whose cost bound exceeds this cannot enter the list. Read without the lock: the
    // searching threads ask before every point, and the limit only falls.
    double Limit() const { return limit_.load(std::memory_order_relaxed); }
    std::vector<TDesignCandidate> Take() { return std::move(best_); }

  private:
    mutable std::mutex mutex_;
    std::vector<TDesignCandidate> best_;
    int keep_ = kDesignKeep;
    double ceiling_ = HUGE_VAL;
    std::atomic<double> limit_{HUGE_VAL};
};

struct THigherBound {
    bool operator()(const TGridPoint& a, const TGridPoint& b) const { return a.Bound > b.Bound; }
};

// What a searching thread keeps from one search to the next: its queue's storage, the plans it has
// looked at closely and its scratch report. Kept, not freed, so that the next search finds the
// memory in place (freeing it gave the thread's heap back to the system after every search, and
// the next search paid for the pages again).
struct TShareWork {
    std::vector<TGridPoint> Heap;
    std::vector<int> PlanSlot;     // per plan of the share: its entry in Plans, or -1
    std::deque<TPlanBound> Plans;  // the plans looked at closely (the first PlansUsed hold data)
    std::size_t PlansUsed = 0;
    TReport Scratch;
};

TShareWork& ThreadShareWork() {
    thread_local TShareWork work;
    return work;
}

// The grid points of one share of the plans in ascending order of their bounds. A plan enters with
// its lowest height only; taking a point out for the first time puts in the next height of its
// plan. The first bound rises with the height (more concrete, formwork and minimum steel on the same
// plan and excavation), so a height never comes out of the queue later than its bound allows.
// Each searching thread owns its queue: nothing of it is shared.
class TPointQueue {
  public:
    // Takes the points already in `heap` (in any order).
    explicit TPointQueue(std::vector<TGridPoint>& heap) : heap_(heap) {
        std::make_heap(heap_.begin(), heap_.end(), THigherBound{});
        if (!heap_.empty()) low_ = heap_.front().Bound;
    }

    // The point of the lowest bound, unless that bound exceeds `limit` or no point is left.
    std::optional<TGridPoint> Pop(double limit) {
        if (heap_.empty() || heap_.front().Bound > limit) return std::nullopt;
        std::pop_heap(heap_.begin(), heap_.end(), THigherBound{});
        TGridPoint p = heap_.back();
        heap_.pop_back();
        return p;
    }

    // Puts in a point: a raised bound, or the next height of a plan.
    void Push(const TGridPoint& p) {
        heap_.push_back(p);
        std::push_heap(heap_.begin(), heap_.end(), THigherBound{});
    }

    double LowestFirstBound() const { return low_; }

  private:
    std::vector<TGridPoint>& heap_;
    double low_ = 0;
};

// The plans (B, L) of one share that its thread has looked at closely, by the plan's number in
// the share.
class TPlanCache {
  public:
    TPlanCache(const TVornakInput& in, TShareWork& work, std::size_t plans) : in_(in), work_(work) {
        work_.PlanSlot.assign(plans, -1);
        work_.PlansUsed = 0;
    }

    // The plan when it was looked at already, else null.
    const TPlanBound* Find(int plan) const {
        const int slot = work_.PlanSlot[static_cast<std::size_t>(plan)];
        return slot < 0 ? nullptr : &work_.Plans[static_cast<std::size_t>(slot)];
    }

    // The plan, worked out on first use. An entry left from an earlier search keeps its storage.
    const TPlanBound* Get(int plan, int kb, int kl) {
        if (const TPlanBound* known = Find(plan)) return known;
        in_.B = CentimetreValue(kb);
        in_.L = CentimetreValue(kl);
        TPlanBound bound = PlanBound(in_, true);
        if (work_.PlansUsed == work_.Plans.size()) work_.Plans.emplace_back();
        TPlanBound& slot = work_.Plans[work_.PlansUsed];
        slot.Placeable = bound.Placeable;
        slot.CutsX = bound.CutsX;
        slot.CutsY = bound.CutsY;
        slot.MomentX = bound.MomentX;
        slot.MomentY = bound.MomentY;
        slot.HasMoments = bound.HasMoments;
        slot.Pressures.assign(bound.Pressures.begin(), bound.Pressures.end());
        work_.PlanSlot[static_cast<std::size_t>(plan)] = static_cast<int>(work_.PlansUsed);
        return &work_.Plans[work_.PlansUsed++];
    }

  private:
    TVornakInput in_;
    TShareWork& work_;
};

bool Cancelled(const TOptimizeOptions& o) {
    return IsCancelled(o.Cancel);
}

// The cost bound of a point: everything but the steel exactly, the steel by LeastSteelMass. The
// margin covers the rounding of the different sums.
double CostBound(const TVornakInput& in, const TPlanBound& plan) {
    return PriceQuantities(in, FootingQuantities(in, LeastSteelMass(in, plan))).Total * (1 - 1e-9);
}

// What one share of the search counted.
struct TShareCounts {
    std::int64_t Calculated = 0;
    std::int64_t Examined = 0;
};

// The search of one share of the plans, lowest bound first: the plans plans[i] with i % shares ==
// share, the heights `hs`. A point is looked at closely before it is calculated: the soil checks
// that need only the self-weight, and then a bound that counts the steel the face moments need; a
// point whose bound rises goes back into the queue. The share is done when its lowest bound left
// exceeds the tenth best cost found by any thread. `taken` counts the points of all shares taken
// out at least once, for the progress bar.
TShareCounts SearchShare(const TVornakInput& in, const TOptimizeOptions& options,
                         const std::vector<std::pair<int, int>>& plans, const std::vector<int>& hs, int share,
                         int shares, TBestList& best, std::atomic<std::int64_t>& taken, std::int64_t total) {
    TShareCounts n;
    TShareWork& work = ThreadShareWork();
    TReport& scratch = work.Scratch;
    TVornakInput scratch_in = in, next_in = in;
    work.Heap.clear();
    int plan_number = 0;
    for (std::size_t i = static_cast<std::size_t>(share); i < plans.size();
         i += static_cast<std::size_t>(shares)) {
        const auto [kb, kl] = plans[i];
        SetDimensions(scratch_in, in, CentimetreValue(kb), CentimetreValue(kl), CentimetreValue(hs.front()));
        const TPlanBound flags = PlanBound(scratch_in, false);
        work.Heap.push_back({kb, kl, hs.front(), 0, CostBound(scratch_in, flags), false, false, flags.CutsX,
                             flags.CutsY, plan_number++});
    }
    TPointQueue queue(work.Heap);
    TPlanCache plan_cache(in, work, static_cast<std::size_t>(plan_number));
    TSoilScreenMemo memo;
    std::int64_t pops = 0, taken_here = 0;
    const auto report = [&](double bound, double limit) {
        // The share of the way from the lowest first bound to the limit, or of the grid taken out
        // while no limit is known.
        taken += std::exchange(taken_here, 0);
        const double low = queue.LowestFirstBound();
        const double share_done =
            std::isfinite(limit) && limit > low
                ? (bound - low) / (limit - low)
                : static_cast<double>(taken.load()) / static_cast<double>(std::max<std::int64_t>(total, 1));
        options.Progress(std::clamp(share_done, 0.0, 1.0));
    };
    while (!Cancelled(options)) {
        const double limit = best.Limit();
        std::optional<TGridPoint> p = queue.Pop(limit);
        if (!p) break;
        if (!p->Refined) ++taken_here;
        if (options.Progress && ++pops % 256 == 0) report(p->Bound, limit);
        SetDimensions(scratch_in, in, CentimetreValue(p->KB), CentimetreValue(p->KL), CentimetreValue(p->KH));
        if (!p->Refined && !p->Screened) {
            ++n.Examined;
            // The next height of the plan enters the queue with its first bound.
            if (p->HIndex + 1 < static_cast<int>(hs.size())) {
                TGridPoint next = *p;
                next.HIndex = p->HIndex + 1;
                next.KH = hs[static_cast<std::size_t>(next.HIndex)];
                SetDimensions(next_in, in, CentimetreValue(next.KB), CentimetreValue(next.KL),
                              CentimetreValue(next.KH));
                TPlanBound flags;
                flags.CutsX = p->CutsX;
                flags.CutsY = p->CutsY;
                next.Bound = CostBound(next_in, flags);
                queue.Push(next);
            }
        }
        // The bound with the face moments and the soil checks, in either order: the bound first
        // when the plan's pressures are known already (a raised bound often leaves the point for
        // good, sparing its soil checks), else the soil checks, which spare the plan's pressures
        // for the many plans the soil cannot carry.
        const TPlanBound* plan = plan_cache.Find(p->Plan);
        if (!p->Screened && (plan == nullptr || p->Refined)) {
            if (FailsSoilScreen(scratch_in, &memo)) continue;
            p->Screened = true;
        }
        if (!p->Refined) {
            if (plan == nullptr) plan = plan_cache.Get(p->Plan, p->KB, p->KL);
            if (!plan->Placeable) continue;
            const double bound = CostBound(scratch_in, *plan);
            p->Refined = true;
            if (bound > p->Bound) {
                p->Bound = bound;
                queue.Push(*p);
                continue;
            }
        }
        if (!p->Screened) {
            if (FailsSoilScreen(scratch_in, &memo)) continue;
            p->Screened = true;
        }
        if (plan == nullptr) plan = plan_cache.Get(p->Plan, p->KB, p->KL);
        // The bending design and the punching search on their own first: most of the footings
        // that get this far are too thin for punching, and where no bars hold the bending, the
        // rest of the calculation is not needed.
        if (FailsBendingOrPunchingScreen(scratch_in, plan->Pressures)) continue;
        if (auto c = EvaluatePoint(in, *p, options, scratch_in, scratch)) best.Offer(std::move(*c));
        ++n.Calculated;
    }
    taken += taken_here;
    return n;
}

// One search over the grid of `options` for the `keep` cheapest designs that cost less than
// `ceiling`: fills the designs, the counts, Cancelled and Blocking of `result`.
void SearchGrid(const TVornakInput& in, const TOptimizeOptions& options, int keep, double ceiling,
                TOptimizeResult& result) {
    const TDesignBounds& bd = options.Bounds;
    const int step = StepCm(bd);
    const std::vector<std::pair<int, int>> plans = PlanSteps(in, options);
    std::vector<int> hs = GridCentimetres(bd.HMin, bd.HMax, step);
    result.GridSize = static_cast<std::int64_t>(plans.size() * hs.size());
    if (!options.Exhaustive) {
        // Heights at which the column face check fails whatever the plan are never looked at; when
        // that leaves none, nothing can pass and the search is not started.
        std::erase_if(hs, [&](int h) { return FaceCannotPass(in, CentimetreValue(h)); });
        if (hs.empty()) {
            result.Blocking = FaceBlockingText(
                in, CentimetreValue(GridCentimetres(bd.HMin, bd.HMax, step).back()), CentimetreValue(step));
            if (options.Progress) options.Progress(1.0);
            return;
        }
        // The soil checks whose best value lies at the grid's largest plan and greatest height.
        int kb_max = 0, kl_max = 0;
        for (const auto& [kb, kl] : plans) {
            kb_max = std::max(kb_max, kb);
            kl_max = std::max(kl_max, kl);
        }
        result.Blocking = SoilBlockingText(in, CentimetreValue(kb_max), CentimetreValue(kl_max),
                                           CentimetreValue(GridCentimetres(bd.HMin, bd.HMax, step).back()),
                                           CentimetreValue(step), options.Ratio == TShapeRatio::Square);
        if (!result.Blocking.empty()) {
            if (options.Progress) options.Progress(1.0);
            return;
        }
    }

    TBestList best(keep, ceiling);
    std::atomic<std::int64_t> calculated{0}, examined{0};
    const int threads = options.Threads > 0 ? options.Threads : HardwareThreads();
    const auto report = [&](double share) {
        if (options.Progress) options.Progress(std::clamp(share, 0.0, 1.0));
    };

    if (options.Exhaustive) {
        // Every point, in slices for the progress bar and the cancel button.
        std::vector<TGridPoint> points;
        points.reserve(plans.size() * hs.size());
        for (const auto& [kb, kl] : plans)
            for (const int kh : hs)
                points.push_back({kb, kl, kh, 0, 0.0, false, false, false, false, 0});
        const std::size_t slice = 1024;
        for (std::size_t first = 0; first < points.size() && !Cancelled(options); first += slice) {
            const std::size_t last = std::min(points.size(), first + slice);
            std::atomic<std::size_t> next{first};
            RunOnPool(threads, [&] {
                TReport scratch;
                TVornakInput scratch_in = in;
                for (std::size_t i; (i = next.fetch_add(1)) < last && !Cancelled(options);) {
                    if (auto c = EvaluatePoint(in, points[i], options, scratch_in, scratch))
                        best.Offer(std::move(*c));
                    ++calculated;
                }
            });
            report(static_cast<double>(last) / static_cast<double>(points.size()));
        }
    } else {
        // Lowest bound first. The plans are dealt out to as many shares as there are threads, and
        // each thread searches a share of its own with its own queue and plan cache; only the
        // list of the best designs (and with it the limit) is shared. A share taken up by no
        // thread (the pool serving another caller) is searched by whoever finishes first, so
        // every point whose bound stays below the final limit is looked at.
        const int shares = std::max(1, std::min<int>(threads, static_cast<int>(plans.size())));
        const std::int64_t total = static_cast<std::int64_t>(plans.size() * hs.size());
        std::atomic<std::int64_t> taken{0};
        std::atomic<int> next_share{0};
        RunOnPool(threads, [&] {
            for (int share; (share = next_share.fetch_add(1)) < shares;) {
                const TShareCounts n = SearchShare(in, options, plans, hs, share, shares, best, taken, total);
                calculated += n.Calculated;
                examined += n.Examined;
            }
        });
    }

    result.Cancelled = Cancelled(options);
    result.Calculated = calculated.load();
    result.Examined = examined.load();
    result.Best = best.Take();
}

// A search that found nothing without a screen deciding it before: the check that fails even the
// largest footing of the grid, and what would let that footing pass (the weakest stronger concrete
// class, or larger bounds of the plan, found by calculating it), symbol markup. Empty when the
// largest footing passes (then the cap or the robust option, not the bounds, left nothing).
std::string NothingPassedText(const TVornakInput& in, const TOptimizeOptions& o) {
    const TDesignBounds& bd = o.Bounds;
    const int step = StepCm(bd);
    int kb_max = 0, kl_max = 0;
    for (const auto& [kb, kl] : PlanSteps(in, o)) {
        kb_max = std::max(kb_max, kb);
        kl_max = std::max(kl_max, kl);
    }
    const std::vector<int> hs = GridCentimetres(bd.HMin, bd.HMax, step);
    if (kb_max == 0 || kl_max == 0 || hs.empty()) return {};
    const double b = CentimetreValue(kb_max), l = CentimetreValue(kl_max);
    TReport scratch;
    const auto judge = [&](const TVornakInput& v) { return JudgeDesign(v, scratch); };
    const auto passes = [&](const TVornakInput& v) { return judge(v).Verdict == TVerdict::Passes; };
    // The largest plan at the least and at the greatest height (the soil prefers the light footing,
    // the concrete and the steel the deep one): the one nearer to passing.
    double h = CentimetreValue(hs.front());
    TJudgement j = judge(WithDimensions(in, b, l, h));
    if (j.Verdict == TVerdict::Passes || j.Verdict == TVerdict::InvalidInput) return {};
    if (hs.size() > 1) {
        const TJudgement deep = judge(WithDimensions(in, b, l, CentimetreValue(hs.back())));
        if (deep.Verdict == TVerdict::Passes || deep.Verdict == TVerdict::InvalidInput) return {};
        if (deep.Verdict == TVerdict::CheckFails &&
            (j.Verdict != TVerdict::CheckFails || deep.Ratio < j.Ratio)) {
            j = deep;
            h = CentimetreValue(hs.back());
        }
    }
    const TVornakInput largest = WithDimensions(in, b, l, h);
    std::string text = "Nijedan temelj u granicama ne zadovoljava sve provjere: najveći temelj " +
                       FloatToTextComma(2, b) + " x " + unit::QuantityText(2, l, unit::Metre) +
                       ", H = " + unit::QuantityText(2, h, unit::Metre) + " " + VerdictReason(j) + ".";
    std::vector<std::string> ways;
    for (const int c : ConcreteClassesByStrength()) {
        TVornakInput stronger = largest;
        stronger.Beton = c;
        if (ConcreteFck(stronger) > ConcreteFck(largest) && passes(stronger)) {
            ways.push_back("s jačim betonom (barem " +
                           std::string(ConcreteClasses[static_cast<std::size_t>(c)].Name) + ")");
            break;
        }
    }
    // Bars too far apart to hold the bending, or too few to keep their service stress: the densest
    // spacing the bar choice may take.
    if (j.CheckName == CheckInfo(TCheckId::Bending).Name || j.CheckName == CheckInfo(TCheckId::Cracks).Name) {
        for (double s = in.SMin - 25; s >= kMinBarSpacing - 1e-6; s -= 25) {
            TVornakInput denser = largest;
            denser.SMin = s;
            if (passes(denser)) {
                ways.push_back("s manjim najmanjim razmakom šipki (najviše " +
                               unit::QuantityText(0, s, unit::Millimetre) + ")");
                break;
            }
        }
    }
    // The plan grown in both directions (up to 10 m more), or the height (up to 2 m more).
    for (int k = 1; k * step <= 1000; ++k) {
        const double bb = CentimetreValue(kb_max + k * step), ll = CentimetreValue(kl_max + k * step);
        if (bb > kMaxDimension || ll > kMaxDimension) break;
        if (passes(WithDimensions(in, bb, ll, CentimetreValue(hs.front()))) ||
            passes(WithDimensions(in, bb, ll, CentimetreValue(hs.back())))) {
            ways.push_back("s većim gornjim granicama B i L (barem " +
                           unit::QuantityText(2, bb, unit::Metre) + " i " +
                           unit::QuantityText(2, ll, unit::Metre) + ")");
            break;
        }
    }
    for (int k = 1; k * step <= 200; ++k) {
        const double hh = CentimetreValue(hs.back() + k * step);
        if (hh > kMaxDimension) break;
        if (passes(WithDimensions(in, b, l, hh))) {
            ways.push_back("s većom gornjom granicom H (barem " + unit::QuantityText(2, hh, unit::Metre) +
                           ")");
            break;
        }
    }
    for (std::size_t i = 0; i < ways.size(); ++i)
        text += (i == 0 ? " Temelj je moguć " : i + 1 == ways.size() ? " ili " : ", ") + ways[i];
    if (!ways.empty()) text += ".";
    return text;
}

// The column is square, so is the upper step or top plane, and no combination has a moment: the
// footing could as well be square.
bool ConcentricSquareColumn(const TVornakInput& in) {
    if (in.Bc != in.Lc) return false;
    if (in.Tip == shStepped && in.B1 != in.L1) return false;
    if (in.Tip == shPyramidal && in.Bt != in.Lt) return false;
    for (int k = 0; k < in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k)];
        if (lc.Mx != 0 || lc.My != 0) return false;
    }
    return true;
}

// What one bar of the design costs, the heavier of its two directions' bars. EUR.
double OneBarCost(const TVornakInput& in, const TDesignCandidate& c) {
    const auto mass = [](const TBarSet& b) {
        return std::numbers::pi / 4 * b.Dia * b.Dia * b.Length * 7850e-9;  // mm2 x mm x kg/mm3
    };
    return std::max(mass(c.BarX), mass(c.BarY)) * in.CijenaArmature;
}

// A square column under a concentric load: the cheapest square footing goes first when it costs
// less than one bar more than the cheapest design (an engineer expects the symmetric footing).
void PreferSquare(const TVornakInput& in, const TOptimizeOptions& options, TOptimizeResult& result) {
    if (options.Ratio != TShapeRatio::Free || result.Best.empty() || !ConcentricSquareColumn(in)) return;
    const TDesignCandidate& first = result.Best.front();
    if (first.B == first.L) return;
    const double ceiling = first.Cost.Total + OneBarCost(in, first);
    std::optional<TDesignCandidate> square;
    const auto listed = std::find_if(result.Best.begin(), result.Best.end(),
                                     [](const TDesignCandidate& c) { return c.B == c.L; });
    if (listed != result.Best.end()) {
        // The list holds every design cheaper than its last: no other square one is cheaper.
        if (!(listed->Cost.Total < ceiling)) return;
        square = *listed;
        result.Best.erase(listed);
    } else {
        // Every passing design is listed, or the last listed one already costs a bar more.
        if (static_cast<int>(result.Best.size()) < kDesignKeep || !(result.Best.back().Cost.Total < ceiling))
            return;
        TOptimizeOptions squares = options;
        squares.Ratio = TShapeRatio::Square;
        TOptimizeResult r;
        SearchGrid(in, squares, 1, ceiling, r);
        if (r.Best.empty() || r.Cancelled) return;
        square = r.Best.front();
        result.Best.pop_back();
    }
    square->PreferredSquare = true;
    result.Best.insert(result.Best.begin(), std::move(*square));
}

// A stepped or pyramidal footing: the cheapest plain pad within the same bounds, when it costs less
// than every design found.
void OfferPlainPad(const TVornakInput& in, const TOptimizeOptions& options, TOptimizeResult& result) {
    if (in.Tip == shPrismatic || result.Best.empty()) return;
    double cheapest = HUGE_VAL;
    for (const TDesignCandidate& c : result.Best)
        cheapest = std::min(cheapest, c.Cost.Total);
    TVornakInput plain = in;
    plain.Tip = shPrismatic;
    TOptimizeResult r;
    SearchGrid(plain, options, 1, cheapest, r);
    if (!r.Best.empty() && !r.Cancelled) result.PlainPad = r.Best.front();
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

std::string CheckDesignBounds(const TVornakInput& in, const TDesignBounds& b, TShapeRatio ratio) {
    const struct {
        const char* Name;
        double Value;
    } bounds[] = {{"donja granica B", b.BMin},  {"gornja granica B", b.BMax}, {"donja granica L", b.LMin},
                  {"gornja granica L", b.LMax}, {"donja granica H", b.HMin},  {"gornja granica H", b.HMax}};
    const std::string range = "0 i najviše " + unit::QuantityText(0, kMaxDimension, unit::Metre);
    for (const auto& [name, v] : bounds)
        if (!std::isfinite(v) || v <= 0 || v > kMaxDimension)
            return "Granica pretraživanja nije ispravna: " + std::string(name) + " = " +
                   unit::WithUnit(GivenNumberText(v), unit::Metre) + "; mora biti veća od " + range + ".";
    const int step = StepCm(b);
    if (!std::isfinite(b.Step) || step < 1 || step > 50 || std::fabs(b.Step * 100 - step) > 1e-6)
        return "Korak pretraživanja nije ispravan: " + unit::WithUnit(GivenNumberText(b.Step), unit::Metre) +
               "; mora biti cijeli broj centimetara od 0,01 do 0,50 m.";
    // Every footing must be larger than its column: a bound at or below the column leaves nothing.
    if (b.BMax <= in.Bc)
        return "Gornja granica B = " + unit::WithUnit(GivenNumberText(b.BMax), unit::Metre) +
               " mora biti veća od stupa (b_x = " + unit::QuantityText(2, in.Bc, unit::Metre) + ").";
    if (b.LMax <= in.Lc)
        return "Gornja granica L = " + unit::WithUnit(GivenNumberText(b.LMax), unit::Metre) +
               " mora biti veća od stupa (b_y = " + unit::QuantityText(2, in.Lc, unit::Metre) + ").";
    if (b.BMin <= in.Bc)
        return "Donja granica B = " + unit::WithUnit(GivenNumberText(b.BMin), unit::Metre) +
               " mora biti veća od stupa (b_x = " + unit::QuantityText(2, in.Bc, unit::Metre) + ").";
    if (b.LMin <= in.Lc)
        return "Donja granica L = " + unit::WithUnit(GivenNumberText(b.LMin), unit::Metre) +
               " mora biti veća od stupa (b_y = " + unit::QuantityText(2, in.Lc, unit::Metre) + ").";
    for (const auto& [lo, hi, name] :
         {std::tuple{b.BMin, b.BMax, "B"}, std::tuple{b.LMin, b.LMax, "L"}, std::tuple{b.HMin, b.HMax, "H"}})
        if (GridSteps(lo, hi, step).empty())
            return std::string("Između donje (") + unit::WithUnit(GivenNumberText(lo), unit::Metre) +
                   ") i gornje granice (" + unit::WithUnit(GivenNumberText(hi), unit::Metre) + ") za " +
                   name + " mora stati barem jedna vrijednost u koracima od " +
                   unit::QuantityText(0, step, unit::Centimetre) + ".";
    const std::int64_t size =
        PlanCount(in, b, ratio) * static_cast<std::int64_t>(GridSteps(b.HMin, b.HMax, step).size());
    if (size == 0) return "U granicama pretraživanja nema nijednog temelja sa zadanim omjerom B/L.";
    if (size > kMaxGridSize)
        return "Područje pretraživanja je preveliko: " +
               CountText(size, "kandidat", "kandidata", "kandidata") + " (najviše " +
               std::to_string(kMaxGridSize) + "); suzite granice ili povećajte korak.";
    return {};
}

double GridValue(int k) {
    return k * 5 / 100.0;
}

double CentimetreValue(int cm) {
    return cm / 100.0;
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

std::string PlainPadText(const TVornakInput& in, const TOptimizeResult& r) {
    if (!r.PlainPad || r.Best.empty()) return {};
    double cheapest = HUGE_VAL;
    for (const TDesignCandidate& c : r.Best)
        cheapest = std::min(cheapest, c.Cost.Total);
    const TDesignCandidate& p = *r.PlainPad;
    return std::string("Temelj bez ") + (in.Tip == shStepped ? "stepenice" : "kosine") + " (prizmatični) " +
           FloatToTextComma(2, p.B) + " x " + FloatToTextComma(2, p.L) + " x " +
           unit::QuantityText(2, p.H, unit::Metre) +
           " zadovoljava i jeftiniji je: " + unit::QuantityText(2, p.Cost.Total, unit::Euro) + ", " +
           unit::QuantityText(2, cheapest - p.Cost.Total, unit::Euro) +
           " manje od najjeftinijeg rješenja zadanog oblika.";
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

std::string CliffText(const TVornakInput& base, double b, double l, double h) {
    const TVornakInput in = WithDimensions(base, b, l, h);
    TReport scratch;
    const char* names[] = {"B", "L", "H"};
    std::string text;
    for (int which = 0; which < 3; ++which) {
        const TJudgement j = JudgeDesign(StepUp(base, in, which), scratch);
        if (j.Verdict == TVerdict::Passes) continue;
        if (!text.empty()) text += "; ";
        text +=
            std::string("uz ") + names[which] + " + 5 cm: " +
            (j.Verdict == TVerdict::CheckFails ? j.CheckName + " " + FloatToTextComma(1, 100 * j.Ratio) + " %"
                                               : VerdictReason(j));
    }
    return text;
}

TOptimizeResult OptimizeDesign(const TVornakInput& in, const TOptimizeOptions& options) {
    // With load cases every candidate is screened and judged with the generated combinations.
    if (!in.Djelovanja.empty() && in.LCk.empty()) {
        const TVornakInput used = WithGeneratedCombinations(in);
        if (!used.LCk.empty()) return OptimizeDesign(used, options);
    }
    TOptimizeResult result;
    result.Error = CheckDesignBounds(in, options.Bounds, options.Ratio);
    if (result.Error.empty()) result.Error = CheckUnitPrices(in);
    if (result.Error.empty() && !(options.MaxRatio > 0 && options.MaxRatio <= 1))
        result.Error = "Najveća dopuštena iskoristivost mora biti veća od 0 i najviše 100 %.";
    if (!result.Error.empty()) return result;
    const TDesignBounds& bd = options.Bounds;
    {
        // Input that the validation refuses whatever the dimensions (no combination, a bad cover...)
        // is refused once here rather than at every point of the grid.
        TReport scratch;
        const TJudgement j = JudgeDesign(WithDimensions(in, bd.BMax, bd.LMax, bd.HMax), scratch);
        if (j.Verdict == TVerdict::InvalidInput) {
            result.Error = j.Result.ErrorText;
            result.InputRefused = true;
            return result;
        }
    }

    const int threads = options.Threads > 0 ? options.Threads : HardwareThreads();
    SearchGrid(in, options, kDesignKeep, HUGE_VAL, result);
    if (result.Best.empty() && !result.Cancelled && result.Blocking.empty())
        result.Blocking = NothingPassedText(in, options);
    if (!result.Best.empty() && !result.Cancelled) {
        TOptimizeOptions quiet = options;
        quiet.Progress = nullptr;
        PreferSquare(in, quiet, result);
        if (options.PlainPad) OfferPlainPad(in, quiet, result);
    }
    // The cliffs beside the designs found, on the pool as well.
    {
        std::atomic<std::size_t> next{0};
        RunOnPool(threads, [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < result.Best.size() && !Cancelled(options);) {
                TDesignCandidate& c = result.Best[i];
                c.Cliff = CliffText(in, c.B, c.L, c.H);
            }
        });
    }
    if (options.Progress) options.Progress(1.0);
    return result;
}

}  // namespace vornak
