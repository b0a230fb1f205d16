/*
 * Verifies at start-up that Qt can decode the files' codec; otherwise it reports why on stderr and
 * in a box whose closing quits the application.
 */
#include "desktop/codeccheck.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringDecoder>

#include <cstdio>

bool checkCodecAtStart(const char* codecName)
{
    if (QStringDecoder(codecName).isValid())
        return true;
    const QString text = QStringLiteral(
        "Программа не может работать: в системе нет кодировки Windows-1251, в которой хранятся все её файлы.\n"
        "Эту кодировку Qt берёт из библиотеки ICU. Установите Qt 6 с поддержкой ICU и запустите программу снова.");
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Ошибка запуска"), text, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, qApp, &QCoreApplication::quit);
    // open() returns at once, so false comes back before the user answers, and the box deletes
    // itself when closed.
    box->open();
    return false;
}
