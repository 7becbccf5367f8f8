// IFC writer: string and number encoding, global ids, the instance structure of whole files over a
// table of projects, the geometry of pieces and bars, and the file and command-line variants.
// Entities are found by their type and the references between them, never by their numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "common/file_io.h"
#include "common/platform.h"
#include "export/ifc_writer.h"
#include "model/project_file.h"
#include "support/cli_run.h"
#include "text/number_text.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

// Fills only the date and time fields and leaves the rest zero. A year of 987 gives a negative
// tm_year, which lets the test check the four-digit, zero-padded year.
std::tm FixedTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// 2024-03-05 14:07:09 UTC.
constexpr std::time_t kExportTime = 1709647629;

// The header's time stamp of an export at `t`: the local time of the machine that writes it.
std::string StampOf(std::time_t t) {
    // The expected stamp goes through the same local-time conversion as the writer, so it matches
    // on a machine in any time zone. The quotes are part of the value as it stands in the file.
    return "'" + IfcTimeStamp(LocalTime(t)) + "'";
}

// Fixed clock and a seeded generator, so a file is the same on every run.
TIfcSources FixedSources(std::uint64_t seed, std::time_t now = kExportTime) {
    // The generator sits behind a shared pointer, so every copy of the random source advances one
    // state. The same seed therefore always gives the same sequence of draws.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return {[now] { return now; }, [engine] { return (*engine)(); }};
}

struct TProject {
    TVornakInput In;
    TCalcResult Result;
};

// The report is thrown away. The result is kept even when the calculation fails, so callers check
// ErrorText themselves.
TProject Calculated(TVornakInput in) {
    TProject p{std::move(in), {}};
    TReport report;
    Calculate(p.In, p.Result, report);
    return p;
}

TProject FromFile(const std::string& relative) {
    TVornakInput in = ExampleInput();
    // The path is taken from one level above the test directory. The project is loaded over the
    // example input.
    LoadProject(in, (fs::path(VORNAK_TEST_DIR) / ".." / relative).string());
    return Calculated(in);
}

std::string Write(const TProject& p, const TIfcSources& sources, const std::string& name = "temelj.ifc") {
    std::ostringstream out;
    // The stream variant takes the file name only for the header's FILE_NAME record.
    WriteIfc(p.In, p.Result, name, out, sources);
    return out.str();
}

// The attributes of an entity "TYPE(a,'b,c',(#1,#2))": the items between its outer parentheses,
// split at the commas outside strings and inner parentheses.
std::vector<std::string> Attributes(const std::string& entity) {
    // For example, "X(a,'b,c',(#1,#2))" gives "a", "'b,c'" and "(#1,#2)". Text that does not end
    // in ')' gives an empty vector. The loop stops before the final ')', and parentheses nested
    // inside an item are kept in the item.
    std::vector<std::string> out;
    const std::size_t open = entity.find('(');
    if (open == std::string::npos || entity.back() != ')') return out;
    std::string item;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open + 1; i + 1 < entity.size(); ++i) {
        const char ch = entity[i];
        if (ch == '\'') quoted = !quoted;  // '' inside a string toggles twice
        if (!quoted && ch == '(') ++depth;
        if (!quoted && ch == ')') --depth;
        if (!quoted && depth == 0 && ch == ',') {
            out.push_back(item);
            item.clear();
        } else {
            item += ch;
        }
    }
    out.push_back(item);
    return out;
}

// The instance numbers referred to in a text, in order (none inside strings).
std::vector<int> RefsIn(const std::string& text) {
    // Every quoted string is masked to '' first, so a '#' inside a name is never taken as a
    // reference. The expressions are static and built only once.
    static const std::regex string_re(R"('(?:[^']|'')*')");
    static const std::regex ref_re(R"(#(\d+))");
    const std::string bare = std::regex_replace(text, string_re, "''");
    std::vector<int> out;
    for (std::sregex_iterator r(bare.begin(), bare.end(), ref_re), e; r != e; ++r)
        out.push_back(std::stoi((*r)[1]));
    return out;
}

// The one instance number an attribute refers to ("#12" -> 12), -1 for anything else.
int Ref(const std::string& attribute) {
    // "$", "*", a list such as "(#1)" and a lone "#" all give -1.
    return attribute.size() > 1 && attribute[0] == '#' ? std::stoi(attribute.substr(1)) : -1;
}

// The DATA section as instance number -> entity text, checking the numbering on the way: numbers
// consecutive from 1 and every reference to an instance written before. The tests find entities by
// their type and by the references between them, never by their numbers.
struct TInstances {
    // Kept in an ordered map, so every loop over ById visits instances in ascending number, which
    // is the order they were written.
    std::map<int, std::string> ById;
    std::vector<std::string> Faults;

    // The match is on the prefix "TYPE(", so asking for IFCFACE does not also return
    // IFCFACETEDBREP.
    std::vector<int> OfType(const std::string& type) const {
        std::vector<int> out;
        for (const auto& [id, text] : ById) {
            if (text.rfind(type + "(", 0) == 0) out.push_back(id);
        }
        return out;
    }
    // The only instance of a type; -1 (and a failure) when there is none or more.
    int One(const std::string& type) const {
        // Uses EXPECT rather than ASSERT, so a wrong count fails the test and the caller still
        // runs on with -1.
        const std::vector<int> all = OfType(type);
        EXPECT_EQ(all.size(), 1u) << type;
        return all.size() == 1 ? all.front() : -1;
    }
    // The instances of a type whose text begins with `head` after the type's parenthesis.
    std::vector<int> Starting(const std::string& type, const std::string& head) const {
        // An empty head returns every instance of the type.
        std::vector<int> out;
        for (int id : OfType(type)) {
            if (ById.at(id).rfind(type + "(" + head, 0) == 0) out.push_back(id);
        }
        return out;
    }
    std::string Type(int id) const {
        const auto it = ById.find(id);
        // An unknown number gives an empty type.
        return it == ById.end() ? "" : it->second.substr(0, it->second.find('('));
    }
    std::vector<std::string> Attr(int id) const { return Attributes((*this)[id]); }
    // The instance that attribute `i` of `id` refers to.
    int RefAt(int id, std::size_t i) const {
        const std::vector<std::string> a = Attr(id);
        return i < a.size() ? Ref(a[i]) : -1;
    }
    // Every instance reachable from `id` through references, with `id`, in ascending numbers.
    std::set<int> Reachable(int id) const {
        // A depth-first walk over an explicit stack. Numbers missing from the map, and numbers
        // already seen, are skipped, so dangling references and cycles both end the walk.
        std::set<int> seen;
        std::vector<int> todo = {id};
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            if (!ById.count(at) || !seen.insert(at).second) continue;
            for (int r : RefsIn(ById.at(at)))
                todo.push_back(r);
        }
        return seen;
    }
    // The points of a solid (a faceted brep or a swept disk's axis) in the order they were written.
    std::vector<int> PointsOf(int id) const {
        // The order comes from the set's ascending numbers. It equals the writing order because
        // ParseData reports any numbering that is not consecutive.
        std::vector<int> out;
        for (int r : Reachable(id)) {
            if (Type(r) == "IFCCARTESIANPOINT") out.push_back(r);
        }
        return out;
    }
    const std::string& operator[](int id) const {
        // A static empty string, so the returned reference stays valid for an unknown number.
        static const std::string none;
        const auto it = ById.find(id);
        return it == ById.end() ? none : it->second;
    }
};

std::string R(int id) {
    return "#" + std::to_string(id);
}

// "#a,#b,..." of ids[from .. to).
std::string RefList(const std::vector<int>& ids, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < ids.size(); ++i)
        out += (out.empty() ? "" : ",") + R(ids[i]);
    return out;
}

TInstances ParseData(const std::string& file) {
    TInstances inst;
    // The 7 skips the text "DATA;\r\n" itself.
    const std::size_t begin = file.find("DATA;\r\n") + 7;
    const std::size_t end = file.find("ENDSEC;\r\nEND-ISO-10303-21;\r\n", begin);
    std::istringstream lines(file.substr(begin, end - begin));
    // getline splits at LF and leaves the CR on the line. This pattern requires that CR, so every
    // data line must end in CR LF and a single ';'.
    const std::regex line_re(R"(#(\d+)=([A-Z0-9]+\(.*\));\r)");
    const std::regex string_re(R"('(?:[^']|'')*')");
    const std::regex ref_re(R"(#(\d+))");
    std::string line;
    int expected = 1;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, line_re)) {
            inst.Faults.push_back("malformed line " + line);
            continue;
        }
        const int id = std::stoi(m[1]);
        // After a gap, counting resumes from the number actually found, so one gap is reported
        // once rather than for every line after it.
        if (id != expected) inst.Faults.push_back("#" + std::to_string(id) + " out of sequence");
        expected = id + 1;
        // References are searched in a copy with the strings masked. A number equal to or above
        // the instance's own is a reference to itself or to an instance not yet written.
        const std::string body = std::regex_replace(m[2].str(), string_re, "''");
        for (std::sregex_iterator r(body.begin(), body.end(), ref_re), e; r != e; ++r) {
            if (std::stoi((*r)[1]) >= id)
                inst.Faults.push_back("#" + std::to_string(id) + " refers to " + r->str());
        }
        // Stores the unmasked text without "#n=" and the ';', so strings keep their real contents.
        inst.ById[id] = m[2];
    }
    return inst;
}

// The coordinates of an IFCCARTESIANPOINT.
std::vector<double> Coordinates(const std::string& point) {
    std::vector<double> out;
    // Needs a digit after the point, so the four-decimal reals of points match but "0." does not.
    // That means a direction such as "((0.,0.,1.))" gives no coordinates.
    const std::regex num_re(R"(-?\d+\.\d+)");
    for (std::sregex_iterator r(point.begin(), point.end(), num_re), e; r != e; ++r)
        out.push_back(std::stod(r->str()));
    return out;
}

// An instance's attributes after its global id.
std::string AfterGuid(const std::string& entity) {
    // Every rooted entity is expected to name #5 as its owner history. The + 2 skips the quote and
    // the comma, so "X('id',#5,'n')" gives "#5,'n')".
    return entity.substr(entity.find("',#5,") + 2);
}

void ExpectPoint(const std::vector<double>& actual, const std::vector<double>& expected) {
    // The ASSERT returns from this helper only, and the test goes on. The tolerance of 1e-4
    // matches values written with four decimals.
    ASSERT_EQ(actual.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << "coordinate " << i;
}

// A quoted 22-character id. The first character is only 0 to 3 because it carries two bits, and
// each of the other 21 carries six.
const std::regex kGuidRe(R"('([0-3][0-9A-Za-z_$]{21})')");

std::vector<std::string> Guids(const std::string& file) {
    // Every id in the whole file, in file order. Comparing these vectors therefore compares both
    // the ids and their order.
    std::vector<std::string> out;
    for (std::sregex_iterator r(file.begin(), file.end(), kGuidRe), e; r != e; ++r)
        out.push_back((*r)[1]);
    return out;
}

TEST(IfcString, EncodesEveryCharacterOutsidePrintableAscii) {
    const struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"", "''"},
        {"Poz 1 \\fi14", "'Poz 1 \\X2\\00D8\\X0\\14'"},  // markup token: the diameter sign
        {"\xC3\x98 14", "'\\X2\\00D8\\X0\\ 14'"},        // the same sign typed as a letter
        {"Građevina", "'Gra\\X2\\0111\\X0\\evina'"},
        {"č ć đ š ž",
         "'\\X2\\010D\\X0\\ \\X2\\0107\\X0\\ \\X2\\0111\\X0\\ \\X2\\0161\\X0\\ \\X2\\017E\\X0\\'"},
        {"ČĆĐŠŽ", "'\\X2\\010C\\X0\\\\X2\\0106\\X0\\\\X2\\0110\\X0\\\\X2\\0160\\X0\\\\X2\\017D\\X0\\'"},
        {"O'Brien", "'O''Brien'"},
        {"T1'", "'T1'''"},
        {"C:\\temp", "'C:\\\\temp'"},  // a backslash that starts no token
        {"Kovács Erdő", "'Kov\\X2\\00E1\\X0\\cs Erd\\X2\\0151\\X0\\'"},
        {"Søren", "'S\\X2\\00F8\\X0\\ren'"},  // not in code page 1250 at all
        {"\xF0\x9F\x98\x80", "'\\X4\\0001F600\\X0\\'"},
        {"a\r\nb\tc", "'a\\X2\\000D\\X0\\\\X2\\000A\\X0\\b\\X2\\0009\\X0\\c'"},
        {"\\gam_c = 1,5", "'\\X2\\03B3\\X0\\_c = 1,5'"},
        {"A & B &#65; &#; &#x41; &#55296;", "'A & B \\X2\\0041\\X0\\ &#; &#x41; &#55296;'"},
        {"&#128512;", "'\\X4\\0001F600\\X0\\'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IfcString(c.Text), c.Expected) << c.Text;
}

TEST(IfcNumbers, RealsAreaAndTimeStamp) {
    // Four decimals, with -0.00001 written without its sign and 0.00005 rounded up to 0.0001.
    EXPECT_EQ(IfcReal(1200), "1200.0000");
    EXPECT_EQ(IfcReal(-0.00001), "0.0000");
    EXPECT_EQ(IfcReal(-1062.5), "-1062.5000");
    EXPECT_EQ(IfcReal(0.00005), "0.0001");
    // Cross-section areas in the declared area unit, m².
    EXPECT_EQ(IfcAreaFromMm2(BarArea(14)), "1.5394E-04");
    EXPECT_EQ(IfcAreaFromMm2(BarArea(12)), "1.1310E-04");
    EXPECT_EQ(IfcAreaFromMm2(BarArea(25)), "4.9087E-04");
    EXPECT_EQ(IfcTimeStamp(FixedTime(2024, 3, 5, 14, 7, 9)), "2024-03-05T14:07:09");
    EXPECT_EQ(IfcTimeStamp(FixedTime(987, 12, 31, 0, 0, 0)), "0987-12-31T00:00:00");
}

TEST(IfcGuid, TakesTwoBitsThenTwentyOneTimesSixBits) {
    // Each id takes two 64-bit draws. 2 + 21·6 = 128 bits, so the last two bits of the second draw
    // are unused. The lambda reads the draws through a captured index.
    std::vector<std::uint64_t> draws = {0, 0, ~0ull, ~0ull, 1, 1ull << 60};
    std::size_t next = 0;
    const TIfcRandom random = [&] { return draws[next++]; };
    EXPECT_EQ(IfcGuid(random), "'0000000000000000000000'");
    // All bits set give '3' first, because the top two bits are the largest value two bits can
    // hold, followed by 21 copies of the last character of the alphabet.
    EXPECT_EQ(IfcGuid(random), "'3$$$$$$$$$$$$$$$$$$$$$'");
    // Bit 64 and bit 60 both fall into the twelfth character, the one that spans the two words.
    EXPECT_EQ(IfcGuid(random), "'00000000000H0000000000'");
}

TEST(IfcGuid, IdsOfAFileAreWellFormedAndNeverRepeat) {
    const TProject example = Calculated(ExampleInput());
    const std::string file = Write(example, FixedSources(7));
    const TInstances inst = ParseData(file);
    // Every rooted entity: its first attribute is an id.
    std::size_t rooted = 0;
    for (const auto& [id, text] : inst.ById) {
        if (std::regex_search(text, std::regex(R"(^[A-Z]+\('[^']{22}',#5,)"))) ++rooted;
    }
    const std::vector<std::string> ids = Guids(file);
    EXPECT_EQ(ids.size(), rooted);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());

    // A generator that repeats itself still gives every object its own id.
    const TIfcSources stuck = {[] { return kExportTime; }, [] { return std::uint64_t{42}; }};
    const std::vector<std::string> stuck_ids = Guids(Write(example, stuck));
    EXPECT_EQ(stuck_ids.size(), ids.size());
    EXPECT_EQ(std::set<std::string>(stuck_ids.begin(), stuck_ids.end()).size(), stuck_ids.size());
}

// Ids come from the project's identity and each object's role: two exports of one project differ
// only in their time stamps; another identity changes every id; another footing position of the same
// identity keeps the building's ids and gives the footing and its bars their own.
TEST(IfcFile, IdsFollowTheProjectIdentity) {
    TProject example = Calculated(ExampleInput());
    example.In.Uuid = "3f6a2c1e-8b4d-4e2a-9c7f-0d5b6e1a2f34";
    // 600 days and 3661 seconds later, so the date and every field of the time differ.
    const std::time_t later = kExportTime + 600 * 86400 + 3661;
    const std::string a = Write(example, FixedSources(1, kExportTime));
    const std::string b = Write(example, FixedSources(2, later));
    EXPECT_NE(a, b);
    EXPECT_NE(a.find(StampOf(kExportTime)), std::string::npos);
    EXPECT_NE(b.find(StampOf(later)), std::string::npos);
    EXPECT_EQ(Guids(a), Guids(b));
    // Replaces the header stamp and the number that ends the owner history, which is the creation
    // time. After that, the two files must be identical byte for byte.
    const auto masked = [](const std::string& s) {
        const std::string no_stamp =
            std::regex_replace(s, std::regex(R"('\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d')"), "'TIME'");
        return std::regex_replace(no_stamp, std::regex(R"(,\.ADDED\.,\$,\$,\$,\d+\))"),
                                  ",.ADDED.,$,$,$,DATE)");
    };
    EXPECT_EQ(masked(a), masked(b));
    // The default sources, with a real clock and real randomness, give the same ids as well. With
    // a saved identity, the ids do not come from the random draws.
    EXPECT_EQ(Guids(Write(example, DefaultIfcSources())), Guids(a));

    // The ids of the spatial structure, then of the footing and its parts.
    const auto ids_of = [](const std::string& file, bool spatial) {
        const TInstances inst = ParseData(file);
        std::vector<std::string> out;
        for (const auto& [id, text] : inst.ById) {
            const std::string type = inst.Type(id);
            const bool is_spatial =
                type == "IFCPROJECT" || type == "IFCSITE" || type == "IFCBUILDING" ||
                type == "IFCBUILDINGSTOREY" ||
                (type == "IFCRELAGGREGATES" &&
                 text.find(",#" + std::to_string(inst.One("IFCFOOTING")) + ",") == std::string::npos);
            if (is_spatial == spatial && std::regex_search(text, kGuidRe)) out.push_back(inst.Attr(id)[0]);
        }
        return out;
    };
    TProject other = example;
    other.In.Uuid = "9b1d0e55-2f7c-4a66-b0e3-7c41d2a9e805";
    const std::vector<std::string> ids_a = Guids(a), ids_other = Guids(Write(other, FixedSources(1)));
    ASSERT_EQ(ids_a.size(), ids_other.size());
    for (std::size_t i = 0; i < ids_a.size(); ++i)
        EXPECT_NE(ids_a[i], ids_other[i]) << i;

    TProject next = example;
    // A new footing position: the building keeps its ids, and the footing and its parts get new
    // ones.
    next.In.Pozicija = "POZ T2";
    const std::string c = Write(next, FixedSources(1));
    EXPECT_EQ(ids_of(c, true), ids_of(a, true));
    const std::vector<std::string> parts_a = ids_of(a, false), parts_c = ids_of(c, false);
    ASSERT_EQ(parts_a.size(), parts_c.size());
    for (std::size_t i = 0; i < parts_a.size(); ++i)
        EXPECT_NE(parts_a[i], parts_c[i]) << i;

    // A project never saved has no identity: each export makes up its own.
    TProject unsaved = example;
    unsaved.In.Uuid.clear();
    const std::vector<std::string> u1 = Guids(Write(unsaved, FixedSources(1)));
    const std::vector<std::string> u2 = Guids(Write(unsaved, FixedSources(2)));
    ASSERT_EQ(u1.size(), u2.size());
    for (std::size_t i = 0; i < u1.size(); ++i)
        EXPECT_NE(u1[i], u2[i]) << i;
    // IfcGuidFor gives the same id for the same identity and role, and a different one for another
    // identity.
    EXPECT_EQ(IfcGuidFor(example.In.Uuid, "site"), IfcGuidFor(example.In.Uuid, "site"));
    EXPECT_NE(IfcGuidFor(example.In.Uuid, "site"), IfcGuidFor(other.In.Uuid, "site"));
}

// The footing stands where the project says, turned by its angle; the bars follow it. The owner
// history names the designer and the export time.
TEST(IfcFile, SitePlacementAndOwnerHistory) {
    TProject p = Calculated(ExampleInput());
    // The site coordinates are in metres and come out in millimetres: 5071234.5 m becomes
    // 5071234500, and 112.35 becomes 112350.
    p.In.LokX = 5071234.5, p.In.LokY = 471234.25, p.In.LokZ = 112.35, p.In.LokKut = 30;
    p.In.Projektant = "Ana Horvat, dipl.ing.građ.";
    const TInstances inst = ParseData(Write(p, FixedSources(11)));
    EXPECT_TRUE(inst.Faults.empty());
    const int footing = inst.One("IFCFOOTING");
    const int placement = inst.RefAt(footing, 5);
    ASSERT_EQ(inst.Type(placement), "IFCLOCALPLACEMENT");
    EXPECT_EQ(inst.RefAt(placement, 0), inst.RefAt(inst.One("IFCBUILDINGSTOREY"), 5));
    const int axes = inst.RefAt(placement, 1);
    ASSERT_EQ(inst.Type(axes), "IFCAXIS2PLACEMENT3D");
    ExpectPoint(Coordinates(inst[inst.RefAt(axes, 0)]), {5071234500, 471234250, 112350});
    EXPECT_EQ(inst[inst.RefAt(axes, 1)], "IFCDIRECTION((0.,0.,1.))");
    // The x axis turned by 30° is (cos 30°, sin 30°, 0), written with ten decimals: (0.8660254038,
    // 0.5000000000, 0.).
    EXPECT_EQ(inst[inst.RefAt(axes, 2)], "IFCDIRECTION((0.8660254038,0.5000000000,0.))");
    // Every bar's placement is placed relative to the footing's own placement, so the bars follow
    // the footing's turn.
    for (int bar : inst.OfType("IFCREINFORCINGBAR"))
        EXPECT_EQ(inst.RefAt(inst.RefAt(bar, 5), 0), placement);

    const int history = inst.One("IFCOWNERHISTORY");
    // The history's eighth attribute is the export time as a plain count of seconds.
    EXPECT_EQ(inst.Attr(history)[7], std::to_string(kExportTime));
    // The history's first attribute leads to the person-and-organisation, and that one's first
    // attribute to the person.
    const int person = inst.RefAt(inst.RefAt(history, 0), 0);
    EXPECT_EQ(inst[person], "IFCPERSON($," + IfcString(p.In.Projektant) + ",$,$,$,$,$,$)");
    // Every rooted entity names this history.
    for (const auto& [id, text] : inst.ById) {
        if (std::regex_search(text, kGuidRe)) {
            EXPECT_EQ(inst.RefAt(id, 1), history) << text;
        }
    }
}

// Whole files of several projects: trailer, instance structure, counts and the design data.
TEST(IfcFile, StructureOverProjects) {
    const struct {
        const char* Name;
        TProject Project;
        std::size_t Pieces;
    } cases[] = {
        {"example", Calculated(ExampleInput()), 1},
        {"stepped", FromFile("examples/stepenasti.vrk"), 2},
        {"pyramidal", FromFile("examples/piramidalni.vrk"), 2},
        {"30 combinations", FromFile("tests/golden/cases/full_30_combinations.vrk"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TProject& p = c.Project;
        // A failed calculation would make the bar and mass checks below meaningless, so the test
        // stops here.
        ASSERT_TRUE(p.Result.ErrorText.empty());
        const std::string file = Write(p, FixedSources(3), "Temelj T1.ifc");
        // The header is fixed text apart from the file name, the stamp and the designer. The stamp
        // here is written out in full. The data section must begin with #1.
        EXPECT_EQ(file.rfind("ISO-10303-21;\r\nHEADER;\r\n"
                             "FILE_DESCRIPTION(('ViewDefinition [CoordinationView_V2.0]'),'2;1');\r\n"
                             "FILE_NAME('Temelj T1.ifc','2024-03-05T14:07:09',(" +
                                 IfcString(p.In.Projektant) +
                                 "),(''),'Vornak','Vornak 1.0','');\r\n"
                                 "FILE_SCHEMA(('IFC2X3'));\r\nENDSEC;\r\nDATA;\r\n#1=",
                             0),
                  0u);
        EXPECT_TRUE(file.ends_with(";\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n"));
        // Printable 7-bit ASCII in lines ended by CR LF.
        for (std::size_t i = 0; i < file.size(); ++i) {
            const char ch = file[i];
            const bool ok = (ch >= 0x20 && ch <= 0x7E) ||
                            (ch == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ||
                            (ch == '\n' && i > 0 && file[i - 1] == '\r');
            ASSERT_TRUE(ok) << "byte " << i;
        }

        const TInstances inst = ParseData(file);
        EXPECT_TRUE(inst.Faults.empty()) << inst.Faults.front();
        // The fifth attribute of the context is its world coordinate system. Each bar's placement
        // below must point to that same instance.
        const int origin = inst.RefAt(inst.One("IFCGEOMETRICREPRESENTATIONCONTEXT"), 4);
        ASSERT_EQ(inst.Type(origin), "IFCAXIS2PLACEMENT3D");
        const int storey = inst.One("IFCBUILDINGSTOREY");
        EXPECT_EQ(inst.OfType("IFCFACETEDBREP").size(), c.Pieces);
        // Each piece is six-sided, so there are six faces per piece.
        EXPECT_EQ(inst.OfType("IFCFACE").size(), 6 * c.Pieces);
        const int footing = inst.One("IFCFOOTING");
        ASSERT_GT(footing, 0);
        // Placed in the storey's placement at its place on site (here the origin); its body is one
        // representation holding every piece.
        const int placement = inst.RefAt(footing, 5);
        EXPECT_EQ(inst.RefAt(placement, 0), inst.RefAt(storey, 5));
        ExpectPoint(Coordinates(inst[inst.RefAt(inst.RefAt(placement, 1), 0)]), {0, 0, 0});
        const int body = inst.RefAt(footing, 6);
        ASSERT_EQ(inst.Type(body), "IFCPRODUCTDEFINITIONSHAPE");
        // The shape must hold exactly one representation, listing every brep in ascending instance
        // order.
        const std::vector<int> reps = RefsIn(inst[body]);
        ASSERT_EQ(reps.size(), 1u);
        std::string solids;
        for (int brep : inst.OfType("IFCFACETEDBREP"))
            solids += (solids.empty() ? "" : ",") + R(brep);
        EXPECT_EQ(inst[reps[0]], "IFCSHAPEREPRESENTATION(" +
                                     R(inst.One("IFCGEOMETRICREPRESENTATIONSUBCONTEXT")) +
                                     ",'Body','Brep',(" + solids + "))");

        const TBarSet& x = p.Result.BarX;
        const TBarSet& y = p.Result.BarY;
        const std::vector<int> bars = inst.OfType("IFCREINFORCINGBAR");
        // One IFCREINFORCINGBAR per bar. The x bars are written first, which the ranges used for
        // the property sets rely on.
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(x.NumBars + y.NumBars));
        for (int bar : bars) {
            // Each bar placed in the footing's placement, its body a swept disk along a polyline.
            EXPECT_EQ(inst[inst.RefAt(bar, 5)], "IFCLOCALPLACEMENT(" + R(placement) + "," + R(origin) + ")");
            const std::set<int> parts = inst.Reachable(inst.RefAt(bar, 6));
            const auto count = [&](const std::string& type) {
                return std::count_if(parts.begin(), parts.end(),
                                     [&](int id) { return inst.Type(id) == type; });
            };
            EXPECT_EQ(count("IFCSWEPTDISKSOLID"), 1);
            EXPECT_EQ(count("IFCPOLYLINE"), 1);
            for (int line : parts) {
                if (inst.Type(line) != "IFCPOLYLINE") continue;
                const std::vector<int> axis = RefsIn(inst[line]);
                // A bar's axis has four points, so it runs in three straight segments.
                EXPECT_EQ(axis.size(), 4u);
                for (int point : axis)
                    EXPECT_EQ(inst.Type(point), "IFCCARTESIANPOINT");
            }
        }
        const std::vector<std::string> first = inst.Attr(bars.front());
        // After the id and history come the name "Poz <mark> \fi<dia>", two empty attributes, the
        // placement, the body, the mark as tag, the steel grade, the diameter, the area in m², the
        // length, and the role and surface keywords.
        EXPECT_EQ(AfterGuid(inst[bars.front()]),
                  "#5," + IfcString("Poz " + std::to_string(x.Mark) + " \\fi" + std::to_string(x.Dia)) +
                      ",$,$," + first[5] + "," + first[6] + ",'" + std::to_string(x.Mark) + "','B500B'," +
                      IfcReal(x.Dia) + "," + IfcAreaFromMm2(BarArea(x.Dia)) + "," + IfcReal(x.Length) +
                      ",.MAIN.,.TEXTURED.)");

        // The footing contained in the storey, the bars its parts; two materials with their
        // relations.
        const int containment = inst.One("IFCRELCONTAINEDINSPATIALSTRUCTURE");
        EXPECT_EQ(inst.Attr(containment)[4], "(" + R(footing) + ")");
        EXPECT_EQ(inst.RefAt(containment, 5), storey);
        std::string parts = "(";
        for (int b : bars)
            parts += (parts.size() > 1 ? "," : "") + R(b);
        // An empty head takes every aggregation. Exactly one of them must relate the footing to
        // all of the bars, in order.
        const std::vector<int> decomposition = inst.Starting("IFCRELAGGREGATES", "");
        EXPECT_EQ(std::count_if(decomposition.begin(), decomposition.end(),
                                [&](int rel) {
                                    return inst.RefAt(rel, 4) == footing && inst.Attr(rel)[5] == parts + ")";
                                }),
                  1);
        // The concrete material's name is "Beton " followed by the class name.
        const std::vector<int> concrete =
            inst.Starting("IFCMATERIAL", IfcString("Beton " + ConcreteClassName(p.In)) + ")");
        ASSERT_EQ(concrete.size(), 1u);
        EXPECT_EQ(inst.OfType("IFCMATERIAL").size(), 2u);
        EXPECT_EQ(inst.OfType("IFCRELASSOCIATESMATERIAL").size(), 2u);

        // Property and quantity sets by name, each with what it describes and its values.
        std::map<std::string, std::map<std::string, std::string>> sets;  // "object/set" -> name -> value
        for (int rel : inst.OfType("IFCRELDEFINESBYPROPERTIES")) {
            const std::vector<std::string> a = inst.Attr(rel);
            // Names what a property relation describes: the footing alone, the first NumBars bars
            // (the x set), or the rest (the y set). Anything else keeps its raw attribute text,
            // which then shows up as an extra key in the count below.
            const std::string object = a[4] == "(" + R(footing) + ")"                              ? "footing"
                                       : a[4] == "(" + RefList(bars, 0, x.NumBars) + ")"           ? "x"
                                       : a[4] == "(" + RefList(bars, x.NumBars, bars.size()) + ")" ? "y"
                                                                                                   : a[4];
            const int def = Ref(a[5]);
            const std::vector<std::string> d = inst.Attr(def);
            // d[2] is the set's quoted name, and the last attribute lists its items. A single
            // value keeps its value at index 2, while a quantity keeps its value at index 3.
            auto& values = sets[object + "/" + d[2]];
            for (int item : RefsIn(d.back())) {
                const std::vector<std::string> v = inst.Attr(item);
                values[v[0]] = inst.Type(item) == "IFCPROPERTYSINGLEVALUE" ? v[2] : v[3];
            }
        }
        // Seven sets: three on the footing (the standard concrete set, the design's own set and
        // the base quantities) and two on each bar direction.
        EXPECT_EQ(sets.size(), 7u);
        EXPECT_EQ(sets["footing/'Pset_ConcreteElementGeneral'"],
                  (std::map<std::string, std::string>{
                      {"'StrengthClass'", "IFCLABEL(" + IfcString(ConcreteClassName(p.In)) + ")"},
                      {"'ReinforcementStrengthClass'", "IFCLABEL('B500B')"},
                      {"'ConcreteCover'", "IFCPOSITIVELENGTHMEASURE(" + IfcReal(p.In.Cnom) + ")"},
                      {"'ReinforcementVolumeRatio'",
                       "IFCMASSDENSITYMEASURE(" + IfcReal(p.Result.MassRebar / p.Result.Vt) + ")"}}));
        const auto& own = sets["footing/'Vornak_Temelj'"];
        EXPECT_EQ(own.size(), 9u);
        EXPECT_EQ(own.at("'ArmaturaY'"),
                  "IFCLABEL(" +
                      IfcString(std::to_string(y.NumBars) + "\\fi" + std::to_string(y.Dia) + "/" +
                                FloatToTextComma(1, y.Spacing / 10) + " cm") +
                      ")");
        EXPECT_EQ(own.at("'MasaArmature_kg'"), "IFCREAL(" + IfcReal(p.Result.MassRebar) + ")");
        EXPECT_EQ(sets["footing/'BaseQuantities'"],
                  (std::map<std::string, std::string>{{"'NetVolume'", IfcReal(p.Result.Vt)},
                                                      {"'NetFootprintArea'", IfcReal(p.In.B * p.In.L)}}));
        for (const TBarSet* set : {&x, &y}) {
            const std::string dir = set == &x ? "x" : "y";
            EXPECT_EQ(sets[dir + "/'Vornak_Armatura'"],
                      (std::map<std::string, std::string>{
                          {"'BendingShapeCode'", "IFCLABEL('21')"},
                          {"'ShapeA'", "IFCLENGTHMEASURE(" + IfcReal(set->ShapeA) + ")"},
                          {"'ShapeB'", "IFCLENGTHMEASURE(" + IfcReal(set->ShapeB) + ")"}}));
            EXPECT_EQ(sets[dir + "/'BaseQuantities'"],
                      (std::map<std::string, std::string>{
                          {"'Length'", IfcReal(set->Length)},
                          {"'Weight'", IfcReal(BarMass(set->Dia) * set->Length / 1000)}}));
        }
        // Every bar's weight adds up to the schedule's steel mass (rounded lengths aside).
        double weight = 0;
        for (const TBarSet* set : {&x, &y})
            weight += set->NumBars * BarMass(set->Dia) * set->Length / 1000;
        // A bar's weight is taken from its written length, so the sum may differ slightly from the
        // schedule's mass. 1% is allowed.
        EXPECT_NEAR(weight, p.Result.MassRebar, 0.01 * p.Result.MassRebar);
        EXPECT_EQ(file.find("Pset_Vornak"), std::string::npos);
    }
}

TEST(IfcFile, ExampleHeadFootingAndTexts) {
    TProject p = Calculated(ExampleInput());
    // "T1'" checks that a quote in the position is doubled everywhere it is written. An empty
    // designer must still give the person a quoted empty name.
    p.In.Pozicija = "T1'";
    p.In.Projektant = "";
    p.In.Gradjevina = "Građevina Čakovec";
    const TInstances inst = ParseData(Write(p, FixedSources(4)));
    EXPECT_EQ(inst[inst.One("IFCPERSON")], "IFCPERSON($,'',$,$,$,$,$,$)");
    const std::string body_context = R(inst.One("IFCGEOMETRICREPRESENTATIONSUBCONTEXT"));
    EXPECT_EQ(inst[Ref(body_context)], "IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*," +
                                           R(inst.One("IFCGEOMETRICREPRESENTATIONCONTEXT")) +
                                           ",$,.MODEL_VIEW.,$)");
    const int building = inst.One("IFCBUILDING");
    EXPECT_EQ(inst.Attr(building)[2], "'Gra\\X2\\0111\\X0\\evina \\X2\\010C\\X0\\akovec'");
    EXPECT_EQ(inst.Type(inst.RefAt(building, 5)), "IFCLOCALPLACEMENT");

    // The prism: its lowest and highest corner, six faces, the first (the base) anticlockwise seen
    // from below.
    const int brep = inst.One("IFCFACETEDBREP");
    const std::vector<int> points = inst.PointsOf(brep);
    ASSERT_EQ(points.size(), 8u);
    std::set<std::vector<double>> corners, expected_corners;
    for (int point : points)
        corners.insert(Coordinates(inst[point]));
    // The prism runs from -1200 to 1200 in x and from -1000 to 1000 in y. It has its base at -1200
    // and its top 600 above, which matches the 2,40 x 2,00 x 0,60 m in its description.
    for (double x : {-1200.0, 1200.0})
        for (double y : {-1000.0, 1000.0})
            for (double z : {-1200.0, -600.0})
                expected_corners.insert({x, y, z});
    EXPECT_EQ(corners, expected_corners);
    const int shell = inst.RefAt(brep, 0);
    ASSERT_EQ(inst.Type(shell), "IFCCLOSEDSHELL");
    const std::vector<int> faces = RefsIn(inst[shell]);
    ASSERT_EQ(faces.size(), 6u);
    for (int face : faces)
        EXPECT_EQ(inst.Type(face), "IFCFACE");
    // Collects the corners of the first face's loop in the order the loop lists them.
    std::vector<std::vector<double>> base;
    for (int loop : inst.Reachable(faces.front())) {
        if (inst.Type(loop) != "IFCPOLYLOOP") continue;
        for (int point : RefsIn(inst[loop]))
            base.push_back(Coordinates(inst[point]));
    }
    // Walked in this order, the base is seen anticlockwise from below, so its normal points down,
    // out of the solid.
    const std::vector<std::vector<double>> expected_base = {
        {-1200, -1000, -1200}, {-1200, 1000, -1200}, {1200, 1000, -1200}, {1200, -1000, -1200}};
    EXPECT_EQ(base, expected_base);

    const int footing = inst.One("IFCFOOTING");
    EXPECT_EQ(inst[RefsIn(inst[inst.RefAt(footing, 6)]).front()],
              "IFCSHAPEREPRESENTATION(" + body_context + ",'Body','Brep',(" + R(brep) + "))");
    const std::vector<std::string> f = inst.Attr(footing);
    // The name is "Temelj " plus the position, and the tag is the position itself, with its quote
    // doubled in both. The type keyword ends the list.
    EXPECT_EQ(AfterGuid(inst[footing]), "#5,'Temelj T1''','Vornak 2,40 x 2,00 x 0,60 m',$," + f[5] + "," +
                                            f[6] + ",'T1''',.PAD_FOOTING.)");
    EXPECT_EQ(inst.Type(Ref(f[5])), "IFCLOCALPLACEMENT");
}

// Faces: every loop anticlockwise seen from outside, i.e. its normal points away from the solid.
TEST(IfcFile, PiecesOfSteppedAndPyramidalFootings) {
    const TProject stepped = FromFile("examples/stepenasti.vrk");
    const TProject pyramidal = FromFile("examples/piramidalni.vrk");
    for (const TProject* p : {&stepped, &pyramidal}) {
        const TInstances inst = ParseData(Write(*p, FixedSources(5)));
        // The footing's depth, in metres, turned into a downward offset in millimetres.
        const double zoff = -p->In.Df * 1000;
        // Second solid: points #56 to #63.
        // The second solid: the corner (+B/2, +L/2) of its base and of its top.
        const std::vector<int> breps = inst.OfType("IFCFACETEDBREP");
        ASSERT_EQ(breps.size(), 2u);
        // Picks the lowest or highest corner. Ties are broken by the largest x + y, which gives
        // the (+B/2, +L/2) corner.
        auto corner = [&](int brep, bool top) {
            std::vector<double> best;
            for (int point : inst.PointsOf(brep)) {
                const std::vector<double> c = Coordinates(inst[point]);
                if (best.empty() || (top ? c[2] > best[2] : c[2] < best[2]) ||
                    (c[2] == best[2] && c[0] + c[1] > best[0] + best[1]))
                    best = c;
            }
            return best;
        };
        const std::vector<double> bottom = corner(breps[1], false), top = corner(breps[1], true);
        // A Tip of 1 has a second step from H1 up to H, with half widths B1/2 and L1/2. Otherwise
        // the upper piece tapers from the full B by L at H0 to Bt by Lt at H.
        if (p->In.Tip == 1) {
            ExpectPoint(bottom, {p->In.B1 * 500, p->In.L1 * 500, p->In.H1 * 1000 + zoff});
            ExpectPoint(top, {p->In.B1 * 500, p->In.L1 * 500, p->In.H * 1000 + zoff});
        } else {
            ExpectPoint(bottom, {p->In.B * 500, p->In.L * 500, p->In.H0 * 1000 + zoff});
            ExpectPoint(top, {p->In.Bt * 500, p->In.Lt * 500, p->In.H * 1000 + zoff});
        }
        for (int brep : breps) {
            // Half the piece's height, which tells a top face from a bottom face.
            const double z_mid = (corner(brep, false)[2] + corner(brep, true)[2]) / 2;
            for (int face : inst.Reachable(brep)) {
                if (inst.Type(face) != "IFCPOLYLOOP") continue;
                std::vector<std::vector<double>> c;
                for (int point : RefsIn(inst[face]))
                    c.push_back(Coordinates(inst[point]));
                ASSERT_EQ(c.size(), 4u);
                // Newell normal of the loop against the direction from the footing's axis to the face.
                double n[3] = {0, 0, 0}, mid[3] = {0, 0, 0};
                for (std::size_t i = 0; i < 4; ++i) {
                    const auto& a = c[i];
                    const auto& b = c[(i + 1) % 4];
                    // Newell's sums give the loop's normal from its four corners. It stays correct
                    // even when the loop is not quite flat.
                    n[0] += (a[1] - b[1]) * (a[2] + b[2]);
                    n[1] += (a[2] - b[2]) * (a[0] + b[0]);
                    n[2] += (a[0] - b[0]) * (a[1] + b[1]);
                    for (int k = 0; k < 3; ++k)
                        mid[k] += a[k] / 4;
                }
                const bool horizontal = std::abs(n[0]) + std::abs(n[1]) < 1e-9;
                // A horizontal face is judged by whether its normal points away from the piece's
                // mid-height. A side face is judged by its normal against the direction from the
                // vertical axis x = y = 0 to the face's centre.
                const double outward = horizontal ? n[2] * (mid[2] - z_mid) : n[0] * mid[0] + n[1] * mid[1];
                EXPECT_GT(outward, 0) << inst[face];
            }
        }
    }
}

TEST(IfcFile, BarsAreCentredAndStacked) {
    TProject p = Calculated(ExampleInput());
    TBarSet& x = p.Result.BarX;
    TBarSet& y = p.Result.BarY;
    // Twelve bars at 150 mm span 11 · 150 = 1650 mm. Centred, they put the first bar at -825 and
    // the last at +825.
    x.NumBars = 12;
    x.Spacing = 150;
    x.Lower = true;
    y.Lower = false;
    const TInstances inst = ParseData(Write(p, FixedSources(6)));
    const double zoff = -p.In.Df * 1000;
    const std::vector<int> bars = inst.OfType("IFCREINFORCINGBAR");
    ASSERT_EQ(bars.size(), static_cast<std::size_t>(12 + y.NumBars));
    // A bar's body: a disk swept along a polyline of four axis points.
    struct TBarBody {
        int Disk = -1, Line = -1;
        std::vector<int> Points;
    };
    // Reached through the bar's body. Only the last swept disk and the last polyline found are
    // kept.
    const auto body = [&](int bar) {
        TBarBody b;
        for (int id : inst.Reachable(inst.RefAt(bar, 6))) {
            if (inst.Type(id) == "IFCSWEPTDISKSOLID") b.Disk = id;
            if (inst.Type(id) == "IFCPOLYLINE") b.Line = id;
        }
        b.Points = RefsIn(inst[b.Line]);
        return b;
    };
    const auto axis = [&](int bar, std::size_t k) { return Coordinates(inst[body(bar).Points.at(k)]); };
    // The bottom of an x bar's axis sits the cover plus half a diameter above the base. Its ends
    // sit the same distance in from the sides, at ±h.
    const double zc = p.In.Cnom + x.Dia / 2.0;
    const double h = p.In.B * 500 - p.In.Cnom - x.Dia / 2.0;
    // The first axis point is the top of the first leg, ShapeA minus one diameter above the
    // bottom. The second is the corner below it.
    ExpectPoint(axis(bars[0], 0), {-h, -825, zc + x.ShapeA - x.Dia + zoff});
    ExpectPoint(axis(bars[0], 1), {-h, -825, zc + zoff});
    ExpectPoint(axis(bars[11], 2), {h, 825, zc + zoff});
    const TBarBody first = body(bars[0]);
    ASSERT_EQ(first.Points.size(), 4u);
    // The disk's radius is half the diameter. The sweep runs over parameters 0 to 3, one for each
    // segment of the four-point axis.
    EXPECT_EQ(inst[first.Disk],
              "IFCSWEPTDISKSOLID(" + R(first.Line) + "," + IfcReal(x.Dia / 2.0) + ",$,0.,3.)");
    // The upper layer runs along y and rests on the lower one.
    ExpectPoint(axis(bars[12], 1),
                {-(y.NumBars - 1) * y.Spacing / 2, -(p.In.L * 500 - p.In.Cnom - y.Dia / 2.0),
                 p.In.Cnom + x.Dia + y.Dia / 2.0 + zoff});
}

TEST(IfcFile, NoBarsWhenTheXDirectionHasNone) {
    TProject p = Calculated(ExampleInput());
    // Only the x count is set to zero. The y direction keeps its bars, yet no bar of either
    // direction is written.
    p.Result.BarX.NumBars = 0;
    ASSERT_GT(p.Result.BarY.NumBars, 0);
    const std::string file = Write(p, FixedSources(8));
    const TInstances inst = ParseData(file);
    EXPECT_TRUE(inst.Faults.empty());
    EXPECT_TRUE(inst.OfType("IFCREINFORCINGBAR").empty());
    EXPECT_EQ(file.find("B500B"), std::string::npos);
    EXPECT_EQ(file.find("Armatura"), std::string::npos);
    // The containment lists the footing alone, followed by the storey.
    EXPECT_NE(inst[inst.One("IFCRELCONTAINEDINSPATIALSTRUCTURE")].find(
                  ",$,$,(" + R(inst.One("IFCFOOTING")) + ")," + R(inst.One("IFCBUILDINGSTOREY")) + ")"),
              std::string::npos);
    // The design's own six values with its status, two of the standard set (no steel).
    EXPECT_EQ(inst.OfType("IFCPROPERTYSINGLEVALUE").size(), 6u + 2u);
    EXPECT_EQ(file.find("ReinforcementVolumeRatio"), std::string::npos);
    EXPECT_NE(file.find("'Status',$,IFCLABEL('ZADOVOLJAVA')"), std::string::npos);
    // Without bars there is no aggregation of footing parts. The whole file then has 82 instances.
    EXPECT_EQ(inst.OfType("IFCRELAGGREGATES").size(), 3u);
    EXPECT_EQ(inst.ById.size(), 82u);
}

TEST(IfcFile, FileVariantReplacesAtomicallyAndNamesTheFileOnFailure) {
    const TProject example = Calculated(ExampleInput());
    const fs::path dir = fs::temp_directory_path() / "vornak_ifc_writer_test";
    fs::create_directories(dir);
    const fs::path path = dir / "Temelj š.ifc";
    // Existing content is placed at the path first, so the test shows it is replaced rather than
    // added to.
    WriteFileAtomic(path.string(), "old");
    WriteIfc(example.In, example.Result, path.string(), FixedSources(9));
    // The file variant writes the same bytes as the stream variant given only the file name, so
    // FILE_NAME holds the name without its directory.
    EXPECT_EQ(ReadFileBytes(path.string()), Write(example, FixedSources(9), "Temelj š.ifc"));

    const std::string bad = (dir / "no such folder" / "x.ifc").string();
    try {
        // A missing folder must raise FileError, and its message must contain the path as given.
        WriteIfc(example.In, example.Result, bad, FixedSources(9));
        ADD_FAILURE() << "no error for " << bad;
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

TEST(IfcCommand, WritesAfterASuccessfulCalculationOnly) {
    using test::RunCli;
    const fs::path dir = fs::temp_directory_path() / "vornak_ifc_cli_test";
    fs::create_directories(dir);
    const std::string cases = std::string(VORNAK_TEST_DIR) + "/golden/cases/";
    EXPECT_EQ(RunCli("ifc --example '" + (dir / "example.ifc").string() + "'").Status, 0);
    EXPECT_EQ(ParseData(ReadFileBytes((dir / "example.ifc").string())).OfType("IFCFOOTING").size(), 1u);
    // The 30-combination project exits with 1 and still writes its file.
    EXPECT_EQ(RunCli("ifc " + cases + "full_30_combinations.vrk '" + (dir / "f30.ifc").string() + "'").Status,
              1);
    EXPECT_TRUE(fs::exists(dir / "f30.ifc"));
    // This project aborts the calculation: exit 2, the message on standard error, and no file.
    const test::TCliRun aborted =
        RunCli("ifc " + cases + "soil_abort.vrk '" + (dir / "abort.ifc").string() + "'");
    EXPECT_EQ(aborted.Status, 2);
    EXPECT_NE(aborted.Err.find("izvan temelja"), std::string::npos) << aborted.Err;
    EXPECT_FALSE(fs::exists(dir / "abort.ifc"));
    const std::string unwritable = (dir / "none" / "x.ifc").string();
    // An output folder that does not exist gives exit 3, with the path in the message.
    const test::TCliRun failed = RunCli("ifc --example '" + unwritable + "'");
    EXPECT_EQ(failed.Status, 3);
    EXPECT_NE(failed.Err.find(unwritable), std::string::npos) << failed.Err;
    // No arguments, or one argument too many, is a usage error with exit 64.
    EXPECT_EQ(RunCli("ifc").Status, 64);
    EXPECT_EQ(RunCli("ifc a.vrk b.ifc c.ifc").Status, 64);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vornak
