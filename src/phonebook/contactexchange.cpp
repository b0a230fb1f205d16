/*
 * Plans a vCard import by reading every card, pairing stray surrogates and keying each card by
 * name and phone digits against the book and the cards before it. The plan is checked first and
 * then applied: applyContactImport keeps the old file, inserts the planned lines, saves, and puts
 * the old lines back if the save fails. contactsAsVCards goes the other way, turning each usable
 * contact line into one card.
 */
#include "phonebook/contactexchange.h"

#include "core/importbackup.h"
#include "core/textfile.h"
#include "phonebook/contactstore.h"
#include "phonebook/vcard.h"

#include <QSet>

namespace {

QString duplicateKey(const QString& name, QStringView phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c.isDigit())
            digits += c;
    }
    // For example, "  Ivan  Petrov" with "+7 (900) 12-3" gives "ivan petrov\n790012 3" without the
    // blank, that is "ivan petrov\n7900123". The line break keeps the name and the digits from
    // running together.
    return name.simplified().toCaseFolded() + QLatin1Char('\n') + digits;
}

// A surrogate without its pair (a card in UTF-16 cut in the middle of a
// character) becomes U+FFFD, so the field writes and reads back the same.
QString withPairedSurrogates(QString text)
{
    // A valid high and low pair is stepped over as a whole; any other surrogate is alone and is
    // replaced.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

ContactImportPlan planVCardImport(const QStringList& existingLines, const QByteArray& bytes)
{
    ContactImportPlan plan;
    QSet<QString> known;
    // The book's own lines are keyed the same way, so a card matching a contact already there
    // counts as a duplicate.
    for (const QString& line : existingLines)
        known.insert(duplicateKey(contactName(line).toString(), contactPhone(line)));
    QStringList unencodable;
    for (const VCard& card : readVCards(bytes)) {
        Contact contact = contactOfCard(card);
        for (QString* field : { &contact.name, &contact.phone, &contact.email })
            *field = withPairedSurrogates(*field);
        if (contact.name.isEmpty()) {
            const QString what = !contact.phone.isEmpty() ? contact.phone : contact.email;
            plan.summary.refuse(what.isEmpty() ? QStringLiteral("пустая карточка")
                                               : QStringLiteral("карточка без имени (%1)").arg(what.left(40)));
            continue;
        }
        const QString key = duplicateKey(contact.name, contact.phone);
        if (known.contains(key)) {
            ++plan.summary.duplicates;
            continue;
        }
        // Storing the key makes a later card with the same name and phone in this file a duplicate
        // of this one.
        known.insert(key);
        const QString line = contactLine(contact);
        for (const QString& c : text1251::unencodable(line)) {
            // At most 10 different characters are gathered across all new lines, each listed once.
            if (!unencodable.contains(c) && unencodable.size() < 10)
                unencodable << c;
        }
        plan.newLines << line;
    }
    plan.summary.added = int(plan.newLines.size());
    plan.summary.unencodable = unencodable;
    return plan;
}

bool applyContactImport(ContactStore& store, const QString& path, const QStringList& newLines, QString* error)
{
    if (!importbackup::keep(path, error))
        return false;
    // The lines are copied before any insert, so a failed save can restore the book exactly; the
    // old file has already been kept.
    const QStringList before = store.lines();
    for (const QString& line : newLines)
        store.insert(line);
    if (store.save(path, error))
        return true;
    store.setLines(before);
    return false;
}

QByteArray contactsAsVCards(const QStringList& lines)
{
    QList<VCard> cards;
    cards.reserve(lines.size());
    for (const QString& line : lines) {
        const Contact c = SplitContact(line);
        // A line whose name and phone are both empty or blank gives no card, so there can be fewer
        // cards than lines.
        if (!c.name.trimmed().isEmpty() || !c.phone.trimmed().isEmpty())
            cards << cardOfContact(c);
    }
    return writeVCards(cards);
}
