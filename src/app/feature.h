#pragma once
// A feature of the organizer (the notepad, the phone book, the alarm clocks,
// the help menu ...) as the main window knows it.
//
// The main window holds the features in one list (app/featurelist.cpp) and
// knows nothing else of them. Each feature
//   - builds its windows and fills its tab page, if it has one, in create();
//   - binds its menu commands, adds its tick steps and registers its question
//     tags there too, keeping the handles (Registrations), so that all of it
//     goes away with the feature;
//   - reads its files in start();
//   - answers for its unsaved changes when the program ends.
//
// See docs/features.md for how to add one.

#include "app/capabilities.h"
#include "app/colors.h"
#include "core/registration.h"

#include <QList>
#include <QString>
#include <functional>

struct AppContext;
class QAction;
class QCalendarWidget;
class QLabel;
class QMenu;
class QWidget;

// What the main window offers a feature while it is created.
class FeatureHost
{
public:
    virtual ~FeatureHost() = default;

    virtual AppContext& context() = 0;
    // The main window: owner of the feature's dialogs.
    virtual QWidget* mainWindow() = 0;
    // The page of tab `index` (0 "Блокнот" .. 5 "Календарь"); null outside.
    virtual QWidget* tabSheet(int index) = 0;
    // The places of the digit clock, `Image1` ... `Image5`, left to right
    // (hour tens, hour units, separator, minute tens, minute units).
    virtual QList<QLabel*> clockDigits() = 0;
    // Brings tab `index` forward.
    virtual void showTab(int index) = 0;
    // Brings the main window forward (out of the notification area when it
    // hides there).
    virtual void bringForward() { }

    // Builds the page of tab `index` with `build`, once, when it is first
    // needed: when the tab comes forward, when buildTabNow() asks for it, or
    // soon after the main window is on screen (so that a page nobody looks
    // at does not hold up the start). A host that does not wait builds at
    // once.
    virtual void buildTabLater(int index, std::function<void()> build)
    {
        (void)index;
        build();
    }
    // Builds the page of tab `index` now if it still waits (a command or a
    // question's answer needs it).
    virtual void buildTabNow(int index) { (void)index; }
    // The month calendar beside the tabs (`MonthCalendar1`); null when the
    // host has none.
    virtual QCalendarWidget* mainCalendar() { return nullptr; }
    // Every window of the features exists (false during the start).
    virtual bool formsReady() const { return true; }
    // What the features offer one another (app/capabilities.h).
    virtual Capabilities& capabilities() = 0;
    // The live values of the settings window's options.
    LiveOptions& options() { return capabilities().options; }
    // The colours of the applied theme, read each time a window is shown.
    virtual ThemeColors themeColors() { return ::themeColors(0); }
    // The menu item of a fixed command name (to change its text or check
    // mark); null when no menu row has that name.
    virtual QAction* command(const QString& name) = 0;
    // The submenu of the main menu at `path`, as the menu rows name it
    // ("&Блокнот|Сохранить всё как..."), to act when it opens; null when the
    // host has no such submenu.
    virtual QMenu* submenu(const QString& path)
    {
        (void)path;
        return nullptr;
    }
    // Connects a fixed command name to a handler while the handle lives; the
    // menu item is enabled meanwhile. A name that no menu row has is refused
    // (an empty handle) and noted for the tests.
    virtual Registration bindCommand(const QString& name, std::function<void()> handler) = 0;
};

class Feature
{
public:
    // The tabs of the main window, in order.
    enum Tab { NoTab = -1, TabNotepad = 0, TabPhoneBook, TabAlarm, TabNotes, TabReminders, TabCalendar };

    virtual ~Feature() = default;

    // A short name for messages and tests ("notepad").
    virtual QString name() const = 0;

    // Builds the windows, fills the tab page and registers commands, tick
    // steps and question tags. Runs once, in list order, while the main
    // window is built; nothing is read from files yet.
    virtual void create(FeatureHost& host) = 0;
    // Reads the feature's files and applies its options. Runs once, in list
    // order, before the main window is shown.
    virtual void start() { }
    // The main window is shown (or hidden to the notification area) and the
    // event loop runs: work that can wait until after the first paint.
    virtual void started() { }

    // Edits that are not in a file yet.
    virtual bool hasUnsavedChanges() const { return false; }
    // The program is about to end: asks the user about unsaved changes and
    // saves when asked to, then calls `done` (at once, or once the question
    // is answered). False calls the end off (a save failed, and the user
    // keeps the text in front of them).
    virtual void saveBeforeExit(std::function<void(bool)> done) { done(true); }
    // The program ends: window places and the like go to the settings.
    virtual void saveOnExit() { }
};
