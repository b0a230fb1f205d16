/*
 * Runs the confirmation box as a queue of questions. ask wraps each request in an Asked with a
 * fresh id. It shows the request at once when nothing is up, and otherwise appends it; an urgent
 * request instead moves the current question to the head of the queue. present lays out the
 * controls for the question's mode, sizes and places the box, and shows it. When test answers are
 * pending, present answers at once instead. The button slots run the tag's steps from
 * ConfirmActions and then call finish. finish clears the current question, resets the captions,
 * runs its then step and shows the next question. The id check in finish makes a second end of the
 * same question do nothing.
 */
#include "app/confirmbox.h"

#include "app/colors.h"
#include "app/errorguard.h"
#include "app/linefield.h"
#include "core/shownlines.h"
#include "desktop/picture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <utility>

// Static, so it is shared by every box; present takes one entry each time it shows a question.
QList<TForm6::Pending> TForm6::s_nextAnswers;

namespace {
const QString kCaption = QStringLiteral("записная книжка");

// The box's own design; a long message makes it (and the text) larger.
constexpr QSize kBoxSize(368, 130);
constexpr QRect kPanel(12, 8, 344, 81);
constexpr QRect kText(54, 0, 281, 81);
constexpr int kButtonsY = 96;
constexpr int kScreenMargin = 16;

// All three pictures sit at the same spot in the panel, and setPicture shows at most one of them.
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
    // The file is loaded on the first show only; later shows reuse the pixmap already set.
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
    setFixedSize(kBoxSize);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(kPanel);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);

    War = pictureLabel(Panel1, "War", ":/icons/msg-warning.png", 48, 48);
    Err = pictureLabel(Panel1, "Err", ":/icons/msg-error.png", 50, 44);
    Qust = pictureLabel(Panel1, "Qust", ":/icons/msg-question.png", 48, 48);

    Txt = new QLabel(Panel1);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setGeometry(kText);
    Txt->setAlignment(Qt::AlignCenter);
    Txt->setWordWrap(true);
    // Page, contact and feed names go into the text: never read as markup.
    Txt->setTextFormat(Qt::PlainText);

    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(40, 30, 265, 22);
    makeLineField(Edit1, 200);
    Edit1->hide();

    // setText on this field is cut to 20 characters, so tag() may be shorter than the real tag.
    // The slots use m_current's tag, not this field.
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

void TForm6::ask(ConfirmQuestion question)
{
    // Once endQuestions has run, nothing is shown or queued. A text entry reports its caption,
    // since its text field is empty.
    if (m_afterEnd) {
        m_afterEnd(question.mode == ConfirmQuestion::Mode::TextEntry ? question.caption : question.text);
        return;
    }
    // Example: A (tag "x") is up and urgent B (tag "y") arrives. A moves to the head of the queue,
    // B is shown, and A returns once B ends. If B's tag were "x", B would replace A in place with
    // A's id and A's then, so that then runs once; B's own then is dropped.
    if (m_current && question.urgent) {
        if (m_current->question.tag == question.tag) {
            // Asked again while up: the new text, the same place in line.
            question.then = std::move(m_current->question.then);
            m_current->question = std::move(question);
            present();
            return;
        }
        m_queue.prepend(std::move(*m_current));
        m_current.reset();
    }
    Asked asked { std::move(question), m_nextId++ };
    // After the urgent branch m_current is empty, so an urgent question is always shown at once.
    if (m_current) {
        m_queue.append(std::move(asked));
        return;
    }
    m_current = std::move(asked);
    present();
}

void TForm6::askQuestion(
    const QString& text, const QString& tag, Picture picture, const QString& caption, std::function<void()> then)
{
    ConfirmQuestion q;
    q.picture = picture;
    q.text = text;
    q.tag = tag;
    q.caption = caption;
    q.then = std::move(then);
    ask(std::move(q));
}

void TForm6::showMessage(const QString& text, Picture picture)
{
    ConfirmQuestion q;
    q.mode = ConfirmQuestion::Mode::Message;
    q.picture = picture;
    q.text = text;
    ask(std::move(q));
}

void TForm6::askText(const QString& caption, const QString& tag, const QString& yesCaption, const QString& noCaption,
    const QString& prefill)
{
    ConfirmQuestion q;
    q.mode = ConfirmQuestion::Mode::TextEntry;
    q.picture = Picture::None;
    q.caption = caption;
    q.tag = tag;
    q.yesCaption = yesCaption;
    q.noCaption = noCaption;
    q.prefill = prefill;
    ask(std::move(q));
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
    const ConfirmQuestion& q = m_current->question;
    const bool entry = q.mode == ConfirmQuestion::Mode::TextEntry;
    const bool message = q.mode == ConfirmQuestion::Mode::Message;
    setPicture(q.picture);
    Edit1->setVisible(entry);
    Txt->setVisible(!entry);
    if (entry)
        Edit1->setText(q.prefill);
    else
        Txt->setText(shownLines(q.text));
    setWindowTitle(q.caption.isEmpty() ? kCaption : q.caption);
    Da->setText(q.yesCaption);
    No->setText(q.noCaption);
    Da->setVisible(!message);
    No->setVisible(!message);
    OK->setVisible(message);
    if (!message)
        Q->setText(q.tag); // a message leaves the tag of the last question

    // The controls are already set for the question, so DaClick and NoClick pass their visibility
    // checks. The return skips showing, so the box never appears in tests. A null text leaves the
    // prefill untouched.
    if (!s_nextAnswers.isEmpty()) {
        const Pending next = s_nextAnswers.takeFirst();
        if (!next.text.isNull())
            Edit1->setText(next.text);
        switch (next.answer) {
        case Answer::Yes:
            // The click can end the question and call showNext, which calls present again and
            // takes the next pending answer.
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
    QPushButton* first = message ? OK : Da;
    for (QPushButton* b : { Da, OK, No })
        b->setDefault(b == first);
    if (entry)
        Edit1->setFocus(Qt::OtherFocusReason);
    else
        first->setFocus(Qt::OtherFocusReason);
    // The theme is read only when the box becomes visible; a question that follows another while
    // the box is up keeps the colours it has.
    if (!isVisible()) {
        const ThemeColors theme = m_themeSource ? m_themeSource() : themeColors(0);
        setThemeColors(theme.title, theme.window);
    }
    place();
    if (!isVisible())
        show(); // modal to the whole program (setModal), without a loop of its own
    raise();
    activateWindow();
}

void TForm6::place()
{
    // In front of the window the user is in (the settings and the clipboard
    // windows stay on top of the others): the box belongs to that one.
    QWidget* owner = QApplication::activeWindow();
    // Falls back to the owner given at construction when no other visible window is active.
    if (!owner || owner == this || !owner->isVisible())
        owner = parentWidget() && parentWidget()->isVisible() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : this->screen();
    // With no screen, a region four box sizes large at the origin stands in for the available
    // area.
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kBoxSize * 4);
    fitToMessage(area);
    // The size always follows the new text, but a box that is already up keeps its position.
    if (isVisible())
        return; // stays where the user saw it
    if (owner) {
        // winId() creates the native window, so windowHandle() is non-null and the transient
        // parent can be set.
        winId(); // the native window, to name its owner
        if (QWindow* w = windowHandle())
            w->setTransientParent(owner->windowHandle());
    }
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(owner ? owner->frameGeometry().center() : area.center());
    // The qMax keeps the range non-empty. Example: for an area with left 0 and right 1919 and a
    // width of 368, left is clamped to 0..1551; a box wider than the area is pinned to the left
    // edge.
    frame.moveLeft(qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width())));
    frame.moveTop(qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height())));
    move(frame.topLeft());
}

void TForm6::fitToMessage(const QRect& screen)
{
    // The text's longest word sets the least width (a path is one word),
    // the wrapped text the height; both within the screen.
    int textWidth = kText.width();
    int textHeight = kText.height();
    // isHidden, not isVisible: present has already shown or hidden the text, and the check must
    // work before the box itself appears. In text-entry mode the text is hidden, so the base size
    // is used.
    if (!Txt->isHidden()) {
        const QFontMetrics fm(Txt->font());
        const int widest = qMax(kText.width(), screen.width() - kScreenMargin * 2 - (kBoxSize.width() - kText.width()));
        int word = 0;
        for (const QString& w : Txt->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            word = qMax(word, fm.horizontalAdvance(w));
        textWidth = qBound(kText.width(), word + 2 * fm.averageCharWidth(), widest);
        const int highest
            = qMax(kText.height(), screen.height() - kScreenMargin * 2 - (kBoxSize.height() - kText.height()));
        int needed = Txt->heightForWidth(textWidth);
        // Too high for the screen: wider lines, fewer of them.
        while (needed > highest && textWidth < widest) {
            textWidth = qMin(widest, textWidth + textWidth / 2);
            needed = Txt->heightForWidth(textWidth);
        }
        textHeight = qBound(kText.height(), needed, highest);
    }
    const int dw = textWidth - kText.width();
    const int dh = textHeight - kText.height();
    setFixedSize(kBoxSize.width() + dw, kBoxSize.height() + dh);
    Panel1->setGeometry(kPanel.adjusted(0, 0, dw, dh));
    Txt->setGeometry(kText.adjusted(0, 0, dw, dh));
    // The entry and the buttons move right by half the extra width to stay centred; the buttons
    // move down by all of the extra height.
    Edit1->move(40 + dw / 2, 30 + dh / 2);
    Da->move(48 + dw / 2, kButtonsY + dh);
    OK->move(152 + dw / 2, kButtonsY + dh);
    No->move(232 + dw / 2, kButtonsY + dh);
}

void TForm6::endQuestions(std::function<void(const QString& text)> report)
{
    // An empty report returns ordinary asking and leaves the queue untouched.
    m_afterEnd = std::move(report);
    if (!m_afterEnd)
        return;
    // Only the waiting questions are drained; the one that is up stays current and can still be
    // answered.
    const QList<Asked> waiting = std::exchange(m_queue, {});
    for (const Asked& a : waiting)
        m_afterEnd(a.question.mode == ConfirmQuestion::Mode::TextEntry ? a.question.caption : a.question.text);
}

void TForm6::showNext()
{
    if (m_current)
        return;
    // The box hides only when nothing waits. Otherwise it stays up, and place keeps its position.
    if (m_queue.isEmpty()) {
        hide();
        return;
    }
    m_current = m_queue.takeFirst();
    present();
}

void TForm6::finish(quint64 id)
{
    if (!m_current || m_current->id != id)
        return; // that question has already been ended
    // The current question is cleared before then runs. A question asked inside then finds the box
    // free and is shown before those already waiting; showNext then returns at once.
    const std::function<void()> then = std::move(m_current->question.then);
    m_current.reset();
    reset();
    if (then)
        ErrorGuard::run(then);
    showNext();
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
    if (m_current)
        finish(m_current->id);
    else {
        hide();
        reset();
    }
}

void TForm6::DaClick()
{
    if (Da->isHidden() || !m_current)
        return; // a message in "OK" mode never runs an action, whatever tag Q holds
    const quint64 id = m_current->id;
    const QString tag = m_current->question.tag;
    // Stays Closed when ErrorGuard stops a failed action. NoAction and KeptOpen leave the question
    // up, and the question can be ended later through closeAndReset.
    ConfirmActions::YesOutcome outcome = ConfirmActions::YesOutcome::Closed;
    // A failed action closes the box as usual; the error is reported.
    ErrorGuard::run([&] { outcome = m_actions.yes(tag); });
    if (outcome == ConfirmActions::YesOutcome::Closed)
        finish(id);
}

void TForm6::OKClick()
{
    if (m_current)
        finish(m_current->id);
}

void TForm6::NoClick()
{
    if (No->isHidden() || !m_current)
        return;
    const quint64 id = m_current->id;
    const QString tag = m_current->question.tag;
    // The question ends whether or not the refusal step fails.
    ErrorGuard::run([&] { m_actions.no(tag); });
    finish(id);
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
        // In question and text-entry modes "Нет" is visible, so Escape refuses; in message mode it
        // acts as "OK".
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
    // Answers are used in the order given, one for each question shown.
    s_nextAnswers.append(Pending { answer, text });
}

void TForm6::clearNextAnswers()
{
    s_nextAnswers.clear();
}
