#include "phonebook/contactimport.h"

#include "core/textfile.h"
#include "shared/bytelines.h"

#include <QStringDecoder>

#include <array>

namespace {

const QByteArray kHeader = QByteArrayLiteral("Opera Hotlist version 2.0");

QByteArrayView withoutBom(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// The characters the Windows-1251 code page holds.
class CodePageChars
{
public:
    CodePageChars()
    {
        m_has.fill(false);
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        for (const QChar c : text1251::decode(all))
            m_has[c.unicode()] = true;
    }
    bool has(QChar c) const { return m_has[c.unicode()]; }

private:
    std::array<bool, 0x10000> m_has;
};

// UTF-8 to a text the code page can hold: each character it lacks (a
// character outside the basic plane counts once) becomes "?".
QString toCodePage(QByteArrayView utf8)
{
    static const CodePageChars chars;
    // A byte order mark at the start of a line is a character like any other
    // here (the file's own mark is gone already), so it is not dropped.
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QString text = decoder(utf8);
    qsizetype out = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (chars.has(c)) {
            text[out++] = c;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        text[out++] = QLatin1Char('?');
    }
    text.truncate(out);
    return text;
}

QString valueAfterEquals(QByteArrayView line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return {};
    QString value = toCodePage(line.sliced(eq + 1));
    // Only the field separators go; a removal can join a new one ("%%&&").
    // Every other "&" is part of the name or address.
    for (;;) {
        const qsizetype before = value.size();
        value.remove(QStringLiteral("%&"));
        value.remove(QStringLiteral("&%"));
        if (value.size() == before)
            break;
    }
    return value;
}

} // namespace

QStringList importLines(const QByteArray& bytes)
{
    QStringList out;
    for (const QByteArrayView line : byteLines(withoutBom(bytes)))
        out.append(toCodePage(line));
    return out;
}

ContactImport readContactList(const QByteArray& bytes)
{
    ContactImport import;
    // Only the lines a block uses are decoded, so a large file of another kind
    // is turned away without decoding all of it.
    const QList<QByteArrayView> lines = byteLines(withoutBom(bytes));
    const qsizetype count = lines.size();
    if (count <= 6)
        return import;
    if (lines.at(0) != QByteArrayView(kHeader)) {
        import.result = ContactImport::NotContactList;
        return import;
    }
    import.result = ContactImport::Imported;
    auto lineAt = [&](qsizetype i) { return i < count ? lines.at(i) : QByteArrayView(); };
    qsizetype i = 3;
    while (i < count - 2) {
        if (lines.at(i) != QByteArrayView("#CONTACT")) {
            ++i;
            continue;
        }
        const QString name = valueAfterEquals(lineAt(i + 2));
        const QString address = valueAfterEquals(lineAt(i + 4));
        import.contactLines.append(name + QStringLiteral("%& - &%mailto:") + address + QStringLiteral("%&0"));
        const bool last = lineAt(i + 6) == QByteArrayView("-");
        i += 7;
        if (last)
            break;
    }
    return import;
}
