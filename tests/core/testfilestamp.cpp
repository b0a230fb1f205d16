// What the program last read or wrote against the file on disk: the hash of
// bytes cut into pieces, and the changes another program can make.
#include "core/filestamp.h"
#include "core/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

using filestamps::DiskChange;

namespace {

// Moves the file's time a second on, its bytes kept.
void touch(const QString& path)
{
    // Zero-initialised before stat fills it.
    struct stat st
    {
    };
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    // For utimensat, the first entry sets the access time and the second the modification time;
    // only the second moves on. With a flag of 0, symlinks are followed, and a relative path is
    // resolved from the working folder.
    timespec times[2] = { st.st_atim, st.st_mtim };
    times[1].tv_sec += 1;
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

// Writes the file as another program does: in place, or a new file renamed
// over it.
void writeInPlace(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    touch(path); // a file system with coarse times still sees a new time
}
// The whole new content goes into a sibling file first. rename then points the path at that new
// file in one step, so the path names a different file than the one read.
void replaceByRename(const QString& path, const QByteArray& bytes)
{
    const QString other = path + QStringLiteral(".other");
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
}

} // namespace

class TestFileStamp : public QObject
{
    Q_OBJECT
private slots:
    // Each cut is an absolute offset in ascending order, and a piece runs from the previous cut to
    // this one. An empty list hashes the whole buffer in one call.
    void hashDoesNotDependOnThePieces_data()
    {
        QTest::addColumn<QList<int>>("cuts");
        QTest::newRow("whole") << QList<int> {};
        QTest::newRow("bytes one by one at the start") << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
        QTest::newRow("odd pieces") << QList<int> { 3, 11, 12, 40, 41 };
        QTest::newRow("words") << QList<int> { 8, 16, 64 };
    }
    // With cuts {3, 11}, the pieces are bytes 0–3, 3–11 and 11–100. ContentHash fed piece by piece
    // must equal contentHash over the whole buffer.
    void hashDoesNotDependOnThePieces()
    {
        QFETCH(QList<int>, cuts);
        QByteArray bytes;
        for (int i = 0; i < 100; ++i)
            bytes += char(i * 7 + 3);
        ContentHash h;
        int from = 0;
        for (int cut : cuts) {
            h.add(QByteArrayView(bytes).sliced(from, cut - from));
            from = cut;
        }
        h.add(QByteArrayView(bytes).sliced(from));
        QCOMPARE(h.value(), contentHash(bytes));
        // One byte more, one byte other, a zero byte added: other values.
        QVERIFY(contentHash(bytes + '\0') != contentHash(bytes));
        QByteArray other = bytes;
        other[50] = char(other[50] ^ 1);
        QVERIFY(contentHash(other) != contentHash(bytes));
    }

    // The same changes are tested after a plain read and after the program's own save. A new time
    // with the same bytes is None there, because the bytes are compared. For a mapped file, the
    // same touch counts as Changed. A file the program never read counts as Changed.
    void changesBehindTheProgram_data()
    {
        QTest::addColumn<QString>("how"); // how the program last knew the file
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("expected");
        const int none = int(DiskChange::None), changed = int(DiskChange::Changed), deleted = int(DiskChange::Deleted),
                  notAFile = int(DiskChange::NotAFile);
        for (const char* how : { "read", "saved" }) {
            const QString h = QString::fromLatin1(how);
            QTest::addRow("%s, untouched", how) << h << "none" << none;
            QTest::addRow("%s, new time, same bytes", how) << h << "touch" << none;
            QTest::addRow("%s, same size, other bytes", how) << h << "sameSize" << changed;
            QTest::addRow("%s, other size", how) << h << "longer" << changed;
            QTest::addRow("%s, replaced through a rename", how) << h << "rename" << changed;
            QTest::addRow("%s, replaced, same bytes", how) << h << "renameSame" << none;
            QTest::addRow("%s, deleted", how) << h << "delete" << deleted;
            QTest::addRow("%s, a folder in its place", how) << h << "folder" << notAFile;
            QTest::addRow("%s, saved again by the program", how) << h << "ownSave" << none;
        }
        QTest::newRow("never read, appeared") << "never"
                                              << "none" << changed;
        QTest::newRow("mapped, new time, same bytes") << "mapped"
                                                      << "touch" << changed;
        QTest::newRow("mapped, untouched") << "mapped"
                                           << "none" << none;
    }
    // The "mapped" bytes are kMapFrom bytes long, so load() maps them, and `kept` holds the
    // mapping until the test ends. The other rows use a short CRLF text, written through
    // saveTextFile for "saved" and through a plain QFile otherwise.
    void changesBehindTheProgram()
    {
        QFETCH(QString, how);
        QFETCH(QString, change);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blocknot.sav"));
        const QByteArray bytes
            = how == QLatin1String("mapped") ? QByteArray(FileBytes::kMapFrom, 'x') : QByteArray("Alpha\r\nBeta\r\n");
        if (how == QLatin1String("saved")) {
            QVERIFY(saveTextFile(path, bytes));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        FileBytes kept;
        QByteArray read;
        if (how == QLatin1String("read"))
            QVERIFY(readFileBytes(path, &read));
        if (how == QLatin1String("mapped")) {
            QVERIFY(kept.load(path));
            QVERIFY(kept.isMapped());
        }

        if (change == QLatin1String("touch"))
            touch(path);
        else if (change == QLatin1String("sameSize"))
            writeInPlace(path, QByteArray(bytes).replace("Beta", "Gamm"));
        else if (change == QLatin1String("longer"))
            writeInPlace(path, bytes + "Gamma\r\n");
        else if (change == QLatin1String("rename"))
            replaceByRename(path, QByteArray(bytes).replace("Beta", "Gamm"));
        else if (change == QLatin1String("renameSame"))
            replaceByRename(path, bytes);
        else if (change == QLatin1String("delete"))
            QVERIFY(QFile::remove(path));
        else if (change == QLatin1String("folder"))
            QVERIFY(QFile::remove(path) && QDir(dir.path()).mkdir(QStringLiteral("blocknot.sav")));
        else if (change == QLatin1String("ownSave"))
            QVERIFY(saveTextFile(path, bytes + "Gamma\r\n"));

        // accept() records the file's current state, so the next check reports None even after a
        // deletion or a folder put in its place.
        QCOMPARE(int(filestamps::check(path)), expected);
        // Taken for the program's own, the file is no change any more.
        filestamps::accept(path);
        QCOMPARE(filestamps::check(path), DiskChange::None);
    }
};

QTEST_GUILESS_MAIN(TestFileStamp)
#include "testfilestamp.moc"
