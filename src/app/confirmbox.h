#pragma once
// TForm6: the one confirmation box through which every question and short
// message of the organizer goes. The asking code sets the text, picture,
// buttons and a tag; "Да" runs the tag's action (see ConfirmActions).
//
// Asking never waits: a question is a value (ConfirmQuestion) that the box
// shows when it is free. The box shows one question at a time; questions
// raised meanwhile (also from inside a "Да" or "Нет" step) wait in order and
// come after it. While a question is up the box is in front and the other
// windows of the organizer take no input, but the event loop runs on: the
// main tick, the timers and the downloads go on as usual.

#include "app/colors.h"
#include "app/confirmactions.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

enum class ConfirmPicture { None, Warning, Error, Question };

// One question or message as the box shows it.
struct ConfirmQuestion
{
    enum class Mode { Question, Message, TextEntry };
    Mode mode = Mode::Question;
    ConfirmPicture picture = ConfirmPicture::Question;
    QString text; // the message (question and message modes)
    QString tag; // names the "Да" and "Нет" steps (ConfirmActions)
    QString caption; // the window caption; empty: "записная книжка"
    QString yesCaption = QStringLiteral("Да");
    QString noCaption = QStringLiteral("Нет");
    QString prefill; // text-entry mode: the field's first text
    // In front of the question that is up (which waits to be shown again):
    // for a question whose answer cannot wait, like the power-off countdown.
    // Asked while a question of its own tag is up, it takes that one's place.
    bool urgent = false;
    // Runs once the box has closed on this question, whatever the answer.
    std::function<void()> then;
};

class TForm6 : public QDialog
{
    Q_OBJECT
public:
    using Picture = ConfirmPicture;
    enum class Answer { Yes, No, Ok };

    explicit TForm6(QWidget* owner = nullptr);

    ConfirmActions& actions() { return m_actions; }

    // Shows the question now when the box is free, else after the ones
    // before it. Returns at once.
    void ask(ConfirmQuestion question);
    // Question mode: one picture, the text, "Да" and "Нет".
    void askQuestion(const QString& text, const QString& tag, Picture picture = Picture::Question,
        const QString& caption = QString(), std::function<void()> then = {});
    // Message mode: the error picture, the text, "OK" only.
    void showMessage(const QString& text, Picture picture = Picture::Error);
    // Text-entry mode: the caption names the task; "Да"/"Нет" get new captions.
    void askText(const QString& caption, const QString& tag, const QString& yesCaption, const QString& noCaption,
        const QString& prefill = QString());

    QString enteredText() const;
    void setEnteredText(const QString& text);
    QString tag() const;
    // A question is up (shown, or being answered).
    bool isShowing() const { return m_current.has_value(); }
    // Questions waiting behind the one that is up.
    qsizetype waiting() const { return m_queue.size(); }

    // The plain state: "Да"/"Нет" captions, entry hidden, text shown,
    // caption "записная книжка".
    void reset();
    // Ends the question that is up (its "then" runs), resets the box and
    // shows the next question, if any.
    void closeAndReset();

    // The event loop has ended: from now on no question is shown (nobody
    // could answer it); its text goes to `report` instead, and so do the
    // questions still waiting.
    void endQuestions(std::function<void(const QString& text)> report);

    // Tests: the next questions are answered at once instead of waiting for
    // a click. A text answer fills the entry field before "Да".
    static void setNextAnswer(Answer answer, const QString& text = QString());
    static void clearNextAnswers();

    // Colours the theme gives the box: its background and the panel's.
    void setThemeColors(const QColor& background, const QColor& panel);
    // Where the box reads the applied theme each time it is shown (the
    // title colour becomes its background, the window colour its panel's);
    // without one it shows the standard theme.
    void setThemeSource(std::function<ThemeColors()> source) { m_themeSource = std::move(source); }

    // The named controls.
    QFrame* Panel1; // frame of the message
    QLabel* War; // warning picture
    QLabel* Err; // error picture
    QLabel* Qust; // question picture
    QLabel* Txt; // the message text
    QLineEdit* Edit1; // name entry of the text-entry mode
    QLineEdit* Q; // hidden: the tag of the current question
    QPushButton* Da; // confirm: runs the tag's action
    QPushButton* OK; // close
    QPushButton* No; // refuse
    QPushButton* Pausar_Show; // hidden command of the break reminder

public slots:
    void DaClick();
    void OKClick();
    void NoClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Asked
    {
        ConfirmQuestion question;
        quint64 id;
    };

    void setPicture(Picture p);
    void present();
    void place();
    void fitToMessage(const QRect& screen);
    void showNext();
    void finish(quint64 id);

    ConfirmActions m_actions;
    std::function<ThemeColors()> m_themeSource;
    std::optional<Asked> m_current; // the question that is up
    QList<Asked> m_queue; // the ones that wait, in order
    quint64 m_nextId = 1;
    std::function<void(const QString&)> m_afterEnd; // set once the event loop has ended

    struct Pending
    {
        Answer answer;
        QString text;
    };
    static QList<Pending> s_nextAnswers;
};
