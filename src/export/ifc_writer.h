// IFC 2x3 model of the designed footing (STEP physical file, coordination view 2.0): spatial
// structure, the footing's faceted body, every U-shaped bar as a swept disk, materials, the
// design data as a property set and the base quantities.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "calc/result.h"
#include "model/input.h"

namespace vornak {

// 64 uniformly distributed random bits per call.
using TIfcRandom = std::function<std::uint64_t()>;
// Local calendar date and time of "now".
using TIfcClock = std::function<std::tm()>;

// What a file takes from outside the design: the time stamp of its header and the random bits of
// its global ids. Tests fix both.
struct TIfcSources {
    TIfcClock Now;
    TIfcRandom Random;
};

// The local clock and one std::mt19937_64 per program run, seeded from std::random_device, so two
// exports never share ids.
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

// Writes the model of the calculated design; `file_name` (without folder) goes into the header.
// Expects the result of a successful calculation of `in`.
void WriteIfc(const TVornakInput& in, const TCalcResult& result, std::string_view file_name,
              std::ostream& out, const TIfcSources& sources);

// Replaces the file at `path` atomically; throws FileError naming it.
void WriteIfc(const TVornakInput& in, const TCalcResult& result, const std::string& path,
              const TIfcSources& sources = DefaultIfcSources());

}  // namespace vornak
