#include "app/codepageguard.h"

#include "app/confirmbox.h"
#include "core/codepagecheck.h"
#include "core/textfile.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

CodePageGuard::CodePageGuard(TForm6& box, QObject* parent)
    : QObject(parent)
    , m_box(box)
{
}

void CodePageGuard::watchAll(QWidget* root)
{
    for (QPlainTextEdit* e : root->findChildren<QPlainTextEdit*>())
        watch(e);
    for (QLineEdit* e : root->findChildren<QLineEdit*>())
        watch(e);
}

void CodePageGuard::watch(QPlainTextEdit* editor)
{
    // Only what was just inserted is looked at, so a keystroke in a long
    // page costs nothing; a page read from a file never holds such
    // characters, and setting it is no edit of the user's.
    connect(editor->document(), &QTextDocument::contentsChange, this, [this, editor](int pos, int, int added) {
        if (added <= 0 || editor->isReadOnly())
            return;
        // The count may take in the document's closing paragraph mark.
        const int end = qMin(pos + added, editor->document()->characterCount() - 1);
        if (end <= pos)
            return;
        QTextCursor c(editor->document());
        c.setPosition(pos);
        c.setPosition(end, QTextCursor::KeepAnchor);
        // The selection gives line breaks as paragraph separators.
        QString text = c.selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        const QStringList chars = text1251::unencodable(text);
        if (!chars.isEmpty())
            inserted(chars);
    });
}

void CodePageGuard::watch(QLineEdit* editor)
{
    connect(editor, &QLineEdit::textEdited, this, [this, editor](const QString& text) {
        const QStringList now = text1251::unencodable(text);
        QStringList fresh;
        const QStringList before = m_lineChars.value(editor);
        for (const QString& ch : now)
            if (!before.contains(ch))
                fresh << ch;
        m_lineChars.insert(editor, now);
        if (!fresh.isEmpty())
            inserted(fresh);
    });
    connect(editor, &QObject::destroyed, this, [this, editor] { m_lineChars.remove(editor); });
}

QString CodePageGuard::warningText(const QStringList& chars)
{
    return codePageWarning(chars.join(QString()));
}

void CodePageGuard::inserted(const QStringList& chars)
{
    const bool scheduled = !m_pending.isEmpty();
    for (const QString& ch : chars)
        if (!m_pending.contains(ch) && m_pending.size() < 10)
            m_pending << ch;
    // After the edit that inserted them has ended (a paste, a key), once
    // for all characters of that edit.
    if (!scheduled)
        QTimer::singleShot(0, this, &CodePageGuard::warnNow);
}

void CodePageGuard::warnNow()
{
    const QStringList chars = std::exchange(m_pending, {});
    if (!chars.isEmpty())
        m_box.showMessage(warningText(chars), TForm6::Picture::Warning);
}
