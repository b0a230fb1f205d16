#pragma once
// NotesTab: the content of the main window's tab "Заметки" (TabSheet4): the
// notes list, the one-line note editor, its buttons and popup menu, and the
// notes' commands (ZSave, the HTML export, "Создать листочек").
//
// Browsing: editor hidden. Viewing: a clicked note shown read-only; the
// editor follows the current note. Adding: the editor empty and editable.
// Editing: the editor editable, the list and "Удалить" disabled; the edit
// stays bound to the note it started on. "Изменить" and "Удалить" act on the
// note the editor shows. Every change is written to "saves/zametki.sav" at once;
// a failed write is reported in the confirmation box.

#include "notes/notestore.h"
#include "shared/filechoice.h"

#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>

struct AppContext;
class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class StoreWriter;
class TForm4;

// Edit7's editor: a double click selects the run of non-blank characters
// under the pointer (a whole address) and reports it; Up and Down ask to move
// the note and go no further.
class NoteEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void wordDoubleClicked(QPoint globalPos);
    void moveRequested(bool up);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class NotesTab : public QWidget
{
    Q_OBJECT
public:
    explicit NotesTab(AppContext& ctx, QWidget* parent = nullptr);
    ~NotesTab() override;

    // Dialog hook; tests replace it. Gets the type filter, shows itself and
    // returns; the chosen path (empty: cancelled) goes to its continuation.
    FileAsk saveFileDialog;
    // Asked before each write of the list: false when it must not go ahead
    // (another program changed the file; that has been dealt with).
    std::function<bool()> beforeSave;
    // A note is being added or edited.
    bool editing() const;
    // The note in the open editor as it stands, not yet stored: the index of
    // the note it changes, -1 for a new one. Nothing while no note is added
    // or edited.
    struct EditedNote
    {
        qsizetype index = -1;
        QString text;
    };
    std::optional<EditedNote> editedNote() const;

    NoteStore& store() { return m_store; }
    bool adding() const { return m_adding; }
    qsizetype selectedIndex() const;
    QString storePath() const;
    // Writes the list to its file (on a worker; see StoreWriter).
    StoreWriter& writer() { return *m_writer; }
    // The hint of a note: its whole line when it is wider than the list,
    // else nothing.
    QString hintFor(int index) const;

    QListWidget* ListBox4; // the notes, in file order
    NoteEdit* Edit7; // shows and edits one note
    QPushButton* BitBtn10; // "Настройки"
    QPushButton* BitBtn11; // "Добавить": starts and finishes adding
    QPushButton* BitBtn110; // "Изменить": starts and finishes editing
    QPushButton* BitBtn12; // "Удалить": asks "delZam"
    QPushButton* BitBtn13; // "Отмена"
    QMenu* Pop_Zam; // popup of the list
    QAction* N66; // "Создать листочек" (Ctrl+Alt+Z)
    QMenu* PM_OpenSel; // popup of an address selected in the editor
    QAction* OpenSel; // its one item: "Открыть ссылку" / "Написать письмо"

public slots:
    void loadStore();
    // Leaves an edit and reads the file again.
    void reloadStore();
    // ZSave: writes the list on a worker; a failure is told when it ends.
    void ZSave();
    // Appends note lines made elsewhere (stamped already) and saves.
    void appendNotes(const QStringList& lines);
    void showNote();
    void addPress();
    void editPress();
    void askDelete();
    // The "delZam" question's "Да".
    void deleteConfirmed();
    void cancel();
    void moveUp();
    void moveDown();
    void createSheet();
    void exportHtml();
    void openSelection();

signals:
    void showTabRequested();
    void settingsRequested();
    // The HTML export (which runs in the background) has ended; a failure
    // has been told, a written page handed to the desktop to open.
    void exportDone(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeHtml(const QString& chosen);
    void refreshList();
    void select(qsizetype index);
    void showNoteAt(qsizetype index);
    void move(bool up);
    void showLinkMenu(QPoint globalPos);

    AppContext& m_ctx;
    NoteStore m_store;
    bool m_adding = false;
    qsizetype m_shown = -1; // the note the editor shows (viewing, editing)
    int m_hintIndex = -1; // the note last under the pointer
    TForm4* m_progress;
    StoreWriter* m_writer;
};
