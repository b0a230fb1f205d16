#pragma once
// ClockPage: the settings window's page "Часы": the desktop clock's options
// (start with the program, translucency and its level, show and hide) and
// the choice of the clock theme folder that both clocks take. The page
// shows and asks; the clock feature acts and stores.

#include <QDateTime>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

class ClockPage : public QWidget
{
    Q_OBJECT
public:
    // Fills `sheet` (the page of the settings window).
    explicit ClockPage(QWidget* sheet);

    // The desktop clock's options as they are; no signal.
    void showState(bool startWithProgram, bool translucent, int level);

    // The folder list opens `path` (the drive list follows) without taking
    // it as a choice.
    void showDirectory(const QString& path);
    // The user chose the folder `path` (a row of DlistBox or a drive): the
    // list opens it and, when it is a complete theme, the previews show the
    // time in it and "Применить" is enabled.
    void chooseDirectory(const QString& path);
    // The folder the list stands on.
    QString directory() const { return m_directory; }

    // The moment the previews show (the program's clock).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    QGroupBox* GroupBoxClock; // " Часы "
    QGroupBox* GroupBoxDesktopClock; // "Часы на рабочем столе"
    QCheckBox* CheckBox1; // "Запускать часы вместе с программой"
    QCheckBox* CheckBox3; // "Прозрачность ( Win XP )"
    QSlider* TB_prozrachn; // the opacity 0 .. 255
    QPushButton* BtnClockShow; // "Запустить"
    QPushButton* BtnClockHide; // "Убрать"
    QGroupBox* GroupBoxClockThemes; // "Темы для часов"
    QComboBox* DriveList; // the roots of the file system
    QListWidget* DlistBox; // the open folder, its parents and subfolders
    QLabel* Image3; // preview: hour tens
    QLabel* Image4; // preview: hour units
    QLabel* Image5; // preview: the separator
    QLabel* Image6; // preview: minute tens
    QLabel* Image7; // preview: minute units
    QPushButton* BtnThemeReset; // "Сбросить"
    QPushButton* BtnThemeApply; // "Применить"

signals:
    void startToggled(bool on); // CheckBox1 changed by the user
    void translucencyToggled(bool on); // CheckBox3 changed by the user
    void levelChanged(int level); // the slider moved
    void showAsked(); // "Запустить"
    void hideAsked(); // "Убрать"
    void themeApplyAsked(const QString& folder); // "Применить": the open folder
    void themeResetAsked(); // "Сбросить"

private:
    void fillFolders();
    void fillDrives();
    void driveChosen(int index);

    QString m_directory;
};
