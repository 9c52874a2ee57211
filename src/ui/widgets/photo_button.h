#pragma once

#include "core/api/api.h"

#include <QCoroTask>
#include <QPushButton>

#include <optional>

// The outlined button that chooses a photo to send: it opens the file picker, takes the first
// file marked when it is a picture the service takes (else tells why in a red snack bar), and
// shows the chosen file's name, or "Photo" while none is chosen.
class PhotoButton : public QPushButton {
    Q_OBJECT
public:
    explicit PhotoButton(QWidget *parent = nullptr);

    const std::optional<UploadFile> &file() const { return m_file; }

Q_SIGNALS:
    // A new photo was chosen.
    void chosen();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> choose();
    // The label, cut with an ellipsis to the button's width.
    void showLabel();

    std::optional<UploadFile> m_file;
};
