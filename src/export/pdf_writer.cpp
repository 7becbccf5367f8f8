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

// A user text as a document property: cleaned, a line break a blank.
std::string PropertyText(const std::string& text) {
    std::string clean = CleanText(text);
    for (char& c : clean)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return clean;
}

}  // namespace

std::string PdfBytes(const std::vector<TPrintPage>& pages, const std::string& title,
                     const std::string& author) {
    std::string out;
    const double w0 = pages.empty() ? 210 : pages.front().WidthMm;
    const double h0 = pages.empty() ? 297 : pages.front().HeightMm;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(Append, &out, w0 * kPtPerMm, h0 * kPtPerMm),
        cairo_surface_destroy);
    Check(cairo_surface_status(surface.get()));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, PropertyText(title).c_str());
    const std::string who = author.empty() ? std::string("Vornak") : PropertyText(author);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR, who.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Vornak");
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    Check(cairo_status(cr.get()));

    int page_number = 0;
    int heading_id = CAIRO_PDF_OUTLINE_ROOT;
    for (const TPrintPage& page : pages) {
        ++page_number;
        for (const TPageMark& mark : page.Marks) {
            // The outline jumps to the heading's top on its page (PDF points from the top left).
            const std::string target = "page=" + std::to_string(page_number) + " pos=[0 " +
                                       std::to_string(static_cast<long>(mark.YMm * kPtPerMm)) + "]";
            const int parent = mark.Level == 1 ? CAIRO_PDF_OUTLINE_ROOT : heading_id;
            const int id =
                cairo_pdf_surface_add_outline(surface.get(), parent, PropertyText(mark.Text).c_str(),
                                              target.c_str(), static_cast<cairo_pdf_outline_flags_t>(0));
            if (mark.Level == 1) heading_id = id;
        }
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

void WritePdf(const std::vector<TPrintPage>& pages, const std::string& title, const std::string& path,
              const std::string& author) {
    WriteFileAtomic(path, PdfBytes(pages, title, author));
}

}  // namespace vornak
