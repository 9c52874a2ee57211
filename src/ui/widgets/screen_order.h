#pragma once

class QWidget;

// Puts the children of `root`, and of every widget under it, in the order of their layouts, so
// that assistive technology reads them as they stand on screen; then chains keyboard focus
// through the focusable ones in that same order. Widgets outside any layout keep their order.
// Cheap when nothing moved: it only compares.
void followScreenOrder(QWidget *root);
