// The project file a report of the window names on its title page.
#pragma once

#include "export/report_walker.h"
#include "ui/project_handle.h"

namespace vornak {

// The project's file with its checksum when the file holds exactly the input calculated; when the
// input was changed since it was saved, the file's name with that said and no checksum, since the
// file's bytes would not be the report's input; nothing for a project never saved.
TReportSource ProjectReportSource(const TProjectHandle& project);

}  // namespace vornak
