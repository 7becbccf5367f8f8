// The advisor: one value changed at a time, walking in 5 cm steps (or to the next concrete class)
// until the verdict changes.
#include "design/advice.h"

#include <algorithm>
#include <cmath>

#include "loads/combinations.h"
#include "text/number_text.h"

namespace vornak {

namespace {

// The effective class index: the calculation takes an index outside the table as C25/30.
int ClassIndex(const TVornakInput& in) {
    return in.Beton < 0 || in.Beton >= static_cast<int>(ConcreteClasses.size()) ? 2 : in.Beton;
}

std::string Metres(double v) {
    return FloatToTextComma(2, v) + " m";
}

std::string ValueText(TAdviceParam param, double v) {
    if (param == TAdviceParam::Concrete)
        return std::string(ConcreteClasses[static_cast<std::size_t>(v)].Name);
    return Metres(v);
}

std::string Percent(double ratio) {
    return FloatToTextComma(1, 100 * ratio) + " %";
}

// A dimension k steps of 5 cm from v, kept to the decimals of the project file.
double Step(double v, int k) {
    return std::nearbyint((v + k * kDesignStep) * 10000) / 10000;
}

TAdviceItem AdviseOne(const TVornakInput& in, TAdviceParam param, double lo, double hi, bool passes) {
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

    if (passes) {
        // Down from the current value while the design passes.
        std::size_t last = at;
        while (last > 0) {
            const TJudgement j = judge(values[last - 1]);
            if (j.Verdict != TVerdict::Passes) {
                item.StopValue = values[last - 1];
                item.StopReason = VerdictReason(j);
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
                                                 ValueText(param, item.Value) + ".");
        else if (last == at)
            item.Text = head + "ne može se smanjiti; s " + ValueText(param, item.StopValue) + " " +
                        item.StopReason + ".";
        else
            item.Text = head + "može se smanjiti na " + ValueText(param, item.Value) + "; s " +
                        ValueText(param, item.StopValue) + " " + item.StopReason + ".";
        return item;
    }

    // Up from the current value to the first that passes.
    for (std::size_t i = at + 1; i < values.size(); ++i) {
        if (judge(values[i]).Verdict == TVerdict::Passes) {
            item.Found = true;
            item.Value = values[i];
            item.Text = head + "zadovoljava s " + ValueText(param, item.Value) + ".";
            return item;
        }
    }
    item.Text = head + "nije moguće u granicama (do " +
                ValueText(param, param == TAdviceParam::Concrete ? values.back() : hi) + ").";
    return item;
}

}  // namespace

std::vector<int> ConcreteClassesByStrength() {
    std::vector<int> order(ConcreteClasses.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return ConcreteClasses[static_cast<std::size_t>(a)].Fck <
               ConcreteClasses[static_cast<std::size_t>(b)].Fck;
    });
    return order;
}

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

TAdvice AdviseDesign(const TVornakInput& in, const TDesignBounds& bounds) {
    // With load cases every variant is screened and judged with the generated combinations.
    if (!in.Djelovanja.empty() && in.LCk.empty()) {
        const TVornakInput used = WithGeneratedCombinations(in);
        if (!used.LCk.empty()) return AdviseDesign(used, bounds);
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
    advice.Items.push_back(AdviseOne(in, TAdviceParam::B, bounds.BMin, bounds.BMax, passes));
    advice.Items.push_back(AdviseOne(in, TAdviceParam::L, bounds.LMin, bounds.LMax, passes));
    advice.Items.push_back(AdviseOne(in, TAdviceParam::H, bounds.HMin, bounds.HMax, passes));
    advice.Items.push_back(AdviseOne(in, TAdviceParam::Concrete, 0, 0, passes));
    return advice;
}

}  // namespace vornak
