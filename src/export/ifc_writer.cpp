// IFC 2x3 writer: one pass that numbers the instances in the order written, so every reference
// points back to an instance already in the file.
#include "export/ifc_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>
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

// 128 bits of a text: two 64-bit FNV-1a sums with different offsets, each through the splitmix64
// finaliser so that every input bit reaches every output bit. Not cryptographic; ids only need to
// be spread evenly and to be the same on every system.
std::pair<std::uint64_t, std::uint64_t> Hash128(std::string_view text) {
    const auto fnv = [&](std::uint64_t h) {
        for (const char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001B3ull;
        }
        return h;
    };
    const auto mix = [](std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    const std::uint64_t a = mix(fnv(0xCBF29CE484222325ull));
    const std::uint64_t b = mix(fnv(0x84222325CBF29CE4ull) ^ a);
    return {a, b};
}

// The instance lines of one file, its counter, the identity its ids derive from and the ids given
// out; they live for one call of WriteIfc, so numbering starts at 1 in every file.
struct TIfcModel {
    std::string Identity;
    std::set<std::pair<std::uint64_t, std::uint64_t>> Issued;
    std::string Data;
    int Count = 0;
    // Instances every part refers to.
    int History = 0, BodyContext = 0, Origin = 0, StoreyPlacement = 0, Storey = 0;
};

int IfcAddEntity(TIfcModel& m, std::string_view entity) {
    ++m.Count;
    m.Data += "#" + std::to_string(m.Count) + "=";
    m.Data += entity;
    m.Data += ";\r\n";
    return m.Count;
}

// The id of the object with `role`; should two roles ever hash alike, the next free 128-bit value
// is taken (the same one on every export, as the roles come in the same order), so readers never
// see two objects with one id.
std::string NewGuid(TIfcModel& m, std::string_view role) {
    auto bits = Hash128(m.Identity + "\n" + std::string(role));
    while (!m.Issued.insert(bits).second) {
        if (++bits.second == 0) ++bits.first;
    }
    return GuidFromBits(bits.first, bits.second);
}

std::string History(const TIfcModel& m) {
    return IfcRef(m.History);
}

int IfcPoint(TIfcModel& m, double x, double y, double z) {
    return IfcAddEntity(m, "IFCCARTESIANPOINT((" + IfcReal(x) + "," + IfcReal(y) + "," + IfcReal(z) + "))");
}

int IfcFace(TIfcModel& m, int p0, int p1, int p2, int p3) {
    const int loop = IfcAddEntity(m, "IFCPOLYLOOP((" + RefList({p0, p1, p2, p3}) + "))");
    const int bound = IfcAddEntity(m, "IFCFACEOUTERBOUND(" + IfcRef(loop) + ",.T.)");
    return IfcAddEntity(m, "IFCFACE((" + IfcRef(bound) + "))");
}

// A direction ratio: ten decimals, so that a footing turned on site keeps its corners to well below
// a millimetre however far from the origin.
std::string IfcRatio(double value) {
    return FloatToText(10, value);
}

void WriteHead(TIfcModel& m, const TVornakInput& in, std::time_t now) {
    const int person = IfcAddEntity(m, "IFCPERSON($," + IfcString(UserText(in.Projektant)) + ",$,$,$,$,$,$)");
    const int organisation = IfcAddEntity(m, "IFCORGANIZATION($,'Vornak',$,$,$)");
    const int owner =
        IfcAddEntity(m, "IFCPERSONANDORGANIZATION(" + IfcRef(person) + "," + IfcRef(organisation) + ",$)");
    const int application =
        IfcAddEntity(m, "IFCAPPLICATION(" + IfcRef(organisation) + ",'1.0','Vornak','Vornak')");
    // The creation date is the export time in seconds since 1970 (IfcTimeStamp).
    m.History = IfcAddEntity(m, "IFCOWNERHISTORY(" + IfcRef(owner) + "," + IfcRef(application) +
                                    ",$,.ADDED.,$,$,$," + std::to_string(static_cast<long long>(now)) + ")");
    const std::vector<int> units = {
        IfcAddEntity(m, "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)"),
        IfcAddEntity(m, "IFCSIUNIT(*,.AREAUNIT.,$,.SQUARE_METRE.)"),
        IfcAddEntity(m, "IFCSIUNIT(*,.VOLUMEUNIT.,$,.CUBIC_METRE.)"),
        IfcAddEntity(m, "IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)"),
        IfcAddEntity(m, "IFCSIUNIT(*,.MASSUNIT.,.KILO.,.GRAM.)"),
    };
    const int unit_assignment = IfcAddEntity(m, "IFCUNITASSIGNMENT((" + RefList(units) + "))");
    const int zero = IfcPoint(m, 0, 0, 0);
    const int up = IfcAddEntity(m, "IFCDIRECTION((0.,0.,1.))");
    const int east = IfcAddEntity(m, "IFCDIRECTION((1.,0.,0.))");
    m.Origin = IfcAddEntity(m, "IFCAXIS2PLACEMENT3D(" + RefList({zero, up, east}) + ")");
    const int context =
        IfcAddEntity(m, "IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05," + IfcRef(m.Origin) + ",$)");
    m.BodyContext = IfcAddEntity(m, "IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*," +
                                        IfcRef(context) + ",$,.MODEL_VIEW.,$)");
    const std::string h = History(m);
    const int project = IfcAddEntity(m, "IFCPROJECT(" + NewGuid(m, "project") + "," + h + "," +
                                            IfcString(UserText(in.Projekt)) + ",$,$,$,$,(" + IfcRef(context) +
                                            ")," + IfcRef(unit_assignment) + ")");
    const int site_place = IfcAddEntity(m, "IFCLOCALPLACEMENT($," + IfcRef(m.Origin) + ")");
    const int site = IfcAddEntity(m, "IFCSITE(" + NewGuid(m, "site") + "," + h + ",'Lokacija',$,$," +
                                         IfcRef(site_place) + ",$,$,.ELEMENT.,$,$,$,$,$)");
    const int building_place =
        IfcAddEntity(m, "IFCLOCALPLACEMENT(" + IfcRef(site_place) + "," + IfcRef(m.Origin) + ")");
    const int building = IfcAddEntity(m, "IFCBUILDING(" + NewGuid(m, "building") + "," + h + "," +
                                             IfcString(UserText(in.Gradjevina)) + ",$,$," +
                                             IfcRef(building_place) + ",$,$,.ELEMENT.,$,$,$)");
    m.StoreyPlacement =
        IfcAddEntity(m, "IFCLOCALPLACEMENT(" + IfcRef(building_place) + "," + IfcRef(m.Origin) + ")");
    m.Storey = IfcAddEntity(m, "IFCBUILDINGSTOREY(" + NewGuid(m, "storey") + "," + h + ",'Temelji',$,$," +
                                   IfcRef(m.StoreyPlacement) + ",$,$,.ELEMENT.,0.)");
    IfcAddEntity(m, "IFCRELAGGREGATES(" + NewGuid(m, "project/site") + "," + h + ",$,$," + IfcRef(project) +
                        ",(" + IfcRef(site) + "))");
    IfcAddEntity(m, "IFCRELAGGREGATES(" + NewGuid(m, "site/building") + "," + h + ",$,$," + IfcRef(site) +
                        ",(" + IfcRef(building) + "))");
    IfcAddEntity(m, "IFCRELAGGREGATES(" + NewGuid(m, "building/storey") + "," + h + ",$,$," +
                        IfcRef(building) + ",(" + IfcRef(m.Storey) + "))");
}

// The footing's own placement in the storey: its centre at ground level is the site point
// (LokX, LokY, LokZ), its x axis turned by LokKut degrees anticlockwise.
int FootingPlacement(TIfcModel& m, const TVornakInput& in) {
    const int at = IfcPoint(m, in.LokX * 1000, in.LokY * 1000, in.LokZ * 1000);
    const double angle = in.LokKut * std::numbers::pi / 180.0;
    const int up = IfcAddEntity(m, "IFCDIRECTION((0.,0.,1.))");
    const int x_axis = IfcAddEntity(
        m, "IFCDIRECTION((" + IfcRatio(std::cos(angle)) + "," + IfcRatio(std::sin(angle)) + ",0.))");
    const int axes = IfcAddEntity(m, "IFCAXIS2PLACEMENT3D(" + RefList({at, up, x_axis}) + ")");
    return IfcAddEntity(m, "IFCLOCALPLACEMENT(" + IfcRef(m.StoreyPlacement) + "," + IfcRef(axes) + ")");
}

// The role of the footing and of everything that belongs to it: the identity's objects of one
// position, so a project saved under another name for the next footing keeps its building and
// storey but gets footings and bars of its own.
std::string FootingRole(const TVornakInput& in) {
    return "footing/" + in.Pozicija;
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

int WriteFooting(TIfcModel& m, const TVornakInput& in, double zoff, int placement) {
    std::vector<int> solids;
    for (const TPiece& piece : FootingPieces(in))
        solids.push_back(IfcPieceBrep(m, piece, zoff));
    const int rep = IfcAddEntity(
        m, "IFCSHAPEREPRESENTATION(" + IfcRef(m.BodyContext) + ",'Body','Brep',(" + RefList(solids) + "))");
    const int pds = IfcAddEntity(m, "IFCPRODUCTDEFINITIONSHAPE($,$,(" + IfcRef(rep) + "))");
    const std::string description = "Vornak " + FloatToTextComma(2, in.B) + " x " +
                                    FloatToTextComma(2, in.L) + " x " +
                                    unit::QuantityText(2, in.H, unit::Metre);
    return IfcAddEntity(m, "IFCFOOTING(" + NewGuid(m, FootingRole(in)) + "," + History(m) + "," +
                               IfcString("Temelj " + UserText(in.Pozicija)) + "," + IfcString(description) +
                               ",$," + IfcRef(placement) + "," + IfcRef(pds) + "," +
                               IfcString(UserText(in.Pozicija)) + ",.PAD_FOOTING.)");
}

// Every bar of direction `d` (the other direction `o`), U-shaped, centred on the footing at the
// chosen spacing; the upper layer rests on the lower one. Each bar is placed in the footing's
// placement, so it follows the footing on site.
void WriteBars(TIfcModel& m, const TVornakInput& in, const TBarSet& d, const TBarSet& o, bool along_x,
               double zoff, int footing_placement, std::vector<int>& bars) {
    const double zc = in.Cnom + (d.Lower ? 0.0 : o.Dia) + d.Dia / 2.0;
    // The leg of length ShapeA is measured from the bar's underside; its axis ends half a
    // diameter below the leg's top.
    const double zt = zc + d.ShapeA - d.Dia;
    const double h = (along_x ? in.B : in.L) * 500 - in.Cnom - d.Dia / 2.0;
    const std::string name = IfcString("Poz " + std::to_string(d.Mark) + " \\fi" + std::to_string(d.Dia));
    const std::string mark = IfcString(std::to_string(d.Mark));
    const std::string role = FootingRole(in) + "/bar/" + std::to_string(d.Mark) + "/";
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
        const int rep = IfcAddEntity(m, "IFCSHAPEREPRESENTATION(" + IfcRef(m.BodyContext) +
                                            ",'Body','SolidModel',(" + IfcRef(disk) + "))");
        const int pds = IfcAddEntity(m, "IFCPRODUCTDEFINITIONSHAPE($,$,(" + IfcRef(rep) + "))");
        const int place =
            IfcAddEntity(m, "IFCLOCALPLACEMENT(" + IfcRef(footing_placement) + "," + IfcRef(m.Origin) + ")");
        bars.push_back(IfcAddEntity(m, "IFCREINFORCINGBAR(" + NewGuid(m, role + std::to_string(k + 1)) + "," +
                                           History(m) + "," + name + ",$,$," + IfcRef(place) + "," +
                                           IfcRef(pds) + "," + mark + ",'B500B'," + IfcReal(d.Dia) + "," +
                                           IfcAreaFromMm2(BarArea(d.Dia)) + "," + IfcReal(d.Length) +
                                           ",.MAIN.,.TEXTURED.)"));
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

int RealProperty(TIfcModel& m, std::string_view name, std::string_view type, double value) {
    return IfcAddEntity(m, "IFCPROPERTYSINGLEVALUE('" + std::string(name) + "',$," + std::string(type) + "(" +
                               IfcReal(value) + "),$)");
}

int PropertySet(TIfcModel& m, std::string_view role, std::string_view name, const std::vector<int>& props) {
    return IfcAddEntity(m, "IFCPROPERTYSET(" + NewGuid(m, role) + "," + History(m) + ",'" +
                               std::string(name) + "',$,(" + RefList(props) + "))");
}

void DefinedBy(TIfcModel& m, std::string_view role, const std::vector<int>& objects, int definition) {
    IfcAddEntity(m, "IFCRELDEFINESBYPROPERTIES(" + NewGuid(m, role) + "," + History(m) + ",$,$,(" +
                        RefList(objects) + ")," + IfcRef(definition) + ")");
}

// The bars of one mark: their shape in the program's own set, and each bar's length and weight in
// its base quantities (bars of a mark are alike, so they share one set of each).
void WriteBarData(TIfcModel& m, const TVornakInput& in, const TBarSet& set, const std::vector<int>& bars) {
    const std::string role = FootingRole(in) + "/bar/" + std::to_string(set.Mark);
    const std::vector<int> props = {
        // ISO 3766 shape code 21: a straight bar with a 90-degree leg at each end (a U).
        LabelProperty(m, "BendingShapeCode", "'21'"),
        LengthProperty(m, "ShapeA", set.ShapeA),
        LengthProperty(m, "ShapeB", set.ShapeB),
    };
    DefinedBy(m, role + "/shape", bars, PropertySet(m, role + "/shape/set", "Vornak_Armatura", props));
    const int length = IfcAddEntity(m, "IFCQUANTITYLENGTH('Length',$,$," + IfcReal(set.Length) + ")");
    const int weight = IfcAddEntity(
        m, "IFCQUANTITYWEIGHT('Weight',$,$," + IfcReal(BarMass(set.Dia) * set.Length / 1000.0) + ")");
    const int quantities =
        IfcAddEntity(m, "IFCELEMENTQUANTITY(" + NewGuid(m, role + "/quantities/set") + "," + History(m) +
                            ",'BaseQuantities',$,$,(" + RefList({length, weight}) + "))");
    DefinedBy(m, role + "/quantities", bars, quantities);
}

void WriteRelations(TIfcModel& m, const TVornakInput& in, const TCalcResult& result, int footing,
                    const std::vector<int>& bars_x, const std::vector<int>& bars_y) {
    const std::string role = FootingRole(in);
    std::vector<int> bars = bars_x;
    bars.insert(bars.end(), bars_y.begin(), bars_y.end());
    // The bars are parts of the footing they reinforce; as parts they are not contained in the
    // storey themselves.
    IfcAddEntity(m, "IFCRELCONTAINEDINSPATIALSTRUCTURE(" + NewGuid(m, role + "/storey") + "," + History(m) +
                        ",$,$,(" + IfcRef(footing) + ")," + IfcRef(m.Storey) + ")");
    if (!bars.empty()) {
        IfcAddEntity(m, "IFCRELAGGREGATES(" + NewGuid(m, role + "/bars") + "," + History(m) + ",$,$," +
                            IfcRef(footing) + ",(" + RefList(bars) + "))");
    }

    const int concrete = IfcAddEntity(m, "IFCMATERIAL(" + IfcString("Beton " + ConcreteClassName(in)) + ")");
    IfcAddEntity(m, "IFCRELASSOCIATESMATERIAL(" + NewGuid(m, role + "/concrete") + "," + History(m) +
                        ",$,$,(" + IfcRef(footing) + ")," + IfcRef(concrete) + ")");
    if (!bars.empty()) {
        const int steel = IfcAddEntity(m, "IFCMATERIAL('B500B')");
        IfcAddEntity(m, "IFCRELASSOCIATESMATERIAL(" + NewGuid(m, role + "/steel") + "," + History(m) +
                            ",$,$,(" + RefList(bars) + ")," + IfcRef(steel) + ")");
    }

    // The standard set a coordinator filters on.
    std::vector<int> general = {LabelProperty(m, "StrengthClass", IfcString(ConcreteClassName(in)))};
    if (!bars.empty()) general.push_back(LabelProperty(m, "ReinforcementStrengthClass", "'B500B'"));
    general.push_back(RealProperty(m, "ConcreteCover", "IFCPOSITIVELENGTHMEASURE", in.Cnom));
    if (!bars.empty() && result.Vt > 0) {
        // kg of steel per m3 of concrete.
        general.push_back(RealProperty(m, "ReinforcementVolumeRatio", "IFCMASSDENSITYMEASURE",
                                       result.MassRebar / result.Vt));
    }
    DefinedBy(m, role + "/general", {footing},
              PropertySet(m, role + "/general/set", "Pset_ConcreteElementGeneral", general));

    // The program's own design data; "Pset_" is reserved for the standard's sets.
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
    DefinedBy(m, role + "/design", {footing}, PropertySet(m, role + "/design/set", "Vornak_Temelj", props));

    const int volume = IfcAddEntity(m, "IFCQUANTITYVOLUME('NetVolume',$,$," + IfcReal(result.Vt) + ")");
    const int area = IfcAddEntity(m, "IFCQUANTITYAREA('NetFootprintArea',$,$," + IfcReal(in.B * in.L) + ")");
    const int quantities =
        IfcAddEntity(m, "IFCELEMENTQUANTITY(" + NewGuid(m, role + "/quantities/set") + "," + History(m) +
                            ",'BaseQuantities',$,$,(" + RefList({volume, area}) + "))");
    DefinedBy(m, role + "/quantities", {footing}, quantities);

    if (!bars_x.empty()) WriteBarData(m, in, result.BarX, bars_x);
    if (!bars_y.empty()) WriteBarData(m, in, result.BarY, bars_y);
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
    return {[] { return std::time(nullptr); },
            [] {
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

std::string IfcGuidFor(std::string_view identity, std::string_view role) {
    const auto bits = Hash128(std::string(identity) + "\n" + std::string(role));
    return GuidFromBits(bits.first, bits.second);
}

void WriteIfcModel(const TVornakInput& head, std::span<const TIfcFooting> footings,
                   std::string_view file_name, std::ostream& out, const TIfcSources& sources) {
    const std::time_t now = sources.Now();
    const std::string stamp = IfcTimeStamp(LocalTime(now));
    TIfcModel m;
    if (!head.Uuid.empty()) {
        m.Identity = head.Uuid;
    } else {
        // Never saved: an identity of this file only.
        char buf[40];
        std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(sources.Random()),
                      static_cast<unsigned long long>(sources.Random()));
        m.Identity = buf;
    }
    WriteHead(m, head, now);

    for (const TIfcFooting& f : footings) {
        const TVornakInput& in = *f.In;
        const TCalcResult& result = *f.Result;
        const double zoff = -in.Df * 1000;
        const int placement = FootingPlacement(m, in);
        const int footing = WriteFooting(m, in, zoff, placement);
        std::vector<int> bars_x, bars_y;
        if (result.BarX.NumBars > 0) {
            WriteBars(m, in, result.BarX, result.BarY, true, zoff, placement, bars_x);
            WriteBars(m, in, result.BarY, result.BarX, false, zoff, placement, bars_y);
        }
        WriteRelations(m, in, result, footing, bars_x, bars_y);
    }

    out << "ISO-10303-21;\r\n"
        << "HEADER;\r\n"
        << "FILE_DESCRIPTION(('ViewDefinition [CoordinationView_V2.0]'),'2;1');\r\n"
        << "FILE_NAME(" << IfcString(UserText(file_name)) << ",'" << stamp << "',("
        << IfcString(UserText(head.Projektant)) << "),(''),'Vornak','Vornak 1.0','');\r\n"
        << "FILE_SCHEMA(('IFC2X3'));\r\n"
        << "ENDSEC;\r\n"
        << "DATA;\r\n"
        << m.Data << "ENDSEC;\r\n"
        << "END-ISO-10303-21;\r\n";
}

void WriteIfcModel(const TVornakInput& head, std::span<const TIfcFooting> footings, const std::string& path,
                   const TIfcSources& sources) {
    std::ostringstream out;
    WriteIfcModel(head, footings, FileNameOf(path), out, sources);
    WriteFileAtomic(path, out.str());
}

void WriteIfc(const TVornakInput& in, const TCalcResult& result, std::string_view file_name,
              std::ostream& out, const TIfcSources& sources) {
    const TIfcFooting one{&in, &result};
    WriteIfcModel(in, {&one, 1}, file_name, out, sources);
}

void WriteIfc(const TVornakInput& in, const TCalcResult& result, const std::string& path,
              const TIfcSources& sources) {
    std::ostringstream out;
    WriteIfc(in, result, FileNameOf(path), out, sources);
    WriteFileAtomic(path, out.str());
}

}  // namespace vornak
