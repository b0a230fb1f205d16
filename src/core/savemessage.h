#pragma once
// The messages the user gets when a file could not be written or read.

#include <QDir>
#include <QString>

inline QString saveFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удалось сохранить файл \"%1\".\n\r%2").arg(QDir::toNativeSeparators(path), reason);
}

inline QString readFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удалось прочитать файл \"%1\".\n\r%2").arg(QDir::toNativeSeparators(path), reason);
}
