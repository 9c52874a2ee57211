#pragma once

#include "core/platform/clipboard.h"

// The desktop's clipboard.
class DesktopClipboard final : public Clipboard {
public:
    void setText(const QString &text) override;
};

// The clipboard that the screens use: the desktop's unless another was installed.
Clipboard &clipboard();
// Installs a clipboard (not owned; null brings back the desktop's).
void setClipboard(Clipboard *clipboard);
