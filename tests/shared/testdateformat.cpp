// The date and time stamp: token replacement and the expansion order.
#include "shared/dateformat.h"

#include <QTest>

namespace {
// Builds a local date and time from its parts. Seconds default to 0, so rows that only care about
// the minute can leave them out.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}
} // namespace

class TestDateFormat : public QObject
{
    Q_OBJECT
private slots:
    // ReplaceToken puts "V" in place of the token, which makes the replaced spot visible. The rows
    // require that only the first occurrence changes, that matching is case-sensitive, that an
    // absent token leaves the text as it was, and that a two-character token needs both characters
    // next to each other.
    void replaceToken_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("result");
        QTest::newRow("first occurrence only") << "mm:mm"
                                               << "mm"
                                               << "V:mm";
        QTest::newRow("last position") << "a H"
                                       << "H"
                                       << "a V";
        // The lower-case h does not match H, so only the second character is replaced.
        QTest::newRow("case-sensitive") << "hH"
                                        << "H"
                                        << "hV";
        QTest::newRow("absent") << "abc"
                                << "yy"
                                << "abc";
        QTest::newRow("two-character token needs both") << "M-1"
                                                        << "M1"
                                                        << "M-1";
    }
    void replaceToken()
    {
        QFETCH(QString, text);
        QFETCH(QString, token);
        QFETCH(QString, result);
        QCOMPARE(ReplaceToken(text, token, "V"), result);
    }

    // Every token at one fixed moment, then the rules of order and of the
    // one-character format.
    void expand_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("sample");
        // 2005-03-05 09:05:07 has a one-digit hour, minute, second, day and month. That shows
        // which tokens pad to two digits (mm, ss, d, M, y) and which do not (H, h).
        const QDateTime sat = at(2005, 3, 5, 9, 5, 7); // Saturday
        // When the whole format is one character, the value comes back with a trailing space. In
        // longer formats the same tokens get none, as the "DD H" and "MM M" rows show.
        QTest::newRow("H") << "H" << sat << "9 ";
        QTest::newRow("h") << "h" << sat << "9 ";
        QTest::newRow("mm") << "mm" << sat << "05";
        QTest::newRow("ss") << "ss" << sat << "07";
        QTest::newRow("d") << "d" << sat << "05 ";
        QTest::newRow("M") << "M" << sat << "03 ";
        // MM gives the month name in the nominative and M1 in the genitive, the form used after a
        // day number in the default format.
        QTest::newRow("MM") << "MM" << sat << "март";
        QTest::newRow("M1") << "M1" << sat << "марта";
        QTest::newRow("DD") << "DD" << sat << "суббота";
        QTest::newRow("y") << "y" << sat << "05 ";
        QTest::newRow("yy") << "yy" << sat << "2005";
        QTest::newRow("default format") << kDefaultTimeFormat << sat << "05 марта 2005г. суббота - 9:05:07";
        // 2005-03-07 is a Monday. A one-letter token at the very end of a longer format is still
        // replaced.
        QTest::newRow("one-letter token last") << "DD H" << at(2005, 3, 7, 14, 30) << "понедельник 14";
        // Plain text is searched like everything else. The d inside "Today" is the first d, so it
        // becomes 05. The y becomes 05 too. The standalone d is a second occurrence and stays as
        // it is.
        QTest::newRow("letters of the text come first") << "Today d" << sat << "To05a05 d";
        // Only the first H becomes 9. The second H is a later occurrence and stays literal.
        QTest::newRow("second occurrence stays") << "H:mm H" << sat << "9:05 H";
        // In the 12-hour form, hour 0 and hour 12 both show as 12, and hour 13 shows as 1.
        QTest::newRow("h at midnight") << "h" << at(2005, 3, 5, 0, 15) << "12 ";
        QTest::newRow("h at noon") << "h" << at(2005, 3, 5, 12, 15) << "12 ";
        QTest::newRow("h after noon") << "h" << at(2005, 3, 5, 13, 15) << "1 ";
        QTest::newRow("yy before y") << "y yy" << sat << "05 2005";
        // If M were replaced first, "MM M" would become "12M M" and MM would no longer be found.
        // Expanding MM first gives "декабрь M", and then M gives 12.
        QTest::newRow("MM before M") << "MM M" << at(2005, 12, 25, 10, 0) << "декабрь 12";
        QTest::newRow("sunday, december genitive") << "DD d M1" << at(2005, 12, 25, 10, 0) << "воскресенье 25 декабря";
    }
    void expand()
    {
        QFETCH(QString, format);
        QFETCH(QDateTime, now);
        QFETCH(QString, sample);
        // The output starts out holding a sample text, so the comparison proves it was
        // overwritten.
        QString out = "Пример";
        QVERIFY(expandTimeFormat(format, now, &out));
        QCOMPARE(out, sample);
    }

    void emptyFormatKeepsTheLastSample()
    {
        QString out = "Пример";
        // An empty format returns false and leaves the previous text in place.
        QVERIFY(!expandTimeFormat(QString(), at(2005, 3, 5, 9, 5), &out));
        QCOMPARE(out, QStringLiteral("Пример"));
    }
};

QTEST_GUILESS_MAIN(TestDateFormat)
#include "testdateformat.moc"
