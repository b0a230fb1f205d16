/*
 * Builds two settings pages with widgets at fixed positions on a sheet: the break reminder, and
 * the tea/coffee reminder. User edits leave as signals. showState() loads saved values with
 * signals blocked, so loading never echoes back as an edit. On the break page, a checked box locks
 * the interval. On the coffee page, the sound is picked through a replaceable chooser.
 */
#include "breaks/breakpages.h"
#include "app/commandbutton.h"

#include "app/linefield.h"
#include "breaks/breakrules.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace {

// Returns the widget it names, so creating, naming and storing a widget fit into one expression.
template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

BreakPage::BreakPage(QWidget* sheet)
    : QWidget(sheet)
{
    setObjectName(QStringLiteral("BreakPage"));
    // Takes the sheet's size at construction only; the geometry is not kept in step with the sheet
    // afterwards.
    setGeometry(sheet->rect());
    GroupBoxPausar = named(new QGroupBox(QStringLiteral(" Защита глаз "), this), "GroupBoxPausar");
    GroupBoxPausar->setGeometry(6, 6, 424, 90);
    Pausar_CheckBox = named(new QCheckBox(GroupBoxPausar), "Pausar_CheckBox");
    Pausar_CheckBox->setGeometry(10, 26, 20, 20);
    auto* text = named(new QLabel(QStringLiteral("Напоминать о необходимости сделать перерыв каждые "), GroupBoxPausar),
        "LabelPausar");
    text->setGeometry(32, 22, 380, 28);
    text->setWordWrap(true);
    QPalette grey = text->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    text->setPalette(grey);
    Pausar_Edit_time
        = named(new QLineEdit(QString::fromLatin1(kDefaultPausarText), GroupBoxPausar), "Pausar_Edit_time");
    Pausar_Edit_time->setGeometry(32, 54, 60, 23);
    // Read-only: the text changes only through the spin box's handler or through showState().
    Pausar_Edit_time->setReadOnly(true);
    Pausar_Edit_time->setMaxLength(20);
    Pausar_UpDown = named(new QSpinBox(GroupBoxPausar), "Pausar_UpDown");
    Pausar_UpDown->setGeometry(94, 54, 20, 23);
    Pausar_UpDown->setRange(kPausarMin, kPausarMax);
    Pausar_UpDown->setSingleStep(kPausarStep);
    // Stepping past kPausarMax goes round to kPausarMin, and below kPausarMin goes round to
    // kPausarMax.
    Pausar_UpDown->setWrapping(true);
    Pausar_UpDown->setValue(kPausarMax);
    auto* minutes = named(new QLabel(QStringLiteral("минут"), GroupBoxPausar), "LabelPausarMinutes");
    minutes->move(122, 58);

    // Example: stepping to 45 sets the text to "45" and emits intervalChanged(45).
    connect(Pausar_UpDown, &QSpinBox::valueChanged, this, [this](int v) {
        Pausar_Edit_time->setText(QString::number(v));
        emit intervalChanged(v);
    });
    // A checked box freezes both interval widgets. boxClicked carries the edit's text, not the
    // spin box's value.
    connect(Pausar_CheckBox, &QCheckBox::toggled, this, [this](bool on) {
        Pausar_Edit_time->setEnabled(!on);
        Pausar_UpDown->setEnabled(!on);
        emit boxClicked(on, Pausar_Edit_time->text());
    });
}

void BreakPage::showState(bool on, const QString& intervalText, int upDown)
{
    // The blockers keep intervalChanged and boxClicked silent while state is loaded. Because the
    // toggled handler is then skipped, the enabled states are set by hand below.
    const QSignalBlocker b1(Pausar_UpDown);
    const QSignalBlocker b2(Pausar_CheckBox);
    // With the spin box blocked its handler does not copy the value into the text, so the edit
    // keeps intervalText even when it differs from upDown.
    Pausar_UpDown->setValue(upDown);
    Pausar_Edit_time->setText(intervalText);
    Pausar_CheckBox->setChecked(on);
    Pausar_Edit_time->setEnabled(!on);
    Pausar_UpDown->setEnabled(!on);
}

CoffeePage::CoffeePage(QWidget* sheet)
    : QWidget(sheet)
{
    setObjectName(QStringLiteral("CoffeePage"));
    setGeometry(sheet->rect());
    GroupBoxKofe = named(new QGroupBox(QStringLiteral(" Чай/Кофе "), this), "GroupBoxKofe");
    GroupBoxKofe->setGeometry(6, 6, 424, 160);
    auto* sound = new QLabel(QStringLiteral("Звук:"), GroupBoxKofe);
    sound->move(10, 30);
    SpeedButtonKofeSound = named(new QToolButton(GroupBoxKofe), "SpeedButtonKofeSound");
    SpeedButtonKofeSound->setGeometry(110, 25, 25, 25);
    SpeedButtonKofeSound->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    nameCommandButton(SpeedButtonKofeSound, QStringLiteral("Выбрать звук"));
    Edit1_Kofe = named(new QLineEdit(GroupBoxKofe), "Edit1_Kofe");
    Edit1_Kofe->setGeometry(140, 26, 240, 23);
    Edit1_Kofe->setReadOnly(true);
    SpeedButtonKofePlay = named(new QToolButton(GroupBoxKofe), "SpeedButtonKofePlay");
    SpeedButtonKofePlay->setGeometry(386, 25, 25, 25);
    SpeedButtonKofePlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    nameCommandButton(SpeedButtonKofePlay, QStringLiteral("Прослушать"));
    auto* interval = new QLabel(QStringLiteral("Интервал:"), GroupBoxKofe);
    interval->move(10, 64);
    SpinEdit1_kofe = named(new QSpinBox(GroupBoxKofe), "SpinEdit1_kofe");
    SpinEdit1_kofe->setGeometry(140, 60, 60, 23);
    SpinEdit1_kofe->setRange(kKofeMin, kKofeMax);
    SpinEdit1_kofe->setValue(kKofeDefault);
    auto* name = new QLabel(QStringLiteral("Название меню:"), GroupBoxKofe);
    name->move(10, 98);
    Edit2_Kofe = named(new QLineEdit(QStringLiteral("Кофе"), GroupBoxKofe), "Edit2_Kofe");
    Edit2_Kofe->setGeometry(140, 94, 160, 23);
    makeLineField(Edit2_Kofe, 20);
    BitBtnKofe = named(new QPushButton(QStringLiteral("Применить"), this), "BitBtnKofe");
    // Parented to the page rather than the group box, so these coordinates are the page's own.
    BitBtnKofe->setGeometry(336, 270, 92, 27);

    // The default chooser opens the file dialog. The click handler checks for an empty chooser, so
    // one set to nothing makes the button do nothing.
    chooseSound = [this](PathChosen chosen) { askForSound(std::move(chosen)); };
    connect(SpeedButtonKofeSound, &QToolButton::clicked, this, [this] {
        if (!chooseSound)
            return;
        chooseSound([this](const QString& chosen) {
            // An empty path, as when nothing is chosen, leaves the field and soundChosen
            // untouched.
            if (chosen.isEmpty())
                return;
            Edit1_Kofe->setText(chosen);
            emit soundChosen(chosen);
        });
    });
    connect(SpeedButtonKofePlay, &QToolButton::clicked, this, &CoffeePage::playAsked);
    // Both fields send the same pair of current texts. Example: the spin box moved to 15 with the
    // name unchanged emits edited("15", "Кофе").
    connect(SpinEdit1_kofe, &QSpinBox::textChanged, this,
        [this] { emit edited(SpinEdit1_kofe->text(), Edit2_Kofe->text()); });
    connect(
        Edit2_Kofe, &QLineEdit::textChanged, this, [this] { emit edited(SpinEdit1_kofe->text(), Edit2_Kofe->text()); });
    // Apply sends the texts as they stand, whether or not edited was emitted for them.
    connect(BitBtnKofe, &QPushButton::clicked, this,
        [this] { emit applyAsked(SpinEdit1_kofe->text(), Edit2_Kofe->text()); });
}

void CoffeePage::showState(const QString& melody, int minutes, const QString& name)
{
    // The sound field needs no blocker: nothing on this page listens to its changes.
    const QSignalBlocker b1(SpinEdit1_kofe);
    const QSignalBlocker b2(Edit2_Kofe);
    Edit1_Kofe->setText(melody);
    SpinEdit1_kofe->setValue(minutes);
    Edit2_Kofe->setText(name);
}

void CoffeePage::askForSound(PathChosen chosen)
{
    // Offers *.wav files starting from the home folder and passes the answer to `chosen`.
    askForFile(this, window(),
        FileChoice::open(
            QStringLiteral("Wav-файлы (*.wav)"), QDir::homePath(), QFileDialog::Options(), QStringLiteral("Звук")),
        std::move(chosen));
}
