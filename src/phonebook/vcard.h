#pragma once
// Contacts in the vCard format of phones and mail programs.
//
// Reading takes versions 2.1, 3.0 and 4.0 as they are written: one file of
// many cards ("BEGIN:VCARD" .. "END:VCARD"), folded lines (a line end followed
// by a blank or tab), quoted-printable values with soft line breaks (2.1),
// parameters with or without "TYPE=" and "ENCODING=", the character set of a
// value (UTF-8 when none is named; 2.1 cards of older phones name
// "windows-1251" or "ISO-8859-1"), backslash escapes (3.0, 4.0) and property
// groups ("item1.EMAIL"). Of each card it keeps FN, N, every TEL, EMAIL, URL
// and NOTE; the rest (photos, addresses, dates) is read past.
//
// Writing gives vCard 4.0 (UTF-8, CR LF, lines folded at 75 bytes).
//
// A contact of the phone book has four fields; a card maps onto them as
//   name     FN, or N put together as given name, other names, family name;
//   phone    every TEL, joined by ", ";
//   e-mail   the card's one address as a link ("mailto:" + EMAIL, or the URL)
//            when it has one address and no note; otherwise every address,
//            URL and note line joined by ", ", so that nothing is lost;
//   picture  "0".
// Exported, the phone field splits at "," and ";" into TELs, the e-mail field
// into EMAIL, URL and NOTE lines, and an attached file becomes the note line
// "Файл: <path>".

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct VCard
{
    QString fn;
    QStringList n; // family, given, additional, prefixes, suffixes
    QStringList tel;
    QStringList email;
    QStringList url;
    QStringList note;
};

// The cards of the file in order; a card cut off by the end of the file
// counts with what it has.
QList<VCard> readVCards(const QByteArray& bytes);

// The contact's fields of a card (see the top); name, phone and e-mail are
// one line each, with the field separators of the phone book taken out.
struct Contact;
Contact contactOfCard(const VCard& card);
// The card of a contact line.
VCard cardOfContact(const Contact& contact);

// The cards as a vCard 4.0 file.
QByteArray writeVCards(const QList<VCard>& cards);
