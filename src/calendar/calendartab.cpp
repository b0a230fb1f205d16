/*
 * Builds the calendar tab's widgets and keeps the main window's calendar, which may be null, and a
 * floating calendar on one chosen day whose text comes from a DayTextStore read from a file under
 * the program paths. Selection changes in either calendar go through selectionMoved and
 * chooseDate, which move both calendars to the same date; m_moving keeps the selectionChanged
 * echoes of those moves from coming back in. SpeedButton1Click switches between viewing and
 * editing: editing locks both calendars and the day key, and saving stores the text, writes the
 * file in the background and then shows any day chosen meanwhile. Each export asks for a file
 * name, then builds and writes its page on a worker thread while the progress window is up.
 */
#include "calendar/calendartab.h"
#include "app/commandbutton.h"
#include "app/editorlines.h"
#include "app/storesave.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "calendar/calendarexport.h"
#include "calendar/floatingcalendar.h"
#include "core/backgroundjob.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "desktop/desktop.h"
#include "shared/progresswindow.h"
#include "shared/reminderlauncher.h"
#include "shared/sharedoptions.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// A relative path, always resolved through m_ctx.paths.file, so load, storePath, reloadStore and
// the writer all use the same file.
const QString kFile = QStringLiteral("saves/prazdnik.sav");
const QString kHtmlFilter = QStringLiteral("HTML-файлы (*.html)");

// Sets the Qt object name from a Latin-1 literal and returns the same widget, so creating and
// naming a control fit in one assignment.
template <typename T> T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

CalendarTab::CalendarTab(AppContext& ctx, QCalendarWidget* mainCalendar, QWidget* parent)
    : QWidget(parent)
    , MonthCalendar1(mainCalendar)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("CalendarTab"));
    // The writer gets a callback rather than the lines themselves, so each write takes the store's
    // contents as they are when the write runs, not as they were at construction.
    m_writer = new StoreWriter(
        m_ctx.paths.file(kFile), [this] { return m_store.lines(); }, this);
    // The default dialog opens a save-file chooser on this tab; the continuation receives the
    // chosen path.
    saveFileDialog = [this](const QString& filter, PathChosen chosen) {
        askForFile(this, this, FileChoice::save(filter), std::move(chosen));
    };

    GroupBox1 = named(new QGroupBox(QStringLiteral("Событие дня:"), this), "GroupBox1");
    Label1 = named(new QLabel(GroupBox1), "Label1");
    Label2 = named(new QLabel(GroupBox1), "Label2");
    // Plain text keeps the day number and month label from being read as rich text. Each label is
    // six points larger than the default font and bold, and uses a custom context menu so that a
    // right-click can open Kalendar (connected below).
    for (QLabel* l : { Label1, Label2 }) {
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setPointSize(f.pointSize() + 6);
        f.setBold(true);
        l->setFont(f);
        l->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    Label1->setAlignment(Qt::AlignCenter);
    Edit20 = named(new QLineEdit(GroupBox1), "Edit20");
    Edit20->setReadOnly(true);
    Edit20->setFixedWidth(90);
    Memo2 = named(new QPlainTextEdit(GroupBox1), "Memo2");
    Memo2->setReadOnly(true);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SpeedButton1 = named(new QToolButton(GroupBox1), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Редактировать"));
    SpeedButton1->setToolTip(QStringLiteral("Добавить/Изменить событие"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setContextMenuPolicy(Qt::CustomContextMenu);
    SpeedButton2 = named(new QToolButton(GroupBox1), "SpeedButton2");
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    nameCommandButton(SpeedButton2, QStringLiteral("Настройки"));
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setEnabled(false); // the settings window's page comes with that window
    SpeedButton6 = named(new QToolButton(GroupBox1), "SpeedButton6");
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    nameCommandButton(SpeedButton6, QStringLiteral("Показать/убрать календарь"));
    SpeedButton6->setAutoRaise(true);

    auto* head = new QHBoxLayout;
    head->addWidget(Label1);
    head->addWidget(Label2);
    head->addStretch();
    head->addWidget(Edit20);
    head->addWidget(SpeedButton6);
    auto* tools = new QHBoxLayout;
    tools->addWidget(SpeedButton1);
    tools->addWidget(SpeedButton2);
    tools->addStretch();
    auto* groupBox = new QVBoxLayout(GroupBox1);
    groupBox->addLayout(head);
    groupBox->addWidget(Memo2, 1);
    groupBox->addLayout(tools);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(GroupBox1);

    // Parented to the tab, so Qt deletes it with the tab.
    m_progress = new TForm4(this);

    Kalendar = named(new QMenu(this), "Kalendar");
    Kalendar->addAction(QStringLiteral("Сохранить как HTML документ"), this, &CalendarTab::exportAsHtml);
    Kalendar->addAction(QStringLiteral("Сохранить по шаблону"), this, &CalendarTab::exportByTemplate);
    // A right-click on either label or on the edit button opens Kalendar at the click point,
    // mapped from the widget's coordinates to screen coordinates.
    for (QWidget* w : std::initializer_list<QWidget*> { Label1, Label2, SpeedButton1 }) {
        connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& p) { Kalendar->popup(w->mapToGlobal(p)); });
    }

    const QDate today = ctx.clock.now().date();
    // Starts on today with the saved colour theme. It has no Qt parent; the unique_ptr alone owns
    // it.
    m_floating = std::make_unique<TForm8>(today, kColorTheme.read(ctx.settings));
    const QString firstDay = kFirstDayOfWeek.read(ctx.settings);
    // Only a stored value changes the week start. "1" means Sunday and any other value means
    // Monday. The value goes to both calendars so their columns line up.
    if (firstDay != SettingsStore::NoValue) {
        const Qt::DayOfWeek first = firstDay == QLatin1String("1") ? Qt::Sunday : Qt::Monday;
        m_floating->MonthCalendar2->setFirstDayOfWeek(first);
        if (MonthCalendar1)
            MonthCalendar1->setFirstDayOfWeek(first);
    }
    // The floating calendar passes which widget moved to selectionMoved, so that during an edit
    // the same widget can be set back.
    connect(m_floating.get(), &TForm8::dateChosen, this, &CalendarTab::chooseDate);
    connect(m_floating->MonthCalendar2, &QCalendarWidget::selectionChanged, this,
        [this] { selectionMoved(m_floating->MonthCalendar2); });
    connect(m_floating.get(), &TForm8::toTodayRequested, this, &CalendarTab::toToday);

    // calen exists only alongside the main calendar. The member is set to null otherwise so it is
    // never left uninitialised. A single click and an activation (double-click or Enter) both
    // choose the date.
    if (MonthCalendar1) {
        calen = named(new QMenu(MonthCalendar1), "calen");
        calen->addAction(QStringLiteral("К сегодняшней дате"), this, &CalendarTab::toToday);
        MonthCalendar1->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(MonthCalendar1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { calen->popup(MonthCalendar1->mapToGlobal(p)); });
        connect(MonthCalendar1, &QCalendarWidget::clicked, this, &CalendarTab::chooseDate);
        connect(MonthCalendar1, &QCalendarWidget::activated, this, &CalendarTab::chooseDate);
        connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this, [this] { selectionMoved(MonthCalendar1); });
    } else {
        calen = nullptr;
    }
    connect(SpeedButton1, &QToolButton::clicked, this, &CalendarTab::SpeedButton1Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &CalendarTab::SpeedButton6Click);
}

// Defined here, where floatingcalendar.h is included, because unique_ptr<TForm8> needs the
// complete type to delete it.
CalendarTab::~CalendarTab() = default;

// A read failure is reported but does not stop the method, so the page still moves to today and
// refreshes its labels and text.
void CalendarTab::load()
{
    QString error;
    const QString path = m_ctx.paths.file(kFile);
    if (!m_store.load(path, &error))
        m_ctx.confirm.showMessage(readFailedMessage(path, error));
    const QDate today = m_ctx.clock.now().date();
    if (MonthCalendar1)
        MonthCalendar1->setSelectedDate(today);
    m_floating->MonthCalendar2->setSelectedDate(today);
    Edit20->setText(shortDateText(today));
    Cld();
    ReCld();
}

QString CalendarTab::storePath() const
{
    return m_ctx.paths.file(kFile);
}

// The store is replaced even while a day is being edited, but the shown text is refreshed only
// outside editing, so unsaved text in Memo2 is not overwritten.
void CalendarTab::reloadStore()
{
    QString error;
    if (!m_store.load(storePath(), &error))
        m_ctx.confirm.showMessage(readFailedMessage(storePath(), error));
    if (!m_editing)
        ReCld();
}

// The main calendar is the source of the chosen day when it exists; otherwise the floating one is.
QDate CalendarTab::chosenDate() const
{
    return MonthCalendar1 ? MonthCalendar1->selectedDate() : m_floating->MonthCalendar2->selectedDate();
}

// The day is padded to two digits, so day 5 shows as "05". The month label comes from
// DayTextStore.
void CalendarTab::Cld()
{
    const QDate d = chosenDate();
    Label1->setText(QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
    Label2->setText(DayTextStore::monthLabel(d.month()));
}

void CalendarTab::ReCld()
{
    // An empty store clears the view too, so a day never shows the text of
    // the day before once the last text is gone.
    Memo2->setPlainText(m_store.dayText(DayTextStore::dayKey(chosenDate())).join(QLatin1Char('\n')));
}

// m_moving is raised around the setSelectedDate calls so the selectionChanged signals they emit
// return at once in selectionMoved instead of re-entering here. Only a calendar whose date differs
// is moved.
void CalendarTab::chooseDate(const QDate& date)
{
    if (m_editing)
        return; // the chosen day cannot change while its text is edited
    m_moving = true;
    if (MonthCalendar1 && MonthCalendar1->selectedDate() != date)
        MonthCalendar1->setSelectedDate(date);
    if (m_floating->MonthCalendar2->selectedDate() != date)
        m_floating->MonthCalendar2->setSelectedDate(date);
    m_moving = false;
    Edit20->setText(shortDateText(date));
    Cld();
    ReCld();
}

// Selection moves caused by this tab's own calls are ignored. Outside editing, any move chooses
// the new day for both calendars.
void CalendarTab::selectionMoved(QCalendarWidget* calendar)
{
    if (m_moving)
        return;
    const QDate date = calendar->selectedDate();
    if (!m_editing) {
        chooseDate(date);
        return;
    }
    // The day being edited stays chosen (the day change at midnight moves
    // the main calendar); the new day is taken when the edit ends.
    if (date == m_editDate)
        return;
    // Only the last day chosen during the edit is kept. The calendar is set back to the edited day
    // under m_moving so this reset does not call back into this method.
    m_laterDate = date;
    m_moving = true;
    calendar->setSelectedDate(m_editDate);
    m_moving = false;
}

void CalendarTab::toToday()
{
    chooseDate(m_ctx.clock.now().date());
}

QStringList CalendarTab::memoLines() const
{
    return editorLines(Memo2->document());
}

void CalendarTab::SpeedButton1Click()
{
    // Entering edit mode fixes m_editDate, so the text is saved under that day's key even if the
    // selection changes. It also clears any earlier pending day and disables both calendars.
    if (!m_editing) {
        SpeedButton1->setText(QStringLiteral("Сохранить"));
        m_editing = true;
        m_editDate = chosenDate();
        m_laterDate = QDate();
        if (MonthCalendar1)
            MonthCalendar1->setEnabled(false);
        m_floating->MonthCalendar2->setEnabled(false);
        Memo2->setReadOnly(false);
        Memo2->setFocus();
        return;
    }
    // On saving, the key comes from m_editDate, not from the current selection. A ReservedWord
    // result stores nothing and leaves edit mode on, so the user can change the text and press
    // again.
    const QString key = DayTextStore::dayKey(m_editDate);
    if (m_store.setDayText(key, memoLines()) == DayTextStore::SaveResult::ReservedWord) {
        m_ctx.confirm.showMessage(QStringLiteral("Вы использовали зарезервированное программой слово &END&;! "
                                                 "Пожалуйста ЗАМЕНИТЕ &END&; на другое слово!!!"));
        return;
    }
    saveFile();
    SpeedButton1->setText(QStringLiteral("Редактировать"));
    // m_editing must be false before chooseDate, because chooseDate ignores every call while
    // editing. std::exchange clears m_laterDate before the pending day is shown.
    m_editing = false;
    if (MonthCalendar1)
        MonthCalendar1->setEnabled(true);
    m_floating->MonthCalendar2->setEnabled(true);
    Memo2->setReadOnly(true);
    if (m_laterDate.isValid())
        chooseDate(std::exchange(m_laterDate, QDate()));
    else
        ReCld();
}

// An unset beforeSave hook means the write always goes ahead; a set hook can stop it by returning
// false.
void CalendarTab::saveFile()
{
    if (beforeSave && !beforeSave())
        return;
    saveStoreInBackground(m_ctx, *m_writer);
}

// Toggles the floating calendar. When shown, it is placed just below Edit20 with a 4-pixel gap, in
// screen coordinates.
void CalendarTab::SpeedButton6Click()
{
    if (m_floating->isVisible()) {
        m_floating->hide();
        return;
    }
    m_floating->placeBelow(Edit20->mapToGlobal(QPoint(0, Edit20->height() + 4)));
    m_floating->show();
}

// With no day texts, the user gets a message and no dialog opens. A cancelled dialog gives an
// empty name and nothing is written. Otherwise ".html" is appended to the chosen name, because the
// dialog adds no ending.
void CalendarTab::writeExport(BuildExport build)
{
    if (m_store.isEmpty()) {
        m_ctx.confirm.showMessage(QStringLiteral("В календаре нет ни одного события: файл не создан."));
        return;
    }
    saveFileDialog(kHtmlFilter, [this, build = std::move(build)](const QString& chosen) {
        if (!chosen.isEmpty())
            writeExportTo(chosen + QStringLiteral(".html"), build);
    });
}

void CalendarTab::writeExportTo(const QString& path, const BuildExport& build)
{
    // The page is built and written on a worker thread from a copy of the
    // day texts; the progress window is up meanwhile.
    m_progress->setRange(0, 1);
    // m_exports counts running exports, so the shared progress window is hidden only when the last
    // one ends. For example, with two exports started, the first to finish drops the count to 1
    // and the window stays up.
    m_progress->setPosition(0);
    m_progress->showProgress();
    ++m_exports;
    // The worker lambda captures its own copy of the store's lines, so edits made during the
    // export do not reach it. An empty error string means success. A failed write that gave no
    // message gets a fallback text, so the finish step still sees the failure.
    runInBackground<QString>(
        this,
        [lines = m_store.lines(), build, path](ProgressSink* progress) {
            QString error;
            if (!writeTextLines(path, build(lines, progress), &error) && error.isEmpty())
                error = QStringLiteral("файл не записан");
            return error;
        },
        [this, path](const QString& error) {
            if (--m_exports == 0)
                m_progress->hideProgress();
            if (error.isEmpty())
                m_ctx.desktop.openWithShell(path);
            else
                m_ctx.confirm.showMessage(saveFailedMessage(path, error));
            emit exportDone(path);
        },
        m_progress);
}

// The page takes Memo2's current text and background colours, so the export matches the editor's
// palette.
void CalendarTab::exportAsHtml()
{
    CalendarLook look;
    const QColor text = Memo2->palette().color(QPalette::Text);
    const QColor back = Memo2->palette().color(QPalette::Base);
    look.text = StoredColor::fromRgb(text.red(), text.green(), text.blue());
    look.background = StoredColor::fromRgb(back.red(), back.green(), back.blue());
    writeExport(
        [look](const QStringList& events, ProgressSink* progress) { return calendarAsHtml(events, look, progress); });
}

QStringList CalendarTab::exportTemplate() const
{
    if (templateLines) {
        const QStringList lines = templateLines();
        return lines.isEmpty() ? defaultCalendarTemplate() : lines;
    }
    const QString chosen = kTemplateFile.read(m_ctx.settings);
    QStringList lines;
    if (chosen != SettingsStore::NoValue && readTextLines(chosen, &lines))
        return lines;
    return defaultCalendarTemplate();
}

// The template is read when the export starts, before the dialog opens. The worker uses that
// captured copy.
void CalendarTab::exportByTemplate()
{
    writeExport([page = exportTemplate()](const QStringList& events, ProgressSink* progress) {
        return calendarByTemplate(events, page, progress);
    });
}

// Uses Memo2's lines as they stand, including unsaved edits. Empty text creates no note.
void CalendarTab::createNote()
{
    const QStringList lines = memoLines();
    if (lines.isEmpty())
        return;
    startReminderNote(m_ctx.paths, m_ctx.desktop, lines);
}
