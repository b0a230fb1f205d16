/*
 * Runs the page list dialog. Row 0 always holds the fixed first page, and the rows after it are
 * page names read from the session's store. A click emits pageChosen with an empty name for row 0
 * and may close the window, depending on a setting. The popup menu either opens an inline rename,
 * which disables the list until the session accepts the new name, or asks a "delbStr" question
 * whose answer later reaches deleteConfirmed; the name asked about waits in m_pendingDelete. Store
 * writes finish in the background, and a failure is shown through the confirm box once it is
 * reported; hiding the window ends any rename.
 */
#include "notepad/pagelistwindow.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/linefield.h"
#include "core/savemessage.h"
#include "core/settingsstore.h"
#include "notepad/notepadsession.h"
#include "shared/notepadoptions.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace {
const QString kFirstPage = QStringLiteral("Главная");
}

// The window is fixed at 249×241. The list fills the top 217 pixels, and the strip at y 216 holds
// the rename field (x 0–209) and OK (x 208–249), both hidden until a rename starts.
TForm7::TForm7(AppContext& ctx, NotepadSession& session, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_ctx(ctx)
    , m_session(session)
{
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Открыть страницу"));
    setModal(true);
    setFixedSize(249, 241);

    LB_Title = new QListWidget(this);
    LB_Title->setObjectName(QStringLiteral("LB_Title"));
    LB_Title->setGeometry(0, 0, 249, 217);
    QFont lf = LB_Title->font();
    lf.setPixelSize(13);
    LB_Title->setFont(lf);
    LB_Title->setUniformItemSizes(true);
    // The first page is in place before any store is read, so even a list that is never rebuilt
    // has row 0.
    LB_Title->addItem(kFirstPage);
    LB_Title->setContextMenuPolicy(Qt::CustomContextMenu);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(0, 216, 209, 25);
    makeLineField(Edit1, 100);
    Edit1->hide();

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(208, 216, 41, 25);
    BitBtn1->setDefault(true);
    BitBtn1->hide();

    Menu1 = new QMenu(this);
    Menu1->setObjectName(QStringLiteral("Menu1"));
    Menu1->addAction(QStringLiteral("Изменить название"), this, &TForm7::startRename);
    Menu1->addSeparator();
    Menu1->addAction(QStringLiteral("Удалить страницу"), this, &TForm7::askDelete);

    connect(LB_Title, &QListWidget::itemClicked, this, &TForm7::entryClicked);
    // The menu opens at the click point, which the signal gives in viewport coordinates.
    connect(LB_Title, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { Menu1->popup(LB_Title->viewport()->mapToGlobal(p)); });
    // Both OK and Enter in the field end up in applyRename.
    connect(BitBtn1, &QPushButton::clicked, this, &TForm7::applyRename);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm7::applyRename);
}

void TForm7::showList()
{
    // The list is rebuilt before centring and showing, so it is current when the window appears.
    ListNameTitle();
    // Centred on the desktop the main window is on, not on the main window.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // With no screen found, the window keeps its last position.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TForm7::Btitle_Shrift(const QFont& mf, const QColor& text, const QColor& background)
{
    QFont lf = LB_Title->font();
    lf.setFamily(mf.family());
    // A font sized in points reports a pixel size of -1, so whichever unit carries the size is the
    // one copied.
    if (mf.pixelSize() > 0)
        lf.setPixelSize(mf.pixelSize());
    else
        lf.setPointSizeF(mf.pointSizeF());
    LB_Title->setFont(lf);
    QPalette p = LB_Title->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, background);
    LB_Title->setPalette(p);
    QFont ef = Edit1->font();
    ef.setFamily(lf.family());
    if (lf.pixelSize() > 0)
        ef.setPixelSize(lf.pixelSize());
    else
        ef.setPointSizeF(lf.pointSizeF());
    Edit1->setFont(ef);
    // The viewport is repainted so the new colours show at once.
    LB_Title->viewport()->update();
}

void TForm7::ListNameTitle()
{
    const NotepadStore& store = m_session.store();
    if (store.isEmpty())
        return;
    // The first page is added back after clear() so row 0 stays the fixed entry.
    LB_Title->clear();
    LB_Title->addItem(kFirstPage);
    LB_Title->addItems(store.pageNames());
}

void TForm7::entryClicked(QListWidgetItem* item)
{
    // A null item gives row -1, which is ignored.
    const int row = item ? LB_Title->row(item) : -1;
    if (row < 0)
        return;
    // Clicking row 0 emits an empty name; clicking row 3 emits that row's text.
    emit pageChosen(row == 0 ? QString() : item->text());
    // The setting is read on each click, so a change takes effect without reopening.
    if (kOpenListCloses.read(m_ctx.settings))
        close();
}

void TForm7::startRename()
{
    QListWidgetItem* item = LB_Title->currentItem();
    // Row 0 and no current item are refused, so the first page can never be renamed.
    if (!item || LB_Title->row(item) <= 0)
        return;
    Edit1->setText(item->text());
    Edit1->show();
    BitBtn1->show();
    // The list stays disabled so the current item cannot change before applyRename reads it.
    LB_Title->setEnabled(false);
    Edit1->setFocus();
}

void TForm7::applyRename()
{
    QListWidgetItem* item = LB_Title->currentItem();
    if (!item || LB_Title->row(item) <= 0)
        return;
    const QString oldName = item->text();
    const QString newName = Edit1->text();
    // Only Renamed closes the editor; any other result leaves the field open and the list
    // disabled.
    if (m_session.rename(oldName, newName, reportWriteFailure()) != NotepadStore::RenameResult::Renamed)
        return;
    Edit1->hide();
    BitBtn1->hide();
    // The row's text changes only after the session has accepted the name.
    item->setText(newName);
    LB_Title->setEnabled(true);
}

NotepadSession::Done TForm7::reportWriteFailure()
{
    // The file is written in the background; its failure is told when it comes.
    return [confirm = &m_ctx.confirm, path = m_session.path()](const QString& error) {
        // An empty error means the write succeeded, and nothing is shown.
        if (!error.isEmpty())
            confirm->showMessage(saveFailedMessage(path, error));
    };
}

void TForm7::askDelete()
{
    QListWidgetItem* item = LB_Title->currentItem();
    if (!item || LB_Title->row(item) <= 0)
        return;
    // The name is kept because the answer arrives later, when the current item may have changed.
    m_pendingDelete = item->text();
    m_ctx.confirm.askQuestion(
        QStringLiteral("Удалить страницу \"") + m_pendingDelete + QStringLiteral("\" ?"), QStringLiteral("delbStr"));
}

void TForm7::deleteConfirmed()
{
    // If a page shares the first page's name, row 0 matches too; the loop skips it and removes
    // only the first later match.
    const QList<QListWidgetItem*> items = LB_Title->findItems(m_pendingDelete, Qt::MatchExactly);
    for (QListWidgetItem* item : items) {
        if (LB_Title->row(item) > 0) {
            delete LB_Title->takeItem(LB_Title->row(item));
            break;
        }
    }
    // The session is asked to remove the name even when no row matched.
    m_session.remove(m_pendingDelete, reportWriteFailure());
}

void TForm7::endRename()
{
    Edit1->hide();
    BitBtn1->hide();
    LB_Title->setEnabled(true);
}

void TForm7::hideEvent(QHideEvent* e)
{
    // A rename left open is closed, so the next opening starts with the list enabled.
    endRename();
    QDialog::hideEvent(e);
}
