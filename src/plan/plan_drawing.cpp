// The foundation plan sheet. Plan positions are metres, the drawing's units millimetres of the
// plan; paper sizes (texts, gaps, bubbles) are paper millimetres times Scale.
#include "plan/plan_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "drawing/layer.h"
#include "drawing/reinforcement_sheet.h"
#include "drawing/render.h"
#include "drawing/text_metrics.h"
#include "text/number_text.h"
#include "text/user_text.h"

namespace vornak {

namespace {

constexpr double kBubbleRadius = 4;  // paper mm
constexpr double kFrameMargin = 10;  // paper mm between the frame and what it holds
constexpr double kStampBand = 14;    // paper mm, the band of a sheet that is not for construction
// The column right of the plan for the table of types and, below it, the title block.
constexpr double kSideColumn = kTitleBlockWidth;
constexpr std::array<double, 5> kTypeWidths = {14, 12, 36, 29, 29};  // 120 paper mm
constexpr double kTypeRowHeight = 6;                                 // paper mm, as DrawTable rows

struct TPaper {
    TPlanPaper Paper;
    double W, H;  // paper mm the frame may take on the landscape sheet, within the print margins
};
// The printed page keeps 40 mm of margins across and along and a millimetre round the drawing.
constexpr TPaper kPapers[] = {{TPlanPaper::A3, 420 - 43, 297 - 43},
                              {TPlanPaper::A2, 594 - 43, 420 - 43},
                              {TPlanPaper::A1, 841 - 43, 594 - 43}};
constexpr double kScales[] = {50, 100, 200, 250, 500, 1000, 2000, 5000};

// Positions sorted and cut into runs, each of the positions within the tolerance of its first; one
// axis per run, at the position most of its footings share (the lowest of equally common ones).
std::vector<double> AxisPositions(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::vector<double> axes;
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i + 1;
        while (j < v.size() && v[j] - v[i] < kAxisTolerance)
            ++j;
        double best = v[i];
        std::size_t most = 0;
        for (std::size_t k = i; k < j;) {
            std::size_t n = k + 1;
            while (n < j && v[n] - v[k] < 0.001)
                ++n;
            if (n - k > most) {
                most = n - k;
                best = v[k];
            }
            k = n;
        }
        axes.push_back(best);
        i = j;
    }
    return axes;
}

double NearestAxis(const std::vector<double>& axes, double v) {
    double best = v;
    double dist = std::numeric_limits<double>::infinity();
    for (const double a : axes)
        if (std::fabs(a - v) < dist) {
            dist = std::fabs(a - v);
            best = a;
        }
    return best;
}

bool Rotated(const TPlanFooting& f) {
    const double r = std::fmod(std::fabs(f.Rotation), 90.0);
    return r > 1e-6 && 90.0 - r > 1e-6;
}

std::string AngleText(double degrees) {
    const double r = std::nearbyint(degrees);
    return (std::fabs(degrees - r) < 0.05 ? FloatToText(0, r) : FloatToTextComma(1, degrees)) + "\\deg";
}

int TypeIndex(const TPlanGrouping& g, std::size_t footing) {
    return footing < g.TypeOf.size() ? g.TypeOf[footing] : -1;
}

// Where a dimension's text stands: over the middle of its line, or, when it does not fit between the
// ends, beyond the chain's start or end.
enum class TDimText { Middle, Before, After };

TDimText DimTextPlace(const TDrawing& d, const std::string& text, double length, std::size_t i,
                      std::size_t n) {
    if (TextWidth(text, 2.5) + 1.5 <= length / d.Scale) return TDimText::Middle;
    if (i == 0 && n > 1) return TDimText::Before;
    return TDimText::After;
}

// A chain of dimensions along x at height yDim through the points xs (sorted, a point within a
// millimetre of the previous one left out).
void ChainH(TDrawing& d, std::vector<double> xs, double yObj, double yDim) {
    const double S = d.Scale;
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return b - a < 1; }), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double xa = xs[i - 1], xb = xs[i];
        const std::string text = FormatCm(xb - xa);
        const TDimText place = DimTextPlace(d, text, xb - xa, i - 1, xs.size() - 1);
        if (place == TDimText::Middle) {
            d.AddDimH(text, xa, xb, yObj, yDim);
            continue;
        }
        const double s = yDim >= yObj ? 1.0 : -1.0;
        for (const double x : {xa, xb}) {
            d.AddLine(lyKote, x, yObj + s * S, x, yDim + s * 2 * S);
            d.AddLine(lyKote, x - 1.2 * S, yDim - 1.2 * S, x + 1.2 * S, yDim + 1.2 * S);
        }
        d.AddLine(lyKote, xa - 2 * S, yDim, xb + 2 * S, yDim);
        if (place == TDimText::Before)
            d.AddText(text, THAlign::Right, xa - 2.5 * S, yDim + 0.8 * S, 2.5, TVAlign::Baseline, 0, lyKote);
        else
            d.AddText(text, THAlign::Left, xb + 2.5 * S, yDim + 0.8 * S, 2.5, TVAlign::Baseline, 0, lyKote);
    }
}

void ChainV(TDrawing& d, std::vector<double> ys, double xObj, double xDim) {
    const double S = d.Scale;
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end(), [](double a, double b) { return b - a < 1; }), ys.end());
    for (std::size_t i = 1; i < ys.size(); ++i) {
        const double ya = ys[i - 1], yb = ys[i];
        const std::string text = FormatCm(yb - ya);
        const TDimText place = DimTextPlace(d, text, yb - ya, i - 1, ys.size() - 1);
        if (place == TDimText::Middle) {
            d.AddDimV(text, ya, yb, xObj, xDim);
            continue;
        }
        const double s = xDim >= xObj ? 1.0 : -1.0;
        for (const double y : {ya, yb}) {
            d.AddLine(lyKote, xObj + s * S, y, xDim + s * 2 * S, y);
            d.AddLine(lyKote, xDim - 1.2 * S, y - 1.2 * S, xDim + 1.2 * S, y + 1.2 * S);
        }
        d.AddLine(lyKote, xDim, ya - 2 * S, xDim, yb + 2 * S);
        // Turned like the other dimensions' texts, reading upwards, left of the line.
        if (place == TDimText::Before)
            d.AddText(text, THAlign::Right, xDim - 0.8 * S, ya - 2.5 * S, 2.5, TVAlign::Baseline, 90, lyKote);
        else
            d.AddText(text, THAlign::Left, xDim - 0.8 * S, yb + 2.5 * S, 2.5, TVAlign::Baseline, 90, lyKote);
    }
}

void Bubble(TDrawing& d, const std::string& label, double x, double y) {
    d.AddCircle(false, lyTekst, x, y, kBubbleRadius * d.Scale);
    d.AddText(label, THAlign::Centre, x, y, label.size() > 2 ? 2.5 : 3.5, TVAlign::Middle, 0, lyTekst);
}

// One footing: its outline, column, label, verdict and, off its axes, its dimensions to them.
void DrawFooting(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                 const TPlanAxes& axes, std::size_t i, TDrawing& d) {
    const double S = d.Scale;
    const TPlanFooting& f = plan.Footings[i];
    const double x = f.X * 1000, y = f.Y * 1000;
    const auto [b, l] = DrawnFootingSize(plan, design, grouping, i);

    TExtents box{x - 250, y - 250, x + 250, y + 250};
    const auto poly = [&d](const std::vector<std::pair<double, double>>& pts, bool filled, std::int32_t layer,
                           TExtents* bounds) {
        std::vector<double> xs, ys;
        for (const auto& [px, py] : pts) {
            xs.push_back(px * 1000);
            ys.push_back(py * 1000);
        }
        d.AddPoly(xs, ys, true, filled, layer);
        if (bounds != nullptr)
            *bounds = {*std::min_element(xs.begin(), xs.end()), *std::min_element(ys.begin(), ys.end()),
                       *std::max_element(xs.begin(), xs.end()), *std::max_element(ys.begin(), ys.end())};
    };
    if (b > 0 && l > 0) poly(FootingOutline(f, b, l), false, lyKontura, &box);
    if (f.Bc > 0 && f.Lc > 0)
        poly(FootingOutline(f, f.Bc, f.Lc), true, lyStup, b > 0 && l > 0 ? nullptr : &box);

    const int ti = TypeIndex(grouping, i);
    std::string label = UserText(f.Mark);
    if (ti >= 0) label += " / " + grouping.Types[static_cast<std::size_t>(ti)].Name;
    if (Rotated(f)) label += "  " + AngleText(f.Rotation);
    // Right of the footing's vertical axis, so that the axis never runs through the text.
    d.AddText(label, THAlign::Left, x + 1 * S, box.MaxY + 1.5 * S, 2.5, TVAlign::Baseline, 0, lyTekst);
    const bool fails = FootingFails(design, grouping, i);
    if (fails)
        d.AddText("NE ZADOVOLJAVA", THAlign::Left, x + 1 * S, box.MinY - 1.5 * S, 2.5, TVAlign::Top, 0,
                  lyPecat);

    if (b <= 0 || l <= 0) return;
    // A footing centred on its axes needs no dimensions of its own: its type (and its angle) tell its
    // size. Off an axis, its edges are dimensioned to that axis, below or left of it.
    const double ax = NearestAxis(axes.X, f.X) * 1000, ay = NearestAxis(axes.Y, f.Y) * 1000;
    if (std::fabs(ax - x) >= 5) ChainH(d, {box.MinX, box.MaxX, ax}, box.MinY, box.MinY - (fails ? 9 : 5) * S);
    if (std::fabs(ay - y) >= 5) ChainV(d, {box.MinY, box.MaxY, ay}, box.MinX, box.MinX - 5 * S);
}

// Everything inside the frame but the table of types: footings, grid, chains and the heading.
void DrawPlanContent(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                     TDrawing& d) {
    const double S = d.Scale;
    const TPlanAxes axes = PlanAxes(plan);
    for (std::size_t i = 0; i < plan.Footings.size(); ++i)
        DrawFooting(plan, design, grouping, axes, i, d);
    if (plan.Footings.empty()) return;

    // The box of the footings with their texts; the grid reaches beyond it to its bubbles.
    const TExtents p = PictureExtents(d);
    const double R = kBubbleRadius * S;
    const double yBottom = p.MinY - 26 * S, yTop = p.MaxY + 10 * S;
    const double xLeft = p.MinX - 28 * S, xRight = p.MaxX + 10 * S;
    for (std::size_t i = 0; i < axes.X.size(); ++i) {
        const double x = axes.X[i] * 1000;
        d.AddLine(lyOsi, x, yBottom + R, x, yTop - R);
        Bubble(d, std::to_string(i + 1), x, yBottom);
        Bubble(d, std::to_string(i + 1), x, yTop);
    }
    for (std::size_t i = 0; i < axes.Y.size(); ++i) {
        const double y = axes.Y[i] * 1000;
        d.AddLine(lyOsi, xLeft + R, y, xRight - R, y);
        Bubble(d, AxisLetter(i), xLeft, y);
        Bubble(d, AxisLetter(i), xRight, y);
    }
    // Axis spacings, and the overall length where there are more than two axes.
    std::vector<double> xs, ys;
    for (const double a : axes.X)
        xs.push_back(a * 1000);
    for (const double a : axes.Y)
        ys.push_back(a * 1000);
    ChainH(d, xs, p.MinY - 4 * S, p.MinY - 8 * S);
    if (xs.size() > 2) ChainH(d, {xs.front(), xs.back()}, p.MinY - 12 * S, p.MinY - 16 * S);
    ChainV(d, ys, p.MinX - 6 * S, p.MinX - 10 * S);
    if (ys.size() > 2) ChainV(d, {ys.front(), ys.back()}, p.MinX - 14 * S, p.MinX - 18 * S);

    const std::string scale = std::to_string(static_cast<long long>(std::llround(S)));
    d.AddText("TLOCRT TEMELJA  M 1:" + scale, THAlign::Centre, (p.MinX + p.MaxX) / 2, yTop + R + 6 * S, 5,
              TVAlign::Baseline, 0, lyTekst);
}

std::vector<std::string> TypeRows(const TPlanGrouping& g) {
    std::vector<std::string> rows = {"Tip|kom|B x L x H [cm]|Armatura x|Armatura y"};
    for (const TPlanType& t : g.Types)
        rows.push_back(t.Name + "|" + std::to_string(t.Members.size()) + "|" + FormatCm(t.B * 1000) + " x " +
                       FormatCm(t.L * 1000) + " x " + FormatCm(t.H * 1000) + "|" + BarsText(t.BarX) + "|" +
                       BarsText(t.BarY));
    return rows;
}

const std::array<std::string, 2> kNotes = {
    "- kote su u cm",
    "- oznaka temelja / tip temelja",
};

// Paper mm the side column needs above the title block: the table, its heading and the notes.
double SideColumnHeight(const TPlanGrouping& g) {
    return 8 + static_cast<double>(g.Types.size() + 1) * kTypeRowHeight + 10 + 5 * (kNotes.size() + 1) + 10;
}

bool AnyFails(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping) {
    for (std::size_t i = 0; i < plan.Footings.size(); ++i)
        if (FootingFails(design, grouping, i)) return true;
    return false;
}

struct TSheetSize {
    double Scale = 100;
    double W = 0, H = 0;  // paper mm of the frame
};

// Whether the content of `w` x `h` paper mm, the side column and the title block fit a frame of
// paper p.
bool Fits(const TPaper& p, double w, double h, double side, double stamp) {
    return w + 2 * kFrameMargin + kSideColumn + kFrameMargin <= p.W && h + 2 * kFrameMargin + stamp <= p.H &&
           side + kTitleBlockHeight + kFrameMargin + stamp <= p.H;
}

TSheetSize ChooseSheet(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                       const TPlanDrawingOptions& options) {
    const double stamp = AnyFails(plan, design, grouping) ? kStampBand : 0;
    const double side = SideColumnHeight(grouping);
    const auto content = [&](double scale) {
        TDrawing probe;
        probe.Scale = scale;
        DrawPlanContent(plan, design, grouping, probe);
        const TExtents e = PictureExtents(probe);
        return std::pair{(e.MaxX - e.MinX) / scale, (e.MaxY - e.MinY) / scale};
    };
    const auto sheet = [&](double scale, const TPaper& p) { return TSheetSize{scale, p.W, p.H}; };
    const TPaper& a1 = kPapers[2];

    if (options.Scale > 0) {
        const auto [w, h] = content(options.Scale);
        if (options.Tight)
            return {options.Scale, w + 3 * kFrameMargin + kSideColumn,
                    std::max(h + 2 * kFrameMargin + stamp, side + kTitleBlockHeight + kFrameMargin + stamp)};
        for (const TPaper& p : kPapers)
            if ((options.Paper == TPlanPaper::Auto || options.Paper == p.Paper) && Fits(p, w, h, side, stamp))
                return sheet(options.Scale, p);
        // Too large for the paper: the frame grows with the plan and the print shrinks it.
        const TPaper& chosen = options.Paper == TPlanPaper::A3   ? kPapers[0]
                               : options.Paper == TPlanPaper::A2 ? kPapers[1]
                                                                 : a1;
        return {options.Scale, std::max(chosen.W, w + 3 * kFrameMargin + kSideColumn),
                std::max({chosen.H, h + 2 * kFrameMargin + stamp,
                          side + kTitleBlockHeight + kFrameMargin + stamp})};
    }
    if (options.Paper == TPlanPaper::Auto) {
        const auto [w, h] = content(100);
        for (const TPaper& p : kPapers)
            if (Fits(p, w, h, side, stamp)) return sheet(100, p);
    }
    const TPaper& paper = options.Paper == TPlanPaper::A3   ? kPapers[0]
                          : options.Paper == TPlanPaper::A2 ? kPapers[1]
                                                            : a1;
    for (const double scale : kScales) {
        if (options.Paper == TPlanPaper::Auto && scale <= 100) continue;
        const auto [w, h] = content(scale);
        if (Fits(paper, w, h, side, stamp)) return sheet(scale, paper);
    }
    TPlanDrawingOptions last = options;
    last.Scale = kScales[std::size(kScales) - 1];
    last.Paper = options.Paper == TPlanPaper::Auto ? TPlanPaper::A1 : options.Paper;
    return ChooseSheet(plan, design, grouping, last);
}

}  // namespace

TPlanAxes PlanAxes(const TPlan& plan) {
    std::vector<double> xs, ys;
    for (const TPlanFooting& f : plan.Footings) {
        if (!std::isfinite(f.X) || !std::isfinite(f.Y)) continue;
        xs.push_back(f.X);
        ys.push_back(f.Y);
    }
    return {AxisPositions(std::move(xs)), AxisPositions(std::move(ys))};
}

std::string AxisLetter(std::size_t i) {
    std::string s;
    for (std::size_t n = i + 1; n > 0; n = (n - 1) / 26)
        s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

bool FootingFails(const TPlanDesign& design, const TPlanGrouping& grouping, std::size_t footing) {
    if (design.Cancelled || footing >= design.Footings.size() || !design.Footings[footing].Designed)
        return true;
    const int ti = TypeIndex(grouping, footing);
    if (ti < 0) return true;
    const TPlanType& t = grouping.Types[static_cast<std::size_t>(ti)];
    for (std::size_t k = 0; k < t.Members.size() && k < t.Passes.size(); ++k)
        if (t.Members[k] == footing) return !t.Passes[k];
    return true;
}

std::pair<double, double> DrawnFootingSize(const TPlan& plan, const TPlanDesign& design,
                                           const TPlanGrouping& grouping, std::size_t footing) {
    const int ti = TypeIndex(grouping, footing);
    if (ti >= 0) {
        const TPlanType& t = grouping.Types[static_cast<std::size_t>(ti)];
        return {t.B, t.L};
    }
    if (!design.Cancelled && footing < design.Footings.size() && design.Footings[footing].Designed)
        return {design.Footings[footing].Design.B, design.Footings[footing].Design.L};
    const TPlanFooting& f = plan.Footings[footing];
    if (f.B && f.L) return {*f.B, *f.L};
    return {0, 0};
}

void BuildPlanDrawing(const TPlan& plan, const TPlanDesign& design, const TPlanGrouping& grouping,
                      TDrawing& d, const TPlanDrawingOptions& options) {
    const TSheetSize sheet = ChooseSheet(plan, design, grouping, options);
    d.Clear();
    d.Scale = sheet.Scale;
    const double S = d.Scale;
    DrawPlanContent(plan, design, grouping, d);

    const bool fails = AnyFails(plan, design, grouping);
    TExtents e = plan.Footings.empty() ? TExtents{} : PictureExtents(d);
    // The plan stands in the middle of the room the side column leaves it.
    const double stamp = fails ? kStampBand : 0;
    const double spare_w = sheet.W - ((e.MaxX - e.MinX) / S + 3 * kFrameMargin + kSideColumn);
    const double spare_h = sheet.H - ((e.MaxY - e.MinY) / S + 2 * kFrameMargin + stamp);
    TExtents frame;
    frame.MinX = e.MinX - (kFrameMargin + std::max(0.0, spare_w / 2)) * S;
    frame.MaxY = e.MaxY + (kFrameMargin + stamp + std::max(0.0, spare_h / 2)) * S;
    frame.MaxX = frame.MinX + sheet.W * S;
    frame.MinY = frame.MaxY - sheet.H * S;
    if (fails) {
        // A plan with a footing that fails is no construction drawing: a band across the top says so.
        d.AddText(std::string(kFailStamp), THAlign::Centre, (frame.MinX + frame.MaxX) / 2,
                  frame.MaxY - kStampBand / 2 * S, 5, TVAlign::Middle, 0, lyPecat);
        d.AddLine(lyPecat, frame.MinX, frame.MaxY - kStampBand * S, frame.MaxX, frame.MaxY - kStampBand * S);
    }
    d.AddRect(lyOkvir, false, frame.MinX, frame.MinY, frame.MaxX, frame.MaxY);

    const double xt = frame.MaxX - (kSideColumn - 5) * S;
    const double yt = frame.MaxY - (kFrameMargin + stamp + 5) * S;
    const std::vector<std::string> rows = TypeRows(grouping);
    DrawTable(d, kTypeWidths, xt, yt, rows, "TIPOVI TEMELJA");
    const double yn = yt - (static_cast<double>(rows.size()) * kTypeRowHeight + 10) * S;
    d.AddText("NAPOMENE:", THAlign::Left, xt, yn, 3, TVAlign::Baseline, 0, lyTekst);
    for (std::size_t i = 0; i < kNotes.size(); ++i)
        d.AddText(kNotes[i], THAlign::Left, xt, yn - 5 * S * static_cast<double>(i + 1), 2.5,
                  TVAlign::Baseline, 0, lyTekst);

    DrawTitleBlock(plan.Shared, d, frame, std::to_string(static_cast<long long>(std::llround(S))),
                   "Plan temelja");
}

}  // namespace vornak
