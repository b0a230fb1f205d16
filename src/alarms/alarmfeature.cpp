/*
 * Wires the alarm clocks into the main window. create() builds AlarmClocks from the app context,
 * offers the snooze file for restoring, defers the tab, binds the menu commands and registers the
 * confirm-box actions for power-off, missed tasks and a typed snooze length. AlarmClocks signals
 * then drive the confirm box and the alarm window, which alarmWindow() makes on first need.
 * start() loads both alarms and the snoozes before catch-up begins. start() and saveOnExit() use
 * m_host and m_alarms unchecked, so create() must run first; every registration is kept in m_regs.
 */
#include "alarms/alarmfeature.h"

#include "alarms/alarmclocks.h"
#include "alarms/alarmtab.h"
#include "alarms/alarmwindow.h"
#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/storewriter.h"
#include "desktop/desktop.h"
#include "shared/missedtime.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One tag ties the urgent power-off question to its yes/no actions and to the countdown label
// updates below.
const QString kCompOff = QStringLiteral("comp_off");
const QString kSnoozeTag = QStringLiteral("bud_snooze");
// Relative to the program paths; the same string is the key offered for restoring and the path
// named in a read failure.
const QString kSnoozeFile = QStringLiteral("saves/OtlozhBud.sav");

QString missedTag(int which)
{
    // For example, 1 gives "bud1_missed", so each alarm has its own confirm action.
    return QStringLiteral("bud%1_missed").arg(which);
}

// Runs `fn` whenever the watched page is brought forward (a tab switch).
class ShownWatch : public QObject
{
public:
    ShownWatch(QWidget* page, std::function<void()> fn)
        : QObject(page)
        , m_fn(std::move(fn))
    {
        // Parented to the page, so the watch is deleted with it.
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // ShowToParent arrives when a hidden page becomes visible inside its parent, as on a tab
        // switch; returning false lets the page still handle the event.
        if (e->type() == QEvent::ShowToParent)
            m_fn();
        return false;
    }

private:
    std::function<void()> m_fn;
};

} // namespace

AlarmFeature::AlarmFeature() = default;

AlarmFeature::~AlarmFeature()
{
    // The registered commands and actions hold lambdas that capture this and the alarms, so they
    // are dropped before those members are destroyed.
    m_regs.clear();
    // The tab belongs to its sheet; if the sheet already deleted it, the QPointer is null and the
    // delete does nothing.
    delete m_tab.data();
}

TFBud* AlarmFeature::alarmWindow()
{
    // The window and its connections are made together, once.
    if (!m_window) {
        m_window = std::make_unique<TFBud>();
        // A positive minute count snoozes at once; otherwise a text question tagged kSnoozeTag
        // asks for the number, with "20" filled in, and its answer reaches the kSnoozeTag action
        // registered in create().
        QObject::connect(m_window.get(), &TFBud::snoozeAsked, m_window.get(), [this](int minutes) {
            if (minutes > 0) {
                snoozeShown(minutes);
                return;
            }
            m_host->context().confirm.askText(QStringLiteral("Отложить на сколько минут?"), kSnoozeTag,
                QStringLiteral("Отложить"), QStringLiteral("Отмена"), QStringLiteral("20"));
        });
        // Closing the window stops the ring, as "Звук" does.
        QObject::connect(m_window.get(), &TFBud::dismissed, m_window.get(), [this] {
            // Every alarm the window shows is dismissed, not only the one that rang last.
            m_alarms->stopSound();
            for (int which : m_window->alarms())
                m_alarms->dismiss(which);
        });
        // Snoozed from the desktop notice, or switched off: the window goes.
        const auto hideWhenDone = [this] {
            if (m_window->isHidden())
                return;
            for (int which : m_window->alarms()) {
                if (m_alarms->snoozable(which))
                    return;
            }
            m_window->hide();
        };
        // Both a change of the snooze list and a change of an alarm can end its snoozable state.
        QObject::connect(m_alarms.get(), &AlarmClocks::snoozesChanged, m_window.get(), hideWhenDone);
        QObject::connect(m_alarms.get(), &AlarmClocks::alarmChanged, m_window.get(), hideWhenDone);
    }
    return m_window.get();
}

void AlarmFeature::snoozeShown(int minutes)
{
    // The typed-snooze answer can arrive when no window was ever made.
    if (!m_window)
        return;
    // All alarms shown are snoozed by the same number of minutes.
    for (int which : m_window->alarms())
        m_alarms->snooze(which, minutes);
    m_window->hide();
}

void AlarmFeature::create(FeatureHost& host)
{
    m_host = &host;
    AppContext& ctx = host.context();
    m_alarms = std::make_unique<AlarmClocks>(
        ctx.settings, ctx.desktop, ctx.clock, ctx.paths.addedFile(QStringLiteral("ringin.wav")));
    AlarmClocks* alarms = m_alarms.get();
    alarms->setSnoozeFile(ctx.paths.file(kSnoozeFile));
    RestorableFiles::Store snoozes;
    // Counts the records of a file by loading it into a throwaway store; -1 when the load fails,
    // which includes a file with skipped records.
    snoozes.records = [](const QString& path) {
        Alarms::AlarmSnoozeStore copy;
        return copy.load(path) ? copy.items().size() : qsizetype(-1);
    };
    // Restoring re-reads the live store and reports a failure.
    snoozes.reload = [this] { loadSnoozes(); };
    m_regs << host.capabilities().restorable.offer(kSnoozeFile, snoozes);

    host.buildTabLater(TabAlarm, [this] { buildTab(); });
    // With no sheet there is no refresh watch.
    if (QWidget* sheet = host.tabSheet(TabAlarm))
        new ShownWatch(sheet, [alarms] { alarms->refresh(); });

    m_regs << host.bindCommand(QStringLiteral("AlarmSoundOff"), [alarms] { alarms->stopSound(); });
    m_regs << host.bindCommand(QStringLiteral("Alarm1Off"), [alarms] { alarms->menuSwitchOff(1); });
    m_regs << host.bindCommand(QStringLiteral("Alarm2Off"), [alarms] { alarms->menuSwitchOff(2); });

    // The power-off question: "Да" does nothing (the countdown runs on),
    // "Нет" stops the countdown.
    TForm6& confirm = ctx.confirm;
    // "Да" does nothing so the countdown runs on, and KeepOpen leaves the question up.
    m_regs << confirm.actions().add(
        kCompOff, [] {}, [alarms] { alarms->cancelCountdown(); }, ConfirmActions::AfterYes::KeepOpen);
    // The countdown cannot wait behind another question: the power-off
    // question comes in front of one that is up (shown again after it).
    alarms->askPowerOff = [&confirm] {
        ConfirmQuestion q;
        q.text = QStringLiteral("Выключить компьютер?");
        q.tag = kCompOff;
        q.urgent = true;
        confirm.ask(std::move(q));
    };
    // Only while the power-off question itself is showing: 30 seconds left shows "Да (30)".
    QObject::connect(alarms, &AlarmClocks::countdownChanged, &confirm, [&confirm](int seconds) {
        if (confirm.isShowing() && confirm.tag() == kCompOff)
            confirm.Da->setText(QStringLiteral("Да (%1)").arg(seconds));
    });
    QObject::connect(
        alarms, &AlarmClocks::settingsNotSaved, &confirm, [&confirm](const QString& path, const QString& reason) {
            confirm.showMessage(saveFailedMessage(path, reason));
        });
    QObject::connect(
        alarms, &AlarmClocks::snoozesNotSaved, &confirm, [&confirm](const QString& path, const QString& reason) {
            confirm.showMessage(saveFailedMessage(path, reason));
        });
    // A missed alarm has rung once; a system task waits for a "Да", a ring
    // is shown in the alarm window, where it may be snoozed.
    for (int which : { 1, 2 }) {
        // "Да" on a missed-task question runs that task once.
        m_regs << confirm.actions().add(missedTag(which), [alarms, which] { alarms->runTask(which); });
    }
    QObject::connect(
        alarms, &AlarmClocks::alarmMissed, &confirm, [this, alarms, &confirm](int which, const QDateTime& at) {
            const int task = alarms->alarm(which).task;
            if (Alarms::ringTask(task)) {
                alarmWindow()->addRing(which, MissedTime::missedCaption(at));
                return;
            }
            const QString head = QStringLiteral("Будильник%1\n%2").arg(which).arg(MissedTime::missedCaption(at));
            confirm.askQuestion(
                head + QStringLiteral("\nВыполнить задание «%1»?").arg(Alarms::taskCaption(task)), missedTag(which));
        });
    // A ring reaches the window only when the alarm can be snoozed, captioned with its HH:mm.
    QObject::connect(alarms, &AlarmClocks::alarmRang, alarms, [this, alarms](int which, const QDateTime& at) {
        if (alarms->snoozable(which))
            alarmWindow()->addRing(which, at.toString(QStringLiteral("HH:mm")));
    });
    m_regs << confirm.actions().add(kSnoozeTag, [this, &confirm] {
        bool ok = false;
        const int minutes = confirm.enteredText().trimmed().toInt(&ok);
        // Input such as "abc", "0" or a value above MaxSnoozeMinutes gets a warning, and nothing
        // is snoozed.
        if (!ok || minutes < 1 || minutes > AlarmClocks::MaxSnoozeMinutes) {
            confirm.showMessage(QStringLiteral("Отложить можно на 1 - %1 минут.").arg(AlarmClocks::MaxSnoozeMinutes),
                TForm6::Picture::Warning);
            return;
        }
        snoozeShown(minutes);
    });
    // Before the computer sleeps the mark is written; when it wakes, the
    // main tick looks at the clock at once.
    MainTick* tick = &ctx.tick;
    // Sleeping writes the mark; waking runs a tick at once, so due or missed alarms are seen
    // without waiting for the next one.
    QObject::connect(&ctx.desktop, &Desktop::sleepChanged, alarms, [alarms, tick](bool sleeping) {
        if (sleeping)
            alarms->saveMark(true);
        else
            tick->tick();
    });
    alarms->attach(ctx.tick);
}

void AlarmFeature::saveBeforeExit(std::function<void(bool)> done)
{
    // With no alarms or no writer, done(true) is called at once; otherwise done runs when the
    // writer has finished.
    if (StoreWriter* writer = m_alarms ? m_alarms->snoozeWriter() : nullptr)
        writer->whenWritten(std::move(done));
    else
        done(true);
}

void AlarmFeature::saveOnExit()
{
    // Passes false, where the sleep handler passes true.
    m_alarms->saveMark(false);
    if (StoreWriter* writer = m_alarms->snoozeWriter())
        writer->finishNow();
}

void AlarmFeature::buildTab()
{
    QWidget* sheet = m_host->tabSheet(TabAlarm);
    // Parented to the sheet; m_tab becomes null if the sheet deletes it.
    m_tab = new AlarmTab(*m_alarms, sheet);
    m_tab->showMessage = [this](const QString& text) { m_host->context().confirm.showMessage(text); };
    // A zero-margin layout lets the tab fill the whole sheet.
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
}

void AlarmFeature::start()
{
    QWidget* sheet = m_host->tabSheet(TabAlarm);
    // Refreshes now only if the page is already visible; later switches to it go through the
    // ShownWatch.
    if (sheet && !sheet->isHidden())
        m_alarms->refresh();
    // Catch-up starts only once both alarms and the snoozes are in memory.
    m_alarms->load(1); // `Bud1_Add`
    m_alarms->load(2); // `Bud2_Add`
    loadSnoozes();
    m_alarms->startCatchUp();
}

void AlarmFeature::loadSnoozes()
{
    QString error;
    // The error text is shown with the snooze file's full path.
    if (!m_alarms->loadSnoozes(&error))
        m_host->context().confirm.showMessage(readFailedMessage(m_host->context().paths.file(kSnoozeFile), error));
}

AlarmTab* AlarmFeature::tab() const
{
    // Asks the host to build the page now; that runs the buildTab() registered in create(), which
    // sets m_tab.
    if (!m_tab && m_host)
        m_host->buildTabNow(TabAlarm);
    return m_tab;
}
