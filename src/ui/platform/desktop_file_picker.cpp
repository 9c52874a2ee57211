#include "ui/platform/desktop_file_picker.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

QCoro::Task<std::vector<UploadFile>> DesktopFilePicker::pickImages(QObject *context, QString title) {
    auto *widget = qobject_cast<QWidget *>(context);
    // Owned by the window, which outlives the page that asked.
    QPointer<QFileDialog> dialog = new QFileDialog(widget ? widget->window() : nullptr, title);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QLatin1Char('(') + FilePicker::imagePatterns().join(QLatin1Char(' ')) +
                          QLatin1Char(')'));
    dialog->open();
    const int outcome = co_await qCoro(dialog.data(), &QFileDialog::finished);
    std::vector<UploadFile> files;
    if (!dialog)
        co_return files;
    if (outcome == QDialog::Accepted)
        for (const QString &path : dialog->selectedFiles())
            files.push_back(UploadFile{QFileInfo(path).fileName(), path, std::nullopt});
    dialog->deleteLater();
    co_return files;
}

namespace {
FilePicker *installed = nullptr;
}

FilePicker &filePicker() {
    static DesktopFilePicker desktop;
    return installed ? *installed : desktop;
}

void setFilePicker(FilePicker *picker) {
    installed = picker;
}
