// The footing's solid body: its pieces, volume, formwork area and the section at a cut.
#pragma once

#include <vector>

#include "model/axis.h"
#include "model/input.h"

namespace vornak {

struct TPiece {
    bool Tapered = false;       // truncated pyramid whose top differs from its bottom
    double ZBot = 0, ZTop = 0;  // m above the base
    double BBot = 0, LBot = 0;
    double BTop = 0, LTop = 0;
};

using TPieces = std::vector<TPiece>;

TPieces FootingPieces(const TVornakInput& in);  // bottom piece first
double FootingVolume(const TVornakInput& in);   // m3
double FormworkArea(const TVornakInput& in);    // m2

// The footing's side along the axis (B or L) and the column's (Bc or Lc), m.
double Span(const TVornakInput& in, TAxis axis);
double ColumnSpan(const TVornakInput& in, TAxis axis);

// Horizontal cross-section area of the footing body at height z above the base, m2.
double SectionArea(const TVornakInput& in, double z);

// Concrete volume between the base and height z, m3.
double VolumeBelow(const TVornakInput& in, double z);

struct TSection {
    double Z = 0;  // m, height of the top surface above the base
    double W = 0;  // m, width of the concrete section
};

// Section across `axis` at distance a from the centre (only |a| counts).
TSection SectionAt(const TVornakInput& in, TAxis axis, double a);

double EdgeHeight(const TVornakInput& in);  // m, at the footing's outer edge

}  // namespace vornak
