// Judging one design: the calculation's own checks, its warnings and its failures.
#include "design/judge.h"

#include <string_view>

#include "calc/calculate.h"
#include "text/number_text.h"

namespace vornak {

bool ReportHasWarning(const TReport& report) {
    // The calculation warns in text lines of their own that begin with this word.
    constexpr std::string_view kWarning = "UPOZORENJE";
    for (int i = 0; i < report.Count(); ++i) {
        const TRepItem& item = report.Item(i);
        if (item.Kind == rkText && std::string_view(item.Text).starts_with(kWarning)) return true;
    }
    return false;
}

TJudgement JudgeDesign(const TVornakInput& in, TReport& scratch) {
    TJudgement j;
    Calculate(in, j.Result, scratch);
    const TCalcResult& r = j.Result;
    // The largest ratio governs; the first check on ties.
    for (int i = 0; i < r.NumChecks; ++i) {
        const TCheck& c = r.Checks[static_cast<std::size_t>(i)];
        if (j.Governing < 0 || c.Ratio > j.Ratio) {
            j.Governing = i;
            j.Ratio = c.Ratio;
            j.CheckName = c.Name;
        }
    }
    if (r.NumChecks == 0) {
        j.Verdict = TVerdict::InvalidInput;
    } else if (!r.ErrorText.empty()) {
        j.Verdict = TVerdict::Aborted;
    } else if (!r.AllOk) {
        j.Verdict = TVerdict::CheckFails;
    } else if (ReportHasWarning(scratch)) {
        j.Verdict = TVerdict::Warning;
    } else {
        j.Verdict = TVerdict::Passes;
    }
    return j;
}

std::string VerdictReason(const TJudgement& j) {
    switch (j.Verdict) {
        case TVerdict::Passes:
            return {};
        case TVerdict::CheckFails:
            return "ne zadovoljava " + j.CheckName + " (" + FloatToTextComma(1, 100 * j.Ratio) + " %)";
        case TVerdict::Warning:
            return "upozorenje: \\mu_Ed > \\mu_lim";
        case TVerdict::Aborted:
            return "rezultanta je izvan temelja";
        case TVerdict::InvalidInput:
            break;
    }
    return "neispravni ulazni podaci";
}

}  // namespace vornak
