/*
 * Implements the notes tab: note lines held in a NoteStore, a list mirroring them, and a
 * single-line field for one note, with button visibility marking the mode. Idle means the field is
 * hidden and m_shown is -1; showing means m_shown is a row and the field is read-only; adding sets
 * m_adding; editing makes the field writable. Each change to the store updates the list and then
 * calls ZSave, which may be vetoed by beforeSave and otherwise writes through the StoreWriter in
 * the background. NoteEdit selects words on double click and turns Up/Down into moves; tooltips
 * and HTML export are also handled here.
 */
#include "notes/notestab.h"
#include "app/shorttextview.h"
#include "app/storesave.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/linefield.h"
#include "core/backgroundjob.h"
#include "core/buildsettings.h"
#include "core/clock.h"
#include "core/programpaths.h"
#include "core/safeurl.h"
#include "core/savemessage.h"
#include "core/textfile.h"
#include "desktop/desktop.h"
#include "notes/notesexport.h"
#include "shared/exportnames.h"
#include "shared/progresswindow.h"
#include "shared/reminderlauncher.h"
#include "shared/textlinks.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QString kStoreFile = QStringLiteral("saves/zametki.sav");
const QString kHtmlFilter = QStringLiteral("HTML-файлы (*.html)");
const QColor kSkyBlue(135, 206, 235);

// Each button gets a minimum width of 97 pixels.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumWidth(97);
    return b;
}

// Only red, green and blue are carried over; alpha is dropped.
StoredColor stored(const QColor& c)
{
    return StoredColor::fromRgb(c.red(), c.green(), c.blue());
}

} // namespace

void NoteEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base handler runs first; its selection is then widened to the word bounded by
    // whitespace.
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QString t = text();
    int start = cursorPositionAt(e->position().toPoint());
    int end = start;
    // For "ab cd" clicked between c and d, the cursor is 4, start steps back to 3 and end forward
    // to 5, which selects "cd".
    while (start > 0 && !t.at(start - 1).isSpace())
        --start;
    while (end < t.size() && !t.at(end).isSpace())
        ++end;
    if (end > start)
        setSelection(start, end - start);
    // The signal is sent even when nothing was selected, and showLinkMenu decides from the
    // selection.
    emit wordDoubleClicked(e->globalPosition().toPoint());
}

void NoteEdit::keyPressEvent(QKeyEvent* e)
{
    // Up and Down never reach QLineEdit; they are accepted and become moves of the note.
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        emit moveRequested(e->key() == Qt::Key_Up);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

NotesTab::NotesTab(AppContext& ctx, QWidget* parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("NotesTab"));
    // The writer asks the store for its lines only when it writes, so it always saves the current
    // list.
    m_writer = new StoreWriter(
        storePath(), [this] { return m_store.lines(); }, this);

    ListBox4 = new QListWidget(this);
    ListBox4->setObjectName(QStringLiteral("ListBox4"));
    QFont listFont = ListBox4->font();
    listFont.setPixelSize(13);
    ListBox4->setFont(listFont);
    ListBox4->setUniformItemSizes(true);
    showShortTexts(ListBox4);
    ListBox4->setMouseTracking(true);
    ListBox4->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter on the viewport supplies the list's tooltips.
    ListBox4->viewport()->installEventFilter(this);

    Edit7 = new NoteEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    makeLineField(Edit7, kMaxNoteLine);
    // Read-only is the flag that editing(), showNoteAt and the row handler read as "not editing".
    Edit7->setReadOnly(true);
    QFont editFont = Edit7->font();
    editFont.setPixelSize(16);
    editFont.setBold(true);
    Edit7->setFont(editFont);
    QPalette ep = Edit7->palette();
    ep.setColor(QPalette::Base, kSkyBlue);
    Edit7->setPalette(ep);

    BitBtn10 = button(this, "BitBtn10", QStringLiteral("Настройки"));
    BitBtn11 = button(this, "BitBtn11", QStringLiteral("Добавить"));
    BitBtn110 = button(this, "BitBtn110", QStringLiteral("Изменить"));
    BitBtn12 = button(this, "BitBtn12", QStringLiteral("Удалить"));
    BitBtn13 = button(this, "BitBtn13", QStringLiteral("Отмена"));

    Pop_Zam = new QMenu(this);
    Pop_Zam->setObjectName(QStringLiteral("Pop_Zam"));
    Pop_Zam->addAction(QStringLiteral("Добавить"), this, [this] {
        if (!m_adding)
            addPress();
    });
    Pop_Zam->addSeparator();
    Pop_Zam->addAction(QStringLiteral("Переместить вверх"), this, &NotesTab::moveUp);
    Pop_Zam->addAction(QStringLiteral("Переместить вниз"), this, &NotesTab::moveDown);
    Pop_Zam->addSeparator();
    N66 = Pop_Zam->addAction(QStringLiteral("Создать листочек"), this, &NotesTab::createSheet);
    N66->setObjectName(QStringLiteral("N66"));
    N66->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+Z")));
    N66->setShortcutContext(Qt::WindowShortcut);
    Pop_Zam->addAction(QStringLiteral("Сохранить как HTML документ"), this, &NotesTab::exportHtml);

    PM_OpenSel = new QMenu(this);
    PM_OpenSel->setObjectName(QStringLiteral("PM_OpenSel"));
    OpenSel = PM_OpenSel->addAction(QStringLiteral("Открыть"), this, &NotesTab::openSelection);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : { BitBtn10, BitBtn11, BitBtn110, BitBtn12, BitBtn13 })
        buttons->addWidget(b);
    buttons->addStretch();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(ListBox4, 1);
    page->addWidget(Edit7);
    page->addLayout(buttons);

    connect(ListBox4, &QListWidget::itemClicked, this, &NotesTab::showNote);
    // While a note is shown, the editor follows the current note however it
    // changes (mouse, keys, the program), so that "Изменить" and "Удалить"
    // act on the note the user sees.
    connect(ListBox4, &QListWidget::currentRowChanged, this, [this](int row) {
        // The field follows the row only while a note is shown read-only, never while adding or
        // editing.
        if (m_shown < 0 || m_adding || !Edit7->isReadOnly())
            return;
        // The selection may follow the current row only after this signal.
        if (row >= 0)
            showNoteAt(row);
        else
            cancel();
    });
    connect(ListBox4, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { Pop_Zam->popup(ListBox4->viewport()->mapToGlobal(at)); });
    connect(Edit7, &NoteEdit::wordDoubleClicked, this, &NotesTab::showLinkMenu);
    connect(Edit7, &NoteEdit::moveRequested, this, &NotesTab::move);
    connect(BitBtn10, &QPushButton::clicked, this, &NotesTab::settingsRequested);
    connect(BitBtn11, &QPushButton::clicked, this, &NotesTab::addPress);
    connect(BitBtn110, &QPushButton::clicked, this, &NotesTab::editPress);
    connect(BitBtn12, &QPushButton::clicked, this, &NotesTab::askDelete);
    connect(BitBtn13, &QPushButton::clicked, this, &NotesTab::cancel);

    // The dialog does not confirm overwrites itself.
    saveFileDialog = [this](const QString& filter, PathChosen chosen) {
        askForFile(this, this,
            FileChoice::save(filter, QString(), QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite),
            std::move(chosen));
    };
    m_progress = new TForm4(this);
    // Calling cancel() puts the tab in the idle state, so the buttons start in their idle layout.
    cancel();
}

NotesTab::~NotesTab() = default;

QString NotesTab::storePath() const
{
    return m_ctx.paths.file(kStoreFile);
}

qsizetype NotesTab::selectedIndex() const
{
    const QListWidgetItem* item = ListBox4->currentItem();
    // The current item counts only while it is selected; otherwise the result is -1.
    return item && item->isSelected() ? ListBox4->row(item) : -1;
}

void NotesTab::select(qsizetype index)
{
    // An index outside the list is ignored.
    if (index >= 0 && index < ListBox4->count())
        ListBox4->setCurrentRow(int(index));
}

void NotesTab::refreshList()
{
    ListBox4->setUpdatesEnabled(false);
    ListBox4->clear();
    ListBox4->addItems(m_store.lines());
    ListBox4->setUpdatesEnabled(true);
    // The rows have changed, so the remembered tooltip row is dropped.
    m_hintIndex = -1;
}

void NotesTab::loadStore()
{
    QString error;
    const QString path = storePath();
    // After a failed read the message is shown, but the list is still refilled from what the store
    // holds.
    if (m_store.load(path, &error) == NoteStore::LoadResult::Failed)
        m_ctx.confirm.showMessage(readFailedMessage(path, error));
    refreshList();
}

void NotesTab::reloadStore()
{
    // Any open editor is closed first, so it cannot keep a row from the old file.
    cancel();
    loadStore();
}

bool NotesTab::editing() const
{
    return m_adding || !Edit7->isReadOnly();
}

std::optional<NotesTab::EditedNote> NotesTab::editedNote() const
{
    if (!editing())
        return std::nullopt;
    // While adding, the index is -1 because the new note has no row yet.
    return EditedNote { m_adding ? -1 : m_shown, Edit7->text() };
}

void NotesTab::ZSave()
{
    // A false answer from beforeSave skips the write altogether.
    if (beforeSave && !beforeSave())
        return;
    saveStoreInBackground(m_ctx, *m_writer);
}

void NotesTab::appendNotes(const QStringList& lines)
{
    // Store and list are both appended to, so their rows stay in step without a rebuild.
    m_store.setLines(m_store.lines() + lines);
    ListBox4->addItems(lines);
    // Notes come at the end, so the note being added or edited keeps its
    // place; the new note is selected only when no edit is under way.
    if (!m_adding && Edit7->isReadOnly())
        select(m_store.size() - 1);
    ZSave();
}

void NotesTab::showNote()
{
    showNoteAt(selectedIndex());
}

void NotesTab::showNoteAt(qsizetype i)
{
    // An adding or writable field is never overwritten by another note.
    if (i < 0 || i >= m_store.size() || m_adding || !Edit7->isReadOnly())
        return;
    BitBtn11->hide();
    BitBtn10->hide();
    BitBtn12->show();
    BitBtn13->show();
    BitBtn110->show();
    m_shown = i;
    Edit7->setText(m_store.lines().at(i));
    Edit7->setCursorPosition(0);
    Edit7->show();
}

void NotesTab::addPress()
{
    // The first press opens an empty writable field; a second press while adding stores the text.
    if (!m_adding) {
        Edit7->setReadOnly(false);
        Edit7->clear();
        Edit7->show();
        BitBtn10->hide();
        BitBtn110->hide();
        BitBtn12->hide();
        BitBtn11->show();
        BitBtn13->show();
        ListBox4->setEnabled(true);
        m_adding = true;
        Edit7->setFocus();
        return;
    }
    // The text is read before cancel() clears the mode.
    const QString text = Edit7->text();
    cancel();
    // The store places the note with the clock's time and returns its row, which is then selected.
    const qsizetype at = m_store.add(text, m_ctx.clock.now());
    refreshList();
    select(at);
    ZSave();
}

void NotesTab::editPress()
{
    const qsizetype i = m_shown;
    if (i < 0)
        return;
    // The first press unlocks the shown note, and the second stores it.
    if (Edit7->isReadOnly()) {
        // The list is disabled so the row being edited cannot change under the field.
        ListBox4->setEnabled(false);
        Edit7->setReadOnly(false);
        BitBtn12->setEnabled(false);
        Edit7->setFocus();
        return;
    }
    ListBox4->setEnabled(true);
    Edit7->setReadOnly(true);
    BitBtn12->setEnabled(true);
    m_store.replace(i, Edit7->text());
    // Only this one row's text is changed; the list is not rebuilt.
    ListBox4->item(int(i))->setText(Edit7->text());
    select(i);
    ZSave();
    cancel();
}

void NotesTab::askDelete()
{
    if (m_shown < 0)
        return;
    m_ctx.confirm.askQuestion(QStringLiteral("Удалить заметку?"), QStringLiteral("delZam"));
}

void NotesTab::deleteConfirmed()
{
    // The note shown in the field is deleted, not whatever row is current now.
    const qsizetype i = m_shown;
    if (i < 0)
        return;
    m_store.removeAt(i);
    refreshList();
    ZSave();
    cancel();
    // Deleting row 3 selects row 2, and deleting row 0 selects nothing. Because cancel() came
    // first, the row handler sees m_shown at -1 and does not open the note.
    if (i > 0)
        select(i - 1);
}

void NotesTab::cancel()
{
    Edit7->hide();
    Edit7->setReadOnly(true);
    BitBtn10->show();
    BitBtn11->show();
    BitBtn110->hide();
    BitBtn12->hide();
    BitBtn13->hide();
    BitBtn12->setEnabled(true);
    ListBox4->setEnabled(true);
    m_adding = false;
    m_shown = -1;
}

void NotesTab::move(bool up)
{
    const qsizetype i = selectedIndex();
    if (i < 0)
        return;
    // The store returns the note's new row, or a negative value when it cannot move.
    const qsizetype to = up ? m_store.moveUp(i) : m_store.moveDown(i);
    if (to < 0)
        return;
    // m_shown keeps following the same note. If the shown note at 2 moves up it becomes 1; if the
    // shown note is 1 and row 2 moves up, it becomes 2.
    if (m_shown == i || m_shown == to)
        m_shown = m_shown == i ? to : i;
    // Only the two swapped rows get new text.
    ListBox4->item(int(i))->setText(m_store.lines().at(i));
    ListBox4->item(int(to))->setText(m_store.lines().at(to));
    select(to);
    ZSave();
}

void NotesTab::moveUp()
{
    move(true);
}

void NotesTab::moveDown()
{
    move(false);
}

void NotesTab::createSheet()
{
    const qsizetype i = selectedIndex();
    if (i < 0)
        return;
    // The reminder starts from the selected note's text, and a failure names the program file it
    // tried.
    if (!startReminderNote(m_ctx.paths, m_ctx.desktop, { m_store.lines().at(i) }))
        m_ctx.confirm.showMessage(QStringLiteral("Не удалось запустить программу листочка\n")
            + QDir::toNativeSeparators(m_ctx.paths.programFile(QStringLiteral("message"))));
}

void NotesTab::exportHtml()
{
    // The tab is brought forward before the dialog opens.
    emit showTabRequested();
    saveFileDialog(kHtmlFilter, [this](const QString& chosen) { writeHtml(chosen); });
}

void NotesTab::writeHtml(const QString& chosen)
{
    if (chosen.isEmpty())
        return;
    NotesLook look;
    // The colours are taken from the widgets at export time.
    look.fontColor = stored(ListBox4->palette().color(QPalette::Text));
    look.background = stored(ListBox4->palette().color(QPalette::Base));
    look.editorBackground = stored(Edit7->palette().color(QPalette::Base));
    // The derived path is used both to write the file and to open it afterwards.
    const QString path = htmlExportFileName(chosen);
    // The page is made and written on a worker thread from a copy of the lines.
    runInBackground<QString>(
        this,
        [lines = m_store.lines(), look, path](ProgressSink* progress) {
            QString error;
            // A failure without a message gets a generic one, so the finishing step always sees a
            // non-empty error.
            if (!writeTextLines(path, notesAsHtml(lines, look, QStringLiteral(DORVEK_SITE_URL), progress), &error)
                && error.isEmpty())
                error = QStringLiteral("файл не записан");
            return error;
        },
        [this, path](const QString& error) {
            // On success the page is opened with the shell; otherwise the save failure is shown.
            if (error.isEmpty())
                m_ctx.desktop.openWithShell(path);
            else
                m_ctx.confirm.showMessage(saveFailedMessage(path, error));
            // exportDone is emitted whether or not the write succeeded.
            emit exportDone(path);
        },
        m_progress);
}

void NotesTab::showLinkMenu(QPoint globalPos)
{
    const QString caption = linkMenuCaption(Edit7->selectedText());
    // A selection with no caption gets no menu.
    if (caption.isEmpty())
        return;
    OpenSel->setText(caption);
    PM_OpenSel->popup(globalPos);
}

void NotesTab::openSelection()
{
    const QString selection = Edit7->selectedText();
    // The selection is checked again, since it may have changed since the menu appeared.
    if (linkMenuCaption(selection).isEmpty())
        return;
    const QString address = safeOpenAddress(selection);
    // An empty address from safeOpenAddress opens nothing.
    if (!address.isEmpty())
        m_ctx.desktop.openWithShell(address);
}

QString NotesTab::hintFor(int index) const
{
    if (index < 0 || index >= ListBox4->count())
        return QString();
    const QString text = ListBox4->item(index)->text();
    // A note that fits in the viewport gets no tooltip.
    if (ListBox4->fontMetrics().horizontalAdvance(text) <= ListBox4->viewport()->width())
        return QString();
    return text;
}

bool NotesTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox4->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QListWidgetItem* item = ListBox4->itemAt(help->pos());
        // The hovered row is remembered in m_hintIndex.
        m_hintIndex = item ? ListBox4->row(item) : -1;
        const QString hint = hintFor(m_hintIndex);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, ListBox4->viewport());
        // The tooltip event is consumed, so no default tooltip shows.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
