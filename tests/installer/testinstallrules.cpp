// The installer's rules: the check of the folder typed in, the levels it is
// created by, the record file, the places of a user and of root, the
// shortcuts, and the uninstall table with and without the personal files.
#include "core/textfile.h"
#include "installer/installrules.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace installer;

// Tests of the installer's rules as plain functions, with no window shown; the only files touched
// lie in temporary folders.
class TestInstallRules : public QObject
{
    Q_OBJECT
private slots:
    // "@" is replaced by a fresh temporary folder that also holds a file named "file". The two
    // rows around 1,000,000 show the bound: exactly 1,000,000 bytes free is refused and 1,000,001
    // passes. With 10 bytes free, "Dor?vek" gives NoSpace rather than Invalid, so the space check
    // is decided before the characters are looked at. A free size of -1 (unknown) is refused as no
    // space.
    void checkFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("result");
        // The results go through the table as int and are compared as int.
        const int ok = int(FolderCheck::Ok), invalid = int(FolderCheck::Invalid), noSpace = int(FolderCheck::NoSpace);
        const qint64 plenty = 1000000000;
        QTest::newRow("three levels below an existing folder") << "@/a/b/c" << plenty << ok;
        QTest::newRow("the folder itself exists") << "@" << plenty << ok;
        QTest::newRow("relative") << "opt/Dorvek" << plenty << invalid;
        QTest::newRow("empty") << "" << plenty << invalid;
        // Each of the seven characters gets a row of its own, named after it, placed inside the
        // last level of the path.
        for (const char* c : { ":", "*", "?", "\"", "<", ">", "|" })
            QTest::newRow(qPrintable(QStringLiteral("forbidden %1").arg(QLatin1String(c))))
                << QStringLiteral("@/Dor%1vek").arg(QLatin1String(c)) << plenty << invalid;
        QTest::newRow("below a file") << "@/file/Dorvek" << plenty << invalid;
        QTest::newRow("1,000,000 bytes free") << "@/Dorvek" << qint64(1000000) << noSpace;
        QTest::newRow("1,000,001 bytes free") << "@/Dorvek" << qint64(1000001) << ok;
        QTest::newRow("no space comes before the forbidden character") << "@/Dor?vek" << qint64(10) << noSpace;
        QTest::newRow("free space unknown") << "@/Dorvek" << qint64(-1) << noSpace;
    }
    // The lambda stands in for the free-space query: it records which folder it was asked about
    // and answers with the row's value.
    void checkFolder()
    {
        QFETCH(QString, path);
        QFETCH(qint64, free);
        QFETCH(int, result);
        QTemporaryDir dir;
        writeTextLines(dir.filePath("file"), { "x" });
        path.replace(QLatin1Char('@'), dir.path());
        QString asked;
        const auto freeBytes = [&](const QString& folder) {
            asked = folder;
            return free;
        };
        QCOMPARE(int(installer::checkFolder(path, freeBytes)), result);
        // Whenever space was asked about, the folder asked must be the temporary folder itself.
        // For "@/a/b/c" that is three levels up, and for "below a file" it is not "file". An
        // Invalid row may skip the question entirely.
        if (result != int(FolderCheck::Invalid) || asked.size())
            QCOMPARE(asked, QDir::cleanPath(dir.path())); // the nearest existing folder
    }

    // The texts are compared exactly, including their "\n\r" line breaks (LF before CR). The first
    // one is compared as UTF-8 bytes.
    void messages()
    {
        QCOMPARE(invalidFolderMessage().toUtf8(),
            QStringLiteral("Невозможно создать директорию установки!\n\rВведите другой путь!").toUtf8());
        QCOMPARE(noSpaceMessage(), QStringLiteral("На указанном диске недостаточно места!\n\rВведите другой путь!"));
        QCOMPARE(uninstallMessage("/opt/Dorvek", true),
            QStringLiteral("Файлы из папки :\n\r/opt/Dorvek\n\rне удалены!\n\rПопробуйте удалить вручную!"));
        QCOMPARE(
            uninstallMessage("/opt/Dorvek", false), QStringLiteral("Программа успешно удалена с вашего компьютера."));
    }

    // Levels run from the top down, without the root. A trailing slash adds no empty level, and
    // "/" alone gives none.
    void folderLevels()
    {
        QCOMPARE(installer::folderLevels("/a/b/c"), (QStringList { "/a", "/a/b", "/a/b/c" }));
        QCOMPARE(installer::folderLevels("/a/b/"), (QStringList { "/a", "/a/b" }));
        QCOMPARE(installer::folderLevels("/"), QStringList());
    }

    // A record that does not exist yet reads as false. The file is UTF-8 with CR LF ends, and its
    // three keys come in a fixed order. The Cyrillic folder name with a space is kept as written.
    void recordRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("conf/Dorvek/install.ini");
        Record r;
        QVERIFY(!readRecord(file, &r));
        const Record written { "/home/u/Мои программы/Dorvek", "/home/u/Desktop", "" };
        QString error;
        QVERIFY(writeRecord(file, written, &error));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()),
            QStringLiteral(
                "Directoriya=/home/u/Мои программы/Dorvek\r\nNameDesctop=/home/u/Desktop\r\nNameStartMenu=\r\n"));
        QVERIFY(readRecord(file, &r));
        QCOMPARE(r.folder, written.folder);
        QCOMPARE(r.desktopDir, written.desktopDir);
        QVERIFY(r.startMenuDir.isEmpty());
        // A record naming no folder marks nothing as installed.
        QVERIFY(writeRecord(file, Record { "", "/d", "/m" }, &error));
        QVERIFY(!readRecord(file, &r));
    }

    // For a user, an absolute config folder ("/cfg") holds the record file, while a relative one
    // ("relative") is ignored in favour of "$HOME/.config". For root, both home and config folder
    // are ignored and system places are used.
    void placesOfUserAndRoot()
    {
        const Places user = places("/home/u", "", "/home/u/Desktop", false);
        QCOMPARE(user.recordFile, "/home/u/.config/Dorvek/install.ini");
        QCOMPARE(user.defaultFolder, "/home/u/.local/opt/Dorvek");
        QCOMPARE(user.startMenuDir, "/home/u/.local/share/applications");
        QCOMPARE(places("/home/u", "/cfg", "", false).recordFile, "/cfg/Dorvek/install.ini");
        QCOMPARE(places("/home/u", "relative", "", false).recordFile, "/home/u/.config/Dorvek/install.ini");
        const Places root = places("/root", "/cfg", "", true);
        QCOMPARE(root.recordFile, "/etc/xdg/Dorvek/install.ini");
        QCOMPARE(root.defaultFolder, "/opt/Dorvek");
        QCOMPARE(root.startMenuDir, "/usr/share/applications");

        // "$HOME" is expanded and an absolute path is taken as it is. "$HOME/" alone and a missing
        // XDG_DESKTOP_DIR both give an empty string.
        QCOMPARE(desktopDirFromUserDirs("# comment\nXDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n", "/home/u"),
            "/home/u/Рабочий стол");
        QCOMPARE(desktopDirFromUserDirs("XDG_DESKTOP_DIR=\"/data/desk\"\n", "/home/u"), "/data/desk");
        QCOMPARE(desktopDirFromUserDirs("XDG_DESKTOP_DIR=\"$HOME/\"\n", "/home/u"), QString()); // switched off
        QCOMPARE(desktopDirFromUserDirs("XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/u"), QString());

        // Without "user-dirs.dirs": "$HOME/Desktop" when it exists.
        QTemporaryDir home;
        QCOMPARE(fallbackDesktopDir(home.path()), QString());
        QVERIFY(QDir(home.path()).mkdir("Desktop"));
        QCOMPARE(fallbackDesktopDir(home.path()), home.filePath("Desktop"));
    }

    // Exec is quoted because the path has a space, and Icon is not. The lines end in LF only,
    // unlike the record file.
    void shortcut()
    {
        const QString text
            = QString::fromUtf8(shortcutText("/home/u/Мои программы/dorvek", "/home/u/Мои программы/dorvek.png"));
        QCOMPARE(text,
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Записная книжка\n"
                           "Exec=\"/home/u/Мои программы/dorvek\"\nIcon=/home/u/Мои программы/dorvek.png\n"
                           "Terminal=false\nCategories=Office;Calendar;\n"));
    }

    // The record names the folder with a trailing slash, yet the expected paths read "D/saves/..."
    // with no double slash.
    void uninstallTable()
    {
        QTemporaryDir dir;
        const QString d = dir.filePath("Dorvek");
        QVERIFY(QDir().mkpath(d + "/saves"));
        // The table lists this file as "telefon.SAV", the name it has on disk.
        writeTextLines(d + "/saves/telefon.SAV", { "x" }); // any case, as copied from Windows
        const Record record { d + "/", "/desk", "" };
        // Each step becomes one string: its "rmdir" folders first, then its files, then "record".
        // A step with none of these becomes "".
        const auto flat = [&](const QList<UninstallStep>& steps) {
            QStringList out;
            for (const UninstallStep& s : steps) {
                QStringList parts;
                for (const QString& f : s.emptyFolders)
                    parts << "rmdir " + QString(f).replace(d, "D");
                for (const QString& f : s.files)
                    parts << QString(f).replace(d, "D");
                if (!s.recordFile.isEmpty())
                    parts << "record";
                out << parts.join(", ");
            }
            return out;
        };
        // Without keeping there are 17 steps. The sixteenth is empty and the record file is
        // removed last, after the folders and the desktop shortcut.
        const QStringList all = flat(uninstallSteps(record, "/cfg/install.ini", false));
        QCOMPARE(all,
            (QStringList { "D/saves/CNFnap.ini", "D/saves/CNFblok.ini", "D/saves/CNFPrazd.ini", "D/saves/CNFtel.ini",
                "D/saves/CNFzam.ini", "D/saves/telefon.SAV", "D/saves/blocknot.sav", "D/saves/Napomnit.sav",
                "D/saves/prazdnik.sav", "D/saves/zametki.sav, D/saves/message.msg", "D/dorvek, D/dorvek.ini", "D/Time",
                "D/message.ini, D/message, D/Time.ini",
                "D/rssstyle.css, D/ringin.wav, D/dorvek.png, D/saves/List_Update.ini, D/saves/rss_list.ini",
                "rmdir D/saves, rmdir D, /desk/Записная книжка.desktop", "", "record" }));
        // Keeping the personal files keeps the organizer, its settings, the
        // feed tree and the update list too.
        const QStringList kept = flat(uninstallSteps(record, "/cfg/install.ini", true));
        // Keeping gives the same 17 steps. The first eleven steps (the saves, the organizer and
        // its ini) become empty, and step 13 loses "List_Update.ini" and "rss_list.ini". Steps 11
        // and 12 are not checked here.
        QCOMPARE(kept.size(), 17);
        QCOMPARE(kept.mid(0, 11), QStringList(11, QString()));
        QCOMPARE(kept.at(13), "D/rssstyle.css, D/ringin.wav, D/dorvek.png");
        QCOMPARE(kept.mid(14), all.mid(14));
    }
};

// No QApplication with widgets is needed for these rules.
QTEST_GUILESS_MAIN(TestInstallRules)
#include "testinstallrules.moc"
