// The verdict beside the tool buttons: always one line, so the pages below it never move when a
// long verdict comes; what does not fit ends in "..." and the whole text is in the tooltip.
#pragma once

#include <QLabel>
#include <QString>

namespace vornak {

class TVerdictLabel : public QLabel {
    Q_OBJECT

  public:
    explicit TVerdictLabel(QWidget* parent = nullptr);

    // The whole verdict; the label shows as much of it as fits.
    void SetFullText(const QString& text);
    QString FullText() const { return full_; }
    // True when the label shows less than the whole verdict.
    bool Elided() const { return text() != full_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Elide();
    void FixHeight();

    QString full_;
};

}  // namespace vornak
