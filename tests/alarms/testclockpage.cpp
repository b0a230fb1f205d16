// The settings page "Часы" in the real settings window, built after the
// start: the desktop clock's options as the start applied them, what each
// control stores and when, and the choice of the clock theme folder.
#include "alarms/clockfeature.h"
#include "alarms/clockpage.h"
#include "alarms/clockpictures.h"
#include "alarms/desktopclock.h"
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "common/appsession.h"
#include "settings/settingsfeature.h"
#include "settings/settingswindow.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// A theme folder with the pictures 0 .. count-1, each of its own colour.
void writeTheme(const QString& dir, int count)
{
    QVERIFY(QDir().mkpath(dir));
    for (int i = 0; i < count; ++i) {
        QImage img(16, 21, QImage::Format_RGB888);
        img.fill(QColor(i * 20, 255 - i * 20, 7));
        QVERIFY(img.save(QDir(dir).filePath(QStringLiteral("%1.BMP").arg(i)), "BMP"));
    }
}

QRgb themeColour(int picture)
{
    return QColor(picture * 20, 255 - picture * 20, 7).rgb();
}

QRgb shownColour(const QLabel* l)
{
    return l->pixmap().toImage().pixel(0, 0);
}

struct Rig : AppSession
{
    std::unique_ptr<TForm1> form;

    explicit Rig(const QStringList& ini)
    {
        clock.set(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 30)));
        if (!ini.isEmpty())
            writeTextLines(paths.settingsFile(), ini);
        settings.load();
        form = std::make_unique<TForm1>(ctx, makeFeatures());
        confirm->setParent(form.get(), confirm->windowFlags());
        form->load();
        form->setFormsReady();
    }
    ClockFeature* feature() const { return static_cast<ClockFeature*>(form->feature("clock")); }
    TFormTime* desk() const { return feature()->desktopClock(); }
    ClockPage* showPage() const
    {
        static_cast<SettingsFeature*>(form->feature("settings"))->showWindow(ClockFeature::SettingsPage);
        return feature()->page();
    }
    QString stored(const char* key) const
    {
        settings.waitForSaves();
        SettingsStore s(paths.settingsFile());
        s.load();
        return s.Ini_Read(key);
    }
    QString inMemory(const char* key) const { return settings.Ini_Read(key); }
};

} // namespace

class TestClockPage : public QObject
{
    Q_OBJECT
private slots:
    void init() { TForm6::clearNextAnswers(); }

    void desktopClockOptions()
    {
        Rig rig({ "[Form]", "Time.Start=1", "Time.Blend=1", "Time.BlendVal=100" });
        QVERIFY(rig.desk()->isVisible());
        ClockPage* page = rig.showPage();
        QVERIFY(page);
        QVERIFY(page->isVisible());
        // The page shows what the start applied.
        QVERIFY(page->CheckBox1->isChecked());
        QVERIFY(page->CheckBox3->isChecked());
        QCOMPARE(page->TB_prozrachn->value(), 100);
        QCOMPARE(page->TB_prozrachn->maximum(), 255);
        QCOMPARE(page->TB_prozrachn->pageStep(), 20);

        // "Запускать часы вместе с программой" is saved at each change.
        page->CheckBox1->click();
        QCOMPARE(rig.stored("Time.Start"), QStringLiteral("0"));
        page->CheckBox1->click();
        QCOMPARE(rig.stored("Time.Start"), QStringLiteral("1"));

        // Translucency and its level live in memory until the next save.
        page->CheckBox3->click();
        QVERIFY(!rig.desk()->translucent());
        QCOMPARE(rig.desk()->windowOpacity(), 1.0);
        QCOMPARE(rig.inMemory("Time.Blend"), QStringLiteral("0"));
        page->TB_prozrachn->setValue(200);
        QCOMPARE(rig.inMemory("Time.BlendVal"), QStringLiteral("200"));
        QCOMPARE(rig.desk()->windowOpacity(), 1.0); // not translucent
        page->CheckBox3->click();
        QCOMPARE(rig.desk()->windowOpacity(), 200 / 255.0);
        QCOMPARE(rig.inMemory("Time.Blend"), QStringLiteral("1"));
        page->TB_prozrachn->setValue(0); // fully clear, yet shown
        QCOMPARE(rig.desk()->windowOpacity(), 0.0);
        QVERIFY(rig.desk()->isVisible());
        QCOMPARE(rig.stored("Time.BlendVal"), QStringLiteral("100"));
        page->CheckBox3->click();
        QCOMPARE(rig.stored("Time.Blend"), QStringLiteral("1"));

        page->BtnClockHide->click();
        QVERIFY(!rig.desk()->isVisible());
        page->BtnClockShow->click();
        QVERIFY(rig.desk()->isVisible());
        page->BtnClockShow->click();
        QVERIFY(rig.desk()->isVisible());
    }

    // A fresh file: all clear, the slider at 0; the general "Применить"
    // stores the clock's box as well.
    void freshStart()
    {
        Rig rig({});
        ClockPage* page = rig.showPage();
        QVERIFY(!rig.desk()->isVisible());
        QVERIFY(!page->CheckBox1->isChecked() && !page->CheckBox3->isChecked());
        QCOMPARE(page->TB_prozrachn->value(), 0);
        QVERIFY(!page->BtnThemeApply->isEnabled());
        TForm2* w = static_cast<SettingsFeature*>(rig.form->feature("settings"))->window();
        w->CheckListBox1->item(2)->setCheckState(Qt::Checked);
        w->BitBtn1->click();
        QCOMPARE(rig.stored("Time.Start"), QStringLiteral("0"));
    }

    void themeChoice()
    {
        Rig rig({ "[Form]", "Time.Start=1" });
        const QString green = rig.file("themes/green");
        const QString half = rig.file("themes/half");
        writeTheme(green, 11);
        writeTheme(half, 10); // no separator
        ClockPage* page = rig.showPage();
        QCOMPARE(page->directory(), rig.paths.dataDir());
        QVERIFY(!page->BtnThemeApply->isEnabled());

        // Into "themes", then "green", through the folder list.
        auto open = [page](const QString& name) {
            const QList<QListWidgetItem*> rows = page->DlistBox->findItems(name, Qt::MatchEndsWith);
            QCOMPARE(rows.size(), 1);
            page->DlistBox->scrollToItem(rows.first());
            const QRect r = page->DlistBox->visualItemRect(rows.first());
            // A double click as the view sees it: a press, then the double click.
            QTest::mouseClick(page->DlistBox->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(page->DlistBox->viewport(), Qt::LeftButton, {}, r.center());
        };
        open(QStringLiteral(" themes"));
        QTRY_COMPARE(page->directory(), rig.file("themes"));
        QVERIFY(!page->BtnThemeApply->isEnabled());
        open(QStringLiteral(" green"));
        QTRY_COMPARE(page->directory(), green);
        // 09:05 in the theme: 0, 9, the separator, 0, 5.
        QCOMPARE(shownColour(page->Image3), themeColour(0));
        QCOMPARE(shownColour(page->Image4), themeColour(9));
        QCOMPARE(shownColour(page->Image5), themeColour(10));
        QCOMPARE(shownColour(page->Image6), themeColour(0));
        QCOMPARE(shownColour(page->Image7), themeColour(5));
        QCOMPARE(page->Image3->size(), QSize(33, 41));
        QVERIFY(page->BtnThemeApply->isEnabled());

        // An incomplete folder changes nothing on the page; "Применить"
        // stores it all the same, and the clocks keep their digits.
        page->chooseDirectory(half);
        QVERIFY(page->BtnThemeApply->isEnabled());
        QCOMPARE(shownColour(page->Image4), themeColour(9));
        page->BtnThemeApply->click();
        QCOMPARE(rig.stored("Time.Image"), half);
        QVERIFY(!page->BtnThemeApply->isEnabled());
        const QImage nine = ClockPictures::digit(9);
        QCOMPARE(shownColour(rig.form->Image2), nine.pixel(0, 0));

        // A complete one takes effect in both clocks at once.
        page->chooseDirectory(green);
        page->BtnThemeApply->click();
        QCOMPARE(rig.stored("Time.Image"), green);
        QCOMPARE(shownColour(rig.form->Image2), themeColour(9));
        QCOMPARE(shownColour(rig.form->Image3), themeColour(10));
        QCOMPARE(shownColour(rig.desk()->Image2), themeColour(9));
        QCOMPARE(shownColour(rig.desk()->Image3), themeColour(10));

        // "Сбросить": empty at once, the pictures stay until the next start.
        TForm6::setNextAnswer(TForm6::Answer::Ok);
        page->BtnThemeReset->click();
        QVERIFY(rig.fileLines("dorvek.ini").contains(QStringLiteral("Time.Image=")));
        QCOMPARE(rig.confirm->Txt->text(), QStringLiteral("Изменение вступит в силу после перезагрузки программы!"));
        QVERIFY(rig.confirm->Err->isVisibleTo(rig.confirm));
        QVERIFY(!rig.confirm->Da->isVisibleTo(rig.confirm));
        QCOMPARE(shownColour(rig.form->Image2), themeColour(9));
    }
};

QTEST_MAIN(TestClockPage)
#include "testclockpage.moc"
