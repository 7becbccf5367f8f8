// The calculation report as a Rich Text Format document, 7-bit ASCII with CR LF line ends, each
// figure embedded as an enhanced metafile picture.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "calc/result.h"
#include "drawing/drawing.h"
#include "drawing/emf_canvas.h"
#include "export/report_walker.h"
#include "model/input.h"
#include "text/report.h"

namespace vornak {

// The text's symbols and every character outside ASCII as RTF escapes ("č" -> "\u269?"); "\", "{"
// and "}" escaped; a tab "\tab ", a line break "\line ", other control characters dropped.
std::string RtfEscape(std::string_view markup);

// RtfEscape of each run of SplitRuns, subscript runs inside "{\sub ...}".
std::string RtfText(std::string_view markup);

// A complete "{\pict\emfblip ...}" group of the metafile fitted into a box of at most
// max_width_cm x max_height_cm, each line ended by CR LF.
std::string RtfPicture(const TMetafile& metafile, double max_width_cm, double max_height_cm);
std::string RtfPicture(const TDrawing& drawing, double max_width_cm, double max_height_cm);

// The whole report document; `date` is written as given on the basis line.
void WriteRtfReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                    std::string_view date, std::ostream& out, const TReportSource& source = {});

// Any report document (a plan's, one footing's) in the same form.
void WriteRtfDocument(const TReportDocument& doc, std::ostream& out);

// The same, replacing the file at `path` atomically; throws FileError naming the file.
void WriteRtfReport(const TReport& report, const TVornakInput& in, const TCalcResult& result,
                    std::string_view date, const std::string& path, const TReportSource& source = {});

}  // namespace vornak
