#pragma once
// A Clipboard for tests: the test plays the other programs (copy(),
// copyPicture(), copySecret(), holdBusy) and reads what the organizer wrote.

#include "desktop/clipboard.h"

#include <QStringList>

class FakeClipboard : public Clipboard
{
    Q_OBJECT
public:
    using Clipboard::Clipboard;

    Reading content; // what the clipboard holds
    bool busy = false; // another program holds it open
    int reads = 0; // looks taken
    QStringList writes; // texts the organizer put on it

    // Another program copies a text / a picture / a password.
    void copy(const QString& text) { put({ Reading::Text, text }); }
    void copyPicture() { put({ Reading::NoText, QString() }); }
    void copySecret(const QString& text) { put({ Reading::Secret, text }); }

    QString text() const { return content.kind == Reading::Text ? content.text : QString(); }

    Reading read() override
    {
        ++reads;
        if (busy)
            return { Reading::Busy, QString() };
        return content;
    }
    void writeText(const QString& text) override
    {
        writes << text;
        put({ Reading::Text, text });
    }
    void empty() override
    {
        writes << QStringLiteral("<empty>");
        put({ Reading::NoText, QString() });
    }

private:
    void put(const Reading& r)
    {
        content = r;
        emit changed();
    }
};
