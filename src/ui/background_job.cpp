// The window's background work: generation, cancel flag, captured exceptions.
#include "ui/background_job.h"

#include <new>
#include <stdexcept>

#include "common/file_io.h"

namespace vornak {

TBackgroundJob::TBackgroundJob(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(1);
}

TBackgroundJob::~TBackgroundJob() {
    Cancel();
    pool_.waitForDone();
}

quint64 TBackgroundJob::Supersede() {
    cancel_->store(true);
    // Each run gets a flag of its own, so a new start does not clear the flag an older run still reads.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    return ++*generation_;
}

void TBackgroundJob::Cancel() {
    Supersede();
}

QString TBackgroundJob::ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Nema dovoljno memorije za proračun.");
    } catch (const std::exception& e) {
        return QString::fromStdString(ErrorMessage(e));
    } catch (...) {
    }
    return QStringLiteral("Neočekivana greška u proračunu.");
}

}  // namespace vornak
