// The tray menus in the real main window: a right click on the icon opens
// TFPopup by the pointer; hovering lights entries and, resting on "Быстрый
// запуск", opens TFQM; leaving both closes them; the entries act on the
// clipboard history, the RSS window, the floating calendar, the coffee timer
// and the search window; a row of TFQM opens its program.
#include "app/featurelist.h"
#include "app/mainwindow.h"
#include "calendar/floatingcalendar.h"
#include "clipboard/clipboardwindow.h"
#include "common/appsession.h"
#include "search/searchwindow.h"
#include "traymenu/traymenufeature.h"
#include "traymenu/traypopup.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

// The pointer moved over a menu (no button pressed).
void hover(QWidget* w, QPoint pos)
{
    QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

const QRect kScreen(0, 0, 1280, 800);

struct Rig : AppSession
{
    std::unique_ptr<TForm1> form;

    explicit Rig(const QStringList& quick = {}, bool ready = true)
    {
        if (!quick.isEmpty())
            writeTextLines(file(QStringLiteral("saves/quick_start.sav")), quick);
        settings.load();
        form = std::make_unique<TForm1>(ctx, makeFeatures());
        confirm->setParent(form.get(), confirm->windowFlags());
        form->load();
        if (ready)
            form->setFormsReady();
        popup()->screenAt = [](QPoint) { return kScreen; };
    }
    // The right click at `pointer`; the watch timer is the test's own.
    void open(QPoint pointer)
    {
        desktop.clickTrayRight(pointer);
        popup()->TimVis->stop();
    }
    TFPopup* popup() const { return static_cast<TrayMenuFeature*>(form->feature("tray menu"))->popup(); }
    // A point of entry n, on the screen.
    QPoint entryPoint(int n) const { return popup()->mapToGlobal(QPoint(60, kPopupEntryTop[n - 1] + 20)); }
    void click(int n) const
    {
        hover(popup(), QPoint(60, kPopupEntryTop[n - 1] + 20));
        QTest::mouseClick(popup(), Qt::LeftButton, {}, QPoint(60, kPopupEntryTop[n - 1] + 20));
    }
};

bool lit(const MenuRowWidgets& row)
{
    return row.shape->palette().color(QPalette::Window) == row.shape->palette().color(QPalette::Highlight);
}

} // namespace

class TestTrayMenu : public QObject
{
    Q_OBJECT
private slots:
    void opensByThePointer()
    {
        Rig notReady({}, false);
        notReady.desktop.clickTrayRight(QPoint(1270, 790));
        QVERIFY(!notReady.popup()->isVisible());

        Rig rig;
        rig.desktop.clickTrayRight(QPoint(1270, 790));
        TFPopup* p = rig.popup();
        QVERIFY(p->isVisible());
        QCOMPARE(p->pos(), QPoint(1270 - kPopupWidth + 1, 790 - kPopupHeight + 1));
        QCOMPARE(p->size(), QSize(177, 234));
        QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(p->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(p->TimVis->isActive());
        QCOMPARE(p->TimVis->interval(), 200);
        const QStringList captions { "Быстрый запуск", "Буфер обмена", "RSS", "Календарь", "Кофе", "Найти везде" };
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(p->entry(n).label->text(), captions.at(n - 1));
        // The added row looks like the others: the same height and font, an
        // icon beside its caption.
        QCOMPARE(p->entry(6).shape->geometry(), QRect(0, 194, 177, 40));
        QCOMPARE(p->entry(6).label->font(), p->entry(2).label->font());
        QVERIFY(!p->entry(6).icon->pixmap().isNull());
    }

    // Hovering lights the entry; resting on "Быстрый запуск" opens the
    // quick menu at the fourth tick; another entry closes it; leaving both
    // closes both at the next tick.
    void hoverAndTheQuickMenu()
    {
        Rig rig({ "Один=/bin/one", "Два=/bin/two", "no equals" });
        TFPopup* p = rig.popup();
        rig.open(QPoint(100, 100));
        hover(p, QPoint(60, 100));
        QCOMPARE(p->active(), 3);
        QVERIFY(lit(p->entry(3)) && !lit(p->entry(1)));
        for (int i = 1; i <= 3; ++i) {
            p->watch(rig.entryPoint(1));
            QCOMPARE(p->active(), 1);
            QVERIFY(!p->quickMenu()->isVisible());
        }
        p->watch(rig.entryPoint(1));
        TFQM* q = p->quickMenu();
        QVERIFY(q->isVisible());
        QCOMPARE(q->rowCount(), 3);
        QCOMPARE(q->rowText(0), QStringLiteral("Один"));
        QCOMPARE(q->rowText(2), QStringLiteral("no equals"));
        QCOMPARE(q->height(), 3 * 39 + 1);
        QCOMPARE(q->pos(), QPoint(p->x() + kPopupWidth - 4, p->y() + 4));
        // Still resting: once a stay.
        q->hide();
        for (int i = 0; i < 150; ++i)
            p->watch(rig.entryPoint(1));
        QVERIFY(!q->isVisible());
        // A click opens it; another entry closes it.
        rig.click(1);
        QVERIFY(q->isVisible());
        hover(p, QPoint(60, 50));
        QCOMPARE(p->active(), 2);
        QVERIFY(!q->isVisible());
        QCOMPARE(p->hoverCount(), 0);
        // On the quick menu both stay; outside both go.
        rig.click(1);
        p->watch(q->mapToGlobal(q->rowRect(1).center()));
        QVERIFY(p->isVisible() && q->isVisible());
        p->watch(QPoint(900, 600));
        QVERIFY(!p->isVisible() && !q->isVisible());
        QCOMPARE(p->active(), 0);
    }

    void emptyListOpensNothing()
    {
        Rig rig;
        TFPopup* p = rig.popup();
        rig.open(QPoint(100, 100));
        for (int i = 0; i < 6; ++i)
            p->watch(rig.entryPoint(1));
        rig.click(1);
        QVERIFY(!p->quickMenu()->isVisible());
    }

    // A release on a row opens its program and closes the menu; below the
    // rows nothing.
    void quickMenuRows()
    {
        Rig rig;
        const QString program = rig.file(QStringLiteral("tool.sh"));
        writeTextLines(program, { "#!/bin/sh" });
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        writeTextLines(
            rig.file(QStringLiteral("saves/quick_start.sav")), { "Doc=/nowhere/doc.txt", "Tool=" + program });
        rig.form->feature("quick launch")->start();
        TFPopup* p = rig.popup();
        rig.open(QPoint(600, 700));
        rig.click(1);
        TFQM* q = p->quickMenu();
        QVERIFY(q->isVisible());
        // In the lower half: growing upwards from the first entry, to the right.
        QCOMPARE(q->pos(), QPoint(p->x() + kPopupWidth - 4, p->y() - q->height() + 44));
        hover(q, QPoint(50, 45));
        QCOMPARE(q->highlighted(), 1);
        QTest::mouseClick(q, Qt::LeftButton, {}, QPoint(50, 45));
        QVERIFY(!q->isVisible());
        QCOMPARE(rig.desktop.callsStartingWith("started"), QStringList { "started " + program });
        rig.click(1);
        QTest::mouseClick(q, Qt::LeftButton, {}, QPoint(50, 5));
        QVERIFY(rig.desktop.callsStartingWith("opened").isEmpty()); // the path is gone
        // The list changed meanwhile: the menu shows it the next time.
        writeTextLines(rig.file(QStringLiteral("saves/quick_start.sav")), { "Only=/x" });
        rig.form->feature("quick launch")->start();
        rig.click(1);
        QCOMPARE(q->rowCount(), 1);
    }

    // The keys work both menus; a pointer resting on entry 1 does not take
    // the light back from them.
    void keyboard()
    {
        Rig rig;
        const QString program = rig.file(QStringLiteral("tool.sh"));
        writeTextLines(program, { "#!/bin/sh" });
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        writeTextLines(
            rig.file(QStringLiteral("saves/quick_start.sav")), { "Doc=/nowhere/doc.txt", "Tool=" + program });
        rig.form->feature("quick launch")->start();
        TFPopup* p = rig.popup();
        TFQM* q = p->quickMenu();
        rig.open(QPoint(300, 300));
        QCOMPARE(QWidget::keyboardGrabber(), p);
        p->watch(rig.entryPoint(1));
        QCOMPARE(p->active(), 1);
        QTest::keyClick(p, Qt::Key_Down);
        QTest::keyClick(p, Qt::Key_Down);
        p->watch(rig.entryPoint(1));
        QCOMPARE(p->active(), 3);
        QTest::keyClick(p, Qt::Key_Up);
        QTest::keyClick(p, Qt::Key_Up);
        QTest::keyClick(p, Qt::Key_Up);
        QCOMPARE(p->active(), 6); // wraps
        QTest::keyClick(p, Qt::Key_Down);
        QCOMPARE(p->active(), 1);
        // Enter on "Быстрый запуск" opens the quick menu with its first row lit.
        QTest::keyClick(p, Qt::Key_Return);
        QVERIFY(q->isVisible());
        QCOMPARE(q->highlighted(), 0);
        QTest::keyClick(p, Qt::Key_Down);
        QCOMPARE(q->highlighted(), 1);
        QCOMPARE(p->active(), 1);
        // Escape: the quick menu first, then the popup.
        QTest::keyClick(p, Qt::Key_Escape);
        QVERIFY(!q->isVisible() && p->isVisible());
        QTest::keyClick(p, Qt::Key_Escape);
        QVERIFY(!p->isVisible());
        QVERIFY(!QWidget::keyboardGrabber());
        // Enter on a row starts its program and closes both menus.
        rig.open(QPoint(300, 300));
        p->MenuActiv(1);
        QTest::keyClick(p, Qt::Key_Right);
        QTest::keyClick(p, Qt::Key_Up);
        QCOMPARE(q->highlighted(), 1);
        QTest::keyClick(p, Qt::Key_Enter);
        QVERIFY(!q->isVisible() && !p->isVisible());
        QCOMPARE(rig.desktop.callsStartingWith("started"), QStringList { "started " + program });
        // Enter on another entry runs it and closes the popup.
        TForm9* history = rig.form->findChild<TForm9*>();
        rig.open(QPoint(300, 300));
        p->MenuActiv(2);
        QTest::keyClick(p, Qt::Key_Return);
        QVERIFY(!p->isVisible());
        QVERIFY(history->isVisible());
    }

    // Each caption fits its entry, wrapped if need be; "Быстрый запуск"
    // keeps clear of its arrow.
    void captionsFit()
    {
        Rig rig;
        TFPopup* p = rig.popup();
        for (int n = 1; n <= kPopupEntries; ++n) {
            const QLabel* l = p->entry(n).label;
            const QRect needed
                = l->fontMetrics().boundingRect(l->contentsRect(), int(l->alignment()) | Qt::TextWordWrap, l->text());
            QVERIFY2(l->contentsRect().contains(needed), qPrintable(l->text()));
        }
        const QImage arrow = p->Image1->pixmap().toImage();
        int arrowLeft = arrow.width();
        for (int x = 0; x < arrow.width(); ++x)
            for (int y = 0; y < arrow.height(); ++y)
                if (qAlpha(arrow.pixel(x, y)) > 0)
                    arrowLeft = qMin(arrowLeft, x);
        QVERIFY(p->entry(1).label->geometry().right() < p->Image1->x() + arrowLeft);
    }

    void entriesAct()
    {
        Rig rig;
        TFPopup* p = rig.popup();
        rig.open(QPoint(300, 300));
        // "Буфер обмена": shown, then hidden.
        TForm9* history = rig.form->findChild<TForm9*>();
        QVERIFY(history);
        rig.click(2);
        QVERIFY(history->isVisible());
        rig.click(2);
        QVERIFY(!history->isVisible());
        // "Календарь": beside the menu, 10 pixels above it; then hidden.
        rig.click(4);
        TForm8* calendar = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TForm8*>(w))
                calendar = c;
        QVERIFY(calendar && calendar->isVisible());
        QCOMPARE(calendar->pos(), QPoint(p->x() + kPopupWidth - 4, p->y() - 10));
        rig.click(4);
        QVERIFY(!calendar->isVisible());
        // "Кофе": the caption shows the minutes; again, the name.
        rig.click(5);
        QCOMPARE(p->entry(5).label->text(), QStringLiteral("Кофе\n7 мин."));
        rig.click(5);
        QCOMPARE(p->entry(5).label->text(), QStringLiteral("Кофе"));
        // "RSS": the RSS window's "Показать/Убрать".
        rig.click(3);
        QWidget* rss = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("TFRSS"))
                rss = w;
        QVERIFY(rss && rss->isVisible());
        rig.click(3);
        QVERIFY(!rss->isVisible());
        // "Найти везде": the search window, ready for a text.
        QVERIFY(!rig.form->findChild<SearchWindow*>());
        rig.click(6);
        const SearchWindow* search = rig.form->findChild<SearchWindow*>();
        QVERIFY(search && search->isVisible());
    }
};

QTEST_MAIN(TestTrayMenu)
#include "testtraymenu.moc"
