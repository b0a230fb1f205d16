#pragma once
// The settings window's page "Быстрый запуск": the list Quk_List with its
// buttons, the name and program fields and the program chooser. The page
// shows the list and asks; the quick-launch feature changes the list.

#include <QWidget>
#include <functional>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QToolButton;

class QuickLaunchPage : public QWidget
{
    Q_OBJECT
public:
    // Fills `sheet` (the page of the settings window).
    explicit QuickLaunchPage(QWidget* sheet);

    // The list's entries; the selection stays at `row` (none for -1).
    void showEntries(const QStringList& entries, int row);
    int selectedRow() const;
    // The two fields (an entry taken out for editing, or emptied).
    void setFields(const QString& name, const QString& path);
    QString name() const;
    QString path() const;

    // How SpeedButton12 asks for a program file (a dialog; tests replace
    // it): returns at once and hands the file to `chosen` once the user
    // picked one. An empty answer (cancelled) keeps the field.
    std::function<void(std::function<void(const QString& chosen)> chosen)> chooseProgram;

    QGroupBox* GroupBoxQuick; // " Быстрый запуск "
    QListWidget* Quk_List; // the entries "name=path"
    QToolButton* SpeedButton13; // "Перенести вниз"
    QToolButton* SpeedButton14; // "Перенести вверх"
    QToolButton* SpeedButton11; // "Удалить"
    QToolButton* Quik_Readkt; // "Редактировать": take the entry out for editing
    QToolButton* Quik_Add; // "Добавить в список"
    QLineEdit* Quik_Start_Name; // the name, at most 30 characters
    QLineEdit* Quik_Start_Program; // the program's path, read-only
    QToolButton* SpeedButton12; // "Выбрать программу"

signals:
    void moveDownAsked(int row);
    void moveUpAsked(int row);
    void removeAsked(int row);
    void takeOutAsked(int row);
    void addAsked(const QString& name, const QString& path);
    // The settings window was hidden.
    void windowHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void askForProgram(std::function<void(const QString&)> chosen);
};
