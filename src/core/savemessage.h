#pragma once
// The messages the user gets when a file could not be written or read.

#include <QDir>
#include <QString>

#include <cerrno>

// The reason of a failed save for the user: the common causes in Russian,
// each followed by the system's own words, which the error report and a
// search for help need.
inline QString systemErrorText(int error)
{
    QString text;
    switch (error) {
    case ENOSPC:
        text = QStringLiteral("На диске нет места");
        break;
    case EDQUOT:
        text = QStringLiteral("Исчерпана дисковая квота");
        break;
    case EFBIG:
        text = QStringLiteral("Файл слишком велик");
        break;
    case EROFS:
        text = QStringLiteral("Диск доступен только для чтения");
        break;
    case EACCES:
    case EPERM:
        text = QStringLiteral("Нет прав на запись");
        break;
    case ENOENT:
    case ENOTDIR:
        text = QStringLiteral("Папка не найдена");
        break;
    case EIO:
        text = QStringLiteral("Ошибка ввода-вывода устройства");
        break;
    default:
        return qt_error_string(error);
    }
    return QStringLiteral("%1 (%2)").arg(text, qt_error_string(error));
}

// The reason of a failed read for the user, as systemErrorText() gives it
// for a save, in the words of reading.
inline QString readErrorText(int error)
{
    QString text;
    switch (error) {
    case EACCES:
    case EPERM:
        text = QStringLiteral("Нет прав на чтение");
        break;
    case ENOENT:
        text = QStringLiteral("Файл не найден");
        break;
    case EISDIR:
        text = QStringLiteral("На этом месте папка, а не файл");
        break;
    case ENOMEM:
        text = QStringLiteral("Недостаточно памяти");
        break;
    default:
        return systemErrorText(error);
    }
    return QStringLiteral("%1 (%2)").arg(text, qt_error_string(error));
}

inline QString saveFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удалось сохранить файл \"%1\".\n\r%2").arg(QDir::toNativeSeparators(path), reason);
}

inline QString readFailedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удалось прочитать файл \"%1\".\n\r%2").arg(QDir::toNativeSeparators(path), reason);
}
