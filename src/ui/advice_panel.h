// "Zašto ove dimenzije?" above the report: the governing check and how far B, L, H and the concrete
// class can change. The advice is worked out as a background job after each calculation; a newer
// calculation supersedes it.
#pragma once

#include <QFrame>

#include "model/input.h"

class QLabel;

namespace vornak {

class TBackgroundJob;

class TAdvicePanel : public QFrame {
    Q_OBJECT

  public:
    explicit TAdvicePanel(QWidget* parent = nullptr);

    // Works out the advice for `in` (a copy); the panel shows it when it is ready.
    void ShowFor(const TVornakInput& in);
    void Clear();
    // Waits for the advice being worked out (tests, screenshots; never the window itself).
    void Wait();
    bool Busy() const;

    QString Text() const;

  signals:
    void AdviceReady();

  private:
    QLabel* title_ = nullptr;
    QLabel* body_ = nullptr;
    TBackgroundJob* job_ = nullptr;
};

}  // namespace vornak
