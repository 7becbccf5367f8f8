// The report's source as the window knows it: the project file, read again and compared with the
// input calculated.
#include "ui/report_source.h"

#include "common/file_io.h"
#include "model/project_file.h"

namespace vornak {

TReportSource ProjectReportSource(const TProjectHandle& project) {
    const QString file = project.ProjectFileName();
    if (file.isEmpty()) return {};
    try {
        TReportSource source = ReportSourceOfFile(file.toStdString());
        const std::string bytes = ReadFileBytes(file.toStdString(), kMaxProjectFileBytes);
        TVornakInput saved;
        LoadProjectFromBytes(saved, bytes);
        if (ProjectFileText(saved) != ProjectFileText(project.ProjectInput())) {
            source.FileName += " (unos je izmijenjen nakon spremanja)";
            source.Checksum.clear();
        }
        return source;
    } catch (const std::exception&) {
        // A file removed or unreadable since it was opened: the report names none.
        return {};
    }
}

}  // namespace vornak
