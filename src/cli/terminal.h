// Whether the command line's standard error is a terminal: progress bars are drawn only there.
#pragma once

namespace vornak {

bool StderrIsTerminal();

}  // namespace vornak
