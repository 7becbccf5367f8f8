// The RTF report of the example with a fixed date, byte for byte, pictures included (the metafile
// recorder writes the same bytes everywhere).
#include <gtest/gtest.h>

#include <sstream>

#include "calc/calculate.h"
#include "export/rtf_writer.h"
#include "golden/golden_file.h"

namespace vornak {
namespace {

TEST(RtfGolden, Example) {
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    std::ostringstream out;
    WriteRtfReport(report, in, result, "16.12.2026", out);
    CompareWithGoldenFile("example.rtf", out.str());
}

}  // namespace
}  // namespace vornak
