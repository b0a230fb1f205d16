// The restore window on a host with the notes: the days, the copies with
// their records, and a restore that keeps the current file, replaces it and
// has the notes read it again.

#include "backup/backupfeature.h"
#include "backup/restorewindow.h"
#include "common/testhost.h"
#include "core/dailybackup.h"
#include "notes/notesfeature.h"
#include "notes/notestab.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// Stands for the live notes file: a single record line ending in CRLF, which after a restore must
// turn up byte for byte in today's backup set.
const QByteArray kCurrent = "current       <17.12.2026 9:00:00>\r\n";
// Two record lines, so once this copy is restored the notes list holds 2 entries, and the copies
// table shows "2" in its records column.
const QByteArray kOld = "one       <14.12.2026 9:00:00>\r\ntwo       <14.12.2026 9:01:00>\r\n";

// Returns "<missing>" when the file cannot be opened, so an absent file never compares equal to
// kCurrent or kOld and the test fails instead of passing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestRestoreWindow : public QObject
{
    Q_OBJECT

private slots:
    void restoresOneFileAndTheNotesReadIt();
    void noSetsSaysWhereTheyWillBe();
};

void TestRestoreWindow::restoresOneFileAndTheNotesReadIt()
{
    TestHost h;
    // The time 10:20:30 matters at the end: a second restore on the same day keeps the current
    // file as zametki.sav.10-20-30.
    h.clock.set(QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30)));
    const QString dataDir = h.paths.dataDir();
    const QString old = backupfiles::setFolder(dataDir, QDate(2026, 12, 15));
    QVERIFY(QDir().mkpath(old));
    QVERIFY(QDir().mkpath(backupfiles::setFolder(dataDir, QDate(2026, 12, 16))));
    QVERIFY(saveTextFile(old + QStringLiteral("/zametki.sav"), kOld));
    QVERIFY(saveTextFile(old + QStringLiteral("/telefon.sav"), "a\r\nb\r\nc\r\n"));
    QVERIFY(saveTextFile(old + QStringLiteral("/error.sav"), "not a data file\r\n"));
    QVERIFY(saveTextFile(h.file(QStringLiteral("saves/zametki.sav")), kCurrent));

    auto* notes = h.add(std::make_unique<NotesFeature>());
    auto* backup = h.add(std::make_unique<BackupFeature>());
    notes->start();
    QVERIFY(h.actions.value(QStringLiteral("RestoreBackup"))->isEnabled());
    h.actions.value(QStringLiteral("RestoreBackup"))->trigger();
    RestoreWindow* w = backup->window();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Восстановить из резервной копии"));
    // Dates are listed newest first, so row 0 is 16.12.2026 and row 1 is the 15th, the only set
    // with copies.
    QCOMPARE(w->dates->count(), 2);
    QCOMPARE(w->dates->item(0)->text(), QStringLiteral("16.12.2026"));

    // The records column is filled only after recordsCounted fires, so the test waits on this spy
    // before reading the table.
    QSignalSpy counted(w, &RestoreWindow::recordsCounted);
    w->dates->setCurrentRow(1);
    QVERIFY(counted.wait());
    QCOMPARE(w->copies->rowCount(), 2);
    QCOMPARE(w->copies->item(0, 0)->text(), QStringLiteral("telefon.sav"));
    // "a\r\nb\r\nc\r\n" is three lines of 3 bytes each, 9 bytes in all; with no record count it
    // shows its line count instead.
    QCOMPARE(w->copies->item(0, 1)->text(), QStringLiteral("9 байт"));
    QCOMPARE(w->copies->item(0, 2)->text(), QStringLiteral("строк: 3")); // nobody counts its records
    QCOMPARE(w->copies->item(1, 0)->text(), QStringLiteral("zametki.sav"));
    QCOMPARE(w->copies->item(1, 2)->text(), QStringLiteral("2"));

    // "Нет" leaves everything as it was.
    QVERIFY(!w->restoreButton->isEnabled());
    // Restore stays disabled until a copy is selected.
    w->copies->selectRow(1);
    QVERIFY(w->restoreButton->isEnabled());
    w->restoreButton->click();
    QVERIFY(h.confirm->isVisible());
    // The question names the set's date, here "от 15.12.2026".
    QVERIFY2(h.confirm->Txt->text().contains(QStringLiteral("от 15.12.2026")), qPrintable(h.confirm->Txt->text()));
    h.confirm->No->click();
    QCOMPARE(readAll(h.file(QStringLiteral("saves/zametki.sav"))), kCurrent);

    // restoreDone carries the restored file's path relative to the data folder as argument 0 and a
    // success flag as argument 1.
    QSignalSpy done(w, &RestoreWindow::restoreDone);
    w->restoreButton->click();
    h.confirm->Da->click();
    QVERIFY(done.wait());
    QCOMPARE(done.first().at(0).toString(), QStringLiteral("saves/zametki.sav"));
    QVERIFY(done.first().at(1).toBool());
    QCOMPARE(readAll(h.file(QStringLiteral("saves/zametki.sav"))), kOld);
    // The restore first copies the current file into today's set folder, which did not exist
    // before. The copy in the 15th set stays as it was.
    const QString today = backupfiles::setFolder(dataDir, QDate(2026, 12, 17));
    QCOMPARE(readAll(today + QStringLiteral("/zametki.sav")), kCurrent);
    QCOMPARE(readAll(old + QStringLiteral("/zametki.sav")), kOld);
    // The notes show the restored file, and the user is told where the
    // current one went.
    auto* tab = h.sheets[Feature::TabNotes]->findChild<NotesTab*>();
    QVERIFY(tab);
    // Two entries match kOld's two lines, which shows the notes read the replaced file again.
    QCOMPARE(tab->ListBox4->count(), 2);
    QVERIFY(h.confirm->isVisible());
    QVERIFY2(h.confirm->Txt->text().contains(QStringLiteral("восстановлен")), qPrintable(h.confirm->Txt->text()));
    QVERIFY2(h.confirm->Txt->text().contains(QDir::toNativeSeparators(today + QStringLiteral("/zametki.sav"))),
        qPrintable(h.confirm->Txt->text()));
    h.confirm->OK->click();
    // The window now lists today's set too.
    QCOMPARE(w->dates->item(0)->text(), QStringLiteral("17.12.2026"));

    // A second restore the same day keeps the current file under the time.
    QVERIFY(saveTextFile(h.file(QStringLiteral("saves/zametki.sav")), kCurrent));
    // Today's set was added at the top of the list, so the 15th moved from row 1 to row 2.
    w->dates->setCurrentRow(2);
    QVERIFY(counted.wait());
    w->copies->selectRow(1);
    done.clear();
    w->restoreButton->click();
    h.confirm->Da->click();
    QVERIFY(done.wait());
    // Today's set already holds zametki.sav, so this time the current file is kept under the clock
    // time appended as ".10-20-30".
    QCOMPARE(readAll(today + QStringLiteral("/zametki.sav.10-20-30")), kCurrent);
}

// With no sets at all, the lists are empty, restore is disabled and the info label names the
// backup folder in native separators.
void TestRestoreWindow::noSetsSaysWhereTheyWillBe()
{
    TestHost h;
    auto* backup = h.add(std::make_unique<BackupFeature>());
    h.actions.value(QStringLiteral("RestoreBackup"))->trigger();
    RestoreWindow* w = backup->window();
    QCOMPARE(w->dates->count(), 0);
    QCOMPARE(w->copies->rowCount(), 0);
    QVERIFY(!w->restoreButton->isEnabled());
    QVERIFY(w->info->text().contains(QDir::toNativeSeparators(backupfiles::folder(h.paths.dataDir()))));
}

QTEST_MAIN(TestRestoreWindow)
#include "testrestorewindow.moc"
