/*
 * Joins the reminder and timer rules to the program: create registers two minute-change handlers
 * in the main tick, the tray's coffee entry and the two settings pages, and start then loads the
 * stored values. The state lives in this object (interval text, up-down, melody, minutes, name),
 * while the pages, built whenever the settings window asks for them, only show and edit it. Both
 * steps show TForm10, built on first need, over the main window.
 */
#include "breaks/breaksfeature.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/maintick.h"
#include "breaks/breakpages.h"
#include "breaks/noticewindow.h"
#include "core/codepagecheck.h"
#include "core/programpaths.h"
#include "core/settingsstore.h"
#include "desktop/desktop.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The break program, optional, in the program folder.
const QString kPausarProgram = QStringLiteral("pausar");

} // namespace

BreaksFeature::BreaksFeature() = default;

// Runs before any member is destroyed, so the registrations are cleared while everything their
// callbacks capture is still whole.
BreaksFeature::~BreaksFeature()
{
    m_regs.clear();
}

BreakPage* BreaksFeature::breakPage() const
{
    return m_breakPage;
}

CoffeePage* BreaksFeature::coffeePage() const
{
    return m_coffeePage;
}

TForm10* BreaksFeature::notice()
{
    // Built when first shown: its pictures need not hold up the start.
    if (!m_notice)
        m_notice = std::make_unique<TForm10>();
    return m_notice.get();
}

void BreaksFeature::create(FeatureHost& host)
{
    m_host = &host;
    AppContext& ctx = host.context();
    // The tick calls Pausar_Show and the coffee step at every new minute; the coffee step is
    // skipped while the timer is off, so its count and caption stay as they are.
    m_regs << ctx.tick.add(MainTick::At::NewMinute, 30, [this] { Pausar_Show(); });
    m_regs << ctx.tick.add(MainTick::At::NewMinute, 40, [this] {
        if (m_coffee.isOn())
            KofeClick();
    });
    // The confirm box's button runs the same step as a minute change, so it also advances the
    // count.
    QObject::connect(ctx.confirm.Pausar_Show, &QPushButton::clicked, host.mainWindow(), [this] { Pausar_Show(); });
    m_regs << host.capabilities().tray.addAction(QStringLiteral("Кофе"), [this](const QRect&) { toggleCoffee(); });
    m_regs << host.capabilities().settingsPages.addPage(
        EyesSettingsPage, QStringLiteral("Защита глаз"), [this](QWidget* sheet) { buildBreakPage(sheet); });
    m_regs << host.capabilities().settingsPages.addPage(
        CoffeeSettingsPage, QStringLiteral("Кофе"), [this](QWidget* sheet) { buildCoffeePage(sheet); });
}

// The pages may already exist when start runs, so they are shown the loaded values; pages built
// later take them in buildBreakPage and buildCoffeePage.
void BreaksFeature::start()
{
    const SettingsStore& s = m_host->context().settings;
    // With the reminder off in the settings, the interval stays "001" and the up-down stays at
    // 600.
    if (kPausarShow.read(s) == QLatin1String("true")) {
        m_intervalText = storedPausarText(kPausarTime.stored(s), &m_upDown);
        m_reminder.setOn(true);
    }
    m_melody = kKofeMelody.read(s);
    m_minutesText = QString::number(storedKofeMinutes(kKofeTime.stored(s)));
    m_name = kKofeName.read(s);
    showCaption();
    if (m_breakPage)
        m_breakPage->showState(m_reminder.isOn(), m_intervalText, m_upDown);
    if (m_coffeePage)
        m_coffeePage->showState(m_melody, m_minutesText.toInt(), m_name);
}

void BreaksFeature::buildBreakPage(QWidget* sheet)
{
    m_breakPage = new BreakPage(sheet);
    m_breakPage->showState(m_reminder.isOn(), m_intervalText, m_upDown);
    // An up-down click makes its value the interval at once but stores nothing; storing happens
    // only on a box click.
    QObject::connect(m_breakPage, &BreakPage::intervalChanged, m_breakPage, [this](int v) {
        m_upDown = v;
        m_intervalText = QString::number(v);
    });
    QObject::connect(m_breakPage, &BreakPage::boxClicked, m_breakPage,
        [this](bool on, const QString& text) { boxClicked(on, text); });
}

void BreaksFeature::boxClicked(bool on, const QString& intervalText)
{
    SettingsStore& s = m_host->context().settings;
    m_intervalText = intervalText;
    kPausarShow.write(s, on ? QStringLiteral("true") : QStringLiteral("false"));
    kPausarTime.write(s, intervalText);
    // Saved once, off the window's thread; a failed save reaches the user
    // through the settings' save observer.
    s.saveSoon();
    // setOn restarts the count from 0, so the interval is counted afresh from this click.
    m_reminder.setOn(on);
}

void BreaksFeature::buildCoffeePage(QWidget* sheet)
{
    m_coffeePage = new CoffeePage(sheet);
    CoffeePage* p = m_coffeePage;
    p->showState(m_melody, m_minutesText.toInt(), m_name);
    QObject::connect(p, &CoffeePage::soundChosen, p, [this, p](const QString& path) {
        // A path stored with "?" in it would name no file: the old one stays.
        if (const QString refusal = unstorablePathMessage(path); !refusal.isEmpty()) {
            p->Edit1_Kofe->setText(m_melody);
            m_host->context().confirm.showMessage(refusal);
            return;
        }
        m_melody = path;
        // A failed save reaches the user through the settings' save observer.
        kKofeMelody.writeSoon(m_host->context().settings, path);
    });
    QObject::connect(p, &CoffeePage::playAsked, p, [this] { m_host->context().desktop.playSound(m_melody, false); });
    // Edited but unapplied minutes are what the next tray start uses, since toggleCoffee reads
    // m_minutesText.
    QObject::connect(p, &CoffeePage::edited, p, [this](const QString& minutes, const QString& name) {
        m_minutesText = minutes;
        m_name = name;
    });
    QObject::connect(p, &CoffeePage::applyAsked, p, [this](const QString& minutes, const QString& name) {
        SettingsStore& s = m_host->context().settings;
        // The warning does not stop the apply: the name is still stored and shown.
        if (const QString warning = codePageWarning(name); !warning.isEmpty())
            m_host->context().confirm.showMessage(warning, TForm6::Picture::Warning);
        m_minutesText = minutes;
        m_name = name;
        kKofeTime.write(s, minutes);
        kKofeName.write(s, name);
        m_host->capabilities().tray.setCaption(QStringLiteral("Кофе"), name);
        s.saveSoon();
    });
}

void BreaksFeature::Pausar_Show()
{
    if (!m_reminder.minuteStep(m_intervalText))
        return;
    AppContext& ctx = m_host->context();
    const QString program = ctx.paths.programFile(kPausarProgram);
    // The break program when there is one; the notice when there is none
    // or it would not start.
    if (QFileInfo(program).isFile() && ctx.desktop.exeStart(program))
        return;
    notice()->showNotice(
        QStringLiteral("Необходимо сделать перерыв \r\nдля отдыха глаз!"), TForm10::Picture::Warning, mainFrame());
}

void BreaksFeature::KofeClick()
{
    // formsReady is false while the program is starting, so an ended count then waits at 0 for a
    // later minute change.
    const CoffeeTimer::Step step = m_coffee.minuteStep(formsReady());
    if (step == CoffeeTimer::Step::Done) {
        notice()->showNotice(
            QStringLiteral(" Вы просили напомнить... \r\n") + m_name, TForm10::Picture::Coffee, mainFrame());
        // A missing sound leaves the notice silent.
        if (!m_melody.isEmpty())
            m_host->context().desktop.playSound(m_melody, false);
    }
    // The caption is redrawn after each step, so the tray shows the minutes left or, after Done,
    // the name alone.
    showCaption();
}

void BreaksFeature::toggleCoffee()
{
    m_coffee.toggle(m_minutesText);
    showCaption();
}

void BreaksFeature::showCaption()
{
    m_host->capabilities().tray.setCaption(QStringLiteral("Кофе"), m_coffee.caption(m_name));
}

bool BreaksFeature::formsReady() const
{
    return m_host->formsReady();
}

QRect BreaksFeature::mainFrame() const
{
    const QWidget* main = m_host->mainWindow();
    // Without a main window the rect is invalid, and showNotice then leaves the notice where it
    // is.
    return main ? main->frameGeometry() : QRect();
}
