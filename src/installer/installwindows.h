#pragma once
// The installer's three windows: the welcome window TForm1 (install or
// remove), the install window TForm2 and the uninstall window TForm3. They
// live in a program of their own; the organizer's windows of the same names
// are other classes.

#include "installer/installrules.h"

#include <QByteArray>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace installer {

// A file laid beside the programs.
struct PayloadFile
{
    QString name;
    QByteArray bytes;
};
// What the installer carries: the two programs, the files of the program
// folder (programFolderFiles()) and the shortcuts' icon, written byte for
// byte.
struct Payload
{
    QByteArray dorvek;
    QByteArray message;
    QList<PayloadFile> folderFiles;
    QByteArray icon;
};
// The payload built into the installer.
Payload builtInPayload();

// What the windows ask of the system; tests replace the parts that would
// leave their folders or wait for a person.
struct System
{
    Places places;
    Payload payload;
    std::function<qint64(const QString& folder)> freeBytes;
    // "Обзор...": asks for a folder and returns at once; `chosen` runs with
    // the folder once the user picked one (not at all when cancelled).
    std::function<void(QWidget* parent, std::function<void(const QString& folder)> chosen)> chooseFolder;
    // A message with one "OK" button; returns at once, `then` (may be empty)
    // runs once the box is closed.
    std::function<void(QWidget* parent, const QString& text, std::function<void()> then)> message;
    std::function<bool(const QString& program)> start; // the installed organizer
    std::function<void()> quit; // the installer ends
    // The organizer of the Debian package "dorvek" when it is installed
    // (/opt/dorvek/dorvek); empty when not.
    QString packagedProgram;
};
// The real system for this user.
System realSystem();

class TForm3;
class TForm2;

// TForm1: the welcome window.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(System& system);
    ~TForm1() override; // the install and removal windows are its own
    QPlainTextEdit* Memo1; // the welcome text
    QGroupBox* RadioGroup1; // the choice
    QRadioButton* installChoice; // "Установить программу"
    QRadioButton* removeChoice; // "Удалить программу"
    QLabel* Image1; // the install picture
    QLabel* Image2; // the removal picture
    QPushButton* exitButton; // "Выход"
    QPushButton* nextButton; // "Далее >>>"
    // The question shown when the Debian package is installed: run that
    // organizer instead of installing a second copy; null when none.
    QMessageBox* packageQuestion() const { return m_packageQuestion; }
    TForm2* installWindow() const { return m_install; }
    TForm3* uninstallWindow() const { return m_uninstall; }

private:
    void showChoicePicture();
    void next();
    void offerPackagedProgram();
    System& m_system;
    QMessageBox* m_packageQuestion = nullptr;
    TForm2* m_install;
    TForm3* m_uninstall;
};

// TForm2: "Установка записной книжки".
class TForm2 : public QWidget
{
    Q_OBJECT
public:
    TForm2(System& system, QWidget* welcome);
    QGroupBox* GroupBox1; // "Директория установки:", "Установка:" while installing
    QLineEdit* Edit1; // the folder, at most 250 characters
    QProgressBar* Gauge1; // 10 steps, in the field's place while installing
    QPushButton* browseButton; // "Обзор..."
    QCheckBox* desktopBox; // "Создать ярлык на рабочем столе"
    QCheckBox* menuBox; // "Создать ярлык в главном меню"
    QCheckBox* startBox; // "Запустить программу после установки"
    QPushButton* backButton; // "<<< Назад"
    QPushButton* exitButton; // "Выход"
    QPushButton* installButton; // "Установить"
    QPushButton* Install; // hidden: performs the installation

    // "Установить": checks the folder and installs; false when refused or
    // when the installation failed (the user was told).
    bool installClicked();

private:
    bool install();
    bool writeFile(const QString& path, const QByteArray& bytes, bool program);
    System& m_system;
    QWidget* m_welcome;
};

// TForm3: "Удаление записной книжки".
class TForm3 : public QWidget
{
    Q_OBJECT
public:
    TForm3(System& system, QWidget* welcome);
    QLineEdit* Edit1; // the folder, then each file as it goes
    QCheckBox* keepBox; // "Не удалять личные файлы"
    QPushButton* backButton; // "<<< Назад"
    QPushButton* exitButton; // "Выход"
    QPushButton* removeButton; // "Удалить"
    QTimer* Timer1; // 50 ms: one step a tick

    // Reads the record again (the window opens).
    void refresh();
    void start(); // "Удалить"

private:
    void step();
    System& m_system;
    QWidget* m_welcome;
    Record m_record;
    QList<UninstallStep> m_steps;
    int m_tick = 0;
};

} // namespace installer
