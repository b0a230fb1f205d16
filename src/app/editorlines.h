#pragma once
// The lines of a text editor as the user sees them, every character kept.
// QTextDocument::toPlainText() would turn a no-break space into a plain
// blank, so a stored text shown in an editor and saved again unchanged would
// come back different; the raw text keeps it. A line break typed with
// Shift+Enter (a line separator inside its block) ends a line as well.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QTextDocument>

inline QString editorText(const QTextDocument* doc)
{
    QString text = doc->toRawText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// No lines for an empty editor.
inline QStringList editorLines(const QTextDocument* doc)
{
    return doc->isEmpty() ? QStringList() : editorText(doc).split(QLatin1Char('\n'));
}
