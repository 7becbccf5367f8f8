// IFC 2x3 writer: one pass that numbers the instances in the order written, so every reference
// points back to an instance already in the file.
#include "export/ifc_writer.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "common/file_io.h"
#include "common/platform.h"
#include "model/footing.h"
#include "text/clean_text.h"
#include "text/markup.h"
#include "text/number_text.h"
#include "text/units.h"
#include "text/user_text.h"
#include "text/utf8.h"

namespace vornak {

namespace {

constexpr std::string_view kIfcAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// Instance #14: the identity placement every local placement uses.
constexpr int kIdentityPlacement = 14;
constexpr int kBodyContext = 16;
constexpr int kStorey = 23;
constexpr int kFootingPlacement = 27;

std::string IfcRef(int n) {
    return "#" + std::to_string(n);
}

std::string RefList(const std::vector<int>& refs) {
    std::string out;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (i > 0) out += ',';
        out += IfcRef(refs[i]);
    }
    return out;
}

void AppendHex(std::string& out, std::uint32_t value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, static_cast<unsigned>(value));
    out += buf;
}

// One character as its own "\X2\" (basic plane) or "\X4\" group.
void AppendEncoded(std::string& out, char32_t cp) {
    if (cp <= 0xFFFF) {
        out += "\\X2\\";
        AppendHex(out, cp, 4);
    } else {
        out += "\\X4\\";
        AppendHex(out, cp, 8);
    }
    out += "\\X0\\";
}

// "&#n;" at text[pos]: the code point n and the reference's length. Only a real character
// counts, so "&#55296;" (a lone surrogate) or an endless digit string stays ordinary text.
bool ParseReference(std::string_view text, std::size_t pos, char32_t& cp, std::size_t& len) {
    if (text.compare(pos, 2, "&#") != 0) return false;
    std::size_t i = pos + 2;
    std::uint32_t n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        n = n * 10 + static_cast<std::uint32_t>(text[i] - '0');
        if (n > 0x10FFFF) return false;
        ++i;
    }
    if (i == pos + 2 || i >= text.size() || text[i] != ';') return false;
    if (n == 0 || (n >= 0xD800 && n <= 0xDFFF)) return false;
    cp = n;
    len = i + 1 - pos;
    return true;
}

// The 22 characters of a compressed global id from 128 bits: 2 bits, then 21 times 6 bits,
// most significant first.
std::string GuidFromBits(std::uint64_t hi, std::uint64_t lo) {
    std::string out = "'";
    out += kIfcAlphabet[hi >> 62];
    for (int i = 0; i < 21; ++i) {
        const int shift = 120 - 6 * i;  // lowest bit of this 6-bit group within the 128
        std::uint64_t group;
        if (shift >= 64) {
            group = hi >> (shift - 64);
        } else if (shift + 6 <= 64) {
            group = lo >> shift;
        } else {  // straddles the two words
            group = (hi << (64 - shift)) | (lo >> shift);
        }
        out += kIfcAlphabet[group & 63];
    }
    out += '\'';
    return out;
}

// The instance lines of one file, its counter and the ids already given out; they live for one
// call of WriteIfc, so numbering starts at 1 in every file.
struct TIfcModel {
    const TIfcRandom& Random;
    std::set<std::pair<std::uint64_t, std::uint64_t>> Issued;
    std::string Data;
    int Count = 0;
};

int IfcAddEntity(TIfcModel& m, std::string_view entity) {
    ++m.Count;
    m.Data += "#" + std::to_string(m.Count) + "=";
    m.Data += entity;
    m.Data += ";\r\n";
    return m.Count;
}

// A fresh id; should the generator repeat itself within one file, the next free 128-bit value is
// taken, so readers never see two objects with one id.
std::string NewGuid(TIfcModel& m) {
    std::pair<std::uint64_t, std::uint64_t> bits{m.Random(), 0};
    bits.second = m.Random();
    while (!m.Issued.insert(bits).second) {
        if (++bits.second == 0) ++bits.first;
    }
    return GuidFromBits(bits.first, bits.second);
}

int IfcPoint(TIfcModel& m, double x, double y, double z) {
    return IfcAddEntity(m, "IFCCARTESIANPOINT((" + IfcReal(x) + "," + IfcReal(y) + "," + IfcReal(z) + "))");
}

int IfcFace(TIfcModel& m, int p0, int p1, int p2, int p3) {
    const int loop = IfcAddEntity(m, "IFCPOLYLOOP((" + RefList({p0, p1, p2, p3}) + "))");
    const int bound = IfcAddEntity(m, "IFCFACEOUTERBOUND(" + IfcRef(loop) + ",.T.)");
    return IfcAddEntity(m, "IFCFACE((" + IfcRef(bound) + "))");
}

void WriteHead(TIfcModel& m, const TVornakInput& in) {
    IfcAddEntity(m, "IFCPERSON($," + IfcString(UserText(in.Projektant)) + ",$,$,$,$,$,$)");
    IfcAddEntity(m, "IFCORGANIZATION($,'Vornak',$,$,$)");
    IfcAddEntity(m, "IFCPERSONANDORGANIZATION(#1,#2,$)");
    IfcAddEntity(m, "IFCAPPLICATION(#2,'1.0','Vornak','Vornak')");
    IfcAddEntity(m, "IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,0)");
    IfcAddEntity(m, "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)");
    IfcAddEntity(m, "IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.)");
    IfcAddEntity(m, "IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.)");
    IfcAddEntity(m, "IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    IfcAddEntity(m, "IFCUNITASSIGNMENT((#6,#7,#8,#9))");
    IfcPoint(m, 0, 0, 0);
    IfcAddEntity(m, "IFCDIRECTION((0.,0.,1.))");
    IfcAddEntity(m, "IFCDIRECTION((1.,0.,0.))");
    IfcAddEntity(m, "IFCAXIS2PLACEMENT3D(#11,#12,#13)");
    IfcAddEntity(m, "IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#14,$)");
    IfcAddEntity(m, "IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,#15,$,.MODEL_VIEW.,$)");
    IfcAddEntity(
        m, "IFCPROJECT(" + NewGuid(m) + ",#5," + IfcString(UserText(in.Projekt)) + ",$,$,$,$,(#15),#10)");
    IfcAddEntity(m, "IFCLOCALPLACEMENT($,#14)");
    IfcAddEntity(m, "IFCSITE(" + NewGuid(m) + ",#5,'Lokacija',$,$,#18,$,$,.ELEMENT.,$,$,$,$,$)");
    IfcAddEntity(m, "IFCLOCALPLACEMENT(#18,#14)");
    IfcAddEntity(m, "IFCBUILDING(" + NewGuid(m) + ",#5," + IfcString(UserText(in.Gradjevina)) +
                        ",$,$,#20,$,$,.ELEMENT.,$,$,$)");
    IfcAddEntity(m, "IFCLOCALPLACEMENT(#20,#14)");
    IfcAddEntity(m, "IFCBUILDINGSTOREY(" + NewGuid(m) + ",#5,'Temelji',$,$,#22,$,$,.ELEMENT.,0.)");
    IfcAddEntity(m, "IFCRELAGGREGATES(" + NewGuid(m) + ",#5,$,$,#17,(#19))");
    IfcAddEntity(m, "IFCRELAGGREGATES(" + NewGuid(m) + ",#5,$,$,#19,(#21))");
    IfcAddEntity(m, "IFCRELAGGREGATES(" + NewGuid(m) + ",#5,$,$,#21,(#23))");
    IfcAddEntity(m, "IFCLOCALPLACEMENT(#22,#14)");
}

// One solid piece as a closed shell of six four-cornered faces, each loop anticlockwise seen
// from outside.
int IfcPieceBrep(TIfcModel& m, const TPiece& piece, double zoff) {
    const double hb = piece.BBot * 500, hl = piece.LBot * 500;
    const double tb = piece.BTop * 500, tl = piece.LTop * 500;
    const double zb = piece.ZBot * 1000 + zoff, zt = piece.ZTop * 1000 + zoff;
    const std::array<int, 8> p = {
        IfcPoint(m, -hb, -hl, zb), IfcPoint(m, hb, -hl, zb),  IfcPoint(m, hb, hl, zb),
        IfcPoint(m, -hb, hl, zb),  IfcPoint(m, -tb, -tl, zt), IfcPoint(m, tb, -tl, zt),
        IfcPoint(m, tb, tl, zt),   IfcPoint(m, -tb, tl, zt),
    };
    const std::vector<int> faces = {
        IfcFace(m, p[0], p[3], p[2], p[1]), IfcFace(m, p[4], p[5], p[6], p[7]),
        IfcFace(m, p[0], p[1], p[5], p[4]), IfcFace(m, p[1], p[2], p[6], p[5]),
        IfcFace(m, p[2], p[3], p[7], p[6]), IfcFace(m, p[3], p[0], p[4], p[7]),
    };
    const int shell = IfcAddEntity(m, "IFCCLOSEDSHELL((" + RefList(faces) + "))");
    return IfcAddEntity(m, "IFCFACETEDBREP(" + IfcRef(shell) + ")");
}

int WriteFooting(TIfcModel& m, const TVornakInput& in, double zoff) {
    std::vector<int> solids;
    for (const TPiece& piece : FootingPieces(in))
        solids.push_back(IfcPieceBrep(m, piece, zoff));
    const int rep = IfcAddEntity(
        m, "IFCSHAPEREPRESENTATION(" + IfcRef(kBodyContext) + ",'Body','Brep',(" + RefList(solids) + "))");
    const int pds = IfcAddEntity(m, "IFCPRODUCTDEFINITIONSHAPE($,$,(" + IfcRef(rep) + "))");
    const std::string description = "Vornak " + FloatToTextComma(2, in.B) + " x " +
                                    FloatToTextComma(2, in.L) + " x " +
                                    unit::QuantityText(2, in.H, unit::Metre);
    return IfcAddEntity(m, "IFCFOOTING(" + NewGuid(m) + ",#5," +
                               IfcString("Temelj " + UserText(in.Pozicija)) + "," + IfcString(description) +
                               ",$," + IfcRef(kFootingPlacement) + "," + IfcRef(pds) + "," +
                               IfcString(UserText(in.Pozicija)) + ",.PAD_FOOTING.)");
}

// Every bar of direction `d` (the other direction `o`), U-shaped, centred on the footing at the
// chosen spacing; the upper layer rests on the lower one.
void WriteBars(TIfcModel& m, const TVornakInput& in, const TBarSet& d, const TBarSet& o, bool along_x,
               double zoff, std::vector<int>& bars) {
    const double zc = in.Cnom + (d.Lower ? 0.0 : o.Dia) + d.Dia / 2.0;
    // The leg of length ShapeA is measured from the bar's underside; its axis ends half a
    // diameter below the leg's top.
    const double zt = zc + d.ShapeA - d.Dia;
    const double h = (along_x ? in.B : in.L) * 500 - in.Cnom - d.Dia / 2.0;
    const std::string name = IfcString("Poz " + std::to_string(d.Mark) + " \\fi" + std::to_string(d.Dia));
    const std::string mark = IfcString(std::to_string(d.Mark));
    for (int k = 0; k < d.NumBars; ++k) {
        const double q = k * d.Spacing - (d.NumBars - 1) * d.Spacing / 2;
        std::array<int, 4> pt;
        if (along_x) {
            pt = {IfcPoint(m, -h, q, zt + zoff), IfcPoint(m, -h, q, zc + zoff), IfcPoint(m, h, q, zc + zoff),
                  IfcPoint(m, h, q, zt + zoff)};
        } else {
            pt = {IfcPoint(m, q, -h, zt + zoff), IfcPoint(m, q, -h, zc + zoff), IfcPoint(m, q, h, zc + zoff),
                  IfcPoint(m, q, h, zt + zoff)};
        }
        const int axis = IfcAddEntity(m, "IFCPOLYLINE((" + RefList({pt[0], pt[1], pt[2], pt[3]}) + "))");
        const int disk =
            IfcAddEntity(m, "IFCSWEPTDISKSOLID(" + IfcRef(axis) + "," + IfcReal(d.Dia / 2.0) + ",$,0.,3.)");
        const int rep = IfcAddEntity(m, "IFCSHAPEREPRESENTATION(" + IfcRef(kBodyContext) +
                                            ",'Body','SolidModel',(" + IfcRef(disk) + "))");
        const int pds = IfcAddEntity(m, "IFCPRODUCTDEFINITIONSHAPE($,$,(" + IfcRef(rep) + "))");
        const int place = IfcAddEntity(
            m, "IFCLOCALPLACEMENT(" + IfcRef(kFootingPlacement) + "," + IfcRef(kIdentityPlacement) + ")");
        bars.push_back(IfcAddEntity(m, "IFCREINFORCINGBAR(" + NewGuid(m) + ",#5," + name + ",$,$," +
                                           IfcRef(place) + "," + IfcRef(pds) + "," + mark + ",'B500B'," +
                                           IfcReal(d.Dia) + "," + IfcAreaFromMm2(BarArea(d.Dia)) + "," +
                                           IfcReal(d.Length) + ",.MAIN.,.TEXTURED.)"));
    }
}

std::string BarLabel(const TBarSet& b) {
    return IfcString(std::to_string(b.NumBars) + "\\fi" + std::to_string(b.Dia) + "/" +
                     unit::QuantityText(1, b.Spacing / 10, unit::Centimetre));
}

int LengthProperty(TIfcModel& m, std::string_view name, double mm) {
    return IfcAddEntity(
        m, "IFCPROPERTYSINGLEVALUE('" + std::string(name) + "',$,IFCLENGTHMEASURE(" + IfcReal(mm) + "),$)");
}

int LabelProperty(TIfcModel& m, std::string_view name, const std::string& quoted) {
    return IfcAddEntity(m,
                        "IFCPROPERTYSINGLEVALUE('" + std::string(name) + "',$,IFCLABEL(" + quoted + "),$)");
}

void WriteRelations(TIfcModel& m, const TVornakInput& in, const TCalcResult& result, int footing,
                    const std::vector<int>& bars) {
    const std::string footing_list = "(" + IfcRef(footing) + ")";
    std::vector<int> contained = {footing};
    contained.insert(contained.end(), bars.begin(), bars.end());
    IfcAddEntity(m, "IFCRELCONTAINEDINSPATIALSTRUCTURE(" + NewGuid(m) + ",#5,$,$,(" + RefList(contained) +
                        ")," + IfcRef(kStorey) + ")");

    const int concrete = IfcAddEntity(m, "IFCMATERIAL(" + IfcString("Beton " + ConcreteClassName(in)) + ")");
    IfcAddEntity(m, "IFCRELASSOCIATESMATERIAL(" + NewGuid(m) + ",#5,$,$," + footing_list + "," +
                        IfcRef(concrete) + ")");
    if (!bars.empty()) {
        const int steel = IfcAddEntity(m, "IFCMATERIAL('B500B')");
        IfcAddEntity(m, "IFCRELASSOCIATESMATERIAL(" + NewGuid(m) + ",#5,$,$,(" + RefList(bars) + ")," +
                            IfcRef(steel) + ")");
    }

    std::vector<int> props = {
        LengthProperty(m, "B", in.B * 1000),
        LengthProperty(m, "L", in.L * 1000),
        LengthProperty(m, "H", in.H * 1000),
        LabelProperty(m, "Beton", IfcString(ConcreteClassName(in))),
        LengthProperty(m, "ZastitniSloj", in.Cnom),
    };
    if (!bars.empty()) {
        props.push_back(LabelProperty(m, "ArmaturaX", BarLabel(result.BarX)));
        props.push_back(LabelProperty(m, "ArmaturaY", BarLabel(result.BarY)));
        props.push_back(IfcAddEntity(
            m, "IFCPROPERTYSINGLEVALUE('MasaArmature_kg',$,IFCREAL(" + IfcReal(result.MassRebar) + "),$)"));
    }
    // Whether the design may be built: a coordinator filters on it.
    props.push_back(LabelProperty(
        m, "Status", IfcString(result.AllOk ? "ZADOVOLJAVA" : "NE ZADOVOLJAVA - NIJE ZA IZVEDBU")));
    const int pset =
        IfcAddEntity(m, "IFCPROPERTYSET(" + NewGuid(m) + ",#5,'Pset_Vornak',$,(" + RefList(props) + "))");
    IfcAddEntity(
        m, "IFCRELDEFINESBYPROPERTIES(" + NewGuid(m) + ",#5,$,$," + footing_list + "," + IfcRef(pset) + ")");

    const int volume = IfcAddEntity(m, "IFCQUANTITYVOLUME('NetVolume',$,$," + IfcReal(result.Vt) + ")");
    const int area = IfcAddEntity(m, "IFCQUANTITYAREA('NetFootprintArea',$,$," + IfcReal(in.B * in.L) + ")");
    const int quantities = IfcAddEntity(m, "IFCELEMENTQUANTITY(" + NewGuid(m) + ",#5,'BaseQuantities',$,$,(" +
                                               RefList({volume, area}) + "))");
    IfcAddEntity(m, "IFCRELDEFINESBYPROPERTIES(" + NewGuid(m) + ",#5,$,$," + footing_list + "," +
                        IfcRef(quantities) + ")");
}

std::tm LocalNow() {
    return LocalTime(std::time(nullptr));
}

}  // namespace

TIfcSources DefaultIfcSources() {
    // Seeded once per program run; every export continues the same sequence.
    static std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    static std::mutex lock;
    return {LocalNow, [] {
                const std::lock_guard<std::mutex> guard(lock);
                return static_cast<std::uint64_t>(engine());
            }};
}

// User texts come in through UserText; the text is cleaned as CleanText says and cut to IfcLabel's
// 255 characters.
std::string IfcString(std::string_view text) {
    constexpr std::size_t kIfcLabelMax = 255;
    const std::string s = MarkupToEntities(text);
    // Each character, and whether it came from a reference (those are always written encoded).
    std::vector<std::pair<char32_t, bool>> chars;
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t cp;
        std::size_t len;
        const bool reference = ParseReference(s, pos, cp, len);
        if (reference)
            pos += len;
        else
            cp = NextCodePoint(s, pos);
        // The three references UserText writes stand for literal characters of a user text.
        const bool literal = reference && (cp == U'\\' || cp == U'_' || cp == U'&');
        if (!IsDroppedCharacter(cp)) chars.emplace_back(cp, reference && !literal);
    }
    // IfcLabel holds at most 255 characters; a reader may drop an entity with a longer one.
    if (chars.size() > kIfcLabelMax) {
        chars.resize(kIfcLabelMax - 1);
        chars.emplace_back(U'\u2026', true);
    }
    std::string out = "'";
    for (const auto& [cp, reference] : chars) {
        if (reference) {
            AppendEncoded(out, cp);
        } else if (cp == '\'') {
            out += "''";
        } else if (cp == '\\') {
            out += "\\\\";
        } else if (cp >= 0x20 && cp < 0x7F) {
            out += static_cast<char>(cp);
        } else {
            // Letters beyond ASCII and control characters alike: a line break or tab in a
            // project text must not reach the file raw.
            AppendEncoded(out, cp);
        }
    }
    out += '\'';
    return out;
}

std::string IfcReal(double value) {
    return FloatToText(4, value);
}

std::string IfcAreaFromMm2(double mm2) {
    // C's "%.4E", without the process locale.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, mm2 * 1e-6, std::chars_format::scientific, 4);
    std::string out(buf, res.ptr);
    for (char& c : out) {
        if (c == 'e') c = 'E';
    }
    return out;
}

std::string IfcTimeStamp(const std::tm& local) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::string IfcGuid(const TIfcRandom& random) {
    const std::uint64_t hi = random();
    return GuidFromBits(hi, random());
}

void WriteIfc(const TVornakInput& in, const TCalcResult& result, std::string_view file_name,
              std::ostream& out, const TIfcSources& sources) {
    const std::string stamp = IfcTimeStamp(sources.Now());
    TIfcModel m{sources.Random, {}, {}, 0};
    WriteHead(m, in);

    const double zoff = -in.Df * 1000;
    const int footing = WriteFooting(m, in, zoff);
    std::vector<int> bars;
    if (result.BarX.NumBars > 0) {
        WriteBars(m, in, result.BarX, result.BarY, true, zoff, bars);
        WriteBars(m, in, result.BarY, result.BarX, false, zoff, bars);
    }
    WriteRelations(m, in, result, footing, bars);

    out << "ISO-10303-21;\r\n"
        << "HEADER;\r\n"
        << "FILE_DESCRIPTION(('ViewDefinition [CoordinationView_V2.0]'),'2;1');\r\n"
        << "FILE_NAME(" << IfcString(UserText(file_name)) << ",'" << stamp << "',("
        << IfcString(UserText(in.Projektant)) << "),(''),'Vornak','Vornak 1.0','');\r\n"
        << "FILE_SCHEMA(('IFC2X3'));\r\n"
        << "ENDSEC;\r\n"
        << "DATA;\r\n"
        << m.Data << "ENDSEC;\r\n"
        << "END-ISO-10303-21;\r\n";
}

void WriteIfc(const TVornakInput& in, const TCalcResult& result, const std::string& path,
              const TIfcSources& sources) {
    std::ostringstream out;
    WriteIfc(in, result, FileNameOf(path), out, sources);
    WriteFileAtomic(path, out.str());
}

}  // namespace vornak
