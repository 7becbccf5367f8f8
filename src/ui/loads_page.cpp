// The load combinations page.
#include "ui/loads_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/load_grid.h"

namespace vornak {

// Builds the load-combination page from top to bottom: a hidden note strip, two lines explaining
// the forces, the add and delete buttons with a row counter, and the grid. The page never edits
// the grid itself: the buttons only emit its signals, and the counter follows the grid's
// RowsChanged.
TLoadsPage::TLoadsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    actionsNote_ = new QLabel;
    actionsNote_->setWordWrap(true);
    actionsNote_->setStyleSheet(
        "QLabel { background-color: #fff3b0; color: #5a4a00; padding: 4px 8px; "
        "border-bottom: 1px solid #d8c060; font-weight: bold; }");
    // Shown only once SetActionsNote receives a non-empty text.
    actionsNote_->hide();
    layout->addWidget(actionsNote_);

    auto* panel = new QWidget;
    auto* top = new QVBoxLayout(panel);
    top->setContentsMargins(8, 8, 8, 6);
    top->setSpacing(2);
    top->addWidget(new QLabel(
        "Unesite PRORAČUNSKE vrijednosti sila na vrhu temelja (GSN). N je tlačna sila (pozitivna)."));
    top->addWidget(
        new QLabel("M_x - moment oko osi x (ekscentricitet u smjeru y, duž L);   "
                   "M_y - moment oko osi y (ekscentricitet u smjeru x, duž B)."));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->setSpacing(8);
    auto* add = new QPushButton("Dodaj kombinaciju");
    add->setMinimumWidth(130);
    auto* del = new QPushButton("Obriši zadnju");
    del->setMinimumWidth(110);
    // Clicks are passed on as the page's own signals; whoever connects them adds or removes the
    // rows.
    connect(add, &QPushButton::clicked, this, &TLoadsPage::AddRequested);
    connect(del, &QPushButton::clicked, this, &TLoadsPage::DeleteLastRequested);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addStretch(1);
    counter_ = new QLabel;
    counter_->setToolTip("Insert dodaje redak, Delete briše trenutni, Ctrl+V lijepi retke iz tablice.");
    buttons->addWidget(counter_);
    top->addLayout(buttons);
    layout->addWidget(panel);

    grid_ = new TLoadGrid;
    // Stretch factor 1 gives the grid all the height that the note and the panel leave.
    layout->addWidget(grid_, 1);
    connect(grid_, &TLoadGrid::RowsChanged, this, &TLoadsPage::UpdateCounter);
}

void TLoadsPage::SetActionsNote(const QString& text) {
    actionsNote_->setText(text);
    actionsNote_->setVisible(!text.isEmpty());
}

void TLoadsPage::UpdateCounter() {
    // Counts every grid row, including the single empty row of an empty project, which reads as 1.
    counter_->setText(QString::number(grid_->rowCount()) + " / " + QString::number(TLoadGrid::kMaxRows));
}

}  // namespace vornak
