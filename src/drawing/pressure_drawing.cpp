// The contact pressure drawing. The pressure record works in metres and kPa about the centre of
// the base; the drawing in millimetres, so record coordinates are multiplied by 1000.
#include "drawing/pressure_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/pressure.h"
#include "drawing/text_metrics.h"
#include "text/number_text.h"
#include "text/units.h"
#include "text/user_text.h"

namespace vornak {

namespace {

// Samples along each diagram: 60 intervals, plus the two points back on the base line.
constexpr int kDiagramSteps = 60;

// Where an isoline label may sit, as the fraction of the way along its line, in order of
// preference: the middle first.
constexpr double kLabelPlaces[] = {0.5, 0.3, 0.7, 0.15, 0.85};

std::string Kpa(double v) {
    return FloatToTextComma(1, v);
}

}  // namespace

bool ClipLineToRect(double a0, double ax, double ay, double hx, double hy, TPt& p1, TPt& p2) {
    std::array<TPt, 4> pts{};
    int count = 0;
    // A crossing at a corner is found on both of its edges; it counts once.
    auto collect = [&](double x, double y) {
        if (count >= 4) return;
        for (int i = 0; i < count; ++i)
            if (std::fabs(pts[i].X - x) <= 1e-6 && std::fabs(pts[i].Y - y) <= 1e-6) return;
        pts[count++] = {x, y};
    };
    if (std::fabs(ay) > 1e-12) {
        for (const double x : {-hx, hx}) {
            const double y = -(a0 + ax * x) / ay;
            if (std::fabs(y) <= hy + 1e-9) collect(x, y);
        }
    }
    if (std::fabs(ax) > 1e-12) {
        for (const double y : {-hy, hy}) {
            const double x = -(a0 + ay * y) / ax;
            if (std::fabs(x) <= hx + 1e-9) collect(x, y);
        }
    }
    if (count < 2) return false;
    p1 = pts[0];
    p2 = pts[1];
    return true;
}

void BuildPressureDrawing(const TVornakInput& in, const TCalcResult& result, TDrawing& d) {
    d.Clear();
    d.Scale = DrawingScale(in);
    const double S = d.Scale;
    const double hb = in.B * 500, hl = in.L * 500;
    const double bc = in.Bc * 500, lc = in.Lc * 500;
    const TPressure& p = result.PressUls;

    d.AddRect(lyKontura, false, -hb, -hl, hb, hl);
    d.AddRect(lyIspuna, true, -bc, -lc, bc, lc);
    d.AddLine(lyOsi, -hb - 5 * S, 0, hb + 5 * S, 0);
    d.AddLine(lyOsi, 0, -hl - 5 * S, 0, hl + 5 * S);

    if (!p.Valid) return;
    const double pmax = MaxPressure(p);
    if (!(pmax > 0)) return;

    if (p.Mode == pmUniform) {
        d.AddRect(lyNaprezanja, false, (p.Ex - p.Bef / 2) * 1000, (p.Ey - p.Lef / 2) * 1000,
                  (p.Ex + p.Bef / 2) * 1000, (p.Ey + p.Lef / 2) * 1000);
        // The text stands over the area's centre, but never across the base's outline: an area at
        // the edge would push it into the diagram beside the plan. It moves inwards only as far as
        // needed to keep 1 paper mm inside.
        const std::string q = "q = " + unit::WithUnit(Kpa(p.PUni), unit::KiloPascal) + " (A')";
        const TExtents box = TextBounds(
            MakeText(d, q, THAlign::Centre, p.Ex * 1000, p.Ey * 1000 + 2 * S, 2.5, TVAlign::Baseline));
        const double dx = std::max(0.0, -hb + S - box.MinX) - std::max(0.0, box.MaxX - (hb - S));
        const double dy = std::max(0.0, -hl + S - box.MinY) - std::max(0.0, box.MaxY - (hl - S));
        d.AddText(q, THAlign::Centre, p.Ex * 1000 + dx, p.Ey * 1000 + 2 * S + dy, 2.5, TVAlign::Baseline, 0,
                  lyNaprezanja);
    } else {
        // The edge of the contact zone; in full contact it lies outside the base. Its label is
        // placed first so that the isoline labels keep clear of it.
        TPt za, zb;
        const bool zero = ClipLineToRect(p.P0, p.GradX, p.GradY, in.B / 2, in.L / 2, za, zb);
        const TPt zero_at{1000 * (0.8 * za.X + 0.2 * zb.X), 1000 * (0.8 * za.Y + 0.2 * zb.Y) + 1 * S};
        std::vector<TExtents> taken;
        if (zero)
            taken.push_back(TextBounds(
                MakeText(d, "p = 0", THAlign::Centre, zero_at.X, zero_at.Y, 2.5, TVAlign::Baseline)));

        // Isolines at 1/5 ... 4/5 of the peak; a level that does not cross the base is left out.
        // Each label sits on its line, at the middle unless it would run into a label already
        // placed: close lines (a narrow contact zone) get their labels staggered along them, and
        // a label that finds no free place is left out rather than printed over another.
        for (int j = 1; j <= 4; ++j) {
            const double q = j * pmax / 5;
            TPt a, b;
            if (!ClipLineToRect(p.P0 - q, p.GradX, p.GradY, in.B / 2, in.L / 2, a, b)) continue;
            d.AddLine(lyNaprezanja, 1000 * a.X, 1000 * a.Y, 1000 * b.X, 1000 * b.Y);
            const std::string label = FloatToTextComma(0, q);
            for (const double t : kLabelPlaces) {
                const double x = 1000 * ((1 - t) * a.X + t * b.X), y = 1000 * ((1 - t) * a.Y + t * b.Y);
                const TExtents box =
                    TextBounds(MakeText(d, label, THAlign::Centre, x, y, 2, TVAlign::Middle));
                if (std::any_of(taken.begin(), taken.end(),
                                [&](const TExtents& o) { return BoxesOverlap(box, o, 0.5 * S); }))
                    continue;
                d.AddText(label, THAlign::Centre, x, y, 2, TVAlign::Middle, 0, lyNaprezanja);
                taken.push_back(box);
                break;
            }
        }
        if (zero) {
            d.AddLine(lyKontura, 1000 * za.X, 1000 * za.Y, 1000 * zb.X, 1000 * zb.Y);
            d.AddText("p = 0", THAlign::Centre, zero_at.X, zero_at.Y, 2.5, TVAlign::Baseline, 0, lyKontura);
        }
    }

    d.AddText(Kpa(PressureAt(p, -in.B / 2, -in.L / 2)), THAlign::Left, -hb, -hl - 4 * S, 2.5,
              TVAlign::Baseline, 0, lyTekst);
    d.AddText(Kpa(PressureAt(p, in.B / 2, -in.L / 2)), THAlign::Right, hb, -hl - 4 * S, 2.5,
              TVAlign::Baseline, 0, lyTekst);
    d.AddText(Kpa(PressureAt(p, -in.B / 2, in.L / 2)), THAlign::Left, -hb, hl + 1.5 * S, 2.5,
              TVAlign::Baseline, 0, lyTekst);
    d.AddText(Kpa(PressureAt(p, in.B / 2, in.L / 2)), THAlign::Right, hb, hl + 1.5 * S, 2.5,
              TVAlign::Baseline, 0, lyTekst);

    // Drawing mm per kPa: the peak is drawn as 0.35 of the shorter side.
    const double k = std::min(in.B, in.L) * 0.35 * 1000 / pmax;

    // Along x below the plan, pressures pointing down from the base line.
    {
        const double y0 = -hl - 14 * S;
        std::vector<double> xs, ys;
        double v = 0;
        for (int i = 0; i <= kDiagramSteps; ++i) {
            const double x = i * in.B / kDiagramSteps - in.B / 2;
            const double q = PressureAt(p, x, 0);
            v = std::max(v, q);
            xs.push_back(1000 * x);
            ys.push_back(y0 - k * q);
        }
        xs.insert(xs.end(), {hb, -hb});
        ys.insert(ys.end(), {y0, y0});
        d.AddPoly(xs, ys, true, false, lyNaprezanja);
        const double ql = PressureAt(p, -in.B / 2, 0);
        const double qr = PressureAt(p, in.B / 2, 0);
        d.AddText(Kpa(ql), THAlign::Left, -hb, y0 - k * ql - 3.5 * S, 2.5, TVAlign::Baseline, 0, lyTekst);
        d.AddText(Kpa(qr), THAlign::Right, hb, y0 - k * qr - 3.5 * S, 2.5, TVAlign::Baseline, 0, lyTekst);
        d.AddText("p(x, y=0) [kPa]", THAlign::Centre, 0, y0 - k * v - 9 * S, 2.5, TVAlign::Baseline, 0,
                  lyTekst);
    }

    // Along y right of the plan, pressures pointing to the right of the base line.
    {
        const double x0 = hb + 14 * S;
        std::vector<double> xs, ys;
        for (int i = 0; i <= kDiagramSteps; ++i) {
            const double y = i * in.L / kDiagramSteps - in.L / 2;
            xs.push_back(x0 + k * PressureAt(p, 0, y));
            ys.push_back(1000 * y);
        }
        xs.insert(xs.end(), {x0, x0});
        ys.insert(ys.end(), {hl, -hl});
        d.AddPoly(xs, ys, true, false, lyNaprezanja);
        const double qb = PressureAt(p, 0, -in.L / 2);
        const double qt = PressureAt(p, 0, in.L / 2);
        d.AddText(Kpa(qb), THAlign::Left, x0 + k * qb + 1 * S, -hl, 2.5, TVAlign::Baseline, 0, lyTekst);
        d.AddText(Kpa(qt), THAlign::Left, x0 + k * qt + 1 * S, hl - 2.5 * S, 2.5, TVAlign::Baseline, 0,
                  lyTekst);
        d.AddText("p(x=0, y) [kPa]", THAlign::Left, x0, hl + 4 * S, 2.5, TVAlign::Baseline, 0, lyTekst);
    }

    // Titled with the combination whose pressure is drawn, the one with the largest net pressure;
    // it need not be the one that governs the bending.
    std::string title = "Neto kontaktna naprezanja [kPa]";
    if (result.LcPressUls >= 1 && result.LcPressUls <= std::min(in.NumLC, static_cast<int>(in.LC.size())))
        title += " - " + UserText(in.LC[static_cast<std::size_t>(result.LcPressUls - 1)].Naziv);
    d.AddText(title, THAlign::Centre, 0, hl + 10 * S, 3, TVAlign::Baseline, 0, lyTekst);
}

}  // namespace vornak
