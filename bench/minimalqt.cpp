// minimalqt: the smallest Qt Widgets program that shows a window, the
// yardstick of the start-up benchmark.
//   minimalqt           an empty window (no text: the font system is not
//                       started before the window is shown)
//   minimalqt --label   a window showing one line of text, as a note does
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--label") {
        QLabel label(QStringLiteral("  Купить хлеб и молоко  "));
        label.show();
        return app.exec();
    }
    QWidget window;
    window.resize(200, 100);
    window.show();
    return app.exec();
}
