// The clipboard history and its monitor against a clipboard the test plays:
// what is recorded and when, the "#buffer" escaping, put back, delete and the
// two clears, AddBuffer, the preview and the note limit, and odd clipboards.
#include "clipboard/clipboardhistory.h"
#include "clipboard/clipboardsession.h"
#include "support/fakeclipboard.h"

#include <QDateTime>
#include <QTest>

namespace {

// clipboardNote stamps with this time, and note_data expects the stamp as seven spaces and
// "<05.03.2005 9:05:07>", 27 characters in all; so 973 characters of text plus the stamp make
// exactly 1000 and 974 make 1001.
const QDateTime kMorning(QDate(2005, 3, 5), QTime(9, 5, 7)); // stamp of 27 characters

// Runs the steps of a scenario. "copy:T" another program copies T;
// "picture", "secret:T" it copies a picture / a password; "busy" and "free"
// it holds / lets go of the clipboard; "tick" and "tick off" Timer_Buf's step
// with monitoring on / off; "put back:N", "delete:N", "clear history",
// "empty clipboard" the commands.
void run(ClipboardSession& s, FakeClipboard& cb, const QStringList& steps)
{
    // Steps run strictly in order. An unknown step makes QFAIL mark the test failed and return
    // from run, so the steps after it are not run.
    for (const QString& step : steps) {
        // section with only a start index takes everything after the first colon, so "copy:a:b"
        // copies "a:b", "copy:" copies the empty text, and steps without a colon get an empty arg.
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (step.startsWith("copy:"))
            cb.copy(arg);
        else if (step == "picture")
            cb.copyPicture();
        else if (step.startsWith("secret:"))
            cb.copySecret(arg);
        else if (step == "busy")
            cb.busy = true;
        else if (step == "free")
            cb.busy = false;
        else if (step == "tick")
            s.tick(true);
        else if (step == "tick off")
            s.tick(false);
        else if (step.startsWith("put back:"))
            s.putBack(arg.toInt());
        else if (step.startsWith("delete:"))
            s.remove(arg.toInt());
        else if (step == "clear history")
            s.clearHistory();
        else if (step == "empty clipboard")
            s.emptyClipboard();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// Reads record(0) up to record(size()-1), so the list keeps the history's own order, which
// monitor_data gives newest first.
QStringList records(const ClipboardHistory& h)
{
    QStringList out;
    for (qsizetype i = 0; i < h.size(); ++i)
        out << h.record(i);
    return out;
}

} // namespace

class TestClipboardHistory : public QObject
{
    Q_OBJECT
private slots:
    void monitor_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("history"); // newest first
        QTest::addColumn<QString>("clipboard"); // its text at the end
        // Every text the session wrote to the clipboard, in order; texts only copied by another
        // program do not appear.
        QTest::addColumn<QStringList>("writes"); // what the organizer put on it

        // The second copy of the same text is not a new entry; only a change against the newest
        // record counts.
        QTest::newRow("same text twice: once") << QStringList { "copy:A", "tick", "copy:A", "tick", "tick" }
                                               << QStringList { "A" } << "A" << QStringList {};
        QTest::newRow("A B A: three") << QStringList { "copy:A", "tick", "copy:B", "tick", "copy:A", "tick" }
                                      << QStringList { "A", "B", "A" } << "A" << QStringList {};
        // Only the text present when the tick reads is seen, so "A" is overwritten before any tick
        // and is never recorded.
        QTest::newRow("two copies between ticks: the last")
            << QStringList { "copy:A", "copy:B", "tick" } << QStringList { "B" } << "B" << QStringList {};
        // A line that is exactly "#buffer" gets a leading space, and the escaped text is recorded
        // and also written back. The next tick sees the session's own write, which equals the
        // newest record, and adds nothing.
        QTest::newRow("#buffer line written back escaped, recorded once")
            << QStringList { "copy:x\n#buffer\ny", "tick", "tick" } << QStringList { "x\n #buffer\ny" }
            << "x\n #buffer\ny" << QStringList { "x\n #buffer\ny" };
        // The raw text is compared after escaping: a second raw "#buffer" escapes to the newest
        // record " #buffer", so it is neither recorded nor written again, and the clipboard is
        // left holding the raw text.
        QTest::newRow("#buffer text copied again: once")
            << QStringList { "copy:#buffer", "tick", "copy:#buffer", "tick", "tick" } << QStringList { " #buffer" }
            << "#buffer" << QStringList { " #buffer" };
        // Every marker line is escaped separately, and the CR LF line ends stay as they were.
        QTest::newRow("only #buffer lines") << QStringList { "copy:#buffer\r\n#buffer\r\n", "tick", "tick" }
                                            << QStringList { " #buffer\r\n #buffer\r\n" } << " #buffer\r\n #buffer\r\n"
                                            << QStringList { " #buffer\r\n #buffer\r\n" };
        // Only whole lines equal to "#buffer" are escaped; "a #buffer" and "#buffers" pass
        // unchanged, so nothing is written back.
        QTest::newRow("#buffer inside a line stays")
            << QStringList { "copy:a #buffer\n#buffers", "tick" } << QStringList { "a #buffer\n#buffers" }
            << "a #buffer\n#buffers" << QStringList {};
        // Index 0, a negative index and index 2 (past the two entries) all do nothing, so nothing
        // is written.
        QTest::newRow("newest entry is not put back")
            << QStringList { "copy:A", "tick", "copy:B", "tick", "put back:0", "put back:-1", "put back:2", "tick" }
            << QStringList { "B", "A" } << "B" << QStringList {};
        // Putting back index 1 writes "A"; the next tick records it as a new entry and keeps the
        // older "A", giving three entries.
        QTest::newRow("older entry put back becomes the newest")
            << QStringList { "copy:A", "tick", "copy:B", "tick", "put back:1", "tick" } << QStringList { "A", "B", "A" }
            << "A" << QStringList { "A" };
        // "\r\n\n" is two empty lines and is dropped, while the final "\n" stays, so "A\n" is
        // written. There is no tick afterwards, so the history is unchanged.
        QTest::newRow("put back leaves out leading empty lines")
            << QStringList { "copy:\r\n\nA\n", "tick", "copy:B", "tick", "put back:1" }
            << QStringList { "B", "\r\n\nA\n" } << "A\n"
            << QStringList { "A\n" };
        // Deleting index 0 or index 3 (out of range for three entries) is ignored; only "delete:1"
        // removes "B".
        QTest::newRow("newest entry is not deleted")
            << QStringList { "copy:A", "tick", "copy:B", "tick", "copy:C", "tick", "delete:0", "delete:3", "delete:1" }
            << QStringList { "C", "A" } << "C" << QStringList {};
        // Once the history is empty, the unchanged clipboard text "B" counts as new at the next
        // tick.
        QTest::newRow("clear history records the clipboard again") << QStringList { "copy:A", "tick", "copy:B", "tick",
            "clear history", "tick" } << QStringList { "B" } << "B" << QStringList {};
        // Emptying writes an empty text, which the fake logs as "<empty>". An empty text is never
        // recorded, so "A" stays.
        QTest::newRow("empty clipboard keeps the history") << QStringList { "copy:A", "tick", "empty clipboard",
            "tick" } << QStringList { "A" } << "" << QStringList { "<empty>" };
        // A picture leaves the last recorded text as the newest record, so "A" copied again
        // afterwards is a duplicate and is not recorded.
        QTest::newRow("picture keeps the last text") << QStringList { "copy:A", "tick", "picture", "tick", "copy:A",
            "tick" } << QStringList { "A" } << "A" << QStringList {};
        QTest::newRow("password is not recorded")
            << QStringList { "copy:A", "tick", "secret:hunter2", "tick", "copy:B", "tick" } << QStringList { "B", "A" }
            << "B" << QStringList {};
        // Ticks made while the clipboard is busy record nothing; the first tick after "free" reads
        // it.
        QTest::newRow("busy clipboard: next tick tries again") << QStringList { "busy", "copy:A", "tick", "tick",
            "free", "tick" } << QStringList { "A" } << "A" << QStringList {};
        QTest::newRow("monitoring off records nothing, on records the clipboard")
            << QStringList { "copy:A", "tick off", "copy:B", "tick off" } << QStringList {} << "B" << QStringList {};
        // The first tick with monitoring on records whatever text is there, even if it was copied
        // while monitoring was off.
        QTest::newRow("switched on: the text copied while off")
            << QStringList { "copy:A", "tick off", "tick" } << QStringList { "A" } << "A" << QStringList {};
        QTest::newRow("empty text is not recorded")
            << QStringList { "copy:", "tick" } << QStringList {} << "" << QStringList {};
        // The NUL is added as a QChar, so the text is not cut at the NUL as a C string would be;
        // it must survive recording intact.
        QTest::newRow("nul characters kept") << QStringList { QStringLiteral("copy:a") + QChar(0) + "b", "tick" }
                                             << QStringList { QStringLiteral("a") + QChar(0) + "b" }
                                             << QStringLiteral("a") + QChar(0) + "b" << QStringList {};
    }
    // Each row gets a fresh fake clipboard and session, then checks the history, the final
    // clipboard text and the log of writes.
    void monitor()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, history);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, writes);
        FakeClipboard cb;
        ClipboardSession s(cb);
        run(s, cb, steps);
        QCOMPARE(records(s.history()), history);
        QCOMPARE(cb.text(), clipboard);
        QCOMPARE(cb.writes, writes);
    }

    // The clipboard is read once per change, not once per tick.
    void readsOnlyAfterAChange()
    {
        FakeClipboard cb;
        ClipboardSession s(cb);
        cb.copy("A");
        // The first tick reads once and records; cb.reads counts each attempt to read.
        QCOMPARE(s.tick(true), ClipboardSession::Tick::Recorded);
        // Ticks with no change in between do not read at all, so reads stays at 1.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(s.tick(true), ClipboardSession::Tick::Unchanged);
        QCOMPARE(cb.reads, 1);
        cb.busy = true;
        cb.copy("B");
        // Each busy tick still counts as a read: 1 + 2 skipped + 1 recorded = 4. The last
        // Unchanged tick adds none.
        QCOMPARE(s.tick(true), ClipboardSession::Tick::Skipped);
        QCOMPARE(s.tick(true), ClipboardSession::Tick::Skipped);
        cb.busy = false;
        QCOMPARE(s.tick(true), ClipboardSession::Tick::Recorded);
        QCOMPARE(s.tick(true), ClipboardSession::Tick::Unchanged);
        QCOMPARE(cb.reads, 4);
    }

    // ListBox_Buf2's form of the history and AddBuffer over it.
    void addBuffer_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // Three records in line form, newest first, each followed by a "#buffer" line. Record 1 is
        // "", "", "b1", "", "b2"; its leading empty lines are dropped, and the rest is joined with
        // CR LF into "b1\r\n\r\nb2".
        const QStringList three { "c1", "c2", "#buffer", "", "", "b1", "", "b2", "#buffer", "a", "#buffer" };
        QTest::newRow("first record") << three << 0 << "c1\r\nc2";
        QTest::newRow("leading empty lines left out") << three << 1 << "b1\r\n\r\nb2";
        QTest::newRow("last record") << three << 2 << "a";
        // Index 3 lies past the third marker, so it yields an empty text, as do 40 and -1.
        QTest::newRow("past the last marker") << three << 3 << "";
        QTest::newRow("far past") << three << 40 << "";
        QTest::newRow("negative") << three << -1 << "";
        QTest::newRow("empty record") << QStringList { "", "#buffer", "x", "#buffer" } << 0 << "";
        // The last record is read to the end of the list even without a closing marker.
        QTest::newRow("no marker at the end") << QStringList { "a", "#buffer", "b" } << 1 << "b";
        QTest::newRow("empty list") << QStringList {} << 0 << "";
    }
    void addBuffer()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(AddBuffer(lines, index), text);
    }

    void linesOfTheHistory()
    {
        FakeClipboard cb;
        ClipboardSession s(cb);
        // The second text begins with empty lines and mixes line ends; the third ends in a marker
        // line, which is escaped when recorded.
        for (const QString& t :
            { QStringLiteral("a"), QStringLiteral("\n\nb1\r\n\r\nb2\n"), QStringLiteral("c1\rc2\n#buffer") }) {
            cb.copy(t);
            s.tick(true);
        }
        const QStringList lines = s.history().lines();
        // The newest record comes first, and its escaped " #buffer" line is not a separator. A
        // lone "\r" splits "c1" from "c2". A final "\n" adds no empty line, and leading empty
        // lines are kept in the stored form.
        QCOMPARE(lines,
            (QStringList { "c1", "c2", " #buffer", "#buffer", "", "", "b1", "", "b2", "#buffer", "a", "#buffer" }));
        // AddBuffer joins the record's lines with CR LF and keeps the escaped line.
        QCOMPARE(AddBuffer(lines, 0), "c1\r\nc2\r\n #buffer");
        // history().text(i) must agree with AddBuffer on the line form for each of the three
        // records.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s.history().text(i), AddBuffer(lines, i));
    }

    void preview_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        // 54 'x' and then 'y', so a cut that falls one character short or long shows at the 55th
        // place.
        const QString s55 = QString(54, QLatin1Char('x')) + QLatin1Char('y');
        QTest::newRow("54: whole") << s55.left(54) << s55.left(54);
        QTest::newRow("55: whole") << s55 << s55;
        QTest::newRow("56: loses the last") << s55 + QLatin1Char('z') << s55;
        // 27 + 2 + 26 = 55: the CR LF counts as two characters and is kept as it is in the
        // preview.
        QTest::newRow("line ends count") << QString(27, QLatin1Char('a')) + "\r\n" + QString(40, QLatin1Char('b'))
                                         << QString(27, QLatin1Char('a')) + "\r\n" + QString(26, QLatin1Char('b'));
    }
    void preview()
    {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        QCOMPARE(bufferPreview(text), preview);
        ClipboardHistory h;
        // offer returns true for a text not yet recorded, which puts it at index 0.
        QVERIFY(h.offer(text));
        QCOMPARE(h.preview(0), preview);
    }

    void note_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QStringList>("noteLines");
        const QString stamp = "       <05.03.2005 9:05:07>";
        // 973 + 27-character stamp = 1000, which is still allowed.
        QTest::newRow("1000 with the stamp: added")
            << QString(973, QLatin1Char('a')) << true << QStringList { QString(973, QLatin1Char('a')) + stamp };
        // A refused note is still built in full, stamp included; only fits is false.
        QTest::newRow("1001: refused") << QString(974, QLatin1Char('a')) << false
                                       << QStringList { QString(974, QLatin1Char('a')) + stamp };
        // The line end counts as CR LF: 485 + 2 + 486 + 27 = 1000. The note splits at the line
        // end, and only the last line carries the stamp.
        QTest::newRow("line ends count as CR LF")
            << QString(485, QLatin1Char('a')) + "\r\n" + QString(486, QLatin1Char('b')) << true
            << QStringList { QString(485, QLatin1Char('a')), QString(486, QLatin1Char('b')) + stamp };
        // One more 'b' gives 1001, so the note is refused.
        QTest::newRow("one more over") << QString(485, QLatin1Char('a')) + "\r\n" + QString(487, QLatin1Char('b'))
                                       << false
                                       << QStringList { QString(485, QLatin1Char('a')),
                                              QString(487, QLatin1Char('b')) + stamp };
    }
    void note()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(QStringList, noteLines);
        const ClipboardNote n = clipboardNote(text, kMorning);
        QCOMPARE(n.fits, fits);
        QCOMPARE(n.noteLines, noteLines);
        // n.line is the single-line form whose length decides fits: at most 1000 characters.
        QCOMPARE(n.line.size() <= 1000, fits);
    }

    // Odd clipboards: nothing crashes or is lost, the record gives back what
    // was copied (escaped), and the line form agrees with it.
    void badInput_data()
    {
        QTest::addColumn<QString>("text");
        // Lines are added until the size reaches 10 * 1024 * 1024 UTF-16 units. Each line carries
        // the current size, so no two lines are equal. The reserve avoids regrowing the string on
        // every append.
        QString big;
        big.reserve(10 * 1024 * 1024);
        while (big.size() < 10 * 1024 * 1024)
            big += QStringLiteral("строка текста с буфера обмена %1\n").arg(big.size());
        QTest::newRow("10 MB") << big;
        QTest::newRow("1 MB line") << QString(1024 * 1024, QChar(0x44f));
        // sizeof - 1 drops only the array's terminating NUL, and fromLatin1 with an explicit
        // length keeps the embedded NULs.
        static const char nuls[] = "a\0b\n\0#buffer\0\n#buffer\n";
        QTest::newRow("NUL characters") << QString(3, QChar(0)) + QString::fromLatin1(nuls, sizeof nuls - 1)
                + QString(2, QChar(0));
        QString markers;
        // 10000 marker lines that alternate "\n" and "\r\n" endings, every one of which must be
        // escaped.
        for (int i = 0; i < 10000; ++i)
            markers += QLatin1String(i % 2 ? "#buffer\r\n" : "#buffer\n");
        QTest::newRow("only #buffer lines") << markers;
        QTest::newRow("#buffer without a line end") << "#buffer";
        QTest::newRow("lone surrogates") << QString(QChar(0xd800)) + "x" + QChar(0xdc00) + "\r";
        QTest::newRow("line ends only") << "\r\n\n\r\r\n";
    }
    void badInput()
    {
        QFETCH(QString, text);
        FakeClipboard cb;
        ClipboardSession s(cb);
        cb.copy(text);
        QCOMPARE(s.tick(true), ClipboardSession::Tick::Recorded);
        // If escaping changed the text, the write-back equals the record; otherwise the clipboard
        // is simply unchanged.
        QCOMPARE(s.tick(true), ClipboardSession::Tick::Unchanged); // an escaped write-back is not recorded again
        const ClipboardHistory& h = s.history();
        QCOMPARE(h.size(), 1);
        QCOMPARE(h.record(0), escapeMarkers(text));
        QCOMPARE(cb.text(), h.record(0));
        // Each escaped marker line gains exactly one space, so "#buffer" (7 characters) becomes "
        // #buffer" (8).
        QCOMPARE(h.record(0).size(), text.size() + historyLines(text).count(QStringLiteral("#buffer")));
        QVERIFY(!historyLines(h.record(0)).contains(QStringLiteral("#buffer")));
        const QStringList lines = h.lines();
        // After escaping, the only bare "#buffer" in the line form is the separator after the
        // single record.
        QCOMPARE(lines.count(QStringLiteral("#buffer")), 1);
        QCOMPARE(lines.size(), historyLines(text).size() + 1);
        QCOMPARE(AddBuffer(lines, 0), h.text(0));
        // The preview is the record's first 55 characters, even for the 10 MB and 1 MB texts.
        QCOMPARE(h.preview(0), h.record(0).left(55));
    }

    void tenThousandRecords()
    {
        FakeClipboard cb;
        ClipboardSession s(cb);
        // Each text ends in a marker line, so the first tick escapes it and writes it back, and
        // the second tick sees that write as unchanged. The result is one entry per i.
        for (int i = 0; i < 10000; ++i) {
            cb.copy(QStringLiteral("запись %1\n#buffer").arg(i));
            s.tick(true);
            s.tick(true);
        }
        const ClipboardHistory& h = s.history();
        QCOMPARE(h.size(), 10000);
        const QStringList lines = h.lines();
        // Each record is two lines plus its marker: 3 × 10000 = 30000.
        QCOMPARE(lines.size(), 30000);
        // The history is newest first, so index i holds the text copied at step 9999 - i.
        for (int i : { 0, 1, 4999, 9999 })
            QCOMPARE(AddBuffer(lines, i), QStringLiteral("запись %1\r\n #buffer").arg(9999 - i));
        // 9999 is the oldest and is allowed because it is not index 0. The text written back keeps
        // the record's own "\n", not the CR LF that AddBuffer joins with.
        QVERIFY(s.putBack(9999));
        QCOMPARE(cb.text(), "запись 0\n #buffer");
    }
};

// No widgets are made here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestClipboardHistory)
#include "testclipboardhistory.moc"
