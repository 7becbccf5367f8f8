// The run sums against the cell-by-cell sums they replace: seeded random planes, contact modes,
// cuts and perimeters, and whole calculations of random projects with identical reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "calc/calculate.h"
#include "calc/grid_sums.h"
#include "calc/pressure.h"
#include "calc/punching.h"
#include "calc/shear.h"
#include "cli/result_json.h"

namespace vornak {
namespace {

constexpr double kRelTol = 1e-12;

class TRandom {
  public:
    explicit TRandom(std::uint64_t seed) : gen_(seed) {}
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    bool Chance(double p) { return Uniform(0, 1) < p; }

  private:
    std::mt19937_64 gen_;
};

// |fast - literal| within kRelTol of the size of the quantity; `scale` is that size when the
// value itself may cancel to nearly nothing (a plane's gradient, a sum over a sliver).
void ExpectClose(double fast, double literal, double scale, const std::string& what) {
    const double size = std::max(std::fabs(literal), scale);
    EXPECT_LE(std::fabs(fast - literal), kRelTol * size)
        << what << ": fast " << fast << " literal " << literal;
}

// A pressure record as the calculation makes it, from forces whose resultant sits anywhere from
// the centre to near the footing edge.
TPressure SolvedPressure(TRandom& r, bool literal) {
    const double b = r.Uniform(0.8, 4.5), l = r.Uniform(0.8, 4.5), n = r.Uniform(50, 5000);
    // Share u = |ex|/B + |ey|/L, split between the two directions, signs at random.
    const double u = r.Chance(0.2) ? r.Uniform(0, 1.0 / 6) : r.Uniform(1.0 / 6, 0.5);
    const double share = r.Chance(0.2) ? (r.Chance(0.5) ? 0.0 : 1.0) : r.Uniform(0, 1);
    const double ex = (r.Chance(0.5) ? 1 : -1) * u * share * b;
    const double ey = (r.Chance(0.5) ? 1 : -1) * u * (1 - share) * l;
    return literal ? SolvePressureLiteral(b, l, n, n * ey, n * ex) : SolvePressure(b, l, n, n * ey, n * ex);
}

// Any clipped plane or uniform rectangle, not only the solved ones: the zero line anywhere.
TPressure ArbitraryPressure(TRandom& r) {
    TPressure p;
    p.B = r.Uniform(0.8, 4.5);
    p.L = r.Uniform(0.8, 4.5);
    p.N = 1000;
    p.Valid = true;
    const int mode = r.Int(0, 2);
    p.Mode = mode == 0 ? pmLinear : mode == 1 ? pmNoTension : pmUniform;
    p.P0 = r.Uniform(-300, 600);
    p.GradX = r.Chance(0.15) ? 0.0 : r.Uniform(-800, 800);
    p.GradY = r.Chance(0.15) ? 0.0 : r.Uniform(-800, 800);
    p.Ex = r.Uniform(-0.45, 0.45) * p.B;
    p.Ey = r.Uniform(-0.45, 0.45) * p.L;
    p.Bef = p.B - 2 * std::fabs(p.Ex);
    p.Lef = p.L - 2 * std::fabs(p.Ey);
    p.PUni = r.Uniform(10, 900);
    return p;
}

double PlaneScale(const TPressure& p) {
    return std::fabs(p.P0) + std::fabs(p.GradX) * p.B / 2 + std::fabs(p.GradY) * p.L / 2 +
           (p.Mode == pmUniform ? p.PUni : 0);
}

TEST(GridSums, SolvedPressuresMatchTheCellByCellIteration) {
    TRandom r(20261216);
    int no_tension = 0;
    for (int c = 0; c < 1500; ++c) {
        TRandom fast_r = r, literal_r = r;  // the same forces for both
        const TPressure f = SolvedPressure(fast_r, false);
        const TPressure l = SolvedPressure(literal_r, true);
        r = fast_r;
        const std::string what = "case " + std::to_string(c);
        ASSERT_EQ(f.Mode, l.Mode) << what;
        ASSERT_EQ(f.Valid, l.Valid) << what;
        const double scale = PlaneScale(l);
        ExpectClose(f.P0, l.P0, scale, what + " P0");
        ExpectClose(f.GradX * f.B, l.GradX * l.B, scale, what + " GradX");
        ExpectClose(f.GradY * f.L, l.GradY * l.L, scale, what + " GradY");
        // Identical loaded cells.
        EXPECT_EQ(ContactRatio(f), ContactRatioLiteral(f)) << what;
        no_tension += l.Mode == pmNoTension;
    }
    // The random forces reach the no-tension iteration often.
    EXPECT_GT(no_tension, 500);
}

TEST(GridSums, CutsAndPerimetersMatchTheCellByCellSums) {
    TRandom r(7);
    for (int c = 0; c < 1500; ++c) {
        const TPressure p = c % 2 == 0 ? ArbitraryPressure(r) : SolvedPressure(r, false);
        const std::string what = "case " + std::to_string(c) + " mode " + std::to_string(p.Mode);
        EXPECT_EQ(ContactRatio(p), ContactRatioLiteral(p)) << what;
        const double scale = PlaneScale(p);

        for (TAxis axis : {axX, axY}) {
            const double half = (axis == axX ? p.B : p.L) / 2;
            const double w = axis == axX ? p.L : p.B;
            // Cuts from the centre to the edge, and one beyond it.
            const double a = r.Chance(0.05) ? half * r.Uniform(1, 1.2) : half * r.Uniform(0, 0.999);
            for (int side : {+1, -1}) {
                const TCutForce f = CutResultant(p, axis, side, a);
                const TCutForce l = CutResultantLiteral(p, axis, side, a);
                const double area = (half - a) * w;
                ExpectClose(f.R, l.R, 1e-3 * scale * area, what + " R");
                ExpectClose(f.M, l.M, 1e-3 * scale * area * (half - a), what + " M");
                if (l.R == 0) {
                    EXPECT_EQ(f.R, 0) << what;
                }
                // Adding the loaded cells one by one in the literal order gives its last bit.
                const TCutForce e = CutResultant(p, axis, side, a, TCalcPolicy{TGridKernels::Replay});
                EXPECT_EQ(e.R, l.R) << what;
                EXPECT_EQ(e.M, l.M) << what;
            }
        }

        const double cx = r.Uniform(0.05, 0.45) * p.B, cy = r.Uniform(0.05, 0.45) * p.L;
        const double a = r.Uniform(0, 1.5);
        const double f = PunchReaction(p, a, cy, cx);
        const double l = PunchReactionLiteral(p, a, cy, cx);
        ExpectClose(f, l, 1e-3 * scale * p.B * p.L, what + " punching");
        EXPECT_EQ(PunchReaction(p, a, cy, cx, TCalcPolicy{TGridKernels::Replay}), l) << what;
    }
}

// A uniform rectangle of 1 kPa counts the cells a perimeter takes in: the same count, exactly.
TEST(GridSums, PerimeterCellsAreTheSameCells) {
    TRandom r(11);
    for (int c = 0; c < 500; ++c) {
        TPressure p;
        p.B = r.Uniform(0.8, 4), p.L = r.Uniform(0.8, 4);
        p.Valid = true;
        p.Mode = pmUniform;
        p.PUni = 1;
        p.Ex = r.Uniform(-0.3, 0.3) * p.B, p.Ey = r.Uniform(-0.3, 0.3) * p.L;
        p.Bef = p.B - 2 * std::fabs(p.Ex), p.Lef = p.L - 2 * std::fabs(p.Ey);
        const double cell = (p.B / 120) * (p.L / 120);
        const double cx = r.Uniform(0.05, 0.45) * p.B, cy = r.Uniform(0.05, 0.45) * p.L;
        const double a = r.Uniform(0, 2);
        EXPECT_EQ(std::lround(PunchReaction(p, a, cy, cx) / cell),
                  std::lround(PunchReactionLiteral(p, a, cy, cx) / cell))
            << "case " << c;
    }
}

// A valid project with random geometry, materials, soil and up to 5 combinations, some with the
// resultant far outside the kern, some mirror images of others; with `round` every size and force
// on a coarse step.
TVornakInput RandomProject(TRandom& r, bool round) {
    TVornakInput in = ExampleInput();
    in.Tip = static_cast<std::uint8_t>(r.Int(0, 2));
    in.B = r.Uniform(1.2, 4.0);
    in.L = r.Uniform(1.2, 4.0);
    in.H = r.Uniform(0.35, 1.2);
    in.Bc = r.Uniform(0.25, 0.7) * std::min(1.0, in.B / 2);
    in.Lc = r.Uniform(0.25, 0.7) * std::min(1.0, in.L / 2);
    in.H1 = in.H * r.Uniform(0.4, 0.8);
    in.B1 = in.Bc + (in.B - in.Bc) * r.Uniform(0.1, 0.8);
    in.L1 = in.Lc + (in.L - in.Lc) * r.Uniform(0.1, 0.8);
    in.H0 = in.H * r.Uniform(0.3, 0.8);
    in.Bt = in.Bc + (in.B - in.Bc) * r.Uniform(0, 0.6);
    in.Lt = in.Lc + (in.L - in.Lc) * r.Uniform(0, 0.6);
    in.Df = r.Uniform(0.5, 2.5);
    in.Beton = r.Int(0, 8);
    in.Cnom = r.Uniform(30, 75);
    in.MinFi = r.Int(0, 3) * 2 + 10;
    in.Metoda = static_cast<std::uint8_t>(r.Int(0, 2));
    in.SigmaRd = r.Uniform(150, 600);
    in.FiK = r.Uniform(20, 38);
    in.Ck = r.Uniform(0, 20);
    in.Cu = r.Uniform(40, 200);
    in.Wk = r.Chance(0.5) ? 0.3 : r.Uniform(0.15, 0.45);
    in.NumLC = r.Int(1, 5);
    for (int k = 0; k < in.NumLC; ++k) {
        TLoadCase& lc = in.LC[static_cast<std::size_t>(k)];
        lc.Naziv = "K" + std::to_string(k + 1);
        if (k > 0 && r.Chance(0.25)) {
            // A mirror image of an earlier combination: equal results whose order is decided by
            // the last bits of the sums.
            const TLoadCase& other = in.LC[static_cast<std::size_t>(r.Int(0, k - 1))];
            lc.N = other.N;
            lc.Mx = r.Chance(0.5) ? -other.Mx : other.Mx;
            lc.My = r.Chance(0.5) ? -other.My : other.My;
            continue;
        }
        lc.N = r.Uniform(100, 4000);
        // Eccentricities up to 0.45 of the dimension in each direction.
        const double reach = r.Chance(0.5) ? 0.15 : 0.45;
        lc.My = lc.N * in.B * r.Uniform(-reach, reach);
        lc.Mx = lc.N * in.L * r.Uniform(-reach, reach);
    }
    if (round) {
        // Round sizes and forces, as engineers enter them: sums that land exactly on the middle
        // between two printed values, where the order of the additions decides the last digit.
        auto snap = [](double v, double step) { return std::round(v / step) * step; };
        in.B = snap(in.B, 0.1), in.L = snap(in.L, 0.1), in.H = snap(in.H, 0.05);
        in.Bc = std::max(0.2, snap(in.Bc, 0.05)), in.Lc = std::max(0.2, snap(in.Lc, 0.05));
        in.Df = snap(in.Df, 0.1), in.Cnom = snap(in.Cnom, 5);
        // Steps and the pyramid's top between the column and the footing edge, heights inside.
        auto between = [&](double v, double lo, double hi) { return std::clamp(snap(v, 0.05), lo, hi); };
        in.B1 = between(in.B1, in.Bc, in.B - 0.05), in.L1 = between(in.L1, in.Lc, in.L - 0.05);
        in.Bt = between(in.Bt, in.Bc, in.B - 0.05), in.Lt = between(in.Lt, in.Lc, in.L - 0.05);
        in.H1 = between(in.H1, 0.05, in.H - 0.05), in.H0 = between(in.H0, 0.05, in.H - 0.05);
        for (int k = 0; k < in.NumLC; ++k) {
            TLoadCase& lc = in.LC[static_cast<std::size_t>(k)];
            lc.N = std::max(10.0, snap(lc.N, 10)), lc.Mx = snap(lc.Mx, 5), lc.My = snap(lc.My, 5);
        }
    }
    return in;
}

// The first line in which two reports differ, both versions; empty when they are the same.
std::string FirstDifference(const std::string& fast, const std::string& literal) {
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < std::min(fast.size(), literal.size()); ++i) {
        if (fast[i] != literal[i]) {
            auto line = [&](const std::string& text) {
                return text.substr(line_start, text.find('\n', i) - line_start);
            };
            return "fast:\n" + line(fast) + "\nliteral:\n" + line(literal);
        }
        if (fast[i] == '\n') line_start = i + 1;
    }
    return fast.size() == literal.size() ? "" : "the reports differ in length";
}

// The same record: every text, integer and flag equal; the doubles equal to their last bits'
// noise (1e-10 relative, 1e-9 absolute: far below any printed digit).
void ExpectSameJson(const nlohmann::ordered_json& fast, const nlohmann::ordered_json& literal,
                    const std::string& where) {
    if (fast.is_number_float() || literal.is_number_float()) {
        const double f = fast.get<double>(), l = literal.get<double>();
        EXPECT_LE(std::fabs(f - l), 1e-10 * std::max(std::fabs(f), std::fabs(l)) + 1e-9)
            << where << ": fast " << fast << " literal " << literal;
        return;
    }
    ASSERT_EQ(fast.type(), literal.type()) << where;
    if (fast.is_object()) {
        ASSERT_EQ(fast.size(), literal.size()) << where;
        for (auto it = fast.begin(), jt = literal.begin(); it != fast.end(); ++it, ++jt) {
            ASSERT_EQ(it.key(), jt.key()) << where;
            ExpectSameJson(it.value(), jt.value(), where + "." + it.key());
        }
    } else if (fast.is_array()) {
        ASSERT_EQ(fast.size(), literal.size()) << where;
        for (std::size_t i = 0; i < fast.size(); ++i)
            ExpectSameJson(fast[i], literal[i], where + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(fast, literal) << where;
    }
}

TEST(GridSums, RandomProjectsGiveTheSameReportAndResult) {
    TRandom r(4242);
    int complete = 0;
    for (int c = 0; c < 500; ++c) {
        const TVornakInput in = RandomProject(r, c % 2 == 1);
        TCalcResult fast_result, literal_result;
        TReport fast_report, literal_report;
        Calculate(in, fast_result, fast_report);
        Calculate(in, literal_result, literal_report, TCalcPolicy{TGridKernels::Literal});
        ASSERT_EQ(FirstDifference(fast_report.AsText(), literal_report.AsText()), "") << "project " << c;
        ExpectSameJson(ResultToJson(fast_result), ResultToJson(literal_result),
                       "project " + std::to_string(c));
        complete += fast_result.NumChecks == 10;
    }
    // Most projects run through every section.
    EXPECT_GT(complete, 300);
}

// The fast and the literal calculation of one project print the same report and keep the same result.
void ExpectSameCalculation(const TVornakInput& in, const std::string& what) {
    TCalcResult fast_result, literal_result;
    TReport fast_report, literal_report;
    Calculate(in, fast_result, fast_report);
    Calculate(in, literal_result, literal_report, TCalcPolicy{TGridKernels::Literal});
    ASSERT_EQ(FirstDifference(fast_report.AsText(), literal_report.AsText()), "") << what;
    ExpectSameJson(ResultToJson(fast_result), ResultToJson(literal_result), what);
}

// A resultant at B/4 on a drained soil: the reaction R of the y row of the anchorage table lies
// exactly between 53,7 and 53,8.
TEST(GridSums, AnchorageReactionOnAPrintBoundary) {
    TVornakInput in = ExampleInput();
    in.B = 2.4, in.L = 2.0, in.H = 0.6, in.Bc = 0.4, in.Lc = 0.4, in.Df = 1.2;
    in.Metoda = smDrained;
    in.FiK = 30;
    in.NumLC = 1;
    in.LC[0].Naziv = "K1";
    in.LC[0].N = 1000, in.LC[0].Mx = 0, in.LC[0].My = 600;
    ExpectSameCalculation(in, "e = B/4");
}

// Which printed value a project is built to put on a print boundary (one decimal).
enum class TTarget { AnchorR, AnchorFs, FaceMoment };

// That value as the literal kernels compute it for `axis`; 0 when the project does not get that far.
double LiteralPrinted(const TVornakInput& in, TTarget target, TAxis axis) {
    const TCalcPolicy literal{TGridKernels::Literal};
    std::vector<TPressure> net;
    for (int k = 0; k < in.NumLC; ++k) {
        const TLoadCase& lc = in.LC[static_cast<std::size_t>(k)];
        net.push_back(SolvePressure(in.B, in.L, lc.N, lc.Mx, lc.My, literal));
        if (!net.back().Valid) return 0;
    }
    const TBendingDesign design = DesignBending(in, net, literal);
    if (target == TTarget::FaceMoment) return (axis == axX ? design.X : design.Y).Mk;
    const TAnchorage a = SearchAnchorage(in, net, axis, axis == axX ? design.BarX : design.BarY,
                                         (axis == axX ? design.X : design.Y).DFace, literal);
    if (!a.Found) return 0;
    return target == TTarget::AnchorR ? a.Worst.R : a.Worst.Fs;
}

bool OnPrintBoundary(double v) {
    const double t = std::fabs(v) * 10;
    return std::fabs(t - std::floor(t) - 0.5) <= 1e-9 * t;
}

// Random projects whose loads are scaled so that the anchorage reaction, the bar force or the
// service moment at the column face lands on the middle between two printed values, where only
// the order of the additions decides the printed digit: the pressures, and so these values, grow
// in proportion to the loads.
TEST(GridSums, ProjectsBuiltOnPrintBoundariesGiveTheSameReport) {
    TRandom r(2727);
    int on_boundary = 0, built = 0;
    for (int c = 0; c < 240; ++c) {
        TVornakInput in = RandomProject(r, c % 2 == 1);
        const auto target = static_cast<TTarget>(c % 3);
        const TAxis axis = r.Chance(0.5) ? axX : axY;
        const double v = LiteralPrinted(in, target, axis);
        if (!(v > 0.5)) continue;
        const double f = (std::floor(v * 10) + 0.5) / 10 / v;
        for (int k = 0; k < in.NumLC; ++k) {
            TLoadCase& lc = in.LC[static_cast<std::size_t>(k)];
            lc.N *= f, lc.Mx *= f, lc.My *= f;
        }
        ++built;
        on_boundary += OnPrintBoundary(LiteralPrinted(in, target, axis));
        ExpectSameCalculation(in, "project " + std::to_string(c));
    }
    // Most scaled projects keep the value on the boundary (a scaled load may choose other bars).
    EXPECT_GT(built, 120);
    EXPECT_GT(on_boundary, built / 3);
}

}  // namespace
}  // namespace vornak
