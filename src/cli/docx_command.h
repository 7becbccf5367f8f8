// `vornak-cli docx [FILE.vrk] OUT.docx [--date TEXT]`: the report as a Word document.
#pragma once

#include "cli/rtf_command.h"

namespace vornak {

// Runs with RunReportFileCommand; a path ending in ".rtf" gets the RTF report, any extension but
// ".docx" and ".rtf" is refused as a file error.
void AddDocxCommand(CLI::App& app, TReportFileCommand& cmd);

}  // namespace vornak
