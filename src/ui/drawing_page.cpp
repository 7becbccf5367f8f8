// The drawing page: selectors, view commands, and the drawing written to a file or a printer.
#include "ui/drawing_page.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "calc/pressure.h"
#include "common/file_io.h"
#include "drawing/svg_canvas.h"
#include "export/pdf_writer.h"
#include "export/print_layout.h"
#include "ui/drawing_view.h"
#include "ui/print_commands.h"
#include "ui/screen_fit.h"

namespace vornak {

namespace {

// Index of "Kontaktna naprezanja" in the view list; it must follow the order of the items added in
// the constructor, and only this view shows the combination selector.
constexpr int kPressureView = 2;
constexpr int kFileWidth = 3000;  // pixels of a saved PNG, and the width of a saved SVG's canvas

// The path in the file system's encoding, as the std::string writers take it.
std::string Path8(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace

// The extension is compared in lower case, so "Plan.SVG" is written as SVG. Any exception a writer
// throws becomes the returned text, so the caller only has to test for an empty string.
QString SaveDrawingFile(const TDrawing& drawing, const QString& title, const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    try {
        if (ext == QLatin1String("svg")) {
            SaveSvg(drawing, Path8(path), kFileWidth);
        } else if (ext == QLatin1String("png")) {
            // The PNG is encoded in memory first, then handed to WriteFileAtomic in one call.
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            DrawingPicture(drawing, kFileWidth).save(&buffer, "PNG");
            WriteFileAtomic(Path8(path),
                            std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        } else if (ext == QLatin1String("pdf")) {
            // One page laid out at the drawing's own scale; the layout gets its own copy of the
            // drawing through the shared pointer.
            const TPrintPage page = LayoutDrawingAtScale(std::make_shared<const TDrawing>(drawing));
            WritePdf({page}, title.toStdString(), Path8(path));
        } else {
            return QStringLiteral("Nepoznata vrsta datoteke: ") + QFileInfo(path).fileName() +
                   QStringLiteral(" (crtež se sprema kao .svg, .png ili .pdf)");
        }
    } catch (const std::exception& e) {
        return QString::fromStdString(ErrorMessage(e));
    }
    return {};
}

// `pages` is captured by reference in the paint handler; that holds only because exec() blocks
// until the preview closes, so every paint request comes while `pages` still exists.
void PrintDrawing(const TDrawing& drawing, const QString& title, QWidget* parent) {
    const std::vector<TPrintPage> pages{LayoutDrawingAtScale(std::make_shared<const TDrawing>(drawing))};
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Ispis crteža"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, parent,
                     [&pages](QPrinter* p) { PrintPages(pages, *p); });
    preview.resize(FitToScreen(QSize(900, 1000), parent));
    preview.exec();
}

// Combination `lc` is checked against both NumLC and the size of LC before indexing, so 0 (the
// governing one) or a number past either bound returns `result` unchanged. For example, lc 3 with
// NumLC 2 gives the governing pressure. A pressure that SolvePressure marks invalid also leaves
// the governing one in place.
TCalcResult WithPressureOf(const TCalcResult& result, const TVornakInput& in, int lc) {
    TCalcResult shown = result;
    if (lc < 1 || lc > in.NumLC || lc > static_cast<int>(in.LC.size())) return shown;
    const TLoadCase& c = in.LC[static_cast<std::size_t>(lc - 1)];
    const TPressure p = SolvePressure(in.B, in.L, c.N, c.Mx, c.My);
    if (!p.Valid) return shown;
    shown.PressUls = p;
    shown.LcPressUls = lc;
    return shown;
}

// `staleBar` is taken into this page's layout between the tool row and the view, and the view gets
// the whole remaining height.
TDrawingPage::TDrawingPage(const TDrawing& drawing, QLabel* staleBar, QWidget* parent)
    : QWidget(parent), drawing_(drawing) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel = new QWidget;
    auto* top = new QHBoxLayout(panel);
    top->setContentsMargins(8, 6, 8, 6);
    top->setSpacing(6);
    top->addWidget(new QLabel(QStringLiteral("Prikaz:")));
    viewList_ = new QComboBox;
    viewList_->addItems({"Nacrt armature s iskazom", "Geometrija temelja", "Kontaktna naprezanja"});
    viewList_->setMinimumWidth(220);
    top->addWidget(viewList_);
    combinationLabel_ = new QLabel(QStringLiteral("Kombinacija:"));
    top->addSpacing(8);
    top->addWidget(combinationLabel_);
    combinationList_ = new QComboBox;
    combinationList_->setObjectName(QStringLiteral("CombinationList"));
    combinationList_->setMinimumWidth(200);
    combinationList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combinationList_->setToolTip(QStringLiteral("Kombinacija čija se kontaktna naprezanja prikazuju"));
    top->addWidget(combinationList_);
    top->addStretch(1);

    // The view keeps a reference to drawing_, which is itself a reference to the caller's drawing,
    // so that drawing must outlive the page.
    view_ = new TDrawingView(drawing_);
    struct TTool {
        const char* Caption;
        const char* Tip;
        std::function<void()> Run;
    };
    const TTool tools[] = {
        {"Cijeli crtež", "Crtež u cijelosti u prozoru (dvoklik, tipka 0)", [this] { view_->Fit(); }},
        {"1:1", "Crtež u mjerilu na zaslonu: milimetar papira je milimetar zaslona",
         [this] { view_->ActualSize(); }},
        {"Kopiraj", "Crtež u međuspremnik kao SVG i PNG (Ctrl+C)", [this] { emit CopyRequested(); }},
        {"Spremi crtež...", "Crtež kao SVG, PNG ili PDF u mjerilu", [this] { emit SaveRequested(); }},
        {"Ispis crteža...", "Crtež u mjerilu na pisač (Ctrl+P na crtežu)", [this] { emit PrintRequested(); }},
    };
    // TabFocus keeps a mouse click on a button from taking the keyboard focus, so the drawing view
    // keeps receiving Ctrl+C and Ctrl+P.
    for (const TTool& t : tools) {
        auto* button = new QPushButton(QString::fromUtf8(t.Caption));
        button->setObjectName(QString::fromUtf8(t.Caption));
        button->setToolTip(QString::fromUtf8(t.Tip));
        button->setFocusPolicy(Qt::TabFocus);
        top->addWidget(button);
        connect(button, &QPushButton::clicked, this, t.Run);
        // Without a drawing none of them has anything to act on.
        exports_.push_back(button);
    }
    layout->addWidget(panel);
    layout->addWidget(staleBar);
    layout->addWidget(view_, 1);

    // Fit() runs before DrawingChoiceChanged so the rebuilt drawing, whatever its extents, is
    // fitted to the view when it is next painted.
    connect(viewList_, &QComboBox::currentIndexChanged, this, [this] {
        UpdateCombinationVisibility();
        view_->Fit();
        emit DrawingChoiceChanged();
    });
    connect(combinationList_, &QComboBox::currentIndexChanged, this, [this] { emit DrawingChoiceChanged(); });
    // The view's Ctrl+P and Ctrl+C come out as the page's own signals, so one handler serves both
    // the keys and the buttons.
    connect(view_, &TDrawingView::PrintRequested, this, &TDrawingPage::PrintRequested);
    connect(view_, &TDrawingView::CopyRequested, this, &TDrawingPage::CopyRequested);
    // Buttons start disabled until there is a drawing, and the selector starts hidden unless the
    // pressure view is chosen.
    SetExportsEnabled(false);
    UpdateCombinationVisibility();
}

void TDrawingPage::SetExportsEnabled(bool on) {
    for (QPushButton* b : exports_)
        b->setEnabled(on);
}

void TDrawingPage::UpdateCombinationVisibility() {
    const bool pressure = viewList_->currentIndex() == kPressureView;
    combinationLabel_->setVisible(pressure);
    combinationList_->setVisible(pressure);
}

// The blocker holds until return, early return included, so clearing and refilling never emits
// DrawingChoiceChanged. Item data is 0 for the governing entry and k for the others. Example:
// governing 2 of 3 gives "name2 (mjerodavna)"→0, name1→1, name3→3. A kept choice of 3 stays; a
// kept 2 is not found and falls to index 0, which is the same combination.
void TDrawingPage::SetCombinations(const TVornakInput& in, const TCalcResult& result, bool valid) {
    const int kept = ChosenCombination();
    const QSignalBlocker block(combinationList_);
    combinationList_->clear();
    if (!valid) return;
    const int governing = result.LcPressUls;
    auto name = [&in](int k) { return QString::fromStdString(in.LC[static_cast<std::size_t>(k - 1)].Naziv); };
    if (governing >= 1 && governing <= in.NumLC && governing <= static_cast<int>(in.LC.size()))
        combinationList_->addItem(name(governing) + QStringLiteral(" (mjerodavna)"), 0);
    for (int k = 1; k <= in.NumLC && k <= static_cast<int>(in.LC.size()); ++k)
        if (k != governing) combinationList_->addItem(name(k), k);
    const int at = combinationList_->findData(kept);
    combinationList_->setCurrentIndex(at >= 0 ? at : 0);
}

// An empty list has index -1 and counts as the governing combination.
int TDrawingPage::ChosenCombination() const {
    return combinationList_->currentIndex() >= 0 ? combinationList_->currentData().toInt() : 0;
}

// A name typed without an extension takes it from the chosen filter: for "SVG crtež (*.svg)", mid
// after "*" gives ".svg)" and chopped(1) drops the ")", so "plan" becomes "plan.svg". This relies
// on each filter ending in ")" right after its extension.
QString TDrawingPage::ChooseDrawingFile(const QString& proposed) {
    QFileDialog dialog(this, QStringLiteral("Spremi crtež"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("SVG crtež (*.svg)"), QStringLiteral("PNG slika (*.png)"),
                           QStringLiteral("PDF u mjerilu (*.pdf)")});
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    QString path = dialog.selectedFiles().first();
    // A name typed without an extension takes the chosen type's.
    if (QFileInfo(path).suffix().isEmpty()) {
        const QString filter = dialog.selectedNameFilter();
        path += filter.mid(filter.indexOf(QLatin1String("*.")) + 1).chopped(1);
    }
    return path;
}

// Nothing happens without a drawing or when the dialog is cancelled. The dialog proposes an SVG
// name, a failure shows the writer's text in a message box, and success shows nothing.
void TDrawingPage::CmdSaveDrawing(const QString& title, const QString& proposedBase) {
    if (!view_->HasDrawing()) return;
    const QString path = ChooseDrawingFile(proposedBase + QStringLiteral(".svg"));
    if (path.isEmpty()) return;
    const QString error = SaveDrawingFile(drawing_, title, path);
    if (!error.isEmpty()) QMessageBox::critical(this, QStringLiteral("Vornak"), error);
}

}  // namespace vornak
