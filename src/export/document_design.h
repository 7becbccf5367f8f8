// The one design of the report documents (RTF, Word and the printed/PDF pages): paper, margins,
// point sizes, paragraph spacing, figure boxes and colours. Each writer converts these values to its
// own unit; none states a size of its own.
#pragma once

#include <cmath>
#include <cstdint>

namespace vornak {

struct TRgb {
    std::uint8_t R = 0, G = 0, B = 0;
};

// A paragraph's font size and the room before and after it, in points.
struct TParaDesign {
    double SizePt = 10;
    double BeforePt = 0;
    double AfterPt = 0;
};

// The largest box a picture is fitted into (see FitPicture), in centimetres.
struct TFigureBox {
    double WidthCm = 0;
    double HeightCm = 0;
};

struct TDocumentDesign {
    // A4 portrait; in twips the usual rounded pair of the word processors.
    double PageWidthMm = 210, PageHeightMm = 297;
    int PageShortTwips = 11906, PageLongTwips = 16838;
    // Left 2.5 cm for binding, right 1.5 cm, top and bottom 2 cm; header and footer 1 cm from the edge.
    double MarginLeftCm = 2.5, MarginRightCm = 1.5, MarginTopCm = 2, MarginBottomCm = 2;
    double HeaderCm = 1;

    TParaDesign Title{18, 0, 12};
    TParaDesign Basis{10, 0, 6};
    TParaDesign Heading{14, 15, 6};
    TParaDesign Subheading{12, 10, 4};
    TParaDesign MinorHeading{11, 8, 3};  // bold, outside the contents
    TParaDesign Body{10, 0, 3};
    TParaDesign Formula{10, 0, 2};
    double FormulaIndentCm = 1;
    TParaDesign TableTitle{10, 0, 2};
    TParaDesign TableCell{9, 0, 0};
    TParaDesign AfterTable{10, 0, 6};  // the empty paragraph that closes a table
    TParaDesign Check{10, 0, 4};
    TParaDesign Caption{10, 0, 10};
    TParaDesign PageHeader{8, 0, 0};

    // Figures in the portrait text; the reinforcement sheet on its landscape page.
    TFigureBox Figure{16, 20};
    TFigureBox Sheet{25, 15};
    // The Word report's boxes have always been these; kept so its documents stay as they were.
    TFigureBox WordFigure{16.5, 20};
    TFigureBox WordSheet{24, 15};
    // A figure printed at a standard scale is at most as large as the smaller box of both documents
    // (one choice of scale for all of them).
    TFigureBox ScaledFigure{16, 20};

    TRgb Text{0, 0, 0};
    TRgb Pass{0, 128, 0};
    TRgb Fail{200, 0, 0};
    TRgb HeaderFill{217, 217, 217};
};

inline constexpr TDocumentDesign kDocumentDesign{};

// 1 cm = 567 twips, rounded as the word processors round (halves up).
inline long TwipsFromCm(double cm) {
    return std::lround(cm * 567);
}
inline long TwipsFromMm(double mm) {
    return std::lround(mm * 1440 / 25.4);
}
inline long TwipsFromPt(double pt) {
    return std::lround(pt * 20);
}

}  // namespace vornak
