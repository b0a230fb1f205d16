#pragma once
// Contacts in and out of the phone book as vCard files: what an import would
// add, counted against the book before anything changes, and the import
// itself as one step that keeps the old file (see core/importbackup.h).

#include "core/importsummary.h"

#include <QByteArray>
#include <QStringList>

class ContactStore;

struct ContactImportPlan
{
    QStringList newLines; // contact lines to add, in file order
    ImportSummary summary; // added = newLines.size()
};

// Reads a vCard file against the lines already in the book. A contact
// whose name and phone (the phone by its digits alone, the name without
// regard to case or extra blanks) match one already there or earlier in the
// file is a duplicate; a card without a name is refused. The characters
// without a Windows-1251 byte in the new lines are listed in the summary.
ContactImportPlan planVCardImport(const QStringList& existingLines, const QByteArray& bytes);

// Adds the planned lines through the store's own insert and saves the book
// to `path`, after keeping the old file as "<path>.before-import". False
// with the reason when the old file cannot be kept or the save fails; the
// book is then as it was.
bool applyContactImport(ContactStore& store, const QString& path, const QStringList& newLines, QString* error);

// The phone book as one vCard 4.0 file.
QByteArray contactsAsVCards(const QStringList& lines);
