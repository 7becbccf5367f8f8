// The plan's footings as single-footing projects and back.
#include "plan/plan.h"

#include <cmath>
#include <unordered_set>

namespace vornak {

namespace {

// Lower-cases only the ASCII letters A to Z; other bytes, including those of UTF-8 letters such as
// Č, stay as they are, so marks differing only in their case still count as different.
std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Compares only the count of force entries with the plan's load cases, not their values; returns
// an empty string when they match.
std::string ForcesProblem(const TPlan& plan, const TPlanFooting& f) {
    if (f.Forces.size() != plan.Shared.Djelovanja.size())
        return "Temelj " + f.Mark + " ima " + std::to_string(f.Forces.size()) +
               " slučajeva opterećenja, plan ih ima " + std::to_string(plan.Shared.Djelovanja.size()) + ".";
    return {};
}

// Compares the load cases in order by name, kind, category, group and the three psi factors, but
// not their forces, which each footing holds itself.
bool SameActionKinds(const std::vector<TAction>& a, const std::vector<TAction>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Naziv != b[i].Naziv || a[i].Vrsta != b[i].Vrsta || a[i].Kategorija != b[i].Kategorija ||
            a[i].Grupa != b[i].Grupa || a[i].Psi0 != b[i].Psi0 || a[i].Psi1 != b[i].Psi1 ||
            a[i].Psi2 != b[i].Psi2)
            return false;
    }
    return true;
}

}  // namespace

TPlan EmptyPlan() {
    TPlan plan;
    plan.Shared = ExampleInput();
    plan.Shared.Djelovanja.clear();
    plan.Shared.Projekt.clear();
    plan.Shared.Pozicija.clear();
    return plan;
}

std::optional<std::size_t> FindFooting(const TPlan& plan, const std::string& mark) {
    const std::string key = Lower(mark);
    for (std::size_t i = 0; i < plan.Footings.size(); ++i)
        if (Lower(plan.Footings[i].Mark) == key) return i;
    return std::nullopt;
}

std::string AddFooting(TPlan& plan, TPlanFooting footing) {
    if (footing.Mark.empty()) return "Oznaka temelja ne smije biti prazna.";
    if (FindFooting(plan, footing.Mark)) return "Oznaka temelja " + footing.Mark + " već postoji u planu.";
    // An empty force list is padded with one zero entry per load case, so a footing can be added
    // before its loads are known. A non-empty list of the wrong length is refused by the next
    // check.
    if (footing.Forces.empty() && !plan.Shared.Djelovanja.empty())
        footing.Forces.resize(plan.Shared.Djelovanja.size());
    if (std::string p = ForcesProblem(plan, footing); !p.empty()) return p;
    plan.Footings.push_back(std::move(footing));
    return {};
}

std::vector<std::string> CheckPlan(const TPlan& plan) {
    std::vector<std::string> problems;
    std::unordered_set<std::string> seen;
    for (const TPlanFooting& f : plan.Footings) {
        if (f.Mark.empty()) {
            problems.push_back("Temelj bez oznake.");
        } else if (!seen.insert(Lower(f.Mark)).second) {
            problems.push_back("Oznaka temelja " + f.Mark + " ponavlja se.");
        }
        if (std::string p = ForcesProblem(plan, f); !p.empty()) problems.push_back(p);
        if (!std::isfinite(f.X) || !std::isfinite(f.Y) || !std::isfinite(f.Rotation))
            problems.push_back("Temelj " + f.Mark + " nema ispravan položaj.");
    }
    return problems;
}

TVornakInput FootingInput(const TPlan& plan, std::size_t index) {
    const TPlanFooting& f = plan.Footings.at(index);
    TVornakInput in = plan.Shared;
    in.Pozicija = f.Mark;
    in.Bc = f.Bc;
    in.Lc = f.Lc;
    // The shorter list bounds the copy, so a footing whose force count CheckPlan would report
    // still yields an input; any load cases beyond its list keep the shared forces.
    for (std::size_t i = 0; i < in.Djelovanja.size() && i < f.Forces.size(); ++i) {
        in.Djelovanja[i].N = f.Forces[i].N;
        in.Djelovanja[i].Mx = f.Forces[i].Mx;
        in.Djelovanja[i].My = f.Forces[i].My;
    }
    // A footing's own SigmaRd also switches the method to smGiven, whatever method the shared data
    // uses.
    if (f.SigmaRd) {
        in.Metoda = smGiven;
        in.SigmaRd = *f.SigmaRd;
    }
    if (f.Df) in.Df = *f.Df;
    if (f.B) in.B = *f.B;
    if (f.L) in.L = *f.L;
    if (f.H) in.H = *f.H;
    return in;
}

std::string TakeFootingInput(TPlan& plan, std::size_t index, const TVornakInput& in) {
    TPlanFooting& f = plan.Footings.at(index);
    // The check comes before any field is written, so a refused project leaves the footing
    // unchanged.
    if (!SameActionKinds(in.Djelovanja, plan.Shared.Djelovanja))
        return "Slučajevi opterećenja projekta temelja " + f.Mark +
               " nisu slučajevi plana (nazivi, vrste i kategorije moraju ostati isti).";
    f.Bc = in.Bc;
    f.Lc = in.Lc;
    f.Forces.clear();
    for (const TAction& a : in.Djelovanja)
        f.Forces.push_back({a.N, a.Mx, a.My});
    // A value of its own stays the footing's own; a value that now differs from the shared one becomes so.
    const TVornakInput& s = plan.Shared;
    // Once a value is the footing's own, it stays so. For example, with a shared Df of 1.0, a
    // project Df of 1.2 becomes the footing's own; a later project Df of 1.0 is still kept as its
    // own 1.0.
    const auto own = [](const std::optional<double>& had, double value, bool differs) {
        return had || differs ? std::optional<double>(value) : std::nullopt;
    };
    // A project not using smGiven drops any own SigmaRd. Otherwise the value becomes the footing's
    // own when the shared method is not smGiven or the value differs.
    f.SigmaRd = in.Metoda == smGiven
                    ? own(f.SigmaRd, in.SigmaRd, s.Metoda != smGiven || in.SigmaRd != s.SigmaRd)
                    : std::nullopt;
    f.Df = own(f.Df, in.Df, in.Df != s.Df);
    f.B = own(f.B, in.B, in.B != s.B);
    f.L = own(f.L, in.L, in.L != s.L);
    f.H = own(f.H, in.H, in.H != s.H);
    return {};
}

}  // namespace vornak
