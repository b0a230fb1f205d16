/*
 * TForm9 shows the history. ListBox_Buf has one preview row per record in the history's order,
 * newest at row 0. Memo_buf shows a chosen record in full, and PopupMenu_Buf carries the commands.
 * Timer_Buf runs monitorStep once a second only while a look is wanted: lookSoon starts it and
 * monitorStep stops it. List rows and history indices must stay aligned, so new records go in at
 * row 0, deleted rows match deleted records, and clearing empties both.
 */
#include "clipboard/clipboardwindow.h"

#include "clipboard/clipboardsession.h"

#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTimer>

namespace {

// The list's height at design; Memo_buf takes the rest of the window.
constexpr int kListHeight = 97;

QAction* item(QMenu* menu, const char* name, const QString& text)
{
    // An empty text gives a separator, which still gets its object name.
    QAction* a = text.isEmpty() ? menu->addSeparator() : menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

} // namespace

TForm9::TForm9(ClipboardSession& session, QWidget* owner)
    : QWidget(owner,
        Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("Буфер обмена"));

    ListBox_Buf = new QListWidget(this);
    ListBox_Buf->setObjectName(QStringLiteral("ListBox_Buf"));
    ListBox_Buf->setUniformItemSizes(true);
    ListBox_Buf->setContextMenuPolicy(Qt::CustomContextMenu);

    Memo_buf = new QPlainTextEdit(this);
    Memo_buf->setObjectName(QStringLiteral("Memo_buf"));
    Memo_buf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    PopupMenu_Buf = new QMenu(this);
    PopupMenu_Buf->setObjectName(QStringLiteral("PopupMenu_Buf"));
    N5 = item(PopupMenu_Buf, "N5", QStringLiteral("Переместить в буфер"));
    N4 = item(PopupMenu_Buf, "N4", QStringLiteral("Редактировать"));
    N7 = item(PopupMenu_Buf, "N7", QString());
    N6 = item(PopupMenu_Buf, "N6", QStringLiteral("Добавить в Заметки"));
    N8 = item(PopupMenu_Buf, "N8", QStringLiteral("Добавить в Блокнот"));
    N2 = item(PopupMenu_Buf, "N2", QString());
    N3 = item(PopupMenu_Buf, "N3", QStringLiteral("Удалить выделенное"));
    N1 = item(PopupMenu_Buf, "N1", QStringLiteral("Очистить список"));

    Timer_Buf = new QTimer(this);
    Timer_Buf->setObjectName(QStringLiteral("Timer_Buf"));
    Timer_Buf->setInterval(1000);

    connect(N5, &QAction::triggered, this, &TForm9::putBack);
    connect(N4, &QAction::triggered, this, &TForm9::showInFull);
    connect(N6, &QAction::triggered, this, &TForm9::addToNotes);
    connect(N8, &QAction::triggered, this, &TForm9::addToNotepad);
    connect(N3, &QAction::triggered, this, &TForm9::deleteSelected);
    connect(N1, &QAction::triggered, this, &TForm9::clearList);
    connect(ListBox_Buf, &QListWidget::itemDoubleClicked, this, &TForm9::putBack);
    connect(ListBox_Buf, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu_Buf->popup(ListBox_Buf->viewport()->mapToGlobal(at)); });
    connect(Timer_Buf, &QTimer::timeout, this, &TForm9::monitorStep);
    connect(&m_session, &ClipboardSession::lookWanted, this, &TForm9::lookSoon);

    resize(321, 189);
}

QString TForm9::entryText(const QString& preview)
{
    QString s = preview;
    // CR LF is replaced first, so it becomes one arrow, not two.
    s.replace(QLatin1String("\r\n"), QStringLiteral("\u21b5"));
    s.replace(QLatin1Char('\r'), QChar(0x21b5));
    s.replace(QLatin1Char('\n'), QChar(0x21b5));
    return s;
}

int TForm9::selectedIndex() const
{
    const QListWidgetItem* current = ListBox_Buf->currentItem();
    // Gives -1 when there is no current item or it is not selected; the session and history calls
    // reject -1.
    return current && current->isSelected() ? ListBox_Buf->row(current) : -1;
}

void TForm9::applyLook(const QFont& font, const QColor& text, const QColor& background)
{
    for (QWidget* w : { static_cast<QWidget*>(ListBox_Buf), static_cast<QWidget*>(Memo_buf) }) {
        w->setFont(font);
        QPalette p = w->palette();
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::Base, background);
        w->setPalette(p);
    }
}

void TForm9::showHistory()
{
    if (!m_placed && parentWidget()) {
        m_placed = true;
        const QRect owner = parentWidget()->frameGeometry();
        // Centred on the owner at the first showing only; after that the window keeps the place
        // the user gave it.
        move(owner.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

void TForm9::toggleHistory()
{
    if (isVisible())
        hide();
    else
        showHistory();
}

void TForm9::monitorStep()
{
    // A monitoringOn that was never set counts as off.
    const bool on = monitoringOn && monitoringOn();
    if (m_session.tick(on) == ClipboardSession::Tick::Recorded)
        ListBox_Buf->insertItem(0, entryText(m_session.history().preview(0)));
    // After a busy read wantsLook stays true, so the timer keeps running and tries again.
    if (!on || !m_session.wantsLook())
        Timer_Buf->stop();
}

void TForm9::lookSoon()
{
    // A timer that is already running is left alone, so its next step is not put off.
    if (!Timer_Buf->isActive())
        Timer_Buf->start();
}

void TForm9::putBack()
{
    // The session refuses -1 and the newest row 0 and writes nothing for them.
    m_session.putBack(selectedIndex());
}

void TForm9::showInFull()
{
    Memo_buf->clear();
    const int i = selectedIndex();
    if (i >= 0)
        Memo_buf->setPlainText(
            QString(m_session.history().text(i)).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void TForm9::addToNotes()
{
    const int i = selectedIndex();
    if (i >= 0)
        emit addToNotesRequested(m_session.history().text(i));
}

void TForm9::addToNotepad()
{
    const int i = selectedIndex();
    if (i >= 0)
        emit addToNotepadRequested(m_session.history().text(i));
}

void TForm9::deleteSelected()
{
    const int i = selectedIndex();
    // The row is removed only when the history removed the record, so both stay aligned.
    if (m_session.remove(i))
        delete ListBox_Buf->takeItem(i);
}

void TForm9::clearList()
{
    m_session.clearHistory();
    ListBox_Buf->clear();
    Memo_buf->clear();
}

void TForm9::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const QSize client = e->size();
    // The list takes at most 97 pixels and Memo_buf the rest; in a window lower than that, the
    // list fills it and the editor gets no height.
    const int listHeight = qMin(kListHeight, client.height());
    ListBox_Buf->setGeometry(0, 0, client.width(), listHeight);
    Memo_buf->setGeometry(0, listHeight, client.width(), client.height() - listHeight);
}
