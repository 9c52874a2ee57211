#include "first_paint_probe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStyleFactory>

// The yardstick of the start-up benchmark: the least a Qt Widgets program shows, a main window
// with one label in the Fusion style, started and timed as the application is.
int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const FirstPaintProbe probe(QStringLiteral("minimalLabel"));
    QMainWindow window;
    auto *label = new QLabel(QStringLiteral("KELDRA Events"));
    label->setObjectName(QStringLiteral("minimalLabel"));
    window.setCentralWidget(label);
    window.resize(440, 860);
    window.show();
    return app.exec();
}
