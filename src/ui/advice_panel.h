// "Zašto ove dimenzije?" above the report: the governing check and how far B, L, H and the concrete
// class can change. The advice is worked out on a thread of its own after each calculation.
#pragma once

#include <QFrame>
#include <atomic>
#include <memory>
#include <thread>

#include "model/input.h"

class QLabel;

namespace vornak {

class TAdvicePanel : public QFrame {
    Q_OBJECT

  public:
    explicit TAdvicePanel(QWidget* parent = nullptr);
    ~TAdvicePanel() override;

    // Works out the advice for `in` (a copy); the panel shows it when it is ready.
    void ShowFor(const TVornakInput& in);
    void Clear();
    // Waits for the advice being worked out (tests, screenshots).
    void Wait();

    QString Text() const;

  signals:
    void AdviceReady();

  private:
    void JoinWorker();

    QLabel* title_ = nullptr;
    QLabel* body_ = nullptr;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;  // stops the advice being worked out
    int generation_ = 0;
};

}  // namespace vornak
