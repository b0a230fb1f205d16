#pragma once
// TForm9: the clipboard history window "Буфер обмена": the previews of the
// recorded texts, newest at the top, one text in full below them, the popup
// of the history's commands, and Timer_Buf, the monitor's once-a-second
// step, shown or not. It runs only while a look is due: from a change of
// the clipboard (or of the monitoring switch) until a look gets through, so
// nothing wakes the program while the clipboard stays the same.
//
// The window calls the ClipboardSession for the work; adding a text to the
// notes or the notepad belongs to those features and goes out as a signal.

#include <QWidget>
#include <functional>

class ClipboardSession;
class QAction;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTimer;

class TForm9 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm9(ClipboardSession& session, QWidget* owner = nullptr);

    // Whether monitoring is on; asked at every tick (default: off).
    std::function<bool()> monitoringOn;

    // The list's entry for a preview: line ends shown as a visible mark.
    static QString entryText(const QString& preview);

    // The selected entry; -1 when none is selected.
    int selectedIndex() const;
    // The list and Memo_buf take the font and colours of the notepad's text.
    void applyLook(const QFont& font, const QColor& text, const QColor& background);
    // Shows the window (centred on its owner the first time) / hides it
    // when shown.
    void showHistory();
    void toggleHistory();

    QListWidget* ListBox_Buf; // previews, newest at the top; popup PopupMenu_Buf
    QPlainTextEdit* Memo_buf; // one record in full, editable, not written back
    QTimer* Timer_Buf; // 1000 ms: the monitor's step
    QMenu* PopupMenu_Buf; // the history's commands
    QAction* N5; // "Переместить в буфер"
    QAction* N4; // "Редактировать": the record into Memo_buf
    QAction* N7; // separator
    QAction* N6; // "Добавить в Заметки"
    QAction* N8; // "Добавить в Блокнот"
    QAction* N2; // separator
    QAction* N3; // "Удалить выделенное"
    QAction* N1; // "Очистить список"

public slots:
    // Timer_Buf: one look at the clipboard; a new text gets its entry.
    void monitorStep();
    // Starts Timer_Buf unless it runs: a look within a second.
    void lookSoon();
    void putBack(); // N5, double click
    void showInFull(); // N4
    void addToNotes(); // N6
    void addToNotepad(); // N8
    void deleteSelected(); // N3
    void clearList(); // N1

signals:
    // The AddBuffer text of the chosen record.
    void addToNotesRequested(const QString& text);
    void addToNotepadRequested(const QString& text);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    ClipboardSession& m_session;
    bool m_placed = false;
};
