// The XML parts of the example's Word report with a fixed date, byte for byte; the pictures are the
// metafiles the RTF golden already holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "calc/calculate.h"
#include "export/docx_writer.h"
#include "golden/golden_file.h"

namespace vornak {
namespace {

TEST(DocxGolden, ExampleParts) {
    const TVornakInput in = ExampleInput();
    TCalcResult result;
    TReport report;
    Calculate(in, result, report);
    std::filesystem::create_directories(kGoldenExpectedDir / "example_docx");
    // Package name -> file name under expected/example_docx/.
    const std::pair<const char*, const char*> compared[] = {
        {"[Content_Types].xml", "content_types.xml"},
        {"_rels/.rels", "package.rels"},
        {"word/document.xml", "document.xml"},
        {"word/_rels/document.xml.rels", "document.xml.rels"},
        {"word/styles.xml", "styles.xml"},
        {"word/header1.xml", "header1.xml"},
        {"word/footer1.xml", "footer1.xml"},
    };
    const TDocxParts parts = BuildDocxParts(report, in, result, "16.12.2026");
    for (const auto& [name, file] : compared) {
        bool found = false;
        for (const TDocxPart& p : parts) {
            if (p.Name != name) continue;
            CompareWithGoldenFile(std::string("example_docx/") + file, p.Bytes);
            found = true;
        }
        EXPECT_TRUE(found) << name;
    }
}

}  // namespace
}  // namespace vornak
