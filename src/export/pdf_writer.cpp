// The PDF writer: cairo's PDF surface writing into a byte buffer, one page per TPrintPage.
#include "export/pdf_writer.h"

#include <cairo-pdf.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "common/file_io.h"
#include "drawing/cairo_canvas.h"
#include "text/clean_text.h"

namespace vornak {

namespace {

constexpr double kPtPerMm = 72.0 / 25.4;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// cairo's own text is English; its status number is enough to trace the fault.
void Check(cairo_status_t status) {
    if (status == CAIRO_STATUS_SUCCESS) return;
    if (status == CAIRO_STATUS_NO_MEMORY)
        throw std::runtime_error("PDF nije moguće napraviti: nema dovoljno memorije.");
    throw std::runtime_error("PDF nije moguće napraviti (cairo, greška " +
                             std::to_string(static_cast<int>(status)) + ").");
}

}  // namespace

std::string PdfBytes(const std::vector<TPrintPage>& pages, const std::string& title) {
    std::string out;
    const double w0 = pages.empty() ? 210 : pages.front().WidthMm;
    const double h0 = pages.empty() ? 297 : pages.front().HeightMm;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(Append, &out, w0 * kPtPerMm, h0 * kPtPerMm),
        cairo_surface_destroy);
    Check(cairo_surface_status(surface.get()));
    // The title is a user text too: cleaned, and a line break is a blank in a property.
    std::string clean_title = CleanText(title);
    for (char& c : clean_title)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, clean_title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Vornak");
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    Check(cairo_status(cr.get()));

    for (const TPrintPage& page : pages) {
        cairo_pdf_surface_set_size(surface.get(), page.WidthMm * kPtPerMm, page.HeightMm * kPtPerMm);
        cairo_save(cr.get());
        cairo_scale(cr.get(), kPtPerMm / kPagePxPerMm, kPtPerMm / kPagePxPerMm);
        {
            TCairoCanvas canvas(cr.get(), kPagePxPerMm);
            PaintPage(page, canvas);
        }
        cairo_restore(cr.get());
        cairo_show_page(cr.get());
        // A failed drawing call leaves cairo in an error state in which every later call does
        // nothing: the file would end early but look complete. Stop at the first such page.
        Check(cairo_status(cr.get()));
        Check(cairo_surface_status(surface.get()));
    }
    cr.reset();
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()));
    return out;
}

void WritePdf(const std::vector<TPrintPage>& pages, const std::string& title, const std::string& path) {
    WriteFileAtomic(path, PdfBytes(pages, title));
}

}  // namespace vornak
