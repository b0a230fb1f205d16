#pragma once
// NotepadTab: the content of the main window's tab "Блокнот" (TabSheet1):
// the text area of the open page, its buttons, the page-name ticker, and the
// notepad's commands that the main menu and the exit flow call.
//
// It owns the notepad session (the store and its file), the page list window
// TForm7 and the progress window TForm4. The notepad feature
// (notepadfeature.h) registers its commands, question tags and tick step.

#include "notepad/notepadsession.h"
#include "notepad/pagetexttake.h"
#include "shared/filechoice.h"

#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

struct AppContext;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QTimer;
class ProgressSink;
class TForm4;
class TForm7;
struct ExportLook;
struct ExportTarget;

// Memo1's editor: a double click selects the run of non-blank characters
// under the pointer (so a whole address is one word) and reports it.
class NotepadMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

signals:
    void wordDoubleClicked(QPoint globalPos);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

class NotepadTab : public QWidget
{
    Q_OBJECT
public:
    NotepadTab(AppContext& ctx, QWidget* parent = nullptr);
    ~NotepadTab() override;

    // Dialog hooks; tests replace them. A file dialog gets the type filter
    // and the proposed name, shows itself and returns; the chosen path
    // (empty: cancelled) goes to its continuation.
    using FileDialog = std::function<void(const QString& filter, const QString& proposedName, PathChosen chosen)>;
    FileDialog saveFileDialog;
    FileDialog openFileDialog;
    std::function<bool()> hasPrinter; // default: the system knows a printer
    std::function<void(QPrinter&)> printSetupDialog; // "Настройка печати"
    std::function<void(QPrinter&)> preparePrinter; // last touch before a print job (tests: PDF output)

    bool isModified() const;
    QString selectedText() const;
    QPlainTextEdit* memo();
    // The open page's lines as the store keeps them (an empty text area has none).
    QStringList pageLines() const;

    NotepadSession& session() { return m_session; }
    // Takes a large page's text out of the text area for a save, a slice at a time.
    PageTextTake& textTake() { return *m_take; }
    // Pages of at least this many characters are taken in slices for a
    // save; smaller ones at once (tests lower it).
    int takeInSlicesFrom = 1 << 20;
    NotepadStore& store() { return m_session.store(); }
    const NotepadStore& store() const { return m_session.store(); }
    // The open page's name, empty for the first page.
    const QString& openPageName() const { return m_session.openPage(); }
    const QString& pageCaption() const { return m_pageCaption; }
    bool saveEnabled() const;
    // Empties the text area without marking it modified.
    void clearText();

    TForm4* progressWindow() { return m_progress; }
    TForm7* pageList() { return m_pageList; }

    // Opens a page (empty name: the first page) in the text area.
    void OpenBookStr(const QString& name);
    // Opens a page as the page list does: the open page's edits saved first.
    void openPage(const QString& name) { openChosenPage(name); }

    // Options (the settings window applies them; until then loadStore()
    // reads them from the settings store).
    void setWordWrap(bool on);
    void setTickerVisible(bool on);
    void setTickerInterval(int ms);
    void applyLook(const QFont& font, const QColor& text, const QColor& background);
    ExportLook exportLook() const;

    // The named controls.
    NotepadMemo* Memo1; // text area of the open page
    QPushButton* BitBtn3; // "Настройки": the notepad's look in the settings window (disabled until connected)
    QPushButton* BitBtn1; // "Печать": popup with print setup and print
    QPushButton* BitBtn2; // "Сохранить": enabled while the open page has unsaved edits
    QLabel* Label10; // page-name ticker
    QTimer* Timer2; // steps the ticker
    // Asked before each save of the file: false when the save must not go
    // ahead (another program changed the file; that has been dealt with).
    std::function<bool()> beforeSave;
    // The format the date and time are inserted in (the settings window's,
    // as typed); unset or a null text: "B.Time.Format" as stored.
    std::function<QString()> timeFormat;

    // Writes the book as the user has it, the open page's unsaved text
    // included, to another file. When the kept pages can no longer be read
    // (the file was rewritten in place), the open page alone.
    bool writeUserVersion(const QString& path, QString* error) const;

public slots:
    void loadStore();
    // Reads the file again and shows the open page from it (the first page
    // when it is gone); unsaved edits are dropped.
    void reloadStore();
    void openStartPage();
    // Saves the open page when it has unsaved edits: the text goes into the
    // store (a large page's once it has been taken out of the text area, see
    // PageTextTake) and the file is written in the background; saveDone()
    // tells the result (a failure has been told to the user, the edits stay
    // and "Сохранить" stays enabled).
    void save();
    // A save takes the page's text, runs or waits.
    bool isSaving() const;
    // Runs `then` once no save runs or waits (at once when none does).
    void whenSaved(std::function<void()> then);
    void markNotModified();
    void setSaveEnabled(bool on);
    void newPage();
    void savePage();
    void insertDateTime();
    void openPageList();
    void addTextFromFile();
    void exportPageAsText();
    void exportPageAsHtml();
    void exportAllAsHtml();
    void exportAllAsHtmlScript();
    void printSetup();
    void printPage();
    // "Да" of "blockNew": creates the page named in the confirmation box.
    void createPage();
    // "Да" of "blocZam": writes the export over the file asked about.
    void replaceExport();
    // "Да" of "delbStr": the page list removes the page asked about.
    void deletePageConfirmed();

signals:
    // The notepad tab should become the visible one.
    void showTabRequested();
    // "Настройки": open the settings window on its notepad page. The button
    // stays disabled, with a tooltip saying why, until this has a receiver.
    void settingsRequested();
    // An export (which runs in the background) has ended; a failure has
    // been told.
    void exportDone(const QString& path);
    // A save asked for by save() has ended: ok when the file was written.
    void saveDone(bool ok);

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void onTextChanged();
    // Puts the open page's text into the store and writes the file.
    void savePageText(const QString& text);
    // Ends a running take of the page's text at once, so the store holds it
    // before the text area or the open page changes.
    void settleTake();
    // Runs `then` once the page's text is in the store (at once when no take runs).
    void whenTaken(std::function<void()> then);
    void openChosenPage(const QString& name);
    void reportSaveError(const QString& path, const QString& error);
    void tickerStep();
    void showLinkMenu(QPoint globalPos);
    void openLink();
    // Writes an export to its file through `write`; asks first, in the
    // confirmation box, when that file is already there. Nothing when the
    // save dialog was cancelled.
    void exportTo(const ExportTarget& target, std::function<void(const QString&)> write);
    // Asks for the file (the page's name proposed), then exportTo() it with
    // `ending` added when the name has none.
    void askExport(const QString& filter, const QString& ending, std::function<void(const QString&)> write);
    void addTextFrom(const QString& path);
    // Makes an export's lines with `build` and writes them to the file, on
    // a worker thread; exportDone() tells its end.
    using BuildExport = std::function<QStringList(ProgressSink* progress)>;
    void writeInBackground(const QString& path, BuildExport build);
    using AllPagesExport = QStringList (*)(const NotepadStore&, const ExportLook&, const QString&, ProgressSink*);
    void exportAllInBackground(const QString& path, AllPagesExport build);
    QPrinter& printer();

    AppContext& m_ctx;
    NotepadSession m_session; // the store and the open page's name (hidden field "title")
    PageTextTake* m_take;
    std::vector<std::function<void()>> m_afterTake;
    QString m_pageCaption; // appended to the ticker when it runs short
    QString m_timeSample; // the last expanded date/time stamp
    quint64 m_edits = 0; // changes of the text area, to tell whether a save still holds its text
    std::function<void()> m_pendingExport; // the export the "blocZam" question is about
    QIcon m_modifiedIcon;
    QIcon m_savedIcon;
    QMenu* m_printMenu;
    QMenu* m_linkMenu;
    QAction* m_linkAction;
    TForm4* m_progress;
    TForm7* m_pageList;
    std::unique_ptr<QPrinter> m_printer;
};
