#include "ui/platform/desktop_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void DesktopClipboard::setText(const QString &text) {
    if (QClipboard *board = QGuiApplication::clipboard())
        board->setText(text);
}

namespace {
Clipboard *installed = nullptr;
}

Clipboard &clipboard() {
    static DesktopClipboard desktop;
    return installed ? *installed : desktop;
}

void setClipboard(Clipboard *board) {
    installed = board;
}
