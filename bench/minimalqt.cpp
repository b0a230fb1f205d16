// minimalqt: the smallest Qt Widgets program that shows a window, the
// yardstick of the start-up benchmark.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(200, 100);
    window.show();
    return app.exec();
}
