// The calculation report as a Word document (Office Open XML, .docx) written by the program itself:
// the built-in styles Title, Heading 1 and Heading 2, subscripts, tables with a repeated header row,
// the drawings as inline EMF pictures and the reinforcement sheet on a landscape page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/result.h"
#include "export/report_runs.h"
#include "export/report_walker.h"
#include "model/input.h"
#include "text/report.h"

namespace vornak {

// The parts of a document package in the order they are stored: name and bytes.
struct TDocxPart {
    std::string Name;
    std::string Bytes;
};
using TDocxParts = std::vector<TDocxPart>;

// The XML parts and pictures of the report's document; `date` is written as given.
TDocxParts BuildDocxParts(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                          std::string_view date, const TReportSource& source = {});

// The same of any report document (a plan's, one footing's).
TDocxParts BuildDocxDocumentParts(const TReportDocument& document);

// The parts zipped in their order with fixed dates, so the same report gives the same bytes.
std::string ZipDocxParts(const TDocxParts& parts);

// The .docx file's bytes.
std::string DocxReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                       std::string_view date, const TReportSource& source = {});

// Escaped text of a `w:r`: XML specials as entities, each text in a `w:t` that keeps its blanks, a
// tab as `w:tab`, a line break as `w:br`, other control characters and XML's non-characters dropped.
std::string DocxRunContent(std::u16string_view text);

// The report at `path`, replaced atomically: a path ending in ".docx" (any case) as a Word
// document, one ending in ".rtf" as the RTF report. Returns true for the Word document. Any other
// extension (".doc" too: the Word 97-2003 format is not written) and an empty path are refused
// with a FileError, as is a file that cannot be written.
bool WriteWordReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                     std::string_view date, const std::string& path, const TReportSource& source = {});

}  // namespace vornak
