#include "shared/textfold.h"

#include <iterator>

QChar foldSearchChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return QChar(char16_t(u + 0x20));
    // А (0x410) .. Я (0x42F) map to а (0x430) .. я (0x44F); Ъ (0x42A) and
    // Ь (0x42C) are left as they are, Ё (0x401) lies outside the range.
    if (u >= 0x410 && u <= 0x42F && u != 0x42A && u != 0x42C)
        return QChar(char16_t(u + 0x20));
    return c;
}

QString foldSearchText(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = foldSearchChar(c);
    return out;
}

namespace {

// The keys of the Latin layout and what they give in the Russian one, small
// letters and capitals (with Shift).
constexpr char16_t kLatinKeys[] = u"`qwertyuiop[]asdfghjkl;'zxcvbnm,.~QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>";
constexpr char16_t kRussianKeys[] = u"ёйцукенгшщзхъфывапролджэячсмитьбюЁЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ";
static_assert(std::size(kLatinKeys) == std::size(kRussianKeys));

} // namespace

QChar russianKeyChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u > 0x7e)
        return c;
    for (size_t i = 0; i + 1 < std::size(kLatinKeys); ++i) {
        if (kLatinKeys[i] == u)
            return QChar(kRussianKeys[i]);
    }
    return c;
}

QString russianKeyText(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = russianKeyChar(text[i]);
    return out;
}
