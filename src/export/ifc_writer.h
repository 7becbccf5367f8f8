// IFC 2x3 model of the designed footing (STEP physical file, coordination view 2.0): spatial
// structure, the footing's faceted body placed on site, every U-shaped bar as a swept disk as a part
// of the footing, materials, the standard concrete property set, the design data as the program's
// own property set and the base quantities of the footing and of every bar.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "calc/result.h"
#include "model/input.h"

namespace vornak {

// 64 uniformly distributed random bits per call.
using TIfcRandom = std::function<std::uint64_t()>;
// "Now" as seconds since 1970 (UTC).
using TIfcClock = std::function<std::time_t()>;

// What a file takes from outside the design: the export time (the header's local time stamp and
// the owner history's creation date) and the random bits that stand in for the identity of a
// project that has none yet (never saved). Tests fix both.
struct TIfcSources {
    TIfcClock Now;
    TIfcRandom Random;
};

// The system clock and one std::mt19937_64 per program run, seeded from std::random_device.
TIfcSources DefaultIfcSources();

// Quoted STEP string of a text with symbol markup: apostrophes and backslashes doubled, every
// character outside printable 7-bit ASCII as a "\X2\" group of its code point ("\X4\" beyond
// U+FFFF).
std::string IfcString(std::string_view text);

// Fixed point with four decimals, never "-0.0000".
std::string IfcReal(double value);

// An area given in mm² as m² in exponent form with four decimals of mantissa: 1.5394E-04.
std::string IfcAreaFromMm2(double mm2);

// "2024-03-05T14:07:09".
std::string IfcTimeStamp(const std::tm& local);

// Quoted 22-character global id built from 128 random bits (two calls of `random`): the first
// character from "0" to "3", the other 21 from the whole 64-character alphabet.
std::string IfcGuid(const TIfcRandom& random);

// Quoted global id derived from a project's identity and an object's role in it ("site",
// "bar/T1/1/3", ...): the same pair always gives the same id, so a model exported again replaces
// its objects instead of adding new ones.
std::string IfcGuidFor(std::string_view identity, std::string_view role);

// Writes the model of the calculated design; `file_name` (without folder) goes into the header.
// Expects the result of a successful calculation of `in`. Global ids come from the project's
// identity (`Uuid`), so two exports of one project differ only in their time stamps; a project
// without one (never saved) gets a random identity for this file.
void WriteIfc(const TVornakInput& in, const TCalcResult& result, std::string_view file_name,
              std::ostream& out, const TIfcSources& sources);

// Replaces the file at `path` atomically; throws FileError naming it.
void WriteIfc(const TVornakInput& in, const TCalcResult& result, const std::string& path,
              const TIfcSources& sources = DefaultIfcSources());

// One footing of a model of several: its project (site position LokX, LokY, LokZ and LokKut, depth,
// mark in Pozicija) and the result of its calculation.
struct TIfcFooting {
    const TVornakInput* In = nullptr;
    const TCalcResult* Result = nullptr;
};

// One model of several footings, each at its own site position with its bars: project, building and
// people from `head`, global ids from head's identity and each footing's mark, so the marks must
// differ for the ids to stay the same from one export to the next. WriteIfc is this for one footing.
void WriteIfcModel(const TVornakInput& head, std::span<const TIfcFooting> footings,
                   std::string_view file_name, std::ostream& out, const TIfcSources& sources);
void WriteIfcModel(const TVornakInput& head, std::span<const TIfcFooting> footings, const std::string& path,
                   const TIfcSources& sources = DefaultIfcSources());

}  // namespace vornak
