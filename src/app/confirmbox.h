#pragma once
// TForm6: the one confirmation box through which every question and short
// message of the organizer goes. The asking code sets the text, picture,
// buttons and a tag; "Да" runs the tag's action (see ConfirmActions).

#include "app/colors.h"
#include "app/confirmactions.h"

#include <QDialog>
#include <QList>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm6 : public QDialog
{
    Q_OBJECT
public:
    enum class Picture { None, Warning, Error, Question };
    enum class Answer { Yes, No, Ok };

    explicit TForm6(QWidget* owner = nullptr);

    ConfirmActions& actions() { return m_actions; }

    // Question mode: one picture, the text, "Да" and "Нет".
    void askQuestion(const QString& text, const QString& tag, Picture picture = Picture::Question,
        const QString& caption = QString());
    // Message mode: the error picture, the text, "OK" only. Asked for while a
    // "Да" action runs, the message comes once the box has closed.
    void showMessage(const QString& text, Picture picture = Picture::Error);
    // Text-entry mode: the caption names the task; "Да"/"Нет" get new captions.
    void askText(const QString& caption, const QString& tag, const QString& yesCaption, const QString& noCaption,
        const QString& prefill = QString());

    QString enteredText() const;
    void setEnteredText(const QString& text);
    QString tag() const;
    bool isShowing() const { return m_showing; }

    // The plain state: "Да"/"Нет" captions, entry hidden, text shown,
    // caption "записная книжка".
    void reset();
    // Closes the box (when open) and resets it.
    void closeAndReset();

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
    void setPicture(Picture p);
    void present();

    ConfirmActions m_actions;
    std::function<ThemeColors()> m_themeSource;
    bool m_showing = false;
    bool m_inAction = false; // a "Да" action runs

    struct Pending
    {
        Answer answer;
        QString text;
    };
    static QList<Pending> s_nextAnswers;
};
