#pragma once
// Reading the contact list file of a web browser ("Импортировать контакты
// Opera").
//
// The file is UTF-8 text; its first line is exactly "Opera Hotlist version
// 2.0", lines 2 and 3 are not used, and from line 4 on a line "#CONTACT" (M)
// starts a block of seven lines: M+2 holds the name and M+4 the mail address,
// each after the first "=" of its line; the scan ends after a block whose
// line M+6 is "-". Lines of a block past the end of the file read as empty.
//
// Each contact becomes the contact line
//   name "%& - &%" "mailto:" address "%&0"
// Texts are taken into the code page of the phone book: a character it lacks
// becomes "?". A "&" is dropped from the name and the address, as the
// phone book's editors drop it, so that no field can hold a separator.

#include <QByteArray>
#include <QStringList>

struct ContactImport
{
    enum Result {
        TooShort, // 6 lines or fewer: nothing happens, no message
        NotContactList, // "Файл не является" / "контакт листом Opera!"
        Imported,
    };
    Result result = TooShort;
    QStringList contactLines; // in file order
};

ContactImport readContactList(const QByteArray& bytes);

// The lines of the file as the import sees them: split at LF, CR LF or a lone
// CR (no empty last line after a final line end), a UTF-8 byte order mark
// dropped, invalid UTF-8 decoded as a substitute character.
QStringList importLines(const QByteArray& bytes);
