// Footing body geometry.
#include "model/footing.h"

#include <cmath>

namespace vornak {

// Pieces are listed bottom first. Stepped is a B×L block up to H1 with a B1×L1 step from H1 to H.
// Pyramidal is a B×L block up to H0 with a frustum from B×L to Bt×Lt at H. Any other code is one
// B×L block of height H.
TPieces FootingPieces(const TVornakInput& in) {
    switch (in.Tip) {
        case shStepped:
            return {{false, 0, in.H1, in.B, in.L, in.B, in.L},
                    {false, in.H1, in.H, in.B1, in.L1, in.B1, in.L1}};
        case shPyramidal:
            return {{false, 0, in.H0, in.B, in.L, in.B, in.L}, {true, in.H0, in.H, in.B, in.L, in.Bt, in.Lt}};
        default:
            return {{false, 0, in.H, in.B, in.L, in.B, in.L}};
    }
}

double FootingVolume(const TVornakInput& in) {
    double v = 0;
    for (const TPiece& p : FootingPieces(in)) {
        const double h = p.ZTop - p.ZBot;
        if (p.Tapered) {
            // Prismoidal rule: exact for a frustum with rectangular ends.
            v += h / 6 *
                 (p.BBot * p.LBot + p.BTop * p.LTop + 4 * ((p.BBot + p.BTop) / 2) * ((p.LBot + p.LTop) / 2));
        } else {
            v += p.BBot * p.LBot * h;
        }
    }
    return v;
}

double FormworkArea(const TVornakInput& in) {
    // Sloping faces of 0.67 (about 34 degrees) or flatter are cast without formwork.
    constexpr double kSteepSlope = 0.67;
    double a = 0;
    for (const TPiece& p : FootingPieces(in)) {
        const double h = p.ZTop - p.ZBot;
        if (!p.Tapered) {
            // An upright piece is formed on its whole perimeter times its height.
            a += 2 * (p.BBot + p.LBot) * h;
            continue;
        }
        const double cx = (p.BBot - p.BTop) / 2;
        const double cy = (p.LBot - p.LTop) / 2;
        // cx is the horizontal run of the two faces sloping along x; those two trapezoids together
        // have area slant·(LBot+LTop). Example: h=0.3, cx=0.7 gives a slope of 0.43, so these
        // faces get no formwork.
        if (cx > 0 && h / cx > kSteepSlope) a += std::sqrt(h * h + cx * cx) * (p.LBot + p.LTop);
        if (cy > 0 && h / cy > kSteepSlope) a += std::sqrt(h * h + cy * cy) * (p.BBot + p.BTop);
    }
    return a;
}

TSection SectionAt(const TVornakInput& in, TAxis axis, double a) {
    const double d = std::fabs(a);
    TSection s;
    for (const TPiece& p : FootingPieces(in)) {
        const double hb = axis == axX ? p.BBot / 2 : p.LBot / 2;
        const double ht = axis == axX ? p.BTop / 2 : p.LTop / 2;
        // The 1e-9 tolerance keeps a cut exactly at a piece's edge inside it. A cut beyond every
        // piece returns the zero section.
        if (!(d <= hb + 1e-9)) continue;
        double z, w;
        // On a sloping face the top height falls linearly from ZTop at ht to ZBot at hb. W is the
        // frustum's side across the axis at that height.
        if (p.Tapered && d > ht) {
            const double r = (hb - d) / (hb - ht);
            z = p.ZBot + (p.ZTop - p.ZBot) * r;
            w = axis == axX ? p.LBot + (p.LTop - p.LBot) * r : p.BBot + (p.BTop - p.BBot) * r;
        } else {
            z = p.ZTop;
            w = axis == axX ? p.LTop : p.BTop;
        }
        // The highest piece reaching the cut wins. Example: a stepped cut inside B1/2 gives the
        // step top H and width L1; between B1/2 and B/2 it gives H1 and width L.
        if (z > s.Z) s = {z, w};
    }
    return s;
}

double Span(const TVornakInput& in, TAxis axis) {
    return axis == axX ? in.B : in.L;
}

double ColumnSpan(const TVornakInput& in, TAxis axis) {
    return axis == axX ? in.Bc : in.Lc;
}

namespace {

// The area of the horizontal section at height z of the pieces; the pieces made once for the many
// levels of a volume.
double PiecesArea(const TPieces& pieces, double z) {
    double area = 0;
    for (const TPiece& p : pieces) {
        // The half-open range gives a boundary height such as z=H1 to the upper piece and gives
        // z=H an area of zero. A later matching piece overwrites the area rather than adding to
        // it.
        if (!(p.ZBot <= z && z < p.ZTop)) continue;
        if (p.Tapered) {
            const double t = (z - p.ZBot) / (p.ZTop - p.ZBot);
            area = (p.BBot + (p.BTop - p.BBot) * t) * (p.LBot + (p.LTop - p.LBot) * t);
        } else {
            area = p.BBot * p.LBot;
        }
    }
    return area;
}

}  // namespace

double SectionArea(const TVornakInput& in, double z) {
    return PiecesArea(FootingPieces(in), z);
}

double VolumeBelow(const TVornakInput& in, double z) {
    if (z >= in.H) return FootingVolume(in);
    // The midpoint rule over 200 slices reuses one set of pieces. z=0 gives 0, and z at or above H
    // returns the exact volume.
    constexpr int kSlices = 200;
    const double dz = z / kSlices;
    const TPieces pieces = FootingPieces(in);
    double v = 0;
    for (int i = 0; i < kSlices; ++i)
        v += dz * PiecesArea(pieces, (i + 0.5) * dz);
    return v;
}

double EdgeHeight(const TVornakInput& in) {
    switch (in.Tip) {
        case shStepped:
            // The outer edge is the top of the bottom piece.
            return in.H1;
        case shPyramidal:
            return in.H0;
        default:
            return in.H;
    }
}

}  // namespace vornak
