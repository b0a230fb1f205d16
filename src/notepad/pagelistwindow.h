#pragma once
// TForm7: the page list window "Открыть страницу": the names of all notepad
// pages; a click opens a page, the popup menu renames or deletes one. The
// list is rebuilt from the store each time the window opens. Renames and
// deletions go to the notepad session; the page to open is announced.

#include "notepad/notepadsession.h"

#include <QDialog>

struct AppContext;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

class TForm7 : public QDialog
{
    Q_OBJECT
public:
    TForm7(AppContext& ctx, NotepadSession& session, QWidget* owner = nullptr);

    // Opening the window: the notepad's look, the list rebuilt, shown modally.
    void showList();
    // Rebuilds the list from the store ("Главная" first); an empty store
    // leaves the list as it is.
    void ListNameTitle();
    // The action of the "delbStr" question: removes the page asked about.
    void deleteConfirmed();

    QListWidget* LB_Title; // the page names; entry 0 is the first page "Главная"
    QLineEdit* Edit1; // the new name while renaming
    QPushButton* BitBtn1; // applies the new name (Enter)
    QMenu* Menu1; // popup: "Изменить название", "Удалить страницу"

    // Gives the list the notepad text area's font and colours.
    void Btitle_Shrift(const QFont& font, const QColor& text, const QColor& background);

signals:
    // A page was clicked: empty name for the first page.
    void pageChosen(const QString& name);

public slots:
    void startRename();
    void applyRename();
    void askDelete();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void entryClicked(QListWidgetItem* item);
    void endRename();
    NotepadSession::Done reportWriteFailure();

    AppContext& m_ctx;
    NotepadSession& m_session;
    QString m_pendingDelete;
};
