// Pictures of every page of the window with a calculated project, for documentation and review.
#pragma once

#include <QString>
#include <QStringList>

namespace vornak {

// Opens the project named by args (or the example), calculates it, and saves a PNG of each page
// (and of each view of the drawing page) into dir. Messages go to standard error instead of
// boxes. Returns 0 when every picture was written.
int SaveScreenshots(const QString& dir, const QStringList& args);

}  // namespace vornak
