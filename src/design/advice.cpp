// The advisor: one value changed at a time, walking in 5 cm steps (or to the next concrete class)
// until the verdict changes.
#include "design/advice.h"

#include <algorithm>
#include <cmath>

#include "design/dimensions.h"
#include "design/feasibility.h"
#include "design/pool.h"
#include "design/screen.h"
#include "loads/combinations.h"
#include "text/number_text.h"
#include "text/report.h"
#include "text/units.h"

namespace vornak {

namespace {

// The effective class index: the calculation takes an index outside the table as C25/30.
int ClassIndex(const TVornakInput& in) {
    return in.Beton < 0 || in.Beton >= static_cast<int>(ConcreteClasses.size()) ? 2 : in.Beton;
}

std::string Metres(double v) {
    return unit::QuantityText(2, v, unit::Metre);
}

std::string ValueText(TAdviceParam param, double v) {
    if (param == TAdviceParam::Concrete)
        return std::string(ConcreteClasses[static_cast<std::size_t>(v)].Name);
    return Metres(v);
}

std::string Percent(double ratio) {
    return PercentText(ratio, 1);
}

// A dimension k steps of 5 cm from v, kept to the decimals of the project file.
double Step(double v, int k) {
    return std::nearbyint((v + k * kDesignStep) * 10000) / 10000;
}

// Whether `in` passes, without its calculation when a screen shows that it surely fails.
bool QuickPasses(const TVornakInput& in, TReport& scratch) {
    if (in.B > in.Bc && in.L > in.Lc && in.H > 0) {
        if (FaceCannotPass(in, in.H)) return false;
        if (FailsSoilScreen(in)) return false;
    }
    return JudgeDesign(in, scratch).Verdict == TVerdict::Passes;
}

TAdviceItem AdviseOne(const TVornakInput& in, TAdviceParam param, double lo, double hi, bool passes,
                      const TCancelFlag* cancel) {
    TAdviceItem item;
    item.Param = param;
    TReport scratch;

    // The values in ascending order and the position of the current one.
    std::vector<double> values;
    std::size_t at = 0;
    if (param == TAdviceParam::Concrete) {
        item.Name = "Beton";
        item.Current = ClassIndex(in);
        for (const int c : ConcreteClassesByStrength()) {
            if (c == ClassIndex(in)) at = values.size();
            values.push_back(c);
        }
    } else {
        item.Name = param == TAdviceParam::B ? "B" : param == TAdviceParam::L ? "L" : "H";
        item.Current = param == TAdviceParam::B ? in.B : param == TAdviceParam::L ? in.L : in.H;
        const double v0 = item.Current;
        for (int k = -1; Step(v0, k) >= lo - 1e-9 && k > -100000; --k)
            values.insert(values.begin(), Step(v0, k));
        at = values.size();
        values.push_back(v0);
        for (int k = 1; Step(v0, k) <= hi + 1e-9 && k < 100000; ++k)
            values.push_back(Step(v0, k));
    }
    const auto judge = [&](double v) { return JudgeDesign(WithAdviceValue(in, param, v), scratch); };
    const std::string head = item.Name == "Beton" ? "Beton " + ValueText(param, item.Current) + ": "
                                                  : item.Name + " = " + Metres(item.Current) + ": ";

    const std::string unchanged = " (uz ostalo nepromijenjeno)";
    if (passes) {
        // Down from the current value while the design passes.
        std::size_t last = at;
        while (last > 0) {
            if (IsCancelled(cancel)) {
                item.Cancelled = true;
                return item;
            }
            if (!QuickPasses(WithAdviceValue(in, param, values[last - 1]), scratch)) {
                item.StopValue = values[last - 1];
                item.StopReason = VerdictReason(judge(values[last - 1]));
                break;
            }
            --last;
        }
        item.Found = true;
        item.Value = values[last];
        item.AtBound = item.StopReason.empty();
        if (item.AtBound)
            item.Text = head + (last == at ? "već je na donjoj granici."
                                           : "može se smanjiti do donje granice " +
                                                 ValueText(param, item.Value) + unchanged + ".");
        else if (last == at)
            item.Text = head + "ne može se smanjiti; s " + ValueText(param, item.StopValue) + " " +
                        item.StopReason + ".";
        else
            item.Text = head + "može se smanjiti na " + ValueText(param, item.Value) + unchanged + "; s " +
                        ValueText(param, item.StopValue) + " " + item.StopReason + ".";
        return item;
    }

    // Outwards from the current value, one step up and then one down, to the nearest value that
    // passes: a smaller plan can help too (punching grows with the plan at a fixed height).
    for (std::size_t k = 1; k < values.size(); ++k) {
        if (IsCancelled(cancel)) {
            item.Cancelled = true;
            return item;
        }
        for (const bool up : {true, false}) {
            if (up ? at + k >= values.size() : k > at) continue;
            const double v = values[up ? at + k : at - k];
            if (!QuickPasses(WithAdviceValue(in, param, v), scratch)) continue;
            item.Found = true;
            item.Value = v;
            item.Text = head + "zadovoljava s " + ValueText(param, item.Value) + unchanged + ".";
            return item;
        }
    }
    const double first = param == TAdviceParam::Concrete ? values.front() : lo;
    const double last = param == TAdviceParam::Concrete ? values.back() : hi;
    item.Text = head + "nije moguće u granicama (od " + ValueText(param, first) + " do " +
                ValueText(param, last) + ")" + unchanged + ".";
    return item;
}

}  // namespace

TVornakInput WithAdviceValue(const TVornakInput& in, TAdviceParam param, double value) {
    switch (param) {
        case TAdviceParam::B:
            return WithDimensions(in, value, in.L, in.H);
        case TAdviceParam::L:
            return WithDimensions(in, in.B, value, in.H);
        case TAdviceParam::H:
            return WithDimensions(in, in.B, in.L, value);
        case TAdviceParam::Concrete:
            break;
    }
    TVornakInput out = in;
    out.Beton = static_cast<int>(value);
    return out;
}

TAdvice AdviseDesign(const TVornakInput& in, const TDesignBounds& bounds, const TCancelFlag* cancel) {
    // With load cases every variant is screened and judged with the generated combinations.
    if (!in.Djelovanja.empty() && in.LCk.empty()) {
        const TVornakInput used = WithGeneratedCombinations(in);
        if (!used.LCk.empty()) return AdviseDesign(used, bounds, cancel);
    }
    TAdvice advice;
    TReport scratch;
    const TJudgement j = JudgeDesign(in, scratch);
    advice.Verdict = j.Verdict;
    advice.GoverningCheck = j.CheckName;
    advice.GoverningRatio = j.Ratio;
    switch (j.Verdict) {
        case TVerdict::Passes:
            advice.Summary = "Mjerodavna provjera: " + j.CheckName + " (" + Percent(j.Ratio) +
                             "). Temelj zadovoljava sve provjere.";
            break;
        case TVerdict::CheckFails:
            advice.Summary =
                "Mjerodavna provjera: " + j.CheckName + " (" + Percent(j.Ratio) + "). Temelj ne zadovoljava.";
            break;
        case TVerdict::Warning:
            advice.Summary = "Mjerodavna provjera: " + j.CheckName + " (" + Percent(j.Ratio) +
                             "); proračun upozorava (\\mu_Ed > \\mu_lim).";
            break;
        case TVerdict::Aborted:
        case TVerdict::InvalidInput:
            advice.Summary = "Proračun nije proveden: " + VerdictReason(j) + ".";
            break;
    }
    const bool passes = j.Verdict == TVerdict::Passes;
    // The four values are independent: they are worked out side by side on the pool.
    const TAdviceParam params[] = {TAdviceParam::B, TAdviceParam::L, TAdviceParam::H, TAdviceParam::Concrete};
    const double lows[] = {bounds.BMin, bounds.LMin, bounds.HMin, 0};
    const double highs[] = {bounds.BMax, bounds.LMax, bounds.HMax, 0};
    advice.Items.resize(4);
    std::atomic<int> next{0};
    RunOnPool(0, [&] {
        for (int i; (i = next.fetch_add(1)) < 4;) {
            const auto u = static_cast<std::size_t>(i);
            advice.Items[u] = AdviseOne(in, params[u], lows[u], highs[u], passes, cancel);
        }
    });
    for (const TAdviceItem& item : advice.Items)
        advice.Cancelled = advice.Cancelled || item.Cancelled;
    if (!passes) {
        // Two changes that each pass alone may fail together: said, so that nobody applies both.
        for (std::size_t a = 0; a < 3 && !advice.Cancelled; ++a)
            for (std::size_t b = a + 1; b < 3; ++b) {
                const TAdviceItem& x = advice.Items[a];
                const TAdviceItem& y = advice.Items[b];
                if (!x.Found || !y.Found) continue;
                TReport pair_report;
                const TVornakInput both =
                    WithAdviceValue(WithAdviceValue(in, x.Param, x.Value), y.Param, y.Value);
                const TJudgement jb = JudgeDesign(both, pair_report);
                if (jb.Verdict == TVerdict::Passes) continue;
                advice.Combined.push_back(x.Name + " = " + ValueText(x.Param, x.Value) + " i " + y.Name +
                                          " = " + ValueText(y.Param, y.Value) +
                                          " zajedno ne zadovoljavaju (" + VerdictReason(jb) +
                                          "); primijenite samo jednu promjenu ili "
                                          "potražite rješenje optimizacijom dimenzija.");
            }
    }
    if (!advice.Combined.empty() && !advice.Cancelled) {
        // One proposal that changes the dimensions together: of the optimiser's ten cheapest designs
        // within the same bounds, the one nearest to the design as it stands (the cheaper on ties).
        TOptimizeOptions options;
        options.Bounds = bounds;
        options.Cancel = cancel;
        const TOptimizeResult r = OptimizeDesign(in, options);
        const auto distance = [&](const TDesignCandidate& c) {
            return std::fabs(c.B - in.B) + std::fabs(c.L - in.L) + std::fabs(c.H - in.H);
        };
        const TDesignCandidate* nearest = nullptr;
        for (const TDesignCandidate& c : r.Best)
            if (nearest == nullptr || distance(c) < distance(*nearest) - 1e-9) nearest = &c;
        if (nearest != nullptr && !r.Cancelled) {
            advice.ProposalDesign = *nearest;
            advice.Proposal =
                "Zajednička promjena (od 10 najjeftinijih rješenja optimizacije najbliža zadanom): B = " +
                Metres(nearest->B) + ", L = " + Metres(nearest->L) + ", H = " + Metres(nearest->H) +
                " zadovoljava (" + nearest->GoverningCheck + " " + Percent(nearest->GoverningRatio) + ", " +
                unit::QuantityText(2, nearest->Cost.Total, unit::Euro) + ").";
        }
        advice.Cancelled = advice.Cancelled || r.Cancelled;
    }
    return advice;
}

}  // namespace vornak
