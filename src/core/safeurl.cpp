#include "core/safeurl.h"

namespace {

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

} // namespace

QString safeOpenAddress(const QString& text)
{
    if (hasControlCharacter(text))
        return {};
    static const QString open[] = { QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("mailto:") };
    for (const QString& prefix : open) {
        if (text.size() > prefix.size() && text.startsWith(prefix, Qt::CaseInsensitive))
            return text;
    }
    const QString www = QStringLiteral("www.");
    if (text.size() > www.size() && text.startsWith(www, Qt::CaseInsensitive))
        return QStringLiteral("http://") + text;
    return {};
}
