#include "ui/widgets/expand_head.h"

#include "ui/widgets/accessible/accessible_factory.h"

ExpandHead::ExpandHead(bool expanded, QWidget *parent)
    : TapArea(parent) {
    installAccessibleFactory();
    setCheckable(true);
    setChecked(expanded);
}
