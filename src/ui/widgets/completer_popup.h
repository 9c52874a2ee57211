#pragma once

class QCompleter;
class QWidget;

// Lets a completer's list zoom with the page: the list becomes a pop-up of the given field, so
// the zoom wrapper embeds it like the pop-ups of Qt's own controls.
void embedCompleterPopup(QCompleter *completer, QWidget *field);
