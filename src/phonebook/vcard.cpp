/*
 * Reads and writes vCard text for the phone book. readVCards unfolds the physical lines into
 * content lines, parses each property (group dropped, quoted-printable and charset decoded) and
 * fills a VCard only from properties at nesting depth 1. contactOfCard then flattens a card into
 * the book's one-line name, phone and e-mail fields. The other way, cardOfContact splits a
 * contact's fields back into phones, mails, links and notes, and writeVCards emits version 4.0
 * cards with escaped values, folded at 75 bytes. No state is kept between calls.
 */
#include "phonebook/vcard.h"

#include "core/textfile.h"
#include "phonebook/contactstore.h"
#include "shared/bytelines.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// The part of a content line before its value, up to the first ":" outside
// double quotes; -1 when there is no ":".
qsizetype valueColon(QByteArrayView line)
{
    // Toggled at each double quote, so a colon inside a quoted parameter value such as TYPE="a:b"
    // is not taken as the start of the value.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

bool isQuotedPrintable(QByteArrayView line)
{
    const qsizetype colon = valueColon(line);
    // Only the parameters are searched, case-insensitively, so both "ENCODING=QUOTED-PRINTABLE"
    // and 2.1's bare "QUOTED-PRINTABLE" count; a line starting with ":" has no parameters and
    // never counts.
    return colon > 0 && line.first(colon).toByteArray().toUpper().contains("QUOTED-PRINTABLE");
}

// Unfolds the physical lines into content lines. A line starting with a
// blank or tab continues the one before (the blank goes, as in 3.0 and 4.0;
// 2.1 folds before a blank that belongs to the value, which then stays); a
// quoted-printable value ending in "=" goes on in the next line.
QList<QByteArray> contentLines(QByteArrayView bytes)
{
    // The UTF-8 byte order mark is dropped so that the first line compares equal to "BEGIN:VCARD".
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QList<QByteArray> out;
    // Set by a "VERSION:2.1" line and cleared at each "BEGIN:VCARD", so the folding rule is chosen
    // card by card.
    bool v21 = false;
    bool softBreak = false;
    for (const QByteArrayView line : byteLines(bytes)) {
        if (softBreak && !out.isEmpty()) {
            // The soft break "=" is chopped and the next line appended whole, leading blank
            // included; "NOTE;QUOTED-PRINTABLE:ab=" then "cd" gives "NOTE;QUOTED-PRINTABLE:abcd".
            out.last().chop(1);
            out.last() += line;
        } else if (!out.isEmpty() && !line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            out.last() += v21 ? line : line.sliced(1);
        } else {
            out.append(line.toByteArray());
            const QByteArray upper = out.last().trimmed().toUpper();
            if (upper == "BEGIN:VCARD")
                v21 = false;
            else if (upper == "VERSION:2.1")
                v21 = true;
        }
        // Checked again after every append, so a joined line that still ends in "=" pulls in the
        // line after it too.
        softBreak = out.last().endsWith('=') && isQuotedPrintable(out.last());
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray fromQuotedPrintable(QByteArrayView in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        // Both hex digits must exist and be valid: "=D0=9F" gives the bytes 0xD0 0x9F, while a
        // trailing "=" or "=G1" is copied as it stands.
        if (in[i] == '=' && i + 2 < in.size() && hexValue(in[i + 1]) >= 0 && hexValue(in[i + 2]) >= 0) {
            out += char(hexValue(in[i + 1]) * 16 + hexValue(in[i + 2]));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

QString decodeCharset(const QByteArray& bytes, const QByteArray& charset)
{
    const QByteArray cs = charset.toLower();
    // No CHARSET parameter means UTF-8.
    if (cs.isEmpty() || cs == "utf-8" || cs == "utf8")
        return QString::fromUtf8(bytes);
    if (cs == "windows-1251" || cs == "cp1251" || cs == "cp-1251")
        return text1251::decode(bytes);
    if (cs == "iso-8859-1" || cs == "latin1" || cs == "us-ascii")
        return QString::fromLatin1(bytes);
    // Other names go to QStringDecoder; a name it does not know falls back to UTF-8.
    QStringDecoder decoder(cs.constData());
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

// Backslash escapes of 3.0 and 4.0: "\n" "\N" a line break, "\," "\;" "\\"
// the character; any other backslash stays.
QString unescape(QStringView in)
{
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 == in.size()) {
            out += c;
            continue;
        }
        const QChar next = in[i + 1];
        if (next == QLatin1Char('n') || next == QLatin1Char('N'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char(',') || next == QLatin1Char(';') || next == QLatin1Char('\\'))
            out += next;
        else {
            // An unknown escape keeps its backslash, and the next character is handled in its own
            // round, so "\t" stays the two characters "\t".
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

// Splits at ";" not escaped by a backslash, escapes kept.
QList<QStringView> splitComponents(QStringView in)
{
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < in.size(); ++i) {
        // Skipping the escaped character keeps "\;" inside its component: "Doe;John\;Jr" gives
        // "Doe" and "John\;Jr".
        if (in[i] == QLatin1Char('\\'))
            ++i;
        else if (in[i] == QLatin1Char(';')) {
            parts << in.sliced(start, i - start);
            start = i + 1;
        }
    }
    // The last part is always added, even when empty, so "a;" gives two parts and an empty input
    // gives one.
    parts << in.sliced(qMin(start, in.size()));
    return parts;
}

struct Property
{
    QByteArray name; // upper case, group taken off
    QString value; // decoded, escapes still in
};

// False for a line with no colon or with nothing before it, and for base64 values, so the caller
// skips them.
bool parseProperty(const QByteArray& line, Property* p)
{
    const qsizetype colon = valueColon(line);
    if (colon <= 0)
        return false;
    const QList<QByteArray> head = line.first(colon).split(';');
    QByteArray name = head.first().trimmed().toUpper();
    // A group prefix goes: "ITEM1.TEL" becomes "TEL".
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    QByteArray encoding;
    QByteArray charset;
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QByteArray param = head.at(i).trimmed();
        const qsizetype eq = param.indexOf('=');
        const QByteArray key = eq < 0 ? QByteArray() : param.first(eq).toUpper();
        QByteArray value = eq < 0 ? param : param.sliced(eq + 1);
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.sliced(1, value.size() - 2);
        if (key == "ENCODING"
            || (key.isEmpty() && (value.toUpper() == "QUOTED-PRINTABLE" || value.toUpper() == "BASE64")))
            encoding = value.toUpper();
        else if (key == "CHARSET")
            charset = value;
    }
    // Quoted-printable is undone on the bytes first; only then are they turned into text with the
    // charset.
    QByteArray raw = line.sliced(colon + 1);
    if (encoding == "QUOTED-PRINTABLE")
        raw = fromQuotedPrintable(raw);
    else if (encoding == "B" || encoding == "BASE64")
        return false; // pictures and sounds: nothing the phone book keeps
    p->name = name;
    p->value = decodeCharset(raw, charset);
    return true;
}

// A field of the phone book: one line, no field separator in it.
QString cleanField(QString text)
{
    // CRLF is replaced first so a Windows line break becomes one blank, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Repeated because a removal can join the pieces of a new separator: "%%&&" loses its inner
    // "%&" and leaves "%&", removed in the next round.
    for (;;) {
        const qsizetype before = text.size();
        text.remove(QStringLiteral("%&"));
        text.remove(QStringLiteral("&%"));
        if (text.size() == before)
            break;
    }
    return text.trimmed();
}

QStringList nonEmpty(const QStringList& list)
{
    QStringList out;
    for (const QString& s : list) {
        const QString t = s.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

bool looksLikeMail(const QString& s)
{
    // One "@" with at least one character on each side and no whitespace, comma or semicolon
    // anywhere.
    static const QRegularExpression mail(QStringLiteral("^[^\\s@,;]+@[^\\s@,;]+$"));
    return mail.match(s).hasMatch();
}

bool looksLikeUrl(const QString& s)
{
    return s.contains(QStringLiteral("://")) || s.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
}

QByteArray escapeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Backslash, comma and semicolon get a backslash before them; a newline becomes "\n" and a
        // carriage return is dropped.
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
            continue;
        }
        if (c == QLatin1Char('\r'))
            continue;
        out += c;
    }
    return out.toUtf8();
}

// One content line, folded at 75 bytes without cutting a UTF-8 sequence.
void appendFolded(QByteArray& out, const QByteArray& line)
{
    qsizetype start = 0;
    qsizetype room = 75;
    // The first line holds 75 bytes, each continuation 74, since its leading blank counts toward
    // the limit.
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls at the start of a
        // character.
        while (cut > start && (uchar(line[cut]) & 0xC0) == 0x80)
            --cut;
        out += line.sliced(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = 74;
    }
    out += line.sliced(start);
    out += "\r\n";
}

} // namespace

QList<VCard> readVCards(const QByteArray& bytes)
{
    QList<VCard> cards;
    // Counts nested BEGINs; a new VCard is appended only at an outer BEGIN, and depth never goes
    // below zero, so a stray END changes nothing. Properties are read only at depth 1, so
    // cards.last() always exists there.
    int depth = 0;
    for (const QByteArray& line : contentLines(bytes)) {
        const QByteArray upper = line.trimmed().toUpper();
        if (upper == "BEGIN:VCARD") {
            if (depth++ == 0)
                cards.append(VCard());
            continue;
        }
        if (upper == "END:VCARD") {
            depth = qMax(0, depth - 1);
            continue;
        }
        if (depth != 1)
            continue; // outside a card, or a card inside one (2.1 AGENT)
        Property p;
        if (!parseProperty(line, &p))
            continue;
        VCard& card = cards.last();
        // A later FN or N replaces the earlier one; TEL, EMAIL, URL and NOTE values accumulate.
        if (p.name == "FN")
            card.fn = unescape(p.value);
        else if (p.name == "N") {
            card.n.clear();
            for (const QStringView part : splitComponents(p.value))
                card.n << unescape(part);
        } else if (p.name == "TEL") {
            // 4.0 may give the number as a "tel:" address.
            const QString tel = unescape(p.value);
            card.tel << (tel.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive) ? tel.sliced(4) : tel);
        } else if (p.name == "EMAIL")
            card.email << unescape(p.value);
        else if (p.name == "URL")
            card.url << unescape(p.value);
        else if (p.name == "NOTE")
            card.note << unescape(p.value);
    }
    return cards;
}

Contact contactOfCard(const VCard& card)
{
    Contact c;
    c.name = cleanField(card.fn);
    if (c.name.isEmpty() && !card.n.isEmpty()) {
        // Prefixes, given name, other names, family name, suffixes.
        const auto part = [&](int i) { return i < card.n.size() ? card.n.at(i) : QString(); };
        // "N:Doe;John;;Dr.;" gives "Dr. John Doe"; empty parts leave no double blanks.
        c.name = cleanField(nonEmpty({ part(3), part(1), part(2), part(0), part(4) }).join(QLatin1Char(' ')));
    }
    c.phone = cleanField(nonEmpty(card.tel).join(QStringLiteral(", ")));
    const QStringList mails = nonEmpty(card.email);
    const QStringList urls = nonEmpty(card.url);
    QStringList notes;
    for (const QString& note : card.note)
        notes << nonEmpty(note.split(QLatin1Char('\n')));
    // A card with exactly one mail or link and no notes gets a single link: the URL as it is, or
    // "mailto:" plus the address. Otherwise mails, links and note lines are joined with ", ".
    if (mails.size() + urls.size() == 1 && notes.isEmpty())
        c.email = cleanField(mails.isEmpty() ? urls.first() : QStringLiteral("mailto:") + mails.first());
    else
        c.email = cleanField((mails + urls + notes).join(QStringLiteral(", ")));
    return c;
}

VCard cardOfContact(const Contact& contact)
{
    VCard card;
    card.fn = contact.name.trimmed();
    // Phones are split at "," or ";", and pieces without any digit are dropped.
    for (const QString& tel : contact.phone.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString t = tel.trimmed();
        if (std::any_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); }))
            card.tel << t;
    }
    // Split at ", ", the separator contactOfCard joins with; a "mailto:" piece goes back to a
    // plain address.
    for (const QString& piece : nonEmpty(contact.email.split(QStringLiteral(", ")))) {
        if (piece.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
            card.email << piece.sliced(7);
        else if (looksLikeUrl(piece))
            card.url << piece;
        else if (looksLikeMail(piece))
            card.email << piece;
        else
            card.note << piece;
    }
    // An attached file has no vCard property here, so its path is kept as a note starting "Файл:
    // ".
    if (pictureIndex(contact.picture) == kAttachedFile)
        card.note << QStringLiteral("Файл: ") + contact.picture;
    return card;
}

QByteArray writeVCards(const QList<VCard>& cards)
{
    QByteArray out;
    for (const VCard& card : cards) {
        appendFolded(out, "BEGIN:VCARD");
        appendFolded(out, "VERSION:4.0");
        appendFolded(out, "FN:" + escapeText(card.fn));
        // N is the name's parts; a whole name of the phone book goes in as
        // the given name, which programs show as it is.
        QByteArray n = "N:";
        // Without name parts the whole name goes in as the given name: "N:;Ann Lee;;;".
        if (card.n.isEmpty())
            n += ";" + escapeText(card.fn) + ";;;";
        else {
            // Exactly five components are written, empty ones padded.
            for (qsizetype i = 0; i < 5; ++i)
                n += (i ? ";" : "") + escapeText(i < card.n.size() ? card.n.at(i) : QString());
        }
        appendFolded(out, n);
        for (const QString& tel : card.tel)
            appendFolded(out, "TEL;VALUE=text:" + escapeText(tel));
        for (const QString& mail : card.email)
            appendFolded(out, "EMAIL:" + escapeText(mail));
        for (const QString& url : card.url)
            appendFolded(out, "URL:" + url.toUtf8());
        for (const QString& note : card.note)
            appendFolded(out, "NOTE:" + escapeText(note));
        appendFolded(out, "END:VCARD");
    }
    return out;
}
