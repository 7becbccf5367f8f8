// Arbitrary bytes as a project file: reading, calculating, rendering and writing back must never
// crash, hang or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/calculate.h"
#include "model/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornak;
    TVornakInput in;
    LoadProjectFromBytes(in, std::string_view(reinterpret_cast<const char*>(data), size));
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    (void)report.AsText();
    (void)ProjectFileText(in);
    return 0;
}
