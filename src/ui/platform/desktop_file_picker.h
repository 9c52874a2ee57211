#pragma once

#include "core/platform/file_picker.h"

// The desktop's file-open dialog.
class DesktopFilePicker final : public FilePicker {
public:
    QCoro::Task<std::vector<UploadFile>> pickImages(QObject *context, QString title) override;
};

// The picker that the screens use: the desktop's unless another was installed.
FilePicker &filePicker();
// Installs a picker (not owned; null brings back the desktop's).
void setFilePicker(FilePicker *picker);
