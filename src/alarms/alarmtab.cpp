/*
 * Builds the alarm tab by hand with fixed geometry and passes every user action on to AlarmClocks,
 * which holds the state; the tab never changes an AlarmState itself. AlarmClocks' alarmChanged,
 * minutePassed and snoozesChanged signals redraw the page through showAlarm, showNextRings and
 * showSnoozes. The six number editors share one event filter, keyed by m_typed, for arrow and page
 * keys, the wheel and focus-out, and their typed digits reach setField at once. Each task list
 * lies under a read-only cover edit that shows the caption; picking task 0 or 1 opens a file
 * dialog through pickFile.
 */
#include "alarms/alarmtab.h"
#include "app/commandbutton.h"

#include "core/codepagecheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWheelEvent>

using namespace Alarms;

namespace {

template <typename T> T* named(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLineEdit* editor(QWidget* parent, const char* name, int x, int y, int width = 28)
{
    auto* e = named<QLineEdit>(parent, name);
    // Zero to two digits, so the text may be empty; toInt then fails and the textEdited handler
    // ignores it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), e));
    e->setAlignment(Qt::AlignCenter);
    e->setText(QStringLiteral("00"));
    e->setGeometry(x, y, width, 21);
    return e;
}

UpDown* upDown(QWidget* parent, const char* name, int x, int y)
{
    auto* u = named<UpDown>(parent, name);
    u->setGeometry(x, y, 16, 21);
    return u;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QToolButton* soundButton(QWidget* parent, const char* name, const QString& tip, QStyle::StandardPixmap icon)
{
    auto* b = named<QToolButton>(parent, name);
    b->setAutoRaise(true);
    nameCommandButton(b, tip);
    b->setIcon(b->style()->standardIcon(icon));
    b->resize(22, 22);
    // Hidden until showAlarm finds mediaButtons set.
    b->hide();
    return b;
}

// The task list with its covering edit: only the drop-down arrow shows.
void taskList(QWidget* parent, QComboBox*& box, const char* boxName, QLineEdit*& cover, const char* coverName)
{
    box = named<QComboBox>(parent, boxName);
    box->addItems(taskCaptions());
    // -1 means no selection, matching NoTask.
    box->setCurrentIndex(-1);
    cover = named<QLineEdit>(parent, coverName);
    cover->setReadOnly(true);
    cover->setText(taskCaption(NoTask));
    // Raised over the list; resizeEvent makes it 16 px narrower, so only the list's drop-down
    // arrow stays visible and clickable.
    cover->raise();
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
{
    auto* up = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    up->setGeometry(0, 0, 16, 10);
    up->setAutoRepeat(true);
    auto* down = new QToolButton(this);
    down->setArrowType(Qt::DownArrow);
    down->setGeometry(0, 11, 16, 10);
    down->setAutoRepeat(true);
    // With auto-repeat, a held button keeps emitting steps of +1 or -1.
    connect(up, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connect(down, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

AlarmTab::AlarmTab(AlarmClocks& alarms, QWidget* parent)
    : QWidget(parent)
    , m_alarms(alarms)
{
    setObjectName(QStringLiteral("AlarmTab"));
    // pickFile is the file chooser the task picks go through; here it opens a file dialog over the
    // window and hands the chosen path to the callback.
    pickFile = [this](const QString& filter, PathChosen chosen) {
        askForFile(this, window(), FileChoice::open(filter, QString(), QFileDialog::Options()), std::move(chosen));
    };
    build();
    connect(&m_alarms, &AlarmClocks::alarmChanged, this, &AlarmTab::showAlarm);
    connect(&m_alarms, &AlarmClocks::minutePassed, this, &AlarmTab::showNextRings);
    connect(&m_alarms, &AlarmClocks::snoozesChanged, this, &AlarmTab::showSnoozes);
    showAlarm(1);
    showAlarm(2);
    showSnoozes();
}

void AlarmTab::showSnoozes()
{
    QMenu* menu = Snoozed->menu();
    menu->clear();
    const QList<Alarms::Snooze>& items = m_alarms.snoozes();
    // Each action captures its index; the menu is rebuilt on every snoozesChanged, so the indices
    // stay in step with the list.
    for (int i = 0; i < items.size(); ++i) {
        menu->addAction(QStringLiteral("Отменить: Будильник%1 в %2")
                            .arg(items.at(i).which)
                            .arg(items.at(i).at.toString(QStringLiteral("dd.MM HH:mm"))),
            this, [this, i] { m_alarms.cancelSnooze(i); });
    }
    Snoozed->setText(QStringLiteral("Отложено: %1").arg(items.size()));
    // The button shows only while something is snoozed.
    Snoozed->setVisible(!items.isEmpty());
}

void AlarmTab::showNextRings()
{
    NextRing1->setText(m_alarms.nextRing(1));
    NextRing2->setText(m_alarms.nextRing(2));
}

void AlarmTab::build()
{
    // Group "Будильник1".
    GroupBox1 = named<QGroupBox>(this, "GroupBox1");
    GroupBox1->setTitle(QStringLiteral("Будильник1"));
    CheckBox1 = named<QCheckBox>(GroupBox1, "CheckBox1");
    CheckBox1->setText(QStringLiteral("Включить"));
    CheckBox1->setGeometry(10, 20, 100, 20);
    m_dateLabel = label(GroupBox1, QStringLiteral("Дата:"), 10, 50);
    m_timeLabel1 = label(GroupBox1, QStringLiteral("Время:"), 10, 80);
    Edit8 = editor(GroupBox1, "Edit8", 60, 46);
    UpDown1 = upDown(GroupBox1, "UpDown1", 88, 46);
    Edit9 = editor(GroupBox1, "Edit9", 108, 46);
    UpDown2 = upDown(GroupBox1, "UpDown2", 136, 46);
    Edit10 = editor(GroupBox1, "Edit10", 60, 76);
    UpDown3 = upDown(GroupBox1, "UpDown3", 88, 76);
    Edit11 = editor(GroupBox1, "Edit11", 108, 76);
    UpDown4 = upDown(GroupBox1, "UpDown4", 136, 76);
    taskList(GroupBox1, ComboBox1, "ComboBox1", Edit12, "Edit12");
    Play = soundButton(GroupBox1, "Play", QStringLiteral("Прослушать"), QStyle::SP_MediaPlay);
    Stop = soundButton(GroupBox1, "Stop", QStringLiteral("Остановить"), QStyle::SP_MediaStop);
    // These widgets are disabled while the alarm is on; the check box is not among them, so the
    // alarm can still be switched off.
    m_locked[0] = { m_dateLabel, m_timeLabel1, Edit8, Edit9, Edit10, Edit11, UpDown1, UpDown2, UpDown3, UpDown4,
        ComboBox1, Edit12 };

    // Group "Будильник2".
    GroupBox2 = named<QGroupBox>(this, "GroupBox2");
    GroupBox2->setTitle(QStringLiteral("Будильник2"));
    CheckBox2 = named<QCheckBox>(GroupBox2, "CheckBox2");
    CheckBox2->setText(QStringLiteral("Включить"));
    CheckBox2->setGeometry(10, 20, 100, 20);
    Panel1 = named<QFrame>(GroupBox2, "Panel1");
    // Seven 26 px columns plus a 4 px margin.
    Panel1->setGeometry(120, 14, 7 * 26 + 4, 40);
    const char* const days[7] = { "Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс" };
    const char* const hints[7] = { "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье" };
    QCheckBox** boxes[7] = { &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7, &CheckBox8, &CheckBox9 };
    for (int i = 0; i < 7; ++i) {
        QLabel* l = label(Panel1, QString::fromUtf8(days[i]), 4 + i * 26, 2);
        l->setToolTip(QString::fromUtf8(hints[i]));
        auto* b = new QCheckBox(Panel1);
        b->setObjectName(QStringLiteral("CheckBox%1").arg(i + 3));
        b->setToolTip(QString::fromUtf8(hints[i]));
        b->move(4 + i * 26, 20);
        *boxes[i] = b;
        m_weekdays << b;
        // clicked fires only on a user click, not on the setChecked calls in showAlarm, so a
        // redraw does not loop back.
        connect(b, &QCheckBox::clicked, this, [this, i](bool on) { m_alarms.setWeekday(i, on); });
    }
    m_timeLabel2 = label(GroupBox2, QStringLiteral("Время:"), 10, 66);
    Edit18 = editor(GroupBox2, "Edit18", 60, 62);
    UpDown9 = upDown(GroupBox2, "UpDown9", 88, 62);
    Edit17 = editor(GroupBox2, "Edit17", 108, 62);
    UpDown10 = upDown(GroupBox2, "UpDown10", 136, 62);
    taskList(GroupBox2, ComboBox2, "ComboBox2", Edit19, "Edit19");
    Play1 = soundButton(GroupBox2, "Play1", QStringLiteral("Прослушать"), QStyle::SP_MediaPlay);
    Stop1 = soundButton(GroupBox2, "Stop1", QStringLiteral("Остановить"), QStyle::SP_MediaStop);
    m_locked[1] = { Panel1, Edit19, ComboBox2, m_timeLabel2, Edit17, Edit18, UpDown9, UpDown10 };

    NextRing1 = named<QLabel>(GroupBox1, "NextRing1");
    NextRing2 = named<QLabel>(GroupBox2, "NextRing2");
    NextRing1->setTextFormat(Qt::PlainText);
    NextRing2->setTextFormat(Qt::PlainText);

    Refresh = named<QToolButton>(this, "Refresh");
    Refresh->setText(QStringLiteral("Обновить..."));
    Refresh->setToolTip(QStringLiteral("Обновить дату и время"));
    Refresh->setAutoRaise(true);
    Snoozed = named<QToolButton>(this, "Snoozed");
    Snoozed->setPopupMode(QToolButton::InstantPopup);
    Snoozed->setMenu(new QMenu(Snoozed));
    Snoozed->hide();

    using F = AlarmClocks::Field;
    const struct
    {
        UpDown* u;
        int which;
        F field;
    } spins[] = { { UpDown1, 1, F::Day }, { UpDown2, 1, F::Month }, { UpDown3, 1, F::Hour }, { UpDown4, 1, F::Minute },
        { UpDown9, 2, F::Hour }, { UpDown10, 2, F::Minute } };
    QLineEdit* const edits[] = { Edit8, Edit9, Edit10, Edit11, Edit18, Edit17 };
    for (int i = 0; i < 6; ++i) {
        const auto& s = spins[i];
        connect(s.u, &UpDown::stepped, this,
            [this, which = s.which, field = s.field](int delta) { m_alarms.stepField(which, field, delta); });
        QLineEdit* e = edits[i];
        // This map is how eventFilter tells the editors apart.
        m_typed.insert(e, { s.which, s.field });
        e->installEventFilter(this);
        // Digits typed count as soon as they make a number of the range; the
        // field shows the stored form again when the user leaves it.
        connect(e, &QLineEdit::textEdited, this, [this, which = s.which, field = s.field](const QString& text) {
            bool ok = false;
            const int value = text.toInt(&ok);
            if (ok)
                m_alarms.setField(which, field, value);
        });
        // Leaving the field redraws it in the stored form, for example "5" as "05".
        connect(e, &QLineEdit::editingFinished, this, [this, which = s.which] { showAlarm(which); });
    }
    // clicked, not toggled, so a programmatic setChecked is not passed back to the alarms.
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) { m_alarms.setSwitchedOn(1, on); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) { m_alarms.setSwitchedOn(2, on); });
    // activated fires only on a user choice, never on setCurrentIndex.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) { taskPicked(1, i); });
    connect(ComboBox2, &QComboBox::activated, this, [this](int i) { taskPicked(2, i); });
    connect(Play, &QToolButton::clicked, this, [this] { m_alarms.playMedia(1); });
    connect(Play1, &QToolButton::clicked, this, [this] { m_alarms.playMedia(2); });
    connect(Stop, &QToolButton::clicked, this, [this] { m_alarms.stopSound(); });
    connect(Stop1, &QToolButton::clicked, this, [this] { m_alarms.stopSound(); });
    connect(Refresh, &QToolButton::clicked, this, [this] { m_alarms.refresh(); });
    // Only the starting size; resizeEvent places the widgets for any width.
    resize(411, 290);
    // A page built after the alarms were read shows them as they are.
    showAlarm(1);
    showAlarm(2);
}

void AlarmTab::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int w = width();
    GroupBox1->setGeometry(1, 2, w - 2, 128);
    GroupBox2->setGeometry(1, 134, w - 2, 144);
    NextRing1->setGeometry(10, 102, w - 22, 20);
    NextRing2->setGeometry(10, 118, w - 22, 20);
    // The task lists grow with the page but never below 60 px: a width of 411 gives 187.
    const int taskWidth = qMax(60, w - 224);
    ComboBox1->setGeometry(180, 46, taskWidth, 22);
    Edit12->setGeometry(180, 46, taskWidth - 16, 22);
    Play->move(180, 76);
    Stop->move(204, 76);
    ComboBox2->setGeometry(180, 62, taskWidth, 22);
    Edit19->setGeometry(180, 62, taskWidth - 16, 22);
    Play1->move(180, 92);
    Stop1->move(204, 92);
    Refresh->setGeometry(8, 284, 100, 22);
    Snoozed->setGeometry(116, 284, 160, 22);
}

bool AlarmTab::eventFilter(QObject* watched, QEvent* e)
{
    // Objects that are not number editors pass through unchanged.
    const auto it = m_typed.constFind(watched);
    if (it == m_typed.constEnd())
        return QWidget::eventFilter(watched, e);
    const auto [which, field] = *it;
    // Focus-out only redraws; the event is not consumed.
    if (e->type() == QEvent::FocusOut) {
        showAlarm(which);
    } else if (e->type() == QEvent::KeyPress) {
        // Arrows as the up-down buttons; a page jumps ten but stays in range.
        const int key = static_cast<QKeyEvent*>(e)->key();
        const Spin& spin = m_alarms.field(which, field);
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            m_alarms.stepField(which, field, key == Qt::Key_Up ? 1 : -1);
            return true;
        }
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            const int page = key == Qt::Key_PageUp ? 10 : -10;
            // Page keys clamp instead of wrapping: minute 55 with PageUp becomes 59.
            m_alarms.setField(which, field, qBound(spin.min, spin.position + page, spin.max));
            return true;
        }
    } else if (e->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(e);
        // 120 units per notch; a smaller delta gives 0 notches, and the event is still consumed.
        const int notches = wheel->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0)
            m_alarms.stepField(which, field, notches);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void AlarmTab::taskPicked(int which, int index)
{
    if (index < 0)
        return;
    // The task is stored before any dialog, so a cancelled dialog keeps the new task with the old
    // path.
    m_alarms.setTask(which, index);
    // A path stored with "?" in it would name no file: the old one stays.
    const auto storable = [this](const QString& path) {
        // An empty path is a cancelled dialog.
        if (path.isEmpty())
            return false;
        const QString refusal = unstorablePathMessage(path);
        if (!refusal.isEmpty() && showMessage)
            showMessage(refusal);
        return refusal.isEmpty();
    };
    if (index == StartProgram) {
        // Programs on this desktop carry no file extension of their own.
        pickFile(QStringLiteral("Программы (*)"), [this, which, storable](const QString& path) {
            if (storable(path))
                m_alarms.setProgram(which, path);
        });
    } else if (index == PlayMedia) {
        pickFile(QStringLiteral("Wav-файлы (*.wav)"), [this, which, storable](const QString& path) {
            if (storable(path))
                m_alarms.setMedia(which, path);
        });
    }
}

void AlarmTab::showAlarm(int which)
{
    const AlarmState& a = m_alarms.alarm(which);
    QCheckBox* box = which == 1 ? CheckBox1 : CheckBox2;
    box->setChecked(a.on);
    box->setText(a.on ? QStringLiteral("Выключить") : QStringLiteral("Включить"));
    for (QWidget* w : m_locked[which - 1])
        w->setEnabled(!a.on);
    QComboBox* list = which == 1 ? ComboBox1 : ComboBox2;
    {
        // The blocker keeps the programmatic index change from emitting currentIndexChanged to
        // listeners.
        const QSignalBlocker block(list);
        list->setCurrentIndex(a.task);
    }
    (which == 1 ? Edit12 : Edit19)->setText(taskCaption(a.task));
    (which == 1 ? Play : Play1)->setVisible(a.mediaButtons);
    (which == 1 ? Stop : Stop1)->setVisible(a.mediaButtons);
    if (which == 1) {
        showField(Edit8, a.day);
        showField(Edit9, a.month);
        showField(Edit10, a.hour);
        showField(Edit11, a.minute);
    } else {
        showField(Edit18, a.hour);
        showField(Edit17, a.minute);
        for (int i = 0; i < 7; ++i)
            m_weekdays[i]->setChecked(a.weekdays[i]);
    }
    (which == 1 ? NextRing1 : NextRing2)->setText(m_alarms.nextRing(which));
}

// While typing, the editor keeps its text only if it is non-empty and already equals the position,
// e.g. "5" for minute 5; any other text is replaced by the stored form.
void AlarmTab::showField(QLineEdit* edit, const Spin& spin)
{
    // While the user types, "5" stays "5" until the field is left ("05").
    if (edit->hasFocus() && edit->isModified() && edit->text().toInt() == spin.position && !edit->text().isEmpty())
        return;
    edit->setText(spin.text);
}

// These entry points forward to AlarmClocks with alarm 1 or 2, or ring the default sound.
void AlarmTab::BD1()
{
    m_alarms.check(1);
}

void AlarmTab::BD2()
{
    m_alarms.check(2);
}

void AlarmTab::Bud1_Add()
{
    m_alarms.load(1);
}

void AlarmTab::Bud2_Add()
{
    m_alarms.load(2);
}

void AlarmTab::BD_zv()
{
    m_alarms.ringDefault();
}
