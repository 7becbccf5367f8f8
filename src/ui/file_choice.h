// The file dialogs of the windows: one project kind each (its title, filter and suffix), opening
// beside the current file and saving under a proposed name.
#pragma once

#include <QFileDialog>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace vornak {

// The file chosen to open, or empty; the dialog starts in the folder of `current` when there is one.
inline QString ChooseFileToOpen(QWidget* parent, const QString& title, const QString& filter,
                                const QString& suffix, const QString& current) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (!current.isEmpty()) dialog.setDirectory(QFileInfo(current).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

// The file chosen to save to, or empty; asking before an existing file is overwritten is the
// dialog's default.
inline QString ChooseFileToSave(QWidget* parent, const QString& title, const QString& filter,
                                const QString& suffix, const QString& proposed) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

}  // namespace vornak
