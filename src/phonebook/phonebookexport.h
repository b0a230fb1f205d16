#pragma once
// The phone book as an HTML page ("Сохранить как HTML документ"): a table of
// one row per contact (name in bold, phone, e-mail field) and a closing row
// with the count. An e-mail field starting with "mailto:" or "http://" is a
// link titled with the name and showing the address without that prefix.
//
// Every value from the phone book is escaped: a contact may come from an
// imported file, and its text is shown as it is, never read as markup.

#include "shared/htmlhelpers.h"

#include <QStringList>

class ProgressSink;

// The names list's look that the page carries over.
struct PhoneBookLook
{
    int fontSize = 10; // points
    QString fontName;
    StoredColor fontColor; // text and links
    StoredColor background; // table
    StoredColor highlight; // page (the detail fields' colour)
    SystemColorResolver resolve;
};

QStringList phoneBookAsHtml(const QStringList& contactLines, const PhoneBookLook& look, const QString& siteUrl,
    ProgressSink* progress = nullptr);
