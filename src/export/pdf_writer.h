// The printed pages as a PDF file: vector graphics, fonts embedded as subsets with their Unicode
// mapping, so texts can be searched and copied.
#pragma once

#include <string>
#include <vector>

#include "export/print_layout.h"

namespace vornak {

// The PDF document of the pages, each page at its own paper size. `title` and `author` go into the
// document's properties (no author: the program); the pages' marks become the document outline
// (bookmarks), subheadings under their heading. Throws std::runtime_error when cairo fails.
std::string PdfBytes(const std::vector<TPrintPage>& pages, const std::string& title,
                     const std::string& author = {});

// PdfBytes written to a file, replacing it atomically; throws FileError naming the file.
void WritePdf(const std::vector<TPrintPage>& pages, const std::string& title, const std::string& path,
              const std::string& author = {});

}  // namespace vornak
