#pragma once
// The digit clock of the main window: the five picture slots `Image1` ...
// `Image5` (hour tens and units, separator, minute tens and units), the ten
// digit pictures they are drawn from, the clock theme, the popup
// `TimeMelody` and the hour signal (a WAV file or the talking clock).

#include "app/appcontext.h"
#include "shared/filechoice.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QWidget;

class DigitClock : public QObject
{
    Q_OBJECT
public:
    // slots: the main window's `Image1` ... `Image5`.
    DigitClock(AppContext& ctx, QList<QLabel*> digitSlots, QWidget* menuOwner, QObject* parent = nullptr);

    // Time.Image: loads a complete theme folder; anything else keeps the
    // pictures as they are.
    void loadThemeFromSettings();
    // Loads the eleven pictures of the folder; false (nothing changed) when
    // any is missing or cannot be read.
    bool loadTheme(const QString& folder);
    // The check item of the start: "Говорить время" for Time.Zvuk "$say",
    // otherwise "Звуковой сигнал каждый час".
    void applyStartupChoice();

    // The hour signal's two halves (the main tick runs them at a new hour;
    // a click on a slot runs both).
    void hourSound();
    void hourSpeak();
    void hourSignal();

    const QList<QLabel*>& slotLabels() const { return m_slots; }
    QPixmap digitPicture(int d) const { return m_holders[d]; }
    QPixmap separatorPicture() const { return m_separator; }

    // Asks for a WAV file and returns; the continuation gets it, empty when
    // cancelled. Tests replace it.
    FileAsk pickFile;

    QMenu* TimeMelody; // popup of the five slots
    QAction* N24; // "Звуковой сигнал каждый час", check item
    QAction* N27; // "Говорить время", check item
    QAction* N80; // "Часы на рабочий стол"
    QAction* N44; // "Системное время"

public slots:
    void TM(); // draws the four digit slots from the current time
    void Chronel(); // starts the talking clock from the program folder
    void N24Click();
    void N27Click();

signals:
    // "Часы на рабочий стол".
    void desktopClockRequested();
    // The slots were drawn again (`TM2` copies them to the desktop clock).
    void redrawn();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void takeChime(const QString& path);
    AppContext& m_ctx;
    QList<QLabel*> m_slots;
    QPixmap m_holders[10]; // Image00 ... Image09: the pictures of the digits
    QPixmap m_separator;
};
