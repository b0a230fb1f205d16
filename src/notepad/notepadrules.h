#pragma once
// Small rules of the notepad tab, kept apart from the widgets.

#include <QString>

// One step of the page-name ticker: a text of 16 characters or more loses its
// first character; a shorter one gets the page caption appended (after a
// separator of six blanks, "*" and six blanks when a named page is open, or
// eight blanks and "Блокнот - Главная " for the first page) and then loses
// its first character.
QString tickerStep(const QString& label, bool namedPageOpen, const QString& pageCaption);

// Where an export of the notepad goes: the name chosen in the save dialog with
// the extension (".txt", ".html") appended, always, even to a name that
// already ends in it ("a.txt" gives "a.txt.txt"); empty when the dialog was
// cancelled. `exists`: something of that name is already there (a symbolic
// link too, even a broken one), so the user is asked before it is replaced.
struct ExportTarget
{
    QString path;
    bool exists = false;
};
ExportTarget exportTarget(const QString& chosen, const QString& extension);
