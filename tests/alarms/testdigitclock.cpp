// The digit clock and the desktop clock: the pictures shown for a time,
// themes, the popup's check items and the hour signal, and the desktop
// clock's copy, place and translucency.

#include "alarms/clockpictures.h"
#include "alarms/desktopclock.h"
#include "alarms/digitclock.h"
#include "common/appsession.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// Five labels named Image1..Image5 under one window, handed to the clocks as their picture slots
// in display order.
struct Face
{
    Face()
    {
        for (int i = 0; i < 5; ++i) {
            auto* l = new QLabel(&window);
            l->setObjectName(QStringLiteral("Image%1").arg(i + 1));
            labels << l;
        }
    }
    QImage shown(int slot) const { return labels[slot]->pixmap().toImage(); }

    QWidget window;
    QList<QLabel*> labels;
};

// A theme folder with the given pictures, each filled with its own colour.
void writeTheme(const QString& dir, int count)
{
    // Writes pictures 0..count-1 at 16x21, picture i in the colour (i*20, 255-i*20, 7); picture
    // 10, for example, is (200, 55, 7). The folder must already exist.
    for (int i = 0; i < count; ++i) {
        QImage img(16, 21, QImage::Format_RGB888);
        img.fill(QColor(i * 20, 255 - i * 20, 7));
        QVERIFY(img.save(QDir(dir).filePath(QStringLiteral("%1.bmp").arg(i)), "BMP"));
    }
}

// Each theme picture is one flat colour, so its top-left pixel tells which picture is shown.
QRgb colourOf(const QImage& img)
{
    return img.pixel(0, 0);
}

} // namespace

class TestDigitClock : public QObject
{
    Q_OBJECT

private slots:
    void init() { TForm6::clearNextAnswers(); }
    void showsTheTimeWithALeadingZero();
    void themeNeedsAllElevenPictures();
    void hourSignalItems();
    void spokenTimeNeedsItsSounds();
    void desktopClock();
};

void TestDigitClock::showsTheTimeWithALeadingZero()
{
    AppSession s;
    Face f;
    DigitClock clock(s.ctx, f.labels, &f.window);
    s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(9, 5, 30)));
    // TM draws the clock's current time into the five labels.
    clock.TM();
    // The built-in picture is converted to the format of the shown one, so that a format
    // difference does not make the images compare unequal.
    QCOMPARE(f.shown(0), ClockPictures::digit(0).convertToFormat(f.shown(0).format()));
    QCOMPARE(f.shown(1), ClockPictures::digit(9).convertToFormat(f.shown(1).format()));
    QCOMPARE(f.shown(2), ClockPictures::separator().convertToFormat(f.shown(2).format()));
    QCOMPARE(f.shown(3), ClockPictures::digit(0).convertToFormat(f.shown(3).format()));
    QCOMPARE(f.shown(4), ClockPictures::digit(5).convertToFormat(f.shown(4).format()));
    // Built-in digits are 16x21 and the separator is 9x21.
    QCOMPARE(ClockPictures::digit(3).size(), QSize(16, 21));
    QCOMPARE(ClockPictures::separator().size(), QSize(9, 21));
    QVERIFY(ClockPictures::digit(8) != ClockPictures::digit(0));
}

void TestDigitClock::themeNeedsAllElevenPictures()
{
    AppSession s;
    Face f;
    DigitClock clock(s.ctx, f.labels, &f.window);
    // 21:47 gives the pictures 2, 1, separator, 4, 7.
    s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(21, 47)));
    QTemporaryDir partial;
    writeTheme(partial.path(), 10); // no "10.bmp"
    s.settings.Ini_Write(QStringLiteral("Time.Image"), partial.path());
    // A theme without its separator is rejected, so the built-in pictures stay.
    clock.loadThemeFromSettings();
    clock.TM();
    QCOMPARE(f.shown(0), ClockPictures::digit(2).convertToFormat(f.shown(0).format()));
    QCOMPARE(f.shown(2), ClockPictures::separator().convertToFormat(f.shown(2).format()));

    QTemporaryDir full;
    writeTheme(full.path(), 11);
    s.settings.Ini_Write(QStringLiteral("Time.Image"), full.path());
    clock.loadThemeFromSettings();
    clock.TM();
    // With the full theme, each slot shows the colour of picture 2, 1, 10, 4 and 7.
    const int expected[5] = { 2, 1, 10, 4, 7 };
    for (int i = 0; i < 5; ++i)
        QCOMPARE(colourOf(f.shown(i)), QColor(expected[i] * 20, 255 - expected[i] * 20, 7).rgb());
}

void TestDigitClock::hourSignalItems()
{
    AppSession s;
    Face f;
    DigitClock clock(s.ctx, f.labels, &f.window);
    clock.applyStartupChoice(); // no Time.Zvuk: the hourly sound is checked, and silent
    QVERIFY(clock.N24->isChecked());
    QVERIFY(!clock.N27->isChecked());
    // With the hourly sound checked but no file set, the hour signal makes no call.
    clock.hourSignal();
    QVERIFY(s.desktop.calls.isEmpty());

    // Unchecking stores an empty key; checking asks for the WAV file.
    clock.N24->trigger();
    QVERIFY(!clock.N24->isChecked());
    QVERIFY(s.fileLines(QStringLiteral("dorvek.ini")).contains(QStringLiteral("Time.Zvuk=")));
    QString answer;
    clock.pickFile = [&](const QString& filter, const PathChosen& chosen) {
        // QCOMPARE returns from the function it fails in; wrapping it in its own lambda means
        // chosen(answer) still runs after a failure.
        [&] { QCOMPARE(filter, QStringLiteral("Звуковые файлы (*.wav)")); }();
        chosen(answer);
    };
    // The empty answer cancels the choice, so the item stays unchecked.
    clock.N24->trigger(); // cancelled
    QVERIFY(!clock.N24->isChecked());
    // A path the code page cannot hold is refused; the chime stays off.
    answer = QStringLiteral("/m/звон中.wav");
    // The refusal is shown through TForm6, so an Ok answer is queued for it; its text quotes the
    // character that cannot be held.
    TForm6::setNextAnswer(TForm6::Answer::Ok);
    clock.N24->trigger();
    QVERIFY(!clock.N24->isChecked());
    QVERIFY2(s.confirm->Txt->text().contains(QStringLiteral("中")), qPrintable(s.confirm->Txt->text()));
    QVERIFY(s.fileLines(QStringLiteral("dorvek.ini")).contains(QStringLiteral("Time.Zvuk=")));
    answer = QStringLiteral("/m/chime.wav");
    // An acceptable path checks the item and stores it in Time.Zvuk.
    clock.N24->trigger();
    QVERIFY(clock.N24->isChecked());
    QVERIFY(s.fileLines(QStringLiteral("dorvek.ini")).contains(QStringLiteral("Time.Zvuk=/m/chime.wav")));

    // A click on a digit sounds the hour at once.
    f.window.show();
    QTest::mouseClick(f.labels[3], Qt::LeftButton);
    QCOMPARE(s.desktop.calls, QStringList { "played /m/chime.wav" });
    // "Системное время" opens the desktop's settings.
    clock.N44->trigger();
    QCOMPARE(s.desktop.calls.last(), QStringLiteral("date/time settings"));
}

void TestDigitClock::spokenTimeNeedsItsSounds()
{
    AppSession s;
    Face f;
    DigitClock clock(s.ctx, f.labels, &f.window);
    clock.applyStartupChoice();
    QDir(s.paths.programDir()).mkdir(QStringLiteral("sound"));
    // Only 0..19 are created, so spoken time is refused and the hourly sound stays checked.
    for (int i = 0; i < 20; ++i) // no "20.wav"
        QFile(s.file(QStringLiteral("sound/%1.wav").arg(i))).open(QIODevice::WriteOnly);
    TForm6::setNextAnswer(TForm6::Answer::Ok);
    clock.N27->trigger();
    QCOMPARE(s.confirm->Txt->text(), QStringLiteral("Звуки не найдены!"));
    QVERIFY(!clock.N27->isChecked());
    QVERIFY(clock.N24->isChecked());

    QFile(s.file(QStringLiteral("sound/20.wav"))).open(QIODevice::WriteOnly);
    // With all 21 sounds present, checking N27 unchecks N24, so the two choices exclude each
    // other, and Time.Zvuk becomes "$say".
    clock.N27->trigger();
    QVERIFY(clock.N27->isChecked());
    QVERIFY(!clock.N24->isChecked());
    QVERIFY(s.fileLines(QStringLiteral("dorvek.ini")).contains(QStringLiteral("Time.Zvuk=$say")));

    // The talking clock starts from the program folder, when it is there.
    clock.hourSignal();
    QVERIFY(s.desktop.calls.isEmpty());
    QFile(s.file(QStringLiteral("Chronel"))).open(QIODevice::WriteOnly);
    // Once a file named Chronel exists in the program folder, the hour signal starts it.
    clock.hourSignal();
    QCOMPARE(s.desktop.calls, QStringList { "started " + s.file(QStringLiteral("Chronel")) });

    // The next start checks "Говорить время".
    Face g;
    // A new clock on the same settings reads "$say" and checks "Говорить время" when the startup
    // choice is applied.
    DigitClock next(s.ctx, g.labels, &g.window);
    next.applyStartupChoice();
    QVERIFY(next.N27->isChecked() && !next.N24->isChecked());
}

void TestDigitClock::desktopClock()
{
    AppSession s;
    Face f;
    DigitClock clock(s.ctx, f.labels, &f.window);
    s.clock.set(QDateTime(QDate(2005, 3, 5), QTime(9, 5)));
    clock.TM();
    // The position and start options are written before TFormTime is built and placed.
    s.settings.Ini_Write(QStringLiteral("Time.Left"), QStringLiteral("300"));
    s.settings.Ini_Write(QStringLiteral("Time.Top"), QStringLiteral("x"));
    s.settings.Ini_Write(QStringLiteral("Time.Start"), QStringLiteral("1"));
    s.settings.Ini_Write(QStringLiteral("Time.Blend"), QStringLiteral("1"));
    s.settings.Ini_Write(QStringLiteral("Time.BlendVal"), QStringLiteral("128"));

    TFormTime desk(s.settings);
    QVERIFY(desk.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(desk.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(desk.size(), QSize(153, 49));
    desk.placeFromSettings();
    // "x" is not a number, so Top falls back to 0 while Left uses 300.
    QCOMPARE(desk.pos(), QPoint(300, 0)); // no number counts as 0
    // TM2 copies the five pictures from the digit clock's labels into the desktop clock's own
    // Image1..Image5.
    desk.TM2(f.labels);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(desk.findChild<QLabel*>(QStringLiteral("Image%1").arg(i + 1))->pixmap().toImage(), f.shown(i));
    desk.applyStartOptions();
    QVERIFY(desk.isVisible());
    QVERIFY(desk.translucent());
    QCOMPARE(desk.level(), 128);
    // Opacity is the stored level divided by 255: 128 gives about 0.502.
    QCOMPARE(desk.windowOpacity(), 128 / 255.0);

    // A double click on the separator hides it; the place is saved at the end.
    QTest::mouseDClick(desk.Image3, Qt::LeftButton);
    QVERIFY(!desk.isVisible());
    desk.move(40, 50);
    // saveOnExit writes the window's current position, so the move to 40, 50 is what gets stored.
    desk.saveOnExit();
    const QStringList file = s.fileLines(QStringLiteral("dorvek.ini"));
    QVERIFY(file.contains(QStringLiteral("Time.Left=40")));
    QVERIFY(file.contains(QStringLiteral("Time.Top=50")));
}

QTEST_MAIN(TestDigitClock)
#include "testdigitclock.moc"
