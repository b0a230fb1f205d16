#pragma once
// The "Календарь" tab: the text of the day chosen in the main calendar, its
// editor, the HTML exports, the reminder sheet of the day, and the floating
// calendar that follows the main one. The page shows the day selected in the
// calendars however the selection moves (a click, keys, the day change). While
// a day's text is edited the day stays chosen; a day chosen meanwhile is
// shown when the edit ends.

#include "calendar/daytextstore.h"
#include "shared/filechoice.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

struct AppContext;
class QCalendarWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class ProgressSink;
class StoreWriter;
class TForm4;
class TForm8;

class CalendarTab : public QWidget
{
    Q_OBJECT
public:
    // mainCalendar: MonthCalendar1 of the main window.
    CalendarTab(AppContext& ctx, QCalendarWidget* mainCalendar, QWidget* parent = nullptr);
    ~CalendarTab() override;

    // Reads "saves/prazdnik.sav", sets both calendars to today and shows the day.
    void load();
    // Reads the file again and shows the chosen day from it.
    void reloadStore();
    QString storePath() const;
    // Asked before each write of the day texts: false when it must not go
    // ahead (another program changed the file; that has been dealt with).
    std::function<bool()> beforeSave;

    DayTextStore& store() { return m_store; }
    TForm8* floatingCalendar() { return m_floating.get(); }
    TForm4* progressWindow() { return m_progress; }
    // Writes the day texts to their file (on a worker; see StoreWriter).
    StoreWriter& writer() { return *m_writer; }
    bool isEditing() const { return m_editing; }
    // The day whose text is being edited (invalid while none is).
    QDate editedDate() const { return m_editing ? m_editDate : QDate(); }
    // The edited text as it stands, not yet stored.
    QStringList editedLines() const { return memoLines(); }
    // The template of the template export: templateLines() when set and not
    // empty, else the built-in one; unset, the file named by "SHH.Load" when
    // it can be read.
    QStringList exportTemplate() const;
    // The template's lines as the settings window's editor holds them.
    std::function<QStringList()> templateLines;

    // The save dialog of the exports; tests replace it. Its continuation
    // gets the chosen name (no ending added), empty on cancel.
    FileAsk saveFileDialog;

    // The named controls.
    QCalendarWidget* MonthCalendar1; // the main window's calendar, popup calen
    QGroupBox* GroupBox1; // "Событие дня:"
    QLabel* Label1; // day number of the chosen date
    QLabel* Label2; // month name of the chosen date
    QLineEdit* Edit20; // the chosen date
    QPlainTextEdit* Memo2; // the day's text
    QToolButton* SpeedButton1; // "Редактировать" / "Сохранить"
    QToolButton* SpeedButton2; // settings (the settings window's page)
    QToolButton* SpeedButton6; // shows or hides the floating calendar
    QMenu* Kalendar; // popup: the two exports
    QMenu* calen; // popup of MonthCalendar1

public slots:
    void Cld();
    void ReCld();
    void chooseDate(const QDate& date); // a click in either calendar
    void toToday(); // "К сегодняшней дате"
    void SpeedButton1Click(); // edit / save
    void SpeedButton6Click(); // show / hide the floating calendar
    void exportAsHtml(); // "Сохранить как HTML документ"
    void exportByTemplate(); // "Сохранить по шаблону"
    void createNote(); // "Создать листочек"

signals:
    // An export (which runs in the background) has ended; a failure has
    // been told, a written page handed to the desktop to open.
    void exportDone(const QString& path);

private:
    QDate chosenDate() const;
    QStringList memoLines() const;
    void saveFile();
    // Either calendar's selection moved (keys, the day change, the program).
    void selectionMoved(QCalendarWidget* calendar);
    // The page of an export from the day texts, made on a worker thread.
    using BuildExport = std::function<QStringList(const QStringList& events, ProgressSink* progress)>;
    void writeExport(BuildExport build);
    void writeExportTo(const QString& path, const BuildExport& build);

    AppContext& m_ctx;
    DayTextStore m_store;
    bool m_editing = false;
    QDate m_editDate; // the day whose text is edited: its key is fixed
    QDate m_laterDate; // a day chosen while editing, shown when it ends
    bool m_moving = false; // the page itself moves the calendars
    std::unique_ptr<TForm8> m_floating;
    TForm4* m_progress; // progress window of the exports
    StoreWriter* m_writer;
    int m_exports = 0; // exports running
};
