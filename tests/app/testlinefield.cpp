// The one-line fields of the stores: a stored text longer than the typing
// limit is kept whole, what the user inserts is cut to the limit and cleaned
// of line breaks and refused characters.
#include "app/linefield.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

class TestLineField : public QObject
{
    Q_OBJECT
private slots:
    // Each row builds a field with makeLineField from a limit and a set of refused characters,
    // sets the stored text from the program, types and then pastes at the end, and compares the
    // result. The rows with limit 0 expect four or five characters back, so a limit of 0 cuts
    // nothing here.
    void edits_data()
    {
        QTest::addColumn<QString>("stored"); // set by the program
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("typed"); // typed at the end ("\b": Backspace)
        QTest::addColumn<QString>("pasted"); // then pasted at the end
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const QString& stored, int limit, const QString& refused,
                             const QString& typed, const QString& pasted, const QString& expected) {
            QTest::newRow(name) << stored << limit << refused << typed << pasted << expected;
        };
        // 1000 characters plus 27 more makes 1027, past the limit of 1000, so the stored text
        // alone already overruns it.
        const QString note = QString(1000, QLatin1Char('x')) + QStringLiteral("       <05.03.2005 9:05:07>");
        row("stored longer than the limit kept", note, 1000, {}, {}, {}, note);
        row("typing into a long text refused", note, 1000, {}, "y", {}, note);
        row("pasting into a long text refused", note, 1000, {}, {}, "yy", note);
        row("a long text shortened", note, 1000, {}, "\b", {}, note.chopped(1));
        // Two Backspaces leave 1025 characters, still over the limit, so the typed "ab" is
        // refused.
        row("shortened: grows no more", note, 1000, {}, "\b\bab", {}, note.chopped(2));
        row("typing up to the limit", "abc", 5, {}, "defg", {}, "abcde");
        // "abc" leaves room for two more of the limit of 5, so only "12" of the paste is kept.
        row("paste cut to fit", "abc", 5, {}, {}, "12345", "abc12");
        row("refused typed", {}, 30, "=", "a=b", {}, "ab");
        row("refused pasted", {}, 30, "=", {}, "a=b=c", "abc");
        row("refused kept in a stored text", "a=b", 30, "=", "c", {}, "a=bc");
        row("pasted LF", "a", 0, {}, {}, "b\nc", "ab c");
        // Each CR LF pair becomes a single space, not two, so "b\r\nc\r\n" gives "b c ".
        row("pasted CR LF", "a", 0, {}, {}, "b\r\nc\r\n", "ab c ");
        row("pasted CR", "a", 0, {}, {}, "b\rc", "ab c");
        row("pasted Unicode breaks", "a", 0, {}, {},
            QString("b") + QChar::LineSeparator + "c" + QChar::ParagraphSeparator, "ab c ");
        // The break turns into a space first and the cut comes after it: " xyz" keeps its first
        // two characters, " x".
        row("break cut to the limit", "abc", 5, {}, {}, "\r\nxyz", "abc x");
    }
    void edits()
    {
        QFETCH(QString, stored);
        QFETCH(int, limit);
        QFETCH(QString, refused);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QLineEdit field;
        makeLineField(&field, limit, refused);
        field.setText(stored);
        // Text set by the program is kept whole, even past the limit or holding refused
        // characters.
        QCOMPARE(field.text(), stored);
        // The cursor goes to the end with nothing selected, so typing and pasting append.
        field.end(false);
        if (!typed.isEmpty())
            QTest::keyClicks(&field, typed);
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            field.paste();
        }
        QCOMPARE(field.text(), expected);
        // The cursor ends just after what was inserted.
        QCOMPARE(field.cursorPosition(), int(expected.size()));
    }
};

QTEST_MAIN(TestLineField)
#include "testlinefield.moc"
