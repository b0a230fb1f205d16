// Windows-1251 + CR LF reading and writing, path matching, atomic saves.
#include "core/textfile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A disk that takes only `bytes` more of any file of this process: the
// system's limit on a file's size, which fails the write that passes it as
// a full disk fails the write that does not fit.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_old {};
    void (*m_oldSignal)(int) = nullptr;
    bool m_set = false;
};

} // namespace

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void everyByteSurvivesARoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QCOMPARE(text1251::encode(text1251::decode(all)), all);
    }

    // The decoding table is built from the codec: every byte reads as the
    // codec reads it, but 0x98, which it leaves undefined and which is kept
    // as a private-use character.
    void tableEqualsTheCodec()
    {
        for (int b = 0; b < 256; ++b) {
            const QByteArray one(1, char(b));
            QStringDecoder codec("windows-1251");
            const QString expected = b == 0x98 ? QString(QChar(0xF798)) : QString(codec.decode(one));
            QCOMPARE(text1251::decode(one), expected);
            QCOMPARE(text1251::encode(expected), one);
        }
    }

    void cyrillicMapsToTheCodePage()
    {
        QCOMPARE(text1251::encode(QStringLiteral("Блокнот ё Ё №")),
            QByteArray("\xC1\xEB\xEE\xEA\xED\xEE\xF2 \xB8 \xA8 \xB9"));
        QCOMPARE(text1251::decode("\xC7\xE0\xEC\xE5\xF2\xEA\xE8"), QStringLiteral("Заметки"));
    }

    // Characters without a byte are written as "?" (one for a character
    // outside the basic plane) and are named beforehand.
    void charactersWithoutAByte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("none") << QStringLiteral("Дом") << QByteArray("\xC4\xEE\xEC") << QStringList {};
        QTest::newRow("omega, check twice")
            << QStringLiteral("Ω✓a✓") << QByteArray("??a?") << QStringList { QStringLiteral("Ω"), QStringLiteral("✓") };
        QTest::newRow("beyond the plane")
            << QStringLiteral("x\U0001F600y") << QByteArray("x?y") << QStringList { QStringLiteral("\U0001F600") };
        QTest::newRow("lone half") << QString(QChar(0xD83D)) + "z" << QByteArray("?z")
                                   << QStringList { QString(QChar(0xD83D)) };
        QTest::newRow("CJK") << QStringLiteral("日本") << QByteArray("??")
                             << QStringList { QStringLiteral("日"), QStringLiteral("本") };
    }
    void charactersWithoutAByte()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, named);
        QCOMPARE(text1251::encode(text), bytes);
        QCOMPARE(text1251::unencodable(text), named);
    }

    void splitLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("no line end") << QByteArray("A") << QStringList { "A" };
        QTest::newRow("crlf") << QByteArray("A\r\nB\r\n") << QStringList { "A", "B" };
        QTest::newRow("bare lf") << QByteArray("A\nB") << QStringList { "A", "B" };
        QTest::newRow("blank lines kept") << QByteArray("\r\n\r\nA\r\n") << QStringList { "", "", "A" };
        QTest::newRow("lone cr stays in the line") << QByteArray("A\rB\r\n") << QStringList { "A\rB" };
        QTest::newRow("nul inside") << QByteArray("A\0B\r\n", 5) << QStringList { QString::fromLatin1("A\0B", 3) };
        QTest::newRow("cr cr lf keeps one cr") << QByteArray("A\r\r\n\r") << QStringList { "A\r", "\r" };
    }
    void splitLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(text1251::splitLines(bytes), lines);
    }

    // Counted 16 bytes at a time, the line ends agree with the lines the
    // bytes split into, at every length and alignment.
    void lineEndsAgreeWithTheLines()
    {
        QRandomGenerator random(10);
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes(random.bounded(70), Qt::Uninitialized);
            for (char& c : bytes)
                c = "\r\nab"[random.bounded(round % 2 ? 4 : 3)];
            const QStringList lines = text1251::splitLines(bytes);
            const LineEnds ends = countLineEnds(bytes);
            QCOMPARE(ends.lineFeeds, bytes.count('\n'));
            QCOMPARE(ends.lines, lines.size());
            QCOMPARE(ends.allCrLf, text1251::joinLines(lines) == bytes);
            // The same bytes seen from an odd start inside a larger buffer.
            const QByteArray padded = "\r" + bytes;
            QCOMPARE(countLineEnds(QByteArrayView(padded).sliced(1)).allCrLf, ends.allCrLf);
        }
    }

    void joinEndsEveryLineWithCrLf()
    {
        QCOMPARE(text1251::joinLines({ "a", "", "б" }), QByteArray("a\r\n\r\n\xE1\r\n"));
        QCOMPARE(text1251::joinLines({}), QByteArray());
    }

    void namesMatchWithoutRegardToCase()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("saves"));
        QFile f(dir.filePath("saves/Napomnit.sav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(resolveProgramPath(dir.path(), "saves/napomnit.sav"), dir.filePath("saves/Napomnit.sav"));
        QCOMPARE(resolveProgramPath(dir.path(), "SAVES\\NAPOMNIT.SAV"), dir.filePath("saves/Napomnit.sav"));
        // A file that is not there keeps the name as asked.
        QCOMPARE(resolveProgramPath(dir.path(), "Saves/CNFprazd.ini"), dir.filePath("saves/CNFprazd.ini"));
        QCOMPARE(resolveProgramPath(dir.path(), "new/x.sav"), dir.filePath("new/x.sav"));
    }

    void saveReplacesWholeAndAppendKeepsOld()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.sav");
        QVERIFY(writeTextLines(path, { "one", "two", "three" }));
        QVERIFY(writeTextLines(path, { "x" }));
        QByteArray bytes;
        QVERIFY(readFileBytes(path, &bytes));
        QCOMPARE(bytes, QByteArray("x\r\n"));
        // A last line without its end is closed before appending.
        QVERIFY(saveTextFile(path, "a\r\nb"));
        QVERIFY(appendTextLines(path, { "c" }));
        QVERIFY(readFileBytes(path, &bytes));
        QCOMPARE(bytes, QByteArray("a\r\nb\r\nc\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "f.sav" }); // no temporary left behind
    }

    // Every way a save goes, on a disk that fills up within it: in the
    // middle of the file, or with the last piece that was still gathered
    // when the file was closed. The old file stays whole and the failure
    // is told, with no temporary file left behind.
    void aSaveThatDoesNotFitKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<int>("room");
        QTest::newRow("the last piece") << "text" << 3000 << 1000;
        QTest::newRow("one byte short") << "text" << 3000 << 2999;
        QTest::newRow("in the middle") << "text" << (1 << 20) << 200 * 1024;
        QTest::newRow("piece by piece") << "pieces" << 300 * 1024 << 150 * 1024;
        QTest::newRow("saved on a worker") << "worker" << 3000 << 1000;
        QTest::newRow("appended lines") << "append" << 3000 << 1000;
    }
    void aSaveThatDoesNotFitKeepsTheOldFile()
    {
        QFETCH(QString, how);
        QFETCH(int, newSize);
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("zametki.sav");
        const QByteArray old = "old note\r\n";
        QVERIFY(saveTextFile(path, old));
        const QByteArray line = QByteArray(98, 'x') + "\r\n";
        const QStringList lines(newSize / line.size(), QString::fromLatin1(line.left(98)));
        const QByteArray bytes = line.repeated(newSize / line.size());
        QString error;
        bool saved = true;
        {
            FileSizeLimit limit { rlim_t(room) };
            QVERIFY(limit.isSet());
            if (how == "text") {
                saved = saveTextFile(path, bytes, &error);
            } else if (how == "pieces") {
                saved = saveFileWith(
                    path,
                    [&](QIODevice& out) {
                        for (qsizetype at = 0; at < bytes.size(); at += 100)
                            out.write(bytes.mid(at, 100)); // a writer that does not look
                        return true;
                    },
                    &error);
            } else if (how == "worker") {
                // As the windows save: the whole save on a worker thread.
                saved = QtConcurrent::run([&] { return saveTextFile(path, bytes, &error); }).result();
            } else {
                saved = appendTextLines(path, lines, &error);
            }
        }
        QVERIFY(!saved);
        QVERIFY2(error.startsWith(QStringLiteral("Файл слишком велик")), qPrintable(error)); // told why, in Russian
        QByteArray now;
        QVERIFY(readFileBytes(path, &now));
        QCOMPARE(now, old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { "zametki.sav" });
        // With room again, the same save goes through.
        QVERIFY(saveTextFile(path, bytes, &error));
        QVERIFY(readFileBytes(path, &now));
        QCOMPARE(now, bytes);
    }

    // The new file takes the old one's permissions and goes where a link
    // points, the link staying a link; a file made read-only is not
    // replaced.
    void aSaveKeepsPermissionsAndLinks()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("telefon.sav");
        QVERIFY(saveTextFile(target, "a\r\n"));
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        const QString link = dir.filePath("link.sav");
        QVERIFY(QFile::link(target, link));
        QVERIFY(saveTextFile(link, "b\r\n"));
        QVERIFY(QFileInfo(link).isSymLink());
        QByteArray bytes;
        QVERIFY(readFileBytes(target, &bytes));
        QCOMPARE(bytes, QByteArray("b\r\n"));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(target) & (others | QFile::ReadOwner | QFile::WriteOwner),
            QFile::ReadOwner | QFile::WriteOwner);
        if (::geteuid() == 0)
            return; // root may write a read-only file
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
        QString error;
        QVERIFY(!saveTextFile(target, "c\r\n", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(readFileBytes(target, &bytes));
        QCOMPARE(bytes, QByteArray("b\r\n"));
    }

    void staleSaveTempsAreRemoved()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        for (const char* name : { "blocknot.sav", "dorvek.ini", "notes.txt" })
            QVERIFY(saveTextFile(d.filePath(name), "old\r\n"));
        QVERIFY(d.mkdir("x.sav.AbCdEf")); // a folder, not a file
        const QStringList stale = { "blocknot.sav.AbCdEf", "dorvek.ini.zzzZZZ" };
        const QStringList kept = {
            "blocknot.sav.AbCdE1", // a digit
            "blocknot.sav.AbCdEfg", // seven letters
            "blocknot.sav.AbCdE", // five
            "notes.txt.AbCdEf", // beside no data file of the program
            "telefon.sav.AbCdEf", // beside no file at all
        };
        for (const QString& name : stale + kept)
            QVERIFY(saveTextFile(d.filePath(name), "new\r\n"));
        QCOMPARE(removeStaleSaveTemps(dir.path()), 2);
        QStringList left = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QStringList expected = kept + QStringList { "blocknot.sav", "dorvek.ini", "notes.txt", "x.sav.AbCdEf" };
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
        QCOMPARE(removeStaleSaveTemps(dir.filePath("missing")), 0);
    }

    void saveIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!writeTextLines(dir.filePath("missing/f.sav"), { "a" }, &error));
        QVERIFY(!error.isEmpty());
        QStringList lines;
        QVERIFY(!readTextLines(dir.filePath("missing/f.sav"), &lines));
    }

    // A read that fails says why, in Russian, the same from each reader.
    void aFailedReadSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "gone.sav"
                                 << "Файл не найден (";
        QTest::newRow("missing folder") << "gone/f.sav"
                                        << "Файл не найден (";
        QTest::newRow("a file as folder") << "real.sav/f.sav"
                                          << "Папка не найдена (";
        QTest::newRow("a folder") << "folder.sav"
                                  << "На этом месте папка, а не файл";
        QTest::newRow("a pipe") << "pipe.sav"
                                << "На этом месте не обычный файл";
    }
    void aFailedReadSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(writeTextLines(dir.filePath("real.sav"), { "x" }));
        QVERIFY(QDir(dir.path()).mkdir("folder.sav"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.sav")).constData(), 0600), 0);
        const QString path = dir.filePath(name);
        QString error;
        QByteArray bytes = "kept";
        QVERIFY(!readFileBytes(path, &bytes, &error));
        QVERIFY2(error.startsWith(reason), qPrintable(error));
        QCOMPARE(bytes, QByteArray("kept"));
        QString linesError;
        QStringList lines;
        QVERIFY(!readTextLines(path, &lines, &linesError));
        QCOMPARE(linesError, error);
        QString mapError;
        FileBytes file;
        QVERIFY(!file.load(path, &mapError));
        QCOMPARE(mapError, error);
    }

    // A pipe under a data file's name would block the start for good: it
    // reads as missing, and a save refuses to replace it. A link to a file
    // is read and saved through.
    void onlyRegularFilesAreReadAndReplaced()
    {
        QTemporaryDir dir;
        const QString pipe = dir.filePath("blocknot.sav");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QStringList lines;
        QVERIFY(!readTextLines(pipe, &lines));
        FileBytes mapped;
        QVERIFY(!mapped.load(pipe));
        QString error;
        QVERIFY(!writeTextLines(pipe, { "a" }, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
        QVERIFY(!isRegularFile(dir.path()));

        const QString target = dir.filePath("real.sav");
        QVERIFY(writeTextLines(target, { "x" }));
        const QString link = dir.filePath("link.sav");
        QVERIFY(QFile::link(target, link));
        QVERIFY(isRegularFile(link));
        QVERIFY(readTextLines(link, &lines));
        QCOMPARE(lines, QStringList { "x" });
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "testtextfile.moc"
