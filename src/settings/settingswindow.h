#pragma once
// TForm2: the settings window "Настройки": the page list ListBox4 beside the
// page control PageList, eleven pages; the page "Общие" with the general
// options, the close-button choice, the tray icon slider and the colour
// themes. The window shows and edits the live options (LiveOptions); the
// settings feature stores them.

#include "app/capabilities.h"
#include "settings/displayfile.h"
#include "settings/generalsettings.h"
#include "shared/filechoice.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPlainTextEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

class TForm2 : public QWidget
{
    Q_OBJECT
public:
    // The pages the window fills itself, by their order in the list; the
    // other features' pages come between and after them (SettingsPages).
    enum Page {
        PageGeneral = 0,
        PageCalendar = 1,
        PageNotepad = 2,
        PagePhoneBook = 3, // the font panel of "Tel"
        PageNotes = 4, // of "Zam"
        PageReminders = 5, // of "Nap"
        PageRss = 10,
    };
    // Their captions, by order.
    static std::vector<std::pair<int, QString>> ownPages();

    // pages: every page of the list with its order (the window's own ones
    // are added when missing); today: the date for the day icon of the
    // slider's preview.
    TForm2(LiveOptions& options, const std::vector<SettingsPages::Page>& pages, std::function<QDate()> today,
        QWidget* parent = nullptr);

    // Selects the page of `order` in the list and the page control.
    void selectPage(int order);
    // The order of the page shown.
    int currentPage() const;
    // The page of `order`; null when the list has none.
    QWidget* page(int order) const;
    // The window's background (the main window's colour, or a theme's while
    // it is previewed).
    void setWindowColor(const QColor& color);
    // The theme applied: the list and Edit4 show it; out of range shows none.
    void showAppliedTheme(int index);
    // The boxes of the general page take the live options again.
    void showGeneral();
    // The slider's preview for its position (B1).
    void updatePreview();
    // After "Применить": the button is disabled again.
    void setGeneralApplyEnabled(bool on);

    QListWidget* ListBox4; // the page list
    QTabWidget* PageList; // the page control
    QListWidget* CheckListBox1; // the four general options
    QGroupBox* RadioGroup1; // "Действие при нажатии на кнопку закрытия окна [X]"
    QRadioButton* closeProgram; // "Закрывать программу" (RadioGroup1 item 0)
    QRadioButton* toTray; // "Сворачивать в трей" (item 1)
    QGroupBox* GroupBoxIcon; // "Выбор значка"
    QLabel* Image2; // the slider's preview
    QSlider* TrackBar1; // the tray icon 0..7
    QPushButton* BitBtn1; // "Применить" of the general page
    QGroupBox* GroupBoxThemes; // "Цветовые темы"
    QComboBox* ComboBox1; // the eight themes
    QLineEdit* Edit4; // the shown theme's name, over ComboBox1's text
    QToolButton* SpeedButton8; // applies the theme ("Применить")
    QLabel* Image1 = nullptr; // the program's picture: opens the about window

    // The font panel of the text views.
    // Opens it for the view `tag` with the view's look (ReCnf, TNast, ZCNF,
    // NapNast, CLDCNF), on the view's page, without the page's follow-up.
    void openFontPanel(const QString& tag, const ListLook& look);
    void hideFontPanel();
    // What "Применить" gives the view: the sample's font, colours and the
    // highlight; `style` is the chosen entry of the style list (-1: none).
    ListLook panelLook() const;
    // The tag of the view being edited ("Text" before the first opening).
    QString panelTag() const;
    // How the colour buttons ask for a colour (a dialog; tests replace it):
    // it shows itself and returns; the continuation gets the colour. An
    // invalid answer (cancelled) keeps the colour.
    std::function<void(const QColor& initial, const QString& title, ColorChosen chosen)> chooseColor;

    // The page "Блокнот": the five options, the ticker's step.
    // ticks: "Убрать сообщение о странице", 10-minute save, close the page
    // list on choosing, keep the last page, word wrap.
    void showNotepadOptions(const QList<bool>& ticks, int intervalMs);
    QList<bool> notepadTicks() const;
    QListWidget* CheckListBox2; // the notepad's five options
    QGroupBox* GroupBoxSpeed; // "Скорость прокрутки"
    QLineEdit* Edit6; // the ticker's step in ms, read-only
    QSpinBox* UpDown3; // 200 .. 3000, step 10
    QPushButton* BitBtn5; // "Применить" of the notepad page
    QPushButton* BtnNotepadFont; // "Шрифт": the notepad's font panel

    // The group " Формат времени " of the notepad page: the format of the
    // date and time the notepad inserts, and its sample for now.
    void showTimeFormat(const QString& format);
    // Times: FTime1 := FTime expanded for now (an empty format keeps it).
    void TimesClick();
    QGroupBox* GroupBoxTime = nullptr; // " Формат времени "
    QLineEdit* FTime = nullptr; // the format, at most 50 characters
    QLineEdit* FTime1; // read-only: the sample, "Пример" until expanded
    QPushButton* Times; // hidden: runs TimesClick
    // The moment the sample is expanded for (the program's clock).
    std::function<QDateTime()> now;

    // The page "Календарь": the first day of the week (0 Monday, 1 Sunday).
    void showFirstDay(int index);
    QGroupBox* RG1_Cald; // " Начало недели "
    QRadioButton* monday; // "Понедельник" (RG1_Cald item 0)
    QRadioButton* sunday; // "Воскресенье" (item 1)
    QPushButton* BtnCalendarFont; // "шрифт": the calendar's font panel
    // The calendar's export template, its file buttons.
    void showTemplate(const QStringList& lines);
    QStringList templateLines() const;
    QPlainTextEdit* Memo2; // "Шаблон:" the template, both scroll bars
    QPushButton* BtnLoadTemplate; // "Загрузить"
    QPushButton* BtnSaveTemplate; // "Сохранить"
    // The file dialogs of the two buttons (tests replace them): each shows
    // itself and returns; its continuation gets the file, empty when
    // cancelled.
    std::function<void(PathChosen chosen)> chooseTemplateToOpen;
    std::function<void(PathChosen chosen)> chooseTemplateToSave;

    // The page "RSS": the channels of the automatic update and the minutes
    // between two polls.
    void showRssUpdates(const QStringList& urls, int minutes);
    QListWidget* ListUpdate; // the channels of the automatic update
    QMenu* PM_RSS_Update; // its popup: "Удалить" (Delete)
    QAction* RssUpdateDelete; // that item
    QSpinBox* SE_Update; // minutes, 1 .. 99999
    QToolButton* SB_Time_Update; // "Применить"

    QGroupBox* GB_Shrift; // " Шрифт "
    QListWidget* ListBox1; // the system's font families
    QListWidget* ListBox2; // the six styles
    QListWidget* ListBox3; // the sizes 8 .. 24
    QPlainTextEdit* Memo1; // the sample
    QPushButton* BtnTextColor; // "Цвет текста"
    QPushButton* BtnBackColor; // "Цвет фона"
    QPushButton* BtnHighlight; // "Подсветка" ("Tel" and "Zam" only)
    QToolButton* SpeedButton2; // "Применить" of the font panel
    QLineEdit* Edit3; // hidden: the tag of the view being edited

signals:
    void generalApplyRequested(); // BitBtn1
    void themeApplyRequested(int index); // SpeedButton8
    void aboutRequested(); // Image1
    void pageSelected(int order); // the list or a tab chose a page (BClik)
    void fontApplyRequested(const QString& tag); // SpeedButton2
    void notepadOptionsClicked(); // a click in CheckListBox2
    void notepadApplyRequested(int intervalMs); // BitBtn5
    void fontPanelAsked(const QString& tag); // a page's "Шрифт" button
    void firstDayChosen(int index); // RG1_Cald: 0 Monday, 1 Sunday
    void rssRemoveRequested(int row); // "Удалить" of PM_RSS_Update
    void rssIntervalApplied(int minutes); // SB_Time_Update
    void timeFormatEdited(const QString& format); // FTime's text changed
    void templateEdited(); // Memo2's text changed
    void templateLoadRequested(); // "Загрузить"
    void templateSaveRequested(); // "Сохранить"

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildGeneralPage(QWidget* page);
    void generalEdited();
    void previewTheme(int index);
    void buildFontPanel();
    void buildNotepadPage(QWidget* page);
    void buildCalendarPage(QWidget* page);
    void buildRssPage(QWidget* page);
    void fillFontFamilies();
    void showSample();

    QColor m_textColor; // the colour dialogs' last colours
    QColor m_backColor;
    QColor m_highlight;
    QFont m_sampleFont;

    int indexOf(int order) const;
    int orderAt(int index) const;

    LiveOptions& m_options;
    std::vector<int> m_orders; // the pages' orders by index
    std::function<QDate()> m_today;
    bool m_loading = false;
};
