// The footing's solid body: its pieces, volume, formwork area and the section at a cut.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "model/axis.h"
#include "model/input.h"

namespace vornak {

struct TPiece {
    bool Tapered = false;       // truncated pyramid whose top differs from its bottom
    double ZBot = 0, ZTop = 0;  // m above the base
    double BBot = 0, LBot = 0;
    double BTop = 0, LTop = 0;
};

// The pieces of one footing (at most two), held in place: the design search asks for them for
// every volume and area of hundreds of thousands of footings.
class TPieces {
  public:
    TPieces(std::initializer_list<TPiece> pieces) {
        for (const TPiece& p : pieces)
            if (count_ < items_.size()) items_[count_++] = p;
    }
    const TPiece* begin() const { return items_.data(); }
    const TPiece* end() const { return items_.data() + count_; }
    std::size_t size() const { return count_; }
    const TPiece& operator[](std::size_t i) const { return items_[i]; }

  private:
    std::array<TPiece, 2> items_{};
    std::size_t count_ = 0;
};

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
