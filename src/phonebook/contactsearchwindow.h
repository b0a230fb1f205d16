#pragma once
// TForm5: the contact search window "Найти:". Always on top; the main tick
// runs the search (Serch) once a second while the query has changed, so the
// contact is found while the user types.

#include "app/colors.h"

#include <QDialog>
#include <functional>

class PhoneBookTab;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TForm5 : public QDialog
{
    Q_OBJECT
public:
    TForm5(PhoneBookTab& phoneBook, QWidget* owner = nullptr);

    // "Найти": shows the window, centred on its owner, with the focus in Edit1.
    void find();
    // "Искать": the search again when there is a query, else find().
    void searchAgain();
    // The main tick's step: searches when the query changed since the last
    // tick and is not empty, then marks it unchanged.
    void tick();
    bool queryChanged() const { return m_changed; }
    // The colour theme's colours: the background takes the calendar title
    // colour, the panel the main window's; taken on each showing and again
    // when a theme is applied.
    std::function<ThemeColors()> themeSource;
    void applyTheme();

    QFrame* Panel1; // frame of the controls
    QLineEdit* Edit1; // the query, at most 500 characters
    QRadioButton* Radio1Name; // Radio1, index 0: "По имени"
    QRadioButton* Radio1Phone; // Radio1, index 1: "По номеру"
    QCheckBox* CheckBox1; // " Учитывать     регистр"; only by name
    QPushButton* Close; // "Закрыть"

public slots:
    // Serch: cancels what the phone book page is doing and selects the best
    // match (none when nothing matches).
    void Serch();

protected:
    void showEvent(QShowEvent* e) override;

private:
    PhoneBookTab& m_phoneBook;
    bool m_changed = false;
};
