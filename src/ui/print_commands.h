// The window's print commands: "Ispis / PDF..." (Ctrl+P) shows the printed pages of the project in
// a print preview, from which they go to a printer; "Spremi PDF..." writes the same pages as a PDF
// file. Both calculate first and stop when the calculation fails, as every export does.
#pragma once

#include <QString>

#include <vector>

#include "export/print_layout.h"

class QPrinter;
class QWidget;

namespace vornak {

class TProjectHandle;

// "Ispis / PDF...": the pages in a print preview that fits the screen, from which they go to a printer.
void CmdPrint(TProjectHandle& project);
// "Spremi PDF...": the pages as a PDF file; the status bar names the file written.
void CmdSavePdf(TProjectHandle& project);

// The pages of the window's project after a fresh calculation; empty when it fails (the window has
// said why).
std::vector<TPrintPage> WindowPrintPages(TProjectHandle& project);

// Paints the pages on the printer, each on its own paper size; false when the printer cannot start.
bool PrintPages(const std::vector<TPrintPage>& pages, QPrinter& printer);

// The pages written as a PDF file (replaced atomically); the error text, or empty on success.
// `author` goes into the document's properties (empty: the program).
QString SavePdfFile(const std::vector<TPrintPage>& pages, const QString& title, const QString& path,
                    const QString& author = {});

}  // namespace vornak
