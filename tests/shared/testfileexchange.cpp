// The steps of an import and an export: what reaches the user at each way
// out, the file read off the window's thread, the ending of an export.
#include "core/savemessage.h"
#include "core/textfile.h"
#include "shared/fileexchange.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using Tone = FileExchange::Tone;

// Wires a FileExchange to test doubles. The message callback appends each text with its tone to
// told. The question callback counts how often it is asked and then calls apply or refused at
// once, according to answerYes.
struct Rig
{
    QTemporaryDir dir;
    QList<std::pair<QString, Tone>> told;
    bool answerYes = true;
    int asked = 0;
    // The arguments after the two callbacks are the dialog filter, the ending added to export
    // names that have none, and the phrase that ends a failed-import message. The "write failed"
    // row shows that phrase after "Импорт не выполнен: ".
    FileExchange files {
        { [this](const QString& text, Tone tone) {
             told.append({ text, tone });
         },
            [this](const QStringList&, qsizetype, std::function<void()> apply, std::function<void()> refused) {
                ++asked;
                answerYes ? apply() : refused();
            } },
        QStringLiteral("Списки (*.lst)"), QStringLiteral(".lst"), QStringLiteral("список не изменился")
    };

    QString file(const QString& name) const { return dir.filePath(name); }
    // Imports `name` with the plan `make` gives; true once the import ended.
    bool import(const QString& name, std::function<FileExchange::ImportPlan(const QByteArray&)> make)
    {
        // Answered from the event loop, as the dialog answers.
        files.openFileDialog = [this, name](const QString&, std::function<void(const QString&)> chosen) {
            // The timer has files as its context, so it is dropped if files goes away first.
            // Whatever the dialog is asked, it answers with the named file inside the temporary
            // folder.
            QTimer::singleShot(0, &files, [this, name, chosen] { chosen(file(name)); });
        };
        // The spy is created before the import starts, so no importDone emission can be missed.
        QSignalSpy done(&files, &FileExchange::importDone);
        files.importFile([make](const QString&, const QByteArray& bytes) { return make(bytes); });
        // If importDone has not arrived yet, wait() runs the event loop until it fires. If the
        // spy's timeout passes first, wait() returns false.
        return done.size() == 1 || done.wait();
    }
};

} // namespace

class TestFileExchange : public QObject
{
    Q_OBJECT
private slots:
    // Every way an import ends, and what the user is told there.
    void importEnds_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<int>("applyResult"); // 1 done, 0 failed writing, -1 failed and told already
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone"); // -1: nothing told
        QTest::addColumn<bool>("applied");
        // A non-empty refusal is told as a Failure, and the plan is never applied, even with items
        // to import and a yes answer.
        QTest::newRow("no such list") << "Файл не является списком." << 2 << true << 1 << "Файл не является списком."
                                      << int(Tone::Failure) << false;
        // With nothing to import, the report is told as a Warning and nothing is applied.
        QTest::newRow("nothing new") << "" << 0 << true << 1 << "отчёт" << int(Tone::Warning) << false;
        // When the answer is no, the user is told nothing and nothing is applied.
        QTest::newRow("answered no") << "" << 2 << false << 1 << "" << -1 << false;
        // On success the report gets an extra line naming the backup, which is the data file's
        // name with ".before-import". It is told with the Report tone.
        QTest::newRow("imported") << "" << 2 << true << 1
                                  << "отчёт\n\rПрежний файл сохранён как \"data.sav.before-import\"."
                                  << int(Tone::Report) << true;
        // When apply reports a failed write, the user sees saveFailedMessage for the failed path
        // and error, followed by the rig's phrase, as a Failure.
        QTest::newRow("write failed") << "" << 2 << true << 0
                                      << saveFailedMessage("/x/data.sav", "Нет прав на запись")
                + "\n\rИмпорт не выполнен: список не изменился."
                                      << int(Tone::Failure) << true;
        // When apply fails without filling in a path, nothing more is told, because the failure
        // counts as already reported.
        QTest::newRow("told already") << "" << 2 << true << -1 << "" << -1 << true;
    }
    void importEnds()
    {
        QFETCH(QString, refusal);
        QFETCH(int, count);
        QFETCH(bool, answerYes);
        QFETCH(int, applyResult);
        QFETCH(QString, text);
        QFETCH(int, tone);
        QFETCH(bool, applied);
        Rig rig;
        // The content has CRLF line ends. The check of seen below proves the plan maker receives
        // the bytes unchanged.
        QVERIFY(saveTextFile(rig.file("in.lst"), "a\r\nb\r\n"));
        rig.answerYes = answerYes;
        bool didApply = false;
        QByteArray seen;
        // The plan captures locals by reference. This holds only because import does not return
        // until importDone has fired.
        QVERIFY(rig.import("in.lst", [&](const QByteArray& bytes) {
            seen = bytes;
            FileExchange::ImportPlan plan;
            plan.refusal = refusal;
            plan.report = QStringLiteral("отчёт");
            plan.count = count;
            plan.dataFile = QStringLiteral("/x/data.sav");
            // apply fills its two out-parameters only on the write-failure path. That path is
            // applyResult 0.
            plan.apply = [&](QString* failed, QString* error) {
                didApply = true;
                if (applyResult == 0) {
                    *failed = QStringLiteral("/x/data.sav");
                    *error = QStringLiteral("Нет прав на запись");
                }
                return applyResult == 1;
            };
            return plan;
        }));
        QCOMPARE(seen, QByteArray("a\r\nb\r\n"));
        QCOMPARE(didApply, applied);
        if (tone < 0) {
            QVERIFY(rig.told.isEmpty());
        } else {
            QCOMPARE(rig.told.size(), 1);
            QCOMPARE(rig.told.first().first, text);
            QCOMPARE(int(rig.told.first().second), tone);
        }
    }

    // A file that cannot be read makes no plan; the reason reaches the user.
    void unreadableFileIsTold()
    {
        Rig rig;
        bool planned = false;
        // missing.lst is never created, so the read fails before any plan is made.
        QVERIFY(rig.import("missing.lst", [&](const QByteArray&) {
            planned = true;
            return FileExchange::ImportPlan {};
        }));
        QVERIFY(!planned);
        QCOMPARE(rig.told.size(), 1);
        QVERIFY2(rig.told.first().first.startsWith("Не удалось прочитать файл"), qPrintable(rig.told.first().first));
        QVERIFY(rig.told.first().second == Tone::Failure);
    }

    // A cancelled file choice ends the import quietly and writes no export.
    void cancelledChoiceChangesNothing()
    {
        Rig rig;
        // The cancel answers an empty path at once, so both calls finish synchronously.
        const auto cancel = [](const QString&, const std::function<void(const QString&)>& chosen) { chosen({}); };
        rig.files.openFileDialog = cancel;
        rig.files.saveFileDialog = cancel;
        QSignalSpy done(&rig.files, &FileExchange::importDone);
        bool planned = false;
        rig.files.importFile([&](const QString&, const QByteArray&) {
            planned = true;
            return FileExchange::ImportPlan {};
        });
        bool made = false;
        rig.files.exportFile([&](const QString&) {
            made = true;
            return FileExchange::ExportFile {};
        });
        // The import ended without waiting, because the cancelled choice answered inside the call.
        QCOMPARE(done.size(), 1);
        QVERIFY(!planned);
        QVERIFY(!made);
        QVERIFY(rig.told.isEmpty());
        // The folder stays empty, which means the cancelled export wrote no file.
        QVERIFY(QDir(rig.dir.path()).isEmpty());
    }

    // An export gets the format's ending when its name has none, and a
    // failed write is told instead of the report.
    void exportWritesAndReports_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        // A name without an ending gets ".lst". A name with its own ending keeps it.
        QTest::newRow("no ending") << "out"
                                   << "out.lst";
        QTest::newRow("own ending") << "out.txt"
                                    << "out.txt";
    }
    void exportWritesAndReports()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        Rig rig;
        // This dialog answers synchronously, so exportFile has written the file and told the
        // report before it returns.
        rig.files.saveFileDialog
            = [&](const QString&, const std::function<void(const QString&)>& answer) { answer(rig.file(chosen)); };
        rig.files.exportFile([](const QString& path) {
            // ExportFile carries the bytes to write, the report text and the tone to tell the
            // report with.
            return FileExchange::ExportFile { "x\r\n", "записано в " + path, Tone::Warning };
        });
        QByteArray bytes;
        QVERIFY(readFileBytes(rig.file(written), &bytes));
        QCOMPARE(bytes, QByteArray("x\r\n"));
        QCOMPARE(rig.told.size(), 1);
        QCOMPARE(rig.told.first().first, "записано в " + rig.file(written));
        QVERIFY(rig.told.first().second == Tone::Warning);

        QVERIFY(QDir().mkdir(rig.file("taken.lst"))); // a folder where the file should go
        rig.told.clear();
        rig.files.saveFileDialog
            = [&](const QString&, const std::function<void(const QString&)>& answer) { answer(rig.file("taken")); };
        rig.files.exportFile([](const QString&) { return FileExchange::ExportFile { "x", "записано", Tone::Report }; });
        QCOMPARE(rig.told.size(), 1);
        // The failure message takes the place of the report "записано", and it is told as a
        // Failure.
        QVERIFY2(rig.told.first().first.startsWith("Не удалось сохранить файл"), qPrintable(rig.told.first().first));
        QVERIFY(rig.told.first().second == Tone::Failure);
    }
};

// No widgets are involved. QSignalSpy::wait still needs the event loop that the core application
// supplies.
QTEST_GUILESS_MAIN(TestFileExchange)
#include "testfileexchange.moc"
