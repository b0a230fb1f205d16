// The search over everything: the matching rules, and the walk over the
// sources' chunks (lines or a load work, the limit, a newer search).
#include "search/searchmatch.h"

#include <QTest>

namespace {

// The line with its matched runs in brackets; "-" when it does not match.
QString marked(const QString& query, const QString& line)
{
    QList<SearchMark> marks;
    if (!SearchQuery(query).matches(line, &marks))
        return QStringLiteral("-");
    QString out = line;
    for (qsizetype i = marks.size() - 1; i >= 0; --i) {
        out.insert(marks.at(i).start + marks.at(i).length, QLatin1Char(']'));
        out.insert(marks.at(i).start, QLatin1Char('['));
    }
    return out;
}

SearchChunk linesChunk(const QStringList& lines)
{
    SearchChunk c;
    c.lines = lines;
    return c;
}

} // namespace

class TestSearchMatch : public QObject
{
    Q_OBJECT
private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // case
        QTest::newRow("Cyrillic capitals") << "привет"
                                           << "ПРИВЕТ, мир"
                                           << "[ПРИВЕТ], мир";
        QTest::newRow("Latin capitals") << "HELLO"
                                        << "say hello"
                                        << "say [hello]";
        QTest::newRow("Ъ and Ь") << "ОБЪЕМ ПЫЛЬ"
                                 << "объем, пыль"
                                 << "[объем], [пыль]";
        QTest::newRow("other capitals") << "ЄВРО"
                                        << "євро"
                                        << "[євро]";
        // ё / е
        QTest::newRow("ё in the line") << "еж"
                                       << "Ёжик"
                                       << "[Ёж]ик";
        QTest::newRow("ё in the query") << "ёлка"
                                        << "елка"
                                        << "[елка]";
        QTest::newRow("Ё capital in both") << "ЁЖ"
                                           << "ёжик"
                                           << "[ёж]ик";
        // wrong keyboard layout
        QTest::newRow("layout: small") << "ghbdtn"
                                       << "Привет всем"
                                       << "[Привет] всем";
        QTest::newRow("layout: capital") << "Ghbdtn"
                                         << "всем привет"
                                         << "всем [привет]";
        QTest::newRow("layout: punctuation keys") << "[kt,"
                                                  << "купить хлеба"
                                                  << "купить [хлеб]а";
        QTest::newRow("layout: ё key") << "`krf"
                                       << "ёлка"
                                       << "[ёлка]";
        QTest::newRow("layout: Latin word still found") << "qt"
                                                        << "Qt 6"
                                                        << "[Qt] 6";
        QTest::newRow("layout: mixed with a right word") << "ghbdtn мир"
                                                         << "мир, привет"
                                                         << "[мир], [привет]";
        // words
        QTest::newRow("any order") << "мир привет"
                                   << "привет, мир"
                                   << "[привет], [мир]";
        QTest::newRow("all must match") << "привет луна"
                                        << "привет, мир"
                                        << "-";
        QTest::newRow("repeated and overlapping") << "пр при"
                                                  << "привет при"
                                                  << "[при]вет [при]";
        QTest::newRow("blanks around") << "  кот \t"
                                       << "мой кот"
                                       << "мой [кот]";
        QTest::newRow("no match") << "кот"
                                  << "кит"
                                  << "-";
        QTest::newRow("empty query") << "   "
                                     << "что угодно"
                                     << "-";
        // Latin / Cyrillic look-alikes
        QTest::newRow("Latin letters in the query") << "Ceрвep"
                                                    << "Сервер упал"
                                                    << "[Сервер] упал";
        QTest::newRow("Cyrillic query, Latin line") << "ТОР"
                                                    << "TOP 10"
                                                    << "[TOP] 10";
        QTest::newRow("look-alike capitals") << "HOBЫЙ"
                                             << "новый год"
                                             << "[новый] год";
        QTest::newRow("markup stays text") << "<b>"
                                           << "a <b>bold</b>"
                                           << "a [<b>]bold</b>";
    }
    void rules()
    {
        QFETCH(QString, query);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(marked(query, line), expected);
    }

    void everyCapitalFolds()
    {
        // Whatever the table, a capital and its small letter compare equal
        // (Latin and the whole Cyrillic block), one character for one.
        for (char16_t u : { char16_t(u'A'), char16_t(0x400) }) {
            const char16_t end = u == u'A' ? char16_t(u'Z' + 1) : char16_t(0x500);
            for (; u < end; ++u) {
                const QChar c(u);
                if (!c.isLetter())
                    continue;
                QVERIFY2(searchFoldChar(c.toUpper()) == searchFoldChar(c.toLower()),
                    qPrintable(QStringLiteral("U+%1").arg(int(u), 4, 16, QLatin1Char('0'))));
            }
        }
    }

    void walk()
    {
        SearchChunk loaded;
        loaded.load = [] { return QStringList { "кот", "пёс", "кот и пёс" }; };
        const SearchSnapshots snapshots {
            { "A", { linesChunk({ "нет", "кот" }), loaded } },
            { "B", { linesChunk({ "котёнок" }) } },
        };
        const QList<SearchHit> hits = searchSnapshots(snapshots, SearchQuery("кот"), 100);
        QList<std::tuple<int, int, qsizetype>> places;
        for (const SearchHit& h : hits)
            places.append({ h.source, h.chunk, h.line });
        const QList<std::tuple<int, int, qsizetype>> expected { { 0, 0, 1 }, { 0, 1, 0 }, { 0, 1, 2 }, { 1, 0, 0 } };
        QCOMPARE(places, expected);

        QCOMPARE(searchSnapshots(snapshots, SearchQuery("кот"), 2).size(), 2);

        // A newer search started: the worker gives up before the next chunk.
        const std::atomic<quint64> current { 8 };
        QVERIFY(searchSnapshots(snapshots, SearchQuery("кот"), 100, &current, 7).isEmpty());
        QCOMPARE(searchSnapshots(snapshots, SearchQuery("кот"), 100, &current, 8).size(), 4);
    }

    void longLineCutAroundMatch()
    {
        const QString line
            = QString(1000, QLatin1Char('x')) + QStringLiteral("находка") + QString(1000, QLatin1Char('y'));
        const SearchSnapshots snapshots { { "A", { linesChunk({ line }) } } };
        const QList<SearchHit> hits = searchSnapshots(snapshots, SearchQuery("находк"), 10);
        QCOMPARE(hits.size(), 1);
        const SearchHit& hit = hits.first();
        QCOMPARE(hit.text.size(), kSearchShownChars);
        QCOMPARE(hit.marks.size(), 1);
        QCOMPARE(hit.text.mid(hit.marks.first().start, hit.marks.first().length), QStringLiteral("находк"));
    }
};

QTEST_GUILESS_MAIN(TestSearchMatch)
#include "testsearchmatch.moc"
