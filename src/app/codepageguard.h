#pragma once
// Tells the user, as soon as characters that the data files' code page has
// no byte for are typed or pasted into an editor, that they will be saved as
// "?". The files stay Windows-1251, so these characters cannot be kept; the
// user learns it before the save, not from the file afterwards.

#include <QHash>
#include <QObject>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QTextDocument;
class QWidget;
class TForm6;

class CodePageGuard : public QObject
{
    Q_OBJECT
public:
    explicit CodePageGuard(TForm6& box, QObject* parent = nullptr);

    // Watches every text field and text area below root, the read-only
    // ones included (they are checked when edited).
    void watchAll(QWidget* root);
    void watch(QPlainTextEdit* editor);
    void watch(QLineEdit* editor);

    // The warning for the characters (each once).
    static QString warningText(const QStringList& chars);

private:
    void inserted(const QStringList& chars);
    void warnNow();

    TForm6& m_box;
    QHash<QLineEdit*, QStringList> m_lineChars; // what each field held already
    QStringList m_pending; // characters of the warning not yet shown
};
