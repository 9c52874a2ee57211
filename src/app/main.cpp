#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("KELDRA Events"));
    window.resize(420, 820);
    window.show();
    return app.exec();
}
