#include "alarms/alarmfeature.h"

#include "alarms/alarmclocks.h"
#include "alarms/alarmtab.h"
#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "desktop/desktop.h"
#include "shared/missedtime.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCompOff = QStringLiteral("comp_off");

QString missedTag(int which)
{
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
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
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
    m_regs.clear();
    delete m_tab.data();
}

void AlarmFeature::create(FeatureHost& host)
{
    m_host = &host;
    AppContext& ctx = host.context();
    m_alarms = std::make_unique<AlarmClocks>(
        ctx.settings, ctx.desktop, ctx.clock, ctx.paths.addedFile(QStringLiteral("ringin.wav")));
    AlarmClocks* alarms = m_alarms.get();

    host.buildTabLater(TabAlarm, [this] { buildTab(); });
    if (QWidget* sheet = host.tabSheet(TabAlarm))
        new ShownWatch(sheet, [alarms] { alarms->refresh(); });

    m_regs << host.bindCommand(QStringLiteral("AlarmSoundOff"), [alarms] { alarms->stopSound(); });
    m_regs << host.bindCommand(QStringLiteral("Alarm1Off"), [alarms] { alarms->menuSwitchOff(1); });
    m_regs << host.bindCommand(QStringLiteral("Alarm2Off"), [alarms] { alarms->menuSwitchOff(2); });

    // The power-off question: "Да" does nothing (the countdown runs on),
    // "Нет" stops the countdown.
    TForm6& confirm = ctx.confirm;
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
    QObject::connect(alarms, &AlarmClocks::countdownChanged, &confirm, [&confirm](int seconds) {
        if (confirm.isShowing() && confirm.tag() == kCompOff)
            confirm.Da->setText(QStringLiteral("Да (%1)").arg(seconds));
    });
    QObject::connect(
        alarms, &AlarmClocks::settingsNotSaved, &confirm, [&confirm](const QString& path, const QString& reason) {
            confirm.showMessage(saveFailedMessage(path, reason));
        });
    // A missed alarm has rung once; its task waits for a "Да".
    for (int which : { 1, 2 }) {
        m_regs << confirm.actions().add(missedTag(which), [alarms, which] { alarms->runTask(which); });
    }
    QObject::connect(alarms, &AlarmClocks::alarmMissed, &confirm, [alarms, &confirm](int which, const QDateTime& at) {
        const int task = alarms->alarm(which).task;
        const QString head = QStringLiteral("Будильник%1\n%2").arg(which).arg(MissedTime::missedCaption(at));
        if (task == Alarms::StartProgram || task == Alarms::OpenCdTray || task == Alarms::MonitorOff
            || task == Alarms::PowerOff)
            confirm.askQuestion(
                head + QStringLiteral("\nВыполнить задание «%1»?").arg(Alarms::taskCaption(task)), missedTag(which));
        else
            confirm.showMessage(head, TForm6::Picture::Warning);
    });
    // Before the computer sleeps the mark is written; when it wakes, the
    // main tick looks at the clock at once.
    MainTick* tick = &ctx.tick;
    QObject::connect(&ctx.desktop, &Desktop::sleepChanged, alarms, [alarms, tick](bool sleeping) {
        if (sleeping)
            alarms->saveMark(true);
        else
            tick->tick();
    });
    alarms->attach(ctx.tick);
}

void AlarmFeature::saveOnExit()
{
    m_alarms->saveMark(false);
}

void AlarmFeature::buildTab()
{
    QWidget* sheet = m_host->tabSheet(TabAlarm);
    m_tab = new AlarmTab(*m_alarms, sheet);
    m_tab->showMessage = [this](const QString& text) { m_host->context().confirm.showMessage(text); };
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
}

void AlarmFeature::start()
{
    QWidget* sheet = m_host->tabSheet(TabAlarm);
    if (sheet && !sheet->isHidden())
        m_alarms->refresh();
    m_alarms->load(1); // `Bud1_Add`
    m_alarms->load(2); // `Bud2_Add`
    m_alarms->startCatchUp();
}

AlarmTab* AlarmFeature::tab() const
{
    if (!m_tab && m_host)
        m_host->buildTabNow(TabAlarm);
    return m_tab;
}
