#pragma once
// PhoneBookTab: the content of the main window's tab "Тел. Книга"
// (TabSheet2): the names list, the detail view of one contact, its editors and
// buttons, and the phone book's commands (ADD, DelT, AllTel, the HTML export
// and the import of a browser's contact list).
//
// The page is Browsing, Viewing (a contact shown), Adding or Editing. While
// Adding or Editing the names list is disabled, so the selection cannot move
// under an open editor. Every change is written to "saves/telefon.sav" at
// once; a failed write is reported in the confirmation box.

#include "phonebook/contactstore.h"
#include "shared/filechoice.h"

#include <QWidget>
#include <functional>
#include <optional>

struct AppContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QToolButton;
class TForm4;

class StoreWriter;

class PhoneBookTab : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Browsing, Viewing, Adding, Editing };

    explicit PhoneBookTab(AppContext& ctx, QWidget* parent = nullptr);
    ~PhoneBookTab() override;

    // Dialog hooks; tests replace them. A file dialog gets the type filter,
    // shows itself and returns; the chosen path (empty: cancelled) goes to
    // its continuation.
    FileAsk saveFileDialog;
    FileAsk openFileDialog;

    ContactStore& store() { return m_store; }
    // Asked before each write of the book: false when it must not go ahead
    // (another program changed the file; that has been dealt with).
    std::function<bool()> beforeSave;
    Mode mode() const { return m_mode; }
    int currentPicture() const { return m_currentPicture; }
    // The selected contact's index, or -1.
    qsizetype selectedIndex() const;
    // Selects a contact (-1: none), as the search does.
    void selectContact(qsizetype index);
    // The contact in the open editor (Adding, Editing) as its fields stand,
    // not yet stored; a new contact's field still holding its hint ("Имя")
    // counts as empty. Nothing outside the editor.
    std::optional<Contact> editedContact() const;
    QString storePath() const;
    // The book is read and every name is in the list: until then the page
    // takes no edit and saves nothing.
    bool isLoaded() const { return m_loaded; }
    // Runs `run` now, or once the book is loaded.
    void whenLoaded(std::function<void()> run);
    // Fills the names list again from the book in memory.
    void refreshNames();
    // Writes the book to its file (on a worker; see StoreWriter).
    StoreWriter& writer() { return *m_writer; }

    // The named controls.
    QListWidget* ListBox2; // names, index for index with the store's lines (ListBox1)
    QLineEdit* Edit1; // detail view: name
    QLineEdit* Edit2; // detail view: phone
    QLineEdit* Edit3; // detail view: plain e-mail field
    QListWidget* ListBox3; // detail view: e-mail field that is a link; click opens it
    QToolButton* Foto1; // the contact's picture; opens an attached file, cycles pictures while editing
    QLineEdit* Edit4; // editor: name
    QLineEdit* Edit5; // editor: phone
    QLineEdit* Edit6; // editor: "E-mail/ICQ"
    QPushButton* BitBtn5; // "Настройки"
    QPushButton* BitBtn6; // "Добавить": starts and finishes Adding
    QPushButton* BitBtn9; // "Изменить": starts and finishes Editing
    QPushButton* BitBtn8; // "Удалить": asks "delT"
    QPushButton* BitBtn7; // "Отмена"
    QLabel* Label9; // "Всего: " and the number of contacts
    QLineEdit* TelFileOS; // hidden: the picture field of the contact in hand
    QMenu* Pop_Tel; // popup of the names list
    QMenu* TelFile; // popup of Foto1
    QAction* FotoFile; // "Присоединить файл к имени"
    QMenu* Tel_Copy_to_Clip; // popup of the link list: "Копировать в буфер"

public slots:
    // At start: reads the file (a missing file is an empty phone book).
    void loadStore();
    // Leaves an edit and reads the file again.
    void reloadStore();
    // ADD: reloads the file (on a worker) and refills the names list;
    // loaded() tells it is done, a failed read is reported in the
    // confirmation box.
    void ADD();
    // DelT: removes the selected contact (the "delT" question's "Да").
    void DelT();
    // AllTel: the count label.
    void AllTel();
    void showContact();
    void addPress();
    void editPress();
    void askDelete();
    void cancel();
    void fotoClick();
    void attachFile();
    void openLink();
    void copyLink();
    void exportHtml();
    void importContacts();

signals:
    void loaded();
    void showTabRequested();
    void settingsRequested();
    // The HTML export (which runs in the background) has ended; a failure
    // has been told, a written page handed to the desktop to open.
    void exportDone(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachChosenFile(const QString& path);
    void writeHtml(const QString& chosen);
    void importContactsFrom(const QString& path);
    void fillNames(qsizetype from);
    void setMode(Mode mode);
    void showPicture(int index);
    QString editedLine() const;
    void saveStore();
    void reportSaveFailure(const QString& path, const QString& reason);

    AppContext& m_ctx;
    ContactStore m_store;
    Mode m_mode = Mode::Browsing;
    bool m_loaded = false;
    QList<std::function<void()>> m_whenLoaded;
    int m_currentPicture = 0; // CurrentPicture: 0..15, or 16 for an attached file
    TForm4* m_progress;
    StoreWriter* m_writer;
};
