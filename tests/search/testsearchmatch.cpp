// The search over everything: the matching rules, and the walk over the
// sources' chunks (lines or a load work, the limit, a newer search).
#include "search/searchmatch.h"

#include <QTest>

namespace {

// The line with its matched runs in brackets; "-" when it does not match.
QString marked(const QString& query, const QString& line)
{
    // matches fills marks only as a side output; when it returns false the marks are ignored and
    // the row reads "-".
    QList<SearchMark> marks;
    if (!SearchQuery(query).matches(line, &marks))
        return QStringLiteral("-");
    QString out = line;
    // Goes from the last mark back to the first so that inserting brackets never shifts a start
    // that is still to come. Within one mark, ']' goes in before '[' so the start still points at
    // the right place. For "say hello" with start 4 and length 5: ']' at 9 gives "say hello]",
    // then '[' at 4 gives "say [hello]".
    for (qsizetype i = marks.size() - 1; i >= 0; --i) {
        out.insert(marks.at(i).start + marks.at(i).length, QLatin1Char(']'));
        out.insert(marks.at(i).start, QLatin1Char('['));
    }
    return out;
}

// The lines are set directly, with no load function and no stamp, so the search reads them as they
// are.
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
    // Each row holds a query, one line and the line as marked() should print it.
    // rulesOverAChunk_data reuses these rows, so every row must give the same result in a whole
    // chunk.
    void rules_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // case
        QTest::newRow("Cyrillic capitals") << "привет"
                                           << "ПРИВЕТ, мир"
                                           << "[ПРИВЕТ], мир";
        // Case folds both ways. Rows above and below check Latin and Cyrillic separately, so a
        // fold that covers only one script fails here.
        QTest::newRow("Latin capitals") << "HELLO"
                                        << "say hello"
                                        << "say [hello]";
        // Each blank-separated query word is matched on its own, and each gets its own bracket run
        // in the line.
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
        // ё and е are equal whichever side holds ё. The marks keep the line's own letters, as
        // "[Ёж]ик" shows.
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
        // A word typed in the wrong layout matches its Cyrillic form, whatever the capitals. The
        // expected brackets cover only the converted length.
        QTest::newRow("layout: capital") << "Ghbdtn"
                                         << "всем привет"
                                         << "всем [привет]";
        // Punctuation keys take part in the conversion. Four keys give the four-letter run "хлеб",
        // leaving the trailing "а" unmarked.
        QTest::newRow("layout: punctuation keys") << "[kt,"
                                                  << "купить хлеба"
                                                  << "купить [хлеб]а";
        QTest::newRow("layout: ё key") << "`krf"
                                       << "ёлка"
                                       << "[ёлка]";
        // The conversion is an extra chance, not a replacement. A Latin query still matches the
        // same Latin text.
        QTest::newRow("layout: Latin word still found") << "qt"
                                                        << "Qt 6"
                                                        << "[Qt] 6";
        // A converted word and an already-Cyrillic word can sit in the same query, and both must
        // be found.
        QTest::newRow("layout: mixed with a right word") << "ghbdtn мир"
                                                         << "мир, привет"
                                                         << "[мир], [привет]";
        // words
        QTest::newRow("any order") << "мир привет"
                                   << "привет, мир"
                                   << "[привет], [мир]";
        // Every query word has to match. One missing word empties the whole result, even though
        // "привет" alone would match.
        QTest::newRow("all must match") << "привет луна"
                                        << "привет, мир"
                                        << "-";
        // "пр" and "при" both hit the start of "привет", and the expected row shows one bracket
        // pair there. The second "при" gets its own pair.
        QTest::newRow("repeated and overlapping") << "пр при"
                                                  << "привет при"
                                                  << "[при]вет [при]";
        // Leading and trailing blanks, tabs included, are not part of any word.
        QTest::newRow("blanks around") << "  кот \t"
                                       << "мой кот"
                                       << "мой [кот]";
        QTest::newRow("no match") << "кот"
                                  << "кит"
                                  << "-";
        // A query of blanks only has no words and matches nothing, rather than everything.
        QTest::newRow("empty query") << "   "
                                     << "что угодно"
                                     << "-";
        // Latin / Cyrillic look-alikes
        QTest::newRow("Latin letters in the query") << "Ceрвep"
                                                    << "Сервер упал"
                                                    << "[Сервер] упал";
        // Look-alike letters compare equal across the two scripts in both directions: Latin in the
        // query against Cyrillic in the line, and the reverse.
        QTest::newRow("Cyrillic query, Latin line") << "ТОР"
                                                    << "TOP 10"
                                                    << "[TOP] 10";
        QTest::newRow("look-alike capitals") << "HOBЫЙ"
                                             << "новый год"
                                             << "[новый] год";
        // Angle brackets are matched as plain characters. The mark lands on the literal "<b>" in
        // the line.
        QTest::newRow("markup stays text") << "<b>"
                                           << "a <b>bold</b>"
                                           << "a [<b>]bold</b>";
    }
    void rules()
    {
        QFETCH(QString, query);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        // Every row is checked through the same bracket rendering, so marks must be line offsets
        // in rising order.
        QCOMPARE(marked(query, line), expected);
    }

    // Runs over A–Z and U+0400–U+04FF. Non-letters are skipped, and only the fold of the upper and
    // lower forms of each letter is compared.
    void everyCapitalFolds()
    {
        // Whatever the table, a capital and its small letter compare equal
        // (Latin and the whole Cyrillic block), one character for one.
        for (char16_t u : { char16_t(u'A'), char16_t(0x400) }) {
            // One loop serves both ranges. The range start decides the exclusive end: 'Z'+1 for
            // Latin, 0x500 for Cyrillic.
            const char16_t end = u == u'A' ? char16_t(u'Z' + 1) : char16_t(0x500);
            for (; u < end; ++u) {
                const QChar c(u);
                if (!c.isLetter())
                    continue;
                // On failure the message names the code point as four hex digits, for example
                // U+0410.
                QVERIFY2(searchFoldChar(c.toUpper()) == searchFoldChar(c.toLower()),
                    qPrintable(QStringLiteral("U+%1").arg(int(u), 4, 16, QLatin1Char('0'))));
            }
        }
    }

    // Hits come in order of source, then chunk, then line. A lines chunk and a chunk with a load
    // function are searched alike.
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

        // The third argument caps the number of hits. Here 2 stops the walk after the first two of
        // the four.
        QCOMPARE(searchSnapshots(snapshots, SearchQuery("кот"), 2).size(), 2);

        // A newer search started: the worker gives up before the next chunk.
        const std::atomic<quint64> current { 8 };
        // The search id is compared with the current value. Id 7 against 8 counts as outdated and
        // yields nothing; id 8 matches and yields all four hits.
        QVERIFY(searchSnapshots(snapshots, SearchQuery("кот"), 100, &current, 7).isEmpty());
        QCOMPARE(searchSnapshots(snapshots, SearchQuery("кот"), 100, &current, 8).size(), 4);
    }

    // The search over a chunk finds a line by its folded text, all lines one
    // after the other: the same lines and marks as the rules line by line,
    // whatever stands around the line.
    void rulesOverAChunk_data() { rules_data(); }
    void rulesOverAChunk()
    {
        QFETCH(QString, query);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        const QStringList around { "пусто", "", "" };
        // The tested line is put at each of the four positions among the neighbours. Each position
        // must yield exactly one hit, at that index.
        for (qsizetype at = 0; at <= around.size(); ++at) {
            QStringList lines = around;
            lines.insert(at, line);
            SearchCache cache;
            SearchChunk chunk = linesChunk(lines);
            chunk.stamp = newContentStamp();
            // Both passes share one cache and one stamp. The first builds the folded text, the
            // second searches the kept copy, and results must not differ.
            for (int pass = 0; pass < 2; ++pass) { // the folded text made, then kept
                const QList<SearchHit> hits
                    = searchSnapshots({ { "A", { chunk } } }, SearchQuery(query), 100, nullptr, 0, &cache);
                if (expected == QLatin1String("-")) {
                    QVERIFY(hits.isEmpty());
                    continue;
                }
                QCOMPARE(hits.size(), 1);
                QCOMPARE(hits.first().line, at);
                QString out = hits.first().text;
                for (qsizetype i = hits.first().marks.size() - 1; i >= 0; --i) {
                    const SearchMark& m = hits.first().marks.at(i);
                    out.insert(m.start + m.length, QLatin1Char(']'));
                    out.insert(m.start, QLatin1Char('['));
                }
                QCOMPARE(out, expected);
            }
        }
    }

    // A stamped chunk is loaded and folded once; later searches load it
    // again only to show found lines. A new stamp (a changed text) is
    // searched as it is now, and the old text is dropped.
    void keptTextFollowsItsStamp()
    {
        // Counts calls to the load function, so the test can tell a cache hit from a reload.
        int loads = 0;
        auto page = [&loads](const QStringList& lines, quint64 stamp) {
            SearchChunk c;
            c.group = QStringLiteral("Блокнот: Звери");
            c.load = [&loads, lines] {
                ++loads;
                return lines;
            };
            c.stamp = stamp;
            return c;
        };
        auto found = [](const QList<SearchHit>& hits) {
            QStringList out;
            for (const SearchHit& h : hits)
                out << h.text;
            return out;
        };
        SearchCache cache;
        const quint64 before = newContentStamp();
        const SearchSnapshots old { { "Блокнот", { page({ "кот", "пёс" }, before) } } };
        QCOMPARE(found(searchSnapshots(old, SearchQuery("жираф"), 100, nullptr, 0, &cache)), QStringList());
        // One load even without a match: the stamped chunk was read and folded, and the cache now
        // holds one entry.
        QCOMPARE(loads, 1);
        QCOMPARE(cache.size(), 1);
        QCOMPARE(found(searchSnapshots(old, SearchQuery("жираф"), 100, nullptr, 0, &cache)), QStringList());
        // Same stamp, nothing found: the kept text is enough and no load happens.
        QCOMPARE(loads, 1);
        QCOMPARE(found(searchSnapshots(old, SearchQuery("пес"), 100, nullptr, 0, &cache)), QStringList { "пёс" });
        // A found line needs its real text. The chunk is loaded again to show "пёс", so loads
        // reaches 2, while the query "пес" matched the folded copy.
        QCOMPARE(loads, 2);

        // The page changed: its new text is found, the old one no more.
        const SearchSnapshots changed { { "Блокнот", { page({ "жираф", "слон" }, newContentStamp()) } } };
        // The new stamp replaces the kept text, so "пес" from the old page no longer matches.
        QCOMPARE(found(searchSnapshots(changed, SearchQuery("пес"), 100, nullptr, 0, &cache)), QStringList());
        QCOMPARE(
            found(searchSnapshots(changed, SearchQuery("жираф"), 100, nullptr, 0, &cache)), QStringList { "жираф" });
        QCOMPARE(cache.size(), 1);
        // The entry count stays at one and chars measures the kept text: each line plus a newline,
        // "жираф\nслон\n" = 11 characters.
        QCOMPARE(cache.chars(), qsizetype(QStringLiteral("жираф\nслон\n").size()));

        // An edited line taken out is not found; the rest of the chunk is.
        SearchSnapshots skipping = changed;
        skipping[0].second[0].skipped = 0;
        QCOMPARE(found(searchSnapshots(skipping, SearchQuery("жираф"), 100, nullptr, 0, &cache)), QStringList());
        QCOMPARE(
            found(searchSnapshots(skipping, SearchQuery("слон"), 100, nullptr, 0, &cache)), QStringList { "слон" });

        // What does not fit is searched, not kept.
        SearchCache small(4);
        // A cache of 4 characters cannot hold the 11-character text. The chunk is still searched
        // and "слон" found, but nothing is stored.
        QCOMPARE(found(searchSnapshots(changed, SearchQuery("слон"), 100, nullptr, 0, &small)), QStringList { "слон" });
        QCOMPARE(small.size(), 0);

        // Warming keeps what is offered and drops the rest.
        warmSearchCache(old, cache);
        // Warming with the old snapshots leaves one entry, for the old page only. Its size,
        // "кот\nпес\n" = 8 characters, shows the kept text is folded, with ё stored as е.
        QCOMPARE(cache.size(), 1);
        QCOMPARE(cache.chars(), qsizetype(QStringLiteral("кот\nпес\n").size()));
    }

    void longLineCutAroundMatch()
    {
        // The line is 2007 characters long, with the match in the middle between 1000 x's and 1000
        // y's.
        const QString line
            = QString(1000, QLatin1Char('x')) + QStringLiteral("находка") + QString(1000, QLatin1Char('y'));
        const SearchSnapshots snapshots { { "A", { linesChunk({ line }) } } };
        const QList<SearchHit> hits = searchSnapshots(snapshots, SearchQuery("находк"), 10);
        QCOMPARE(hits.size(), 1);
        const SearchHit& hit = hits.first();
        // The shown text is cut to kSearchShownChars around the match. The mark is moved so it
        // still covers "находк" inside the cut text.
        QCOMPARE(hit.text.size(), kSearchShownChars);
        QCOMPARE(hit.marks.size(), 1);
        QCOMPARE(hit.text.mid(hit.marks.first().start, hit.marks.first().length), QStringLiteral("находк"));
    }
};

// Runs the test class without creating a GUI application object.
QTEST_GUILESS_MAIN(TestSearchMatch)
#include "testsearchmatch.moc"
