/*
 * The reminders page: the stored list and an editor stacked in one area, a mode box, buttons, and
 * the per-minute check that fills the alert window. load reads settings and the snooze file, then
 * the list; a large file is read on a worker and listed in slices. Until the list is in, m_loaded
 * is false and adds, deletes, saves and checks wait. Each minute, the alert window's timer runs
 * ZvonNap, which checks the lines against snoozes and the seen mark, on a worker for large lists.
 * showCheck and showDue then drop ended snoozes, save the mark and show the alert, desktop notice
 * and sound. Reminders and snoozes each have their own file and background writer.
 */
#include "reminders/reminderstab.h"

#include "app/commandbutton.h"
#include "app/editorlines.h"
#include "app/storesave.h"
#include "core/codepagecheck.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/backgroundjob.h"
#include "core/clock.h"
#include "core/option.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/settingsstore.h"
#include "desktop/desktop.h"
#include "reminders/alertwindow.h"
#include "reminders/remindercatchup.h"
#include "reminders/reminderdue.h"
#include "reminders/updownfield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// Limit on the editor's text, in characters; anything beyond it is cut off as it is typed.
constexpr int kMaxText = 1000;
const QString kFile = QStringLiteral("saves/Napomnit.sav");
constexpr TextOption kSound { "Nap.Zv" }; // the reminder's sound file
constexpr const FlagOption& kShowMissed = Reminders::ShowMissedOption;
// Keeps m_mark between runs as text; it is read in load and written by saveMark.
constexpr TextOption kSeen { "Nap.Seen" };
const QString kSnoozeFile = QStringLiteral("saves/Otlozh.sav");
const QString kSnoozeTag = QStringLiteral("nap_snooze");
// Longest snooze, one day in minutes (1440).
constexpr int kMaxSnooze = 24 * 60;

// Sets the object name and returns the same widget, so building and naming fit in one expression.
template <typename T> T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

RemindersTab::RemindersTab(AppContext& ctx, QWidget* parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_alert(std::make_unique<TFNap>(ctx.clock))
{
    setObjectName(QStringLiteral("RemindersTab"));
    // Each writer calls its lambda when it writes, so it saves the lines as they are at that
    // moment, not as they were at construction.
    m_writer = new StoreWriter(
        m_ctx.paths.file(kFile), [this] { return m_store.lines(); }, this);
    m_snoozeWriter = new StoreWriter(
        m_ctx.paths.file(kSnoozeFile), [this] { return m_snoozes.lines(); }, this);
    // Held as a function member, so SpeedButton5Click only passes the callback that receives the
    // chosen path.
    chooseSoundDialog = [this](PathChosen chosen) {
        askForFile(this, this, FileChoice::open(QStringLiteral("Wav-файлы (*.wav)")), std::move(chosen));
    };

    // The list and the editor share one stacked area; startAdding shows the editor, and showList
    // goes back to the list.
    m_area = new QStackedWidget(this);
    ListBox7 = named(new QListWidget(m_area), "ListBox7");
    ListBox7->setContextMenuPolicy(Qt::CustomContextMenu);
    // Laid out a part at a time between events: a list of a million
    // reminders does not hold the window.
    ListBox7->setUniformItemSizes(true);
    ListBox7->setLayoutMode(QListView::Batched);
    ListBox7->setBatchSize(5000);
    m_editor = new QWidget(m_area);
    Memo3 = named(new QPlainTextEdit(m_editor), "Memo3");
    Label6 = named(new QLabel(QStringLiteral("Дата:"), m_editor), "Label6");
    Label7 = named(new QLabel(QStringLiteral("Время:"), m_editor), "Label7");
    Edit13 = named(new QLineEdit(m_editor), "Edit13");
    Edit14 = named(new QLineEdit(m_editor), "Edit14");
    Edit15 = named(new QLineEdit(m_editor), "Edit15");
    Edit16 = named(new QLineEdit(m_editor), "Edit16");
    // Ranges: day 1–31, month 1–12, hour 0–23, minute 0–59. BitBtn16Click reads the positions back
    // as the new record's fields.
    UpDown5 = named(new UpDownField(Edit13, 1, 31, true, m_editor), "UpDown5");
    UpDown6 = named(new UpDownField(Edit14, 1, 12, true, m_editor), "UpDown6");
    UpDown7 = named(new UpDownField(Edit15, 0, 23, false, m_editor), "UpDown7");
    UpDown8 = named(new UpDownField(Edit16, 0, 59, true, m_editor), "UpDown8");
    for (QLineEdit* e : { Edit13, Edit14, Edit15, Edit16 })
        e->setFixedWidth(28);
    auto* fields = new QHBoxLayout;
    fields->addWidget(Label6);
    fields->addWidget(Edit13);
    fields->addWidget(UpDown5);
    fields->addWidget(Edit14);
    fields->addWidget(UpDown6);
    fields->addSpacing(12);
    fields->addWidget(Label7);
    fields->addWidget(Edit15);
    fields->addWidget(UpDown7);
    fields->addWidget(Edit16);
    fields->addWidget(UpDown8);
    fields->addStretch();
    auto* editorBox = new QVBoxLayout(m_editor);
    editorBox->setContentsMargins(0, 0, 0, 0);
    editorBox->addWidget(Memo3);
    editorBox->addLayout(fields);
    m_area->addWidget(ListBox7);
    m_area->addWidget(m_editor);

    Label5 = named(new QLabel(QStringLiteral("Напоминать:"), this), "Label5");
    NapDop = named(new QComboBox(this), "NapDop");
    NapDop->setEditable(true); // shows a day code while the weekly mode stays chosen
    NapDop->lineEdit()->setReadOnly(true); // typing is swallowed
    NapDop->setInsertPolicy(QComboBox::NoInsert); // Enter adds no mode
    // A combo index is used directly as a ReminderStore::Mode, in NapDopChange and BitBtn16Click
    // alike, so the names must stay in the modes' order.
    NapDop->addItems(ReminderStore::modeNames());
    NapDop->setCurrentIndex(0);
    SB_NAP_Add = named(new QPushButton(QStringLiteral("Добавить"), this), "SB_NAP_Add");
    BitBtn16 = named(new QPushButton(QStringLiteral("Добавить"), this), "BitBtn16");
    BitBtn14 = named(new QPushButton(QStringLiteral("Отмена"), this), "BitBtn14");
    BitBtn15 = named(new QPushButton(QStringLiteral("Настройки"), this), "BitBtn15");
    BitBtn15->setEnabled(false); // the settings window's page comes with that window
    SpeedButton5 = named(new QToolButton(this), "SpeedButton5");
    SpeedButton5->setText(QStringLiteral("звук"));
    SpeedButton5->setAutoRaise(true);
    SpeedButton7 = named(new QToolButton(this), "SpeedButton7");
    SpeedButton7->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    nameCommandButton(SpeedButton7, QStringLiteral("Прослушать"));
    SpeedButton7->setAutoRaise(true);
    ShowMissed = named(new QCheckBox(QStringLiteral("Показывать пропущенные напоминания"), this), "ShowMissed");
    Notices = named(new QCheckBox(QStringLiteral("Уведомления рабочего стола"), this), "Notices");
    Snoozed = named(new QToolButton(this), "Snoozed");
    Snoozed->setPopupMode(QToolButton::InstantPopup);
    Snoozed->setMenu(new QMenu(Snoozed));
    // Shown only while snoozes exist; showSnoozes sets the visibility.
    Snoozed->hide();
    // The add and cancel buttons appear only while the editor is shown.
    BitBtn16->hide();
    BitBtn14->hide();

    auto* bar = new QHBoxLayout;
    bar->addWidget(SB_NAP_Add);
    bar->addWidget(BitBtn16);
    bar->addWidget(BitBtn14);
    bar->addSpacing(8);
    bar->addWidget(Label5);
    bar->addWidget(NapDop);
    bar->addWidget(SpeedButton5);
    bar->addWidget(SpeedButton7);
    bar->addSpacing(8);
    bar->addWidget(ShowMissed);
    bar->addWidget(Notices);
    bar->addWidget(Snoozed);
    bar->addStretch();
    bar->addWidget(BitBtn15);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(m_area, 1);
    page->addLayout(bar);

    PM_Napomn = named(new QMenu(this), "PM_Napomn");
    PM_Napomn->addAction(QStringLiteral("Добавить"), this, &RemindersTab::startAdding);
    PM_Napomn->addSeparator();
    QAction* del = PM_Napomn->addAction(QStringLiteral("Удалить"), this, &RemindersTab::deleteSelected);
    del->setShortcut(QKeySequence::Delete); // shown in the menu; the key itself is caught below
    // The filter catches the Delete key on the list; see eventFilter.
    ListBox7->installEventFilter(this);
    connect(ListBox7, &QListWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { PM_Napomn->popup(ListBox7->viewport()->mapToGlobal(p)); });

    PDayWeek = named(new QMenu(this), "PDayWeek");
    const QStringList days { QStringLiteral("Понедельник"), QStringLiteral("Вторник"), QStringLiteral("Среда"),
        QStringLiteral("Четверг"), QStringLiteral("Пятница"), QStringLiteral("Суббота"),
        QStringLiteral("Воскресенье") };
    for (int i = 0; i < days.size(); ++i) {
        const QString code = ReminderStore::dayCodes().at(i);
        // Picking a day writes its code into the combo's edit text, and BitBtn16Click reads it
        // back as the day code. The names are paired with dayCodes by position, Monday first.
        PDayWeek->addAction(days.at(i), this, [this, code] { NapDop->setEditText(code); });
    }

    connect(Memo3, &QPlainTextEdit::textChanged, this, [this] {
        // characterCount includes the document's closing paragraph separator, hence the minus one.
        // setPlainText fires textChanged again, but by then the text is within the limit and the
        // handler returns.
        if (Memo3->document()->characterCount() - 1 <= kMaxText)
            return;
        QString text = editorText(Memo3->document());
        text.truncate(kMaxText);
        Memo3->setPlainText(text);
        Memo3->moveCursor(QTextCursor::End);
    });
    // activated fires only on the user's choice, so setting the index in code does not pop the day
    // menu.
    connect(NapDop, &QComboBox::activated, this, &RemindersTab::NapDopChange);
    connect(SB_NAP_Add, &QPushButton::clicked, this, &RemindersTab::startAdding);
    connect(BitBtn16, &QPushButton::clicked, this, &RemindersTab::BitBtn16Click);
    connect(BitBtn14, &QPushButton::clicked, this, &RemindersTab::BitBtn14Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &RemindersTab::SpeedButton5Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &RemindersTab::SpeedButton7Click);
    // The alert window's minute signal drives the check; its snooze request comes back here.
    connect(m_alert.get(), &TFNap::newMinute, this, &RemindersTab::ZvonNap);
    connect(m_alert.get(), &TFNap::snoozeAsked, this, &RemindersTab::snooze);
    connect(Notices, &QCheckBox::toggled, this, [this](bool on) {
        Reminders::NotifyOption.writeSoon(m_ctx.settings, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // "Отложить" on the desktop notice: ten minutes.
    connect(&m_ctx.desktop, &Desktop::notificationAction, this, [this](const QString& key) {
        // Ignored when the alert window holds nothing to snooze.
        if (key == QLatin1String("reminders") && !m_alert->items().isEmpty())
            snooze(10);
    });
    m_snoozeTag = m_ctx.confirm.actions().add(kSnoozeTag, [this] {
        bool ok = false;
        const int minutes = m_ctx.confirm.enteredText().trimmed().toInt(&ok);
        // An out-of-range answer only shows a warning; the question is not asked again, and
        // nothing is snoozed.
        if (!ok || minutes < 1 || minutes > kMaxSnooze) {
            m_ctx.confirm.showMessage(
                QStringLiteral("Отложить можно на 1 - %1 минут.").arg(kMaxSnooze), TForm6::Picture::Warning);
            return;
        }
        snooze(minutes);
    });
    connect(ShowMissed, &QCheckBox::toggled, this,
        [this](bool on) { kShowMissed.writeSoon(m_ctx.settings, on ? QStringLiteral("1") : QStringLiteral("0")); });
    // Sets the enabled fields for the first mode at startup.
    NapDopChange();
}

RemindersTab::~RemindersTab() = default;

bool RemindersTab::eventFilter(QObject* watched, QEvent* e)
{
    // Delete on the list deletes the selection, and the key is swallowed.
    if (watched == ListBox7 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        deleteSelected();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void RemindersTab::load()
{
    const QString sound = kSound.stored(m_ctx.settings);
    // The "no value" marker becomes an empty path, so nothing plays.
    m_soundPath = sound == SettingsStore::NoValue ? QString() : sound;
    QString error;
    // Both marks start equal, so saveMark writes nothing until a check moves m_mark.
    m_mark = m_markWritten = Reminders::markFromText(kSeen.read(m_ctx.settings));
    // The signals are blocked so that loading the boxes from the settings does not write them
    // straight back.
    const QSignalBlocker quiet(ShowMissed);
    ShowMissed->setChecked(kShowMissed.read(m_ctx.settings));
    const QSignalBlocker quietToo(Notices);
    Notices->setChecked(Reminders::NotifyOption.read(m_ctx.settings));
    const QString snoozePath = m_ctx.paths.file(kSnoozeFile);
    // A failed snooze read is reported, and loading goes on to the list.
    if (!m_snoozes.load(snoozePath, &error))
        m_ctx.confirm.showMessage(readFailedMessage(snoozePath, error));
    showSnoozes();
    loadList();
}

QString RemindersTab::storePath() const
{
    return m_ctx.paths.file(kFile);
}

void RemindersTab::loadList()
{
    QString error;
    const QString path = storePath();
    // A file under largeFile bytes is read on this thread; m_loaded becomes true even when the
    // read failed, and the list shows whatever the store holds.
    if (QFileInfo(path).size() < largeFile) {
        if (!m_store.load(path, &error))
            m_ctx.confirm.showMessage(readFailedMessage(path, error));
        refreshList();
        m_loaded = true;
        return;
    }
    // A large file is read on a worker and listed a slice at a time; until
    // then the page takes no edit, nothing is saved and nothing is checked.
    m_loaded = false;
    // The whole page stays disabled until fillList has added the last slice.
    setEnabled(false);
    ListBox7->clear();
    struct Read
    {
        ReminderStore store;
        bool ok = false;
        QString error;
    };
    // The worker loads into its own store; the result is moved into m_store on the window's
    // thread.
    runInBackground<std::shared_ptr<Read>>(
        this,
        [path](ProgressSink*) {
            auto read = std::make_shared<Read>();
            read->ok = read->store.load(path, &read->error);
            return read;
        },
        [this, path](const std::shared_ptr<Read>& read) {
            if (!read->ok)
                m_ctx.confirm.showMessage(readFailedMessage(path, read->error));
            m_store = std::move(read->store);
            fillList(0);
        });
}

void RemindersTab::fillList(qsizetype from)
{
    // 20,000 lines per slice, each later slice queued on a zero-delay timer so events run in
    // between. Example: 45,000 lines are added at 0, 20,000 and 40,000, and the third call
    // finishes loading.
    constexpr qsizetype kSlice = 20000;
    const QStringList& lines = m_store.listLines();
    ListBox7->addItems(lines.mid(from, kSlice));
    if (from + kSlice < lines.size()) {
        QTimer::singleShot(0, this, [this, from] { fillList(from + kSlice); });
        return;
    }
    m_loaded = true;
    setEnabled(true);
    emit loaded();
    // A minute that arrived during loading is checked now, once.
    if (std::exchange(m_checkWaiting, false))
        ZvonNap();
}

void RemindersTab::saveSnoozes()
{
    saveStoreInBackground(m_ctx, *m_snoozeWriter);
}

void RemindersTab::showSnoozes()
{
    // The menu is rebuilt from scratch each time, because each action holds an index into
    // m_snoozes. Every change to the snoozes therefore calls this function.
    QMenu* menu = Snoozed->menu();
    menu->clear();
    const auto& items = m_snoozes.items();
    for (int i = 0; i < items.size(); ++i) {
        const QString first = items.at(i).text.value(0);
        menu->addAction(QStringLiteral("Отменить: %1 %2")
                            .arg(items.at(i).at.toString(QStringLiteral("dd.MM HH:mm")), first.left(40)),
            this, [this, i] { cancelSnooze(i); });
    }
    Snoozed->setText(QStringLiteral("Отложено: %1").arg(items.size()));
    Snoozed->setVisible(!items.isEmpty());
}

void RemindersTab::snooze(int minutes)
{
    // Zero means ask the user; the answer returns through the kSnoozeTag action registered in the
    // constructor.
    if (minutes == 0) {
        m_ctx.confirm.askText(QStringLiteral("Отложить на сколько минут?"), kSnoozeTag, QStringLiteral("Отложить"),
            QStringLiteral("Отмена"), QStringLiteral("20"));
        return;
    }
    const QList<QStringList> items = m_alert->items();
    if (items.isEmpty())
        return;
    // Every item of the alert is snoozed to the same time: the current wall minute plus `minutes`.
    // The alert window is then hidden.
    const QDateTime at = Reminders::wallMinute(m_ctx.clock.now()).addSecs(60LL * minutes);
    for (const QStringList& text : items)
        m_snoozes.add({ at, text });
    m_alert->hide();
    saveSnoozes();
    showSnoozes();
}

void RemindersTab::cancelSnooze(int index)
{
    // An index outside the current snoozes is ignored.
    if (index < 0 || index >= m_snoozes.items().size())
        return;
    m_snoozes.removeAt({ index });
    saveSnoozes();
    showSnoozes();
}

void RemindersTab::saveMark(bool soon)
{
    // Writes only a valid mark that differs from the last one written. m_markWritten is updated
    // first, so a repeated call writes nothing.
    if (!m_mark.isValid() || m_mark == m_markWritten)
        return;
    m_markWritten = m_mark;
    if (soon)
        kSeen.writeSoon(m_ctx.settings, Reminders::markText(m_mark));
    else
        kSeen.write(m_ctx.settings, Reminders::markText(m_mark));
}

void RemindersTab::startChecks()
{
    m_alert->startTimer();
}

void RemindersTab::refreshList()
{
    ListBox7->clear();
    ListBox7->addItems(m_store.listLines());
}

void RemindersTab::relistEnd(int row)
{
    const QStringList& lines = m_store.listLines();
    // Rewrites the items from `row` onward, drops items past the store's end and appends new ones.
    // Example: with 10 items and 11 list lines from row 9, item 9 is rewritten and item 10 is
    // added.
    row = qMax(0, row);
    for (int r = row; r < ListBox7->count() && r < lines.size(); ++r)
        ListBox7->item(r)->setText(lines.at(r));
    while (ListBox7->count() > lines.size())
        delete ListBox7->takeItem(ListBox7->count() - 1);
    ListBox7->addItems(lines.mid(ListBox7->count()));
}

QStringList RemindersTab::editorLines() const
{
    return ::editorLines(Memo3->document());
}

std::optional<QStringList> RemindersTab::newReminderLines() const
{
    // Empty when the list is shown; the editor's lines only while it is open.
    if (m_area->currentWidget() != m_editor)
        return std::nullopt;
    return editorLines();
}

void RemindersTab::NapDopChange()
{
    // qMax turns an index of -1 (no item chosen) into the first mode.
    const int mode = qMax(0, NapDop->currentIndex());
    const bool dated = mode == ReminderStore::AtTime;
    const bool monthly = mode == ReminderStore::Monthly;
    const bool hour = dated || mode == ReminderStore::Daily || mode == ReminderStore::Weekly || monthly;
    // Example: the hourly mode enables only the minute; the 5-minute and program-start modes
    // enable no field.
    const bool minute = hour || mode == ReminderStore::Every10Minutes || mode == ReminderStore::Hourly;
    UpDown5->setEnabled(dated || monthly); // the monthly mode keeps its day of the month
    UpDown6->setEnabled(dated);
    UpDown7->setEnabled(hour);
    UpDown8->setEnabled(minute);
    Label6->setEnabled(dated || monthly);
    Label7->setEnabled(minute);
    // The weekly mode asks for its day at the cursor.
    if (mode == ReminderStore::Weekly)
        PDayWeek->popup(QCursor::pos());
}

void RemindersTab::startAdding()
{
    // Starts the new reminder with empty text and the fields set to the current date and time.
    Memo3->clear();
    const QDateTime now = m_ctx.clock.now();
    UpDown5->setPosition(now.date().day());
    UpDown6->setPosition(now.date().month());
    UpDown7->setPosition(now.time().hour());
    UpDown8->setPosition(now.time().minute());
    m_area->setCurrentWidget(m_editor);
    BitBtn16->show();
    BitBtn14->show();
    Memo3->setFocus();
}

void RemindersTab::showList()
{
    m_area->setCurrentWidget(ListBox7);
    BitBtn16->hide();
    BitBtn14->hide();
}

void RemindersTab::BitBtn16Click()
{
    // Ignored while the list is still loading.
    if (!m_loaded)
        return;
    ReminderStore::Fields f;
    f.day = UpDown5->position();
    f.month = UpDown6->position();
    f.hour = UpDown7->position();
    f.minute = UpDown8->position();
    // The combo's text is taken as the day code whatever the mode; for modes other than weekly it
    // is the mode's name.
    f.dayCode = NapDop->currentText();
    const auto mode = ReminderStore::Mode(qMax(0, NapDop->currentIndex()));
    // The list is updated and saved only when the store accepted the record; the editor closes
    // either way.
    if (m_store.add(mode, f, editorLines())) {
        // The store lists only its end again (an unterminated last record is
        // closed by the new one); so does the list.
        relistEnd(ListBox7->count() - 1);
        SaveNap();
    }
    showList();
}

void RemindersTab::BitBtn14Click()
{
    showList();
}

void RemindersTab::deleteSelected()
{
    if (!m_loaded)
        return;
    const int row = ListBox7->currentRow();
    // Acts only when the current row is also selected.
    if (row < 0 || !ListBox7->currentItem()->isSelected())
        return;
    // The list row is passed to the store as its record index, so list rows and store records must
    // stay one to one.
    if (!m_store.removeAt(row))
        return;
    delete ListBox7->takeItem(row);
    SaveNap();
}

void RemindersTab::SaveNap()
{
    if (!m_loaded)
        return; // never a part of the list over the file being read
    // The beforeSave hook can call off the save.
    if (beforeSave && !beforeSave())
        return;
    saveStoreInBackground(m_ctx, *m_writer);
}

void RemindersTab::SpeedButton5Click()
{
    chooseSoundDialog([this](const QString& chosen) { takeSound(chosen); });
}

void RemindersTab::takeSound(const QString& chosen)
{
    // An empty path changes nothing.
    if (chosen.isEmpty())
        return;
    // A path stored with "?" in it would name no file: the old sound stays.
    if (const QString refusal = unstorablePathMessage(chosen); !refusal.isEmpty()) {
        m_ctx.confirm.showMessage(refusal);
        return;
    }
    // The new sound is used at once; when the settings write fails, it stays in use for this run
    // but is not stored.
    m_soundPath = chosen;
    QString error;
    if (!kSound.writeNow(m_ctx.settings, chosen, &error))
        m_ctx.confirm.showMessage(saveFailedMessage(m_ctx.settings.path(), error));
}

void RemindersTab::SpeedButton7Click()
{
    if (!m_soundPath.isEmpty())
        m_ctx.desktop.playSound(m_soundPath, false);
}

void RemindersTab::ZvonNap()
{
    // Several minutes that arrive while waiting collapse into one later check.
    if (!m_loaded || m_checking) {
        m_checkWaiting = true; // checked once the list is in, or the check that runs has ended
        return;
    }
    const QDateTime now = m_ctx.clock.now();
    // The program-start flag is consumed, so only the first check after startup sees it.
    const bool programStart = std::exchange(m_programStart, false);
    const bool catchUp = kShowMissed.read(m_ctx.settings);
    const QList<Reminders::Snoozed> snoozes = m_snoozes.items();
    // A list under largeCheck lines is checked on this thread.
    if (m_store.lines().size() < largeCheck) {
        showCheck(Reminders::checkMinute(m_store.lines(), snoozes, m_mark, now, programStart, catchUp), snoozes, now);
        return;
    }
    // A large list is checked on a worker, from copies; the window's thread
    // shows what it found. Edits meanwhile count from the next minute.
    m_checking = true;
    // The worker gets copies of the lines, the snoozes and the mark. Its result is applied with
    // the snoozes it actually checked.
    runInBackground<Reminders::CheckResult>(
        this,
        [lines = m_store.lines(), snoozes, mark = m_mark, now, programStart, catchUp](
            ProgressSink*) { return Reminders::checkMinute(lines, snoozes, mark, now, programStart, catchUp); },
        [this, snoozes, now](const Reminders::CheckResult& r) {
            m_checking = false;
            showCheck(r, snoozes, now);
            // A minute that came during the worker's check is run now.
            if (std::exchange(m_checkWaiting, false))
                ZvonNap();
        });
}

void RemindersTab::showCheck(
    const Reminders::CheckResult& r, const QList<Reminders::Snoozed>& checked, const QDateTime& now)
{
    // The check's mark replaces the current one; saveMark decides in showDue whether to write it.
    m_mark = r.mark;
    // The snoozes the check ended, found again by value: one may have been
    // cancelled or added while a worker checked.
    QList<int> done;
    const QList<Reminders::Snoozed>& items = m_snoozes.items();
    // snoozesDone indexes the checked copy; each match takes a distinct current index, so two
    // equal snoozes are both removed only when both ended.
    for (const int i : r.snoozesDone) {
        for (int j = 0; j < items.size(); ++j) {
            if (items.at(j) == checked.at(i) && !done.contains(j)) {
                done << j;
                break;
            }
        }
    }
    if (!done.isEmpty()) {
        m_snoozes.removeAt(done);
        saveSnoozes();
        showSnoozes();
    }
    showDue(r, now);
    emit minuteChecked();
}

void RemindersTab::showDue(const Reminders::CheckResult& r, const QDateTime& now)
{
    const QList<QStringList> texts = Reminders::alertTexts(r);
    if (texts.isEmpty()) {
        // With nothing to show, the mark is written only when none has been written yet, or when
        // it has moved at least MarkEverySecs past the last one written.
        if (!m_markWritten.isValid() || m_mark >= m_markWritten.addSecs(Reminders::MarkEverySecs))
            saveMark(true);
        return;
    }
    // Before it is shown: after a crash or a power cut nothing comes twice.
    saveMark(true);
    // The alert uses the look source's base colour and font when one is set; otherwise white and
    // the memo's own font.
    QColor background(Qt::white);
    QFont font = m_alert->MemoNap->font();
    if (QWidget* look = m_lookSource ? m_lookSource() : nullptr) {
        background = look->palette().color(QPalette::Base);
        font = look->font();
    }
    // The missed items come first, then those due now; together they are what a snooze defers.
    QList<QStringList> items;
    for (const Reminders::Missed& m : r.missed)
        items << m.text;
    items << r.due;
    m_alert->addAlert(alertLines(texts, now.time()), items, background, font);
    if (Reminders::NotifyOption.read(m_ctx.settings)) {
        QStringList body;
        for (const QStringList& t : texts)
            body << t.join(QLatin1Char('\n'));
        // The key "reminders" is the one the constructor's notificationAction handler answers with
        // a ten-minute snooze.
        m_ctx.desktop.notify(QStringLiteral("reminders"), QStringLiteral("Напоминания"),
            body.join(QStringLiteral("\n- - -\n")), QStringLiteral("Отложить"));
    }
    if (!m_soundPath.isEmpty())
        m_ctx.desktop.playSound(m_soundPath, false);
}
