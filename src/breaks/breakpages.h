#pragma once
// The settings window's pages "Защита глаз" (the break reminder) and "Кофе"
// (the coffee timer). The pages show and ask; the breaks feature keeps the
// values and stores them.

#include "shared/filechoice.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class BreakPage : public QWidget
{
    Q_OBJECT
public:
    // Fills `sheet` (the page of the settings window).
    explicit BreakPage(QWidget* sheet);

    // The box's tick and the interval, as the reminder has them; no signal.
    void showState(bool on, const QString& intervalText, int upDown);

    QGroupBox* GroupBoxPausar; // " Защита глаз "
    QCheckBox* Pausar_CheckBox; // the reminder on (no caption)
    QLineEdit* Pausar_Edit_time; // the interval in minutes, read-only
    QSpinBox* Pausar_UpDown; // 10 ... 600, step 5, wraps

signals:
    // A click on the box: ticked or not, and the interval field's text.
    void boxClicked(bool on, const QString& intervalText);
    // An up-down click: the field shows `value`.
    void intervalChanged(int value);
};

class CoffeePage : public QWidget
{
    Q_OBJECT
public:
    explicit CoffeePage(QWidget* sheet);

    void showState(const QString& melody, int minutes, const QString& name);

    // How the sound button asks for a WAV file (a dialog; tests replace it).
    // An empty answer (cancelled) changes nothing.
    std::function<void(PathChosen chosen)> chooseSound;

    QGroupBox* GroupBoxKofe; // " Чай/Кофе "
    QToolButton* SpeedButtonKofeSound; // chooses the sound
    QLineEdit* Edit1_Kofe; // the sound's path, read-only
    QToolButton* SpeedButtonKofePlay; // plays the sound once
    QSpinBox* SpinEdit1_kofe; // minutes 3 ... 99
    QLineEdit* Edit2_Kofe; // the menu name, at most 20 characters
    QPushButton* BitBtnKofe; // "Применить"

signals:
    void soundChosen(const QString& path);
    void playAsked();
    // The minutes or the name edited (not yet applied).
    void edited(const QString& minutesText, const QString& name);
    void applyAsked(const QString& minutesText, const QString& name);

private:
    void askForSound(PathChosen chosen);
};
