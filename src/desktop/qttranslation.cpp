/*
 * Loads Qt's Russian texts into the running application.
 */
#include "desktop/qttranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

bool loadQtTranslation(const QString& folder)
{
    const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    const QString name = QStringLiteral("qtbase_ru");
    // Parented to the application, so an installed translator lives as long as it does.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(name, dir) && QCoreApplication::installTranslator(translator))
        return true;
    // A translator that failed to load or install is dropped here.
    delete translator;
    qWarning("Qt's Russian translation %s.qm was not found in %s: Qt's own texts stay English", qPrintable(name),
        qPrintable(QDir::toNativeSeparators(dir)));
    return false;
}
