/*
 * Turns the list of characters that text1251::unencodable() finds into the user's message, or an
 * empty string when that list is empty.
 */
#include "core/codepagecheck.h"

#include "core/textfile.h"

#include <QStringList>

namespace {

// Joins the characters with spaces inside quotes: the characters a, b and c become "a b c".
QString quoted(const QStringList& chars)
{
    return QLatin1Char('"') + chars.join(QLatin1Char(' ')) + QLatin1Char('"');
}

} // namespace

QString codePageWarning(const QString& text)
{
    const QStringList chars = text1251::unencodable(text);
    if (chars.isEmpty())
        return QString();
    return QStringLiteral("Символы %1 нельзя сохранить в кодировке Windows-1251: "
                          "при сохранении они будут заменены знаком \"?\".")
        .arg(quoted(chars));
}

// Unlike codePageWarning(), the message names the whole path as well as the characters.
QString unstorablePathMessage(const QString& path)
{
    const QStringList chars = text1251::unencodable(path);
    if (chars.isEmpty())
        return QString();
    return QStringLiteral("Путь \"%1\" содержит символы %2, которых нет в кодировке Windows-1251: "
                          "его нельзя сохранить.\n\rПереименуйте файл или выберите другой.")
        .arg(path, quoted(chars));
}
