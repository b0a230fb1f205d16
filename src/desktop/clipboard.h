#pragma once
// The system clipboard as the clipboard history sees it: read once, written,
// emptied, and a signal when another program (or this one) put something new
// on it. Only Core types, so the window-free monitor can take a Clipboard&.
// LinuxClipboard (linuxclipboard.h) is the real one; FakeClipboard
// (tests/support/fakeclipboard.h) plays the other programs in tests.

#include <QObject>
#include <QString>

class Clipboard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Clipboard() override = default;

    // What one look at the clipboard found.
    struct Reading
    {
        enum Kind {
            Busy, // another program holds the clipboard: try again later
            NoText, // empty, or a picture, a file list ...
            Text, // `text` is what it holds
            Secret, // a text its owner marked as a password: not to be kept
        };
        Kind kind = NoText;
        QString text;
    };

    // Looks at the clipboard once: the text and whether it is a secret come
    // from the same look.
    virtual Reading read() = 0;
    // Puts a text on the clipboard, as copied by this program.
    virtual void writeText(const QString& text) = 0;
    // Leaves the clipboard empty.
    virtual void empty() = 0;

signals:
    // The clipboard may hold something new (its owner changed, or this
    // program wrote to it). Nothing new comes without this signal.
    void changed();
};
