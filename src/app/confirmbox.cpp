#include "app/confirmbox.h"

#include "app/colors.h"
#include "app/linefield.h"
#include "desktop/picture.h"

#include <QTimer>

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

QList<TForm6::Pending> TForm6::s_nextAnswers;

namespace {
const QString kCaption = QStringLiteral("записная книжка");

QLabel* pictureLabel(QWidget* parent, const char* name, const char* picture, int w, int h)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(8, 16, w, h);
    // Read when first shown (see showPicture): the box is built at start
    // but rarely shown.
    l->setProperty("picture", QString::fromLatin1(picture));
    l->hide();
    return l;
}

void showPicture(QLabel* l, bool on)
{
    if (on && l->pixmap().isNull())
        l->setPixmap(pictureFile(l->property("picture").toString()));
    l->setVisible(on);
}
} // namespace

TForm6::TForm6(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(kCaption);
    setModal(true);
    setFixedSize(368, 130);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(12, 8, 344, 81);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);

    War = pictureLabel(Panel1, "War", ":/icons/msg-warning.png", 48, 48);
    Err = pictureLabel(Panel1, "Err", ":/icons/msg-error.png", 50, 44);
    Qust = pictureLabel(Panel1, "Qust", ":/icons/msg-question.png", 48, 48);

    Txt = new QLabel(Panel1);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setGeometry(54, 0, 281, 81);
    Txt->setAlignment(Qt::AlignCenter);
    Txt->setWordWrap(true);
    // Page, contact and feed names go into the text: never read as markup.
    Txt->setTextFormat(Qt::PlainText);

    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(40, 30, 265, 22);
    makeLineField(Edit1, 200);
    Edit1->hide();

    Q = new QLineEdit(this);
    Q->setObjectName(QStringLiteral("Q"));
    Q->setMaxLength(20);
    Q->hide();

    Da = new QPushButton(QStringLiteral("Да"), this);
    Da->setObjectName(QStringLiteral("Da"));
    Da->setGeometry(48, 96, 89, 25);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(152, 96, 65, 25);
    No = new QPushButton(QStringLiteral("Нет"), this);
    No->setObjectName(QStringLiteral("No"));
    No->setGeometry(232, 96, 89, 25);
    Pausar_Show = new QPushButton(this);
    Pausar_Show->setObjectName(QStringLiteral("Pausar_Show"));
    Pausar_Show->hide();

    connect(Da, &QPushButton::clicked, this, &TForm6::DaClick);
    connect(OK, &QPushButton::clicked, this, &TForm6::OKClick);
    connect(No, &QPushButton::clicked, this, &TForm6::NoClick);
}

void TForm6::setPicture(Picture p)
{
    showPicture(War, p == Picture::Warning);
    showPicture(Err, p == Picture::Error);
    showPicture(Qust, p == Picture::Question);
}

void TForm6::askQuestion(const QString& text, const QString& tag, Picture picture, const QString& caption)
{
    setPicture(picture);
    Edit1->hide();
    Txt->show();
    Txt->setText(text);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    Da->show();
    No->show();
    OK->hide();
    Q->setText(tag);
    present();
}

void TForm6::showMessage(const QString& text, Picture picture)
{
    if (m_inAction) {
        // The box closes when the action ends, which would take the message
        // with it: show it once the box is closed.
        QTimer::singleShot(0, this, [this, text, picture] { showMessage(text, picture); });
        return;
    }
    setPicture(picture);
    Edit1->hide();
    Txt->show();
    Txt->setText(text);
    Da->hide();
    No->hide();
    OK->show();
    present();
}

void TForm6::askText(const QString& caption, const QString& tag, const QString& yesCaption, const QString& noCaption,
    const QString& prefill)
{
    setPicture(Picture::None);
    Txt->hide();
    Edit1->setText(prefill);
    Edit1->show();
    setWindowTitle(caption);
    Da->setText(yesCaption);
    No->setText(noCaption);
    Da->show();
    No->show();
    OK->hide();
    Q->setText(tag);
    present();
}

QString TForm6::enteredText() const
{
    return Edit1->text();
}

void TForm6::setEnteredText(const QString& text)
{
    Edit1->setText(text);
}

QString TForm6::tag() const
{
    return Q->text();
}

void TForm6::present()
{
    if (!s_nextAnswers.isEmpty()) {
        const Pending next = s_nextAnswers.takeFirst();
        if (!next.text.isNull())
            Edit1->setText(next.text);
        switch (next.answer) {
        case Answer::Yes:
            DaClick();
            break;
        case Answer::No:
            NoClick();
            break;
        case Answer::Ok:
            OKClick();
            break;
        }
        return;
    }
    // Enter answers with the first button ("Да", or the entry's "Создать"),
    // whichever button had the focus when the box was last shown.
    QPushButton* first = Da->isHidden() ? OK : Da;
    for (QPushButton* b : { Da, OK, No })
        b->setDefault(b == first);
    if (Edit1->isHidden())
        first->setFocus(Qt::OtherFocusReason);
    else
        Edit1->setFocus(Qt::OtherFocusReason);
    if (m_showing)
        return; // a question raised while another is open only changes the content
    m_showing = true;
    const ThemeColors theme = m_themeSource ? m_themeSource() : themeColors(0);
    setThemeColors(theme.title, theme.window);
    if (parentWidget() && parentWidget()->isVisible()) {
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - rect().center());
    }
    exec();
    m_showing = false;
}

void TForm6::reset()
{
    Da->setText(QStringLiteral("Да"));
    No->setText(QStringLiteral("Нет"));
    Edit1->hide();
    Txt->show();
    setWindowTitle(kCaption);
}

void TForm6::closeAndReset()
{
    if (isVisible())
        done(QDialog::Accepted);
    reset();
}

void TForm6::DaClick()
{
    if (Da->isHidden())
        return; // a message in "OK" mode never runs an action, whatever tag Q holds
    m_inAction = true;
    ConfirmActions::YesOutcome outcome;
    try {
        outcome = m_actions.yes(Q->text());
    } catch (...) {
        m_inAction = false;
        closeAndReset();
        throw;
    }
    m_inAction = false;
    if (outcome == ConfirmActions::YesOutcome::Closed)
        closeAndReset();
}

void TForm6::OKClick()
{
    if (isVisible())
        done(QDialog::Accepted);
}

void TForm6::NoClick()
{
    if (No->isHidden())
        return;
    m_actions.no(Q->text());
    if (isVisible())
        done(QDialog::Rejected);
    reset();
}

void TForm6::closeEvent(QCloseEvent* e)
{
    // No close button: the box ends only through its own buttons.
    e->ignore();
}

void TForm6::keyPressEvent(QKeyEvent* e)
{
    // Escape must not close the box behind the buttons' back.
    if (e->key() == Qt::Key_Escape) {
        if (OK->isVisible())
            OKClick();
        else if (No->isVisible())
            NoClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TForm6::setThemeColors(const QColor& background, const QColor& panel)
{
    applyThemeColors(this, Panel1, background, panel);
}

void TForm6::setNextAnswer(Answer answer, const QString& text)
{
    s_nextAnswers.append(Pending { answer, text });
}

void TForm6::clearNextAnswers()
{
    s_nextAnswers.clear();
}
