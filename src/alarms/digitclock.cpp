/*
 * Drives the main window's digit clock. The constructor builds ten digit pixmaps and a separator
 * from ClockPictures, which loadTheme may replace with a theme folder's eleven pictures. TM draws
 * the current hour and minute into slots 0, 1, 3 and 4 and then emits redrawn. The TimeMelody
 * popup of every slot holds two check items that choose the hourly signal stored in Time.Zvuk: a
 * WAV path for N24 or ClockFace::SayValue for N27. hourSignal plays the sound or starts the
 * talking clock, whichever item is checked; a left press on any slot runs it too.
 */
#include "alarms/digitclock.h"

#include "core/codepagecheck.h"

#include "alarms/clockface.h"
#include "alarms/clockpictures.h"
#include "app/confirmbox.h"
#include "core/clock.h"
#include "core/option.h"
#include "core/programpaths.h"
#include "core/settingsstore.h"
#include "desktop/desktop.h"
#include "desktop/picture.h"
#include "shared/sharedoptions.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {
// The hourly signal: a WAV file's path, ClockFace::SayValue or empty.
constexpr TextOption kZvuk { "Time.Zvuk" };
} // namespace

DigitClock::DigitClock(AppContext& ctx, QList<QLabel*> digitSlots, QWidget* menuOwner, QObject* parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_slots(std::move(digitSlots))
{
    // The built-in pictures are in place from the start, so TM can draw even if no theme is ever
    // loaded.
    for (int d = 0; d < 10; ++d)
        m_holders[d] = QPixmap::fromImage(ClockPictures::digit(d));
    m_separator = QPixmap::fromImage(ClockPictures::separator());
    // The default pickFile opens a file dialog owned by menuOwner and hands the chosen path to the
    // continuation.
    pickFile = [this, menuOwner](const QString& filter, PathChosen chosen) {
        askForFile(this, menuOwner, FileChoice::open(filter, QString(), QFileDialog::Options()), std::move(chosen));
    };

    TimeMelody = new QMenu(menuOwner);
    TimeMelody->setObjectName(QStringLiteral("TimeMelody"));
    N24 = TimeMelody->addAction(QStringLiteral("Звуковой сигнал каждый час"));
    N24->setObjectName(QStringLiteral("N24"));
    N24->setCheckable(true);
    N27 = TimeMelody->addAction(QStringLiteral("Говорить время"));
    N27->setObjectName(QStringLiteral("N27"));
    N27->setCheckable(true);
    TimeMelody->addSeparator();
    N80 = TimeMelody->addAction(QStringLiteral("Часы на рабочий стол"));
    N80->setObjectName(QStringLiteral("N80"));
    TimeMelody->addSeparator();
    N44 = TimeMelody->addAction(QStringLiteral("Системное время"));
    N44->setObjectName(QStringLiteral("N44"));
    // The items keep their check marks themselves, through the rules below.
    connect(N24, &QAction::triggered, this, [this] { N24Click(); });
    connect(N27, &QAction::triggered, this, [this] { N27Click(); });
    connect(N80, &QAction::triggered, this, &DigitClock::desktopClockRequested);
    connect(N44, &QAction::triggered, this, [this] { m_ctx.desktop.openDateTimeSettings(); });

    // Each slot pops the menu up at the pointer and passes its events through this object's
    // filter.
    for (QLabel* l : m_slots) {
        l->setScaledContents(true);
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(l, &QWidget::customContextMenuRequested, this,
            [this, l](const QPoint& p) { TimeMelody->popup(l->mapToGlobal(p)); });
        l->installEventFilter(this);
    }
    // Only with exactly five slots does slot 2 get the separator; with any other count TM draws
    // nothing.
    if (m_slots.size() == 5)
        m_slots[2]->setPixmap(m_separator);
}

bool DigitClock::loadTheme(const QString& folder)
{
    const QStringList files = ClockFace::themeFiles(folder);
    // An empty list means no theme. Otherwise files[0] .. files[9] are read as digits 0 .. 9 and
    // files[10] as the separator.
    if (files.isEmpty())
        return false;
    // All eleven pictures go into a local array first, so a failure at any one returns before
    // m_holders or m_separator change.
    QPixmap loaded[11];
    for (int i = 0; i < 11; ++i) {
        const QImage img = readPicture(files[i]);
        if (img.isNull())
            return false; // a damaged picture keeps the pictures as they are
        loaded[i] = QPixmap::fromImage(img);
    }
    for (int d = 0; d < 10; ++d)
        m_holders[d] = loaded[d];
    m_separator = loaded[10];
    // The separator shows at once; the new digits appear at the next TM.
    if (m_slots.size() == 5)
        m_slots[2]->setPixmap(m_separator);
    return true;
}

void DigitClock::loadThemeFromSettings()
{
    const QString folder = kClockImage.stored(m_ctx.settings);
    // The result is ignored: a missing or broken folder leaves the pictures as they were.
    if (folder != SettingsStore::NoValue)
        loadTheme(folder);
}

void DigitClock::TM()
{
    if (m_slots.size() != 5)
        return;
    // The four values are hour tens, hour units, minute tens and minute units. For 09:45 they are
    // {0, 9, 4, 5}, drawn into slots 0, 1, 3 and 4.
    const std::array<int, 4> d = ClockFace::digitsFor(m_ctx.clock.now().time());
    const int slotOf[4] = { 0, 1, 3, 4 };
    for (int i = 0; i < 4; ++i)
        m_slots[slotOf[i]]->setPixmap(m_holders[d[i]]);
    emit redrawn();
}

void DigitClock::applyStartupChoice()
{
    // Exactly one item starts checked: N27 when speaksAtStart holds, otherwise N24.
    const bool speak = ClockFace::speaksAtStart(kZvuk.stored(m_ctx.settings));
    N27->setChecked(speak);
    N24->setChecked(!speak);
}

void DigitClock::N24Click()
{
    // The action toggled its mark already; decide from the mark it had.
    const bool wasChecked = !N24->isChecked();
    // Clicking a checked N24 unchecks it and stores an empty Time.Zvuk.
    if (wasChecked) {
        N24->setChecked(false);
        kZvuk.writeSoon(m_ctx.settings, QString());
        return;
    }
    // The item stays unchecked until takeChime accepts a path, so a cancelled dialog leaves it
    // off.
    N24->setChecked(false);
    pickFile(QStringLiteral("Звуковые файлы (*.wav)"), [this](const QString& path) { takeChime(path); });
}

void DigitClock::takeChime(const QString& path)
{
    if (path.isEmpty())
        return;
    // A path stored with "?" in it would name no file: the chime stays as it was.
    if (const QString refusal = unstorablePathMessage(path); !refusal.isEmpty()) {
        m_ctx.confirm.showMessage(refusal);
        return;
    }
    // The two items are kept exclusive: taking a chime clears the spoken choice.
    N27->setChecked(false);
    N24->setChecked(true);
    kZvuk.writeSoon(m_ctx.settings, path);
}

void DigitClock::N27Click()
{
    const bool wasChecked = !N27->isChecked();
    if (wasChecked) {
        // Unchecking N27 leaves Time.Zvuk as it was.
        N27->setChecked(false);
        return;
    }
    N27->setChecked(false);
    // Without the spoken-time sounds the item stays unchecked and Time.Zvuk is unchanged.
    if (!ClockFace::spokenTimeSoundsPresent(m_ctx.paths)) {
        m_ctx.confirm.showMessage(QStringLiteral("Звуки не найдены!"));
        return;
    }
    kZvuk.writeSoon(m_ctx.settings, ClockFace::SayValue);
    N24->setChecked(false);
    N27->setChecked(true);
}

void DigitClock::hourSound()
{
    if (!N24->isChecked())
        return;
    const QString file = kZvuk.stored(m_ctx.settings);
    if (file != SettingsStore::NoValue)
        m_ctx.desktop.playSound(file, false);
}

void DigitClock::hourSpeak()
{
    if (N27->isChecked())
        Chronel();
}

void DigitClock::hourSignal()
{
    // The click handlers and applyStartupChoice never leave both items checked, so at most one of
    // the two halves acts.
    hourSound();
    hourSpeak();
}

void DigitClock::Chronel()
{
    // The talking clock of this desktop is "Chronel"; "Chronel.exe" is the
    // name it had elsewhere.
    for (const char* name : { "Chronel", "Chronel.exe" }) {
        // The first name that exists as a file is started; when neither exists, nothing happens
        // and no message is shown.
        const QString path = m_ctx.paths.programFile(QLatin1String(name));
        if (QFileInfo(path).isFile()) {
            m_ctx.desktop.exeStart(path);
            return;
        }
    }
}

bool DigitClock::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton
        && m_slots.contains(qobject_cast<QLabel*>(watched))) {
        // A disabled slot (the column collapsed) gets no clicks at all.
        hourSignal();
    }
    // The press is passed on rather than consumed.
    return QObject::eventFilter(watched, e);
}
