#pragma once
// The live values of the settings window's options, held by the main window
// for the run. The settings feature fills them at start from "dorvek.ini"
// and changes them as the user ticks a box; the windows that act on an
// option read it here, so a tick counts at once even before "Применить"
// stores it (exit question, clipboard watching, close button).

#include "core/registration.h"
#include "settings/displayfile.h"
#include "settings/generalsettings.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

class AppOptions : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const GeneralState& general() const { return m_general; }
    void setGeneral(const GeneralState& state);

    // The picture (PNG bytes) and the tip of the notification-area icon;
    // an empty picture: the program's own icon.
    const QByteArray& trayPicture() const { return m_trayPicture; }
    const QString& trayTip() const { return m_trayTip; }
    void setTray(const QByteArray& picture, const QString& tip);

    // The notepad's date and time format as typed in the settings window
    // (FTime): the insertion takes it at once, before "Применить" stores it.
    // A null text until the settings feature has read it.
    const QString& timeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString& format) { m_timeFormat = format.isNull() ? QStringLiteral("") : format; }

    // The calendar's template as its editor holds it (Memo2): the template
    // export writes these lines, saved to a file or not. Empty: the
    // built-in template.
    const QStringList& calendarTemplate() const { return m_calendarTemplate; }
    void setCalendarTemplate(const QStringList& lines) { m_calendarTemplate = lines; }

    // "Применить" of the colour themes: every window that follows the theme
    // takes theme `index` ("F.Color").
    void applyTheme(int index) { emit themeApplied(index); }

    // A tab's "Настройки" button asks for the font panel of its view
    // ("Blok", "Tel", "Zam", "Nap", "Prazd").
    void requestFontPanel(const QString& tag) { emit fontPanelRequested(tag); }

    // The page "RSS": the channels of the automatic update and its interval
    // in minutes as the RSS reader holds them, and what the page asks of it.
    struct RssUpdates
    {
        std::function<QStringList()> urls;
        std::function<int()> minutes;
        std::function<void(qsizetype index)> remove;
        std::function<void(int minutes)> apply;
    };
    void setRssUpdates(RssUpdates updates)
    {
        m_rss = std::move(updates);
        emit rssUpdatesChanged();
    }
    const RssUpdates& rssUpdates() const { return m_rss; }

    // A text view with a display file ("Blok", "Tel" ...), as the feature
    // that owns it offers it: its look now, and taking a look (font, colours
    // and the highlight's targets).
    struct LookTarget
    {
        std::function<ListLook()> current;
        std::function<void(const ListLook&)> apply;
    };
    // Offers a view while the handle lives.
    Registration addLookTarget(const QString& tag, LookTarget target);
    bool hasLookTarget(const QString& tag) const { return m_looks.contains(tag); }
    // Runs `work` now if a view has the tag, else once a view with the tag
    // is offered (a tab page built after the start).
    void whenLookTarget(const QString& tag, std::function<void()> work);
    // The view's look; the default look when no view has the tag.
    ListLook currentLook(const QString& tag) const;
    // The view takes the look; false when no view has the tag.
    bool applyLook(const QString& tag, const ListLook& look);

    // A page of the settings window that another feature fills (quick
    // launch, the break reminder, the coffee timer ...): `build` gets the
    // empty page when the window is built (pages by TForm2::Page).
    Registration addSettingsPage(int page, std::function<void(QWidget* sheet)> build);
    // The settings window is built: it hands each page to its builders.
    void buildSettingsPage(int page, QWidget* sheet) const;
    // Shows the settings window on page `page`.
    void requestSettingsPage(int page) { emit settingsPageRequested(page); }

    // The entries of the notification area's menu that act on another
    // feature's window: the feature that owns the window acts on a click;
    // `popup` is the menu's frame on the screen, to place a window beside it.
    enum class TrayEntry { Clipboard, Rss, Calendar, Coffee };
    Registration addTrayAction(TrayEntry entry, std::function<void(const QRect& popup)> act);
    // False when no feature acts on the entry.
    bool runTrayAction(TrayEntry entry, const QRect& popup) const;

    // The notes list, for the features that add to it (the clipboard
    // history, the RSS reader): the notes feature shows its tab and appends
    // `lines`, one note each, saved at once; with `refusal` set it adds
    // nothing, shows the refusal and saves the notes as they are. False while
    // no notes list is there.
    using NotesAdder = std::function<void(const QStringList& lines, const QString& refusal)>;
    Registration setNotesAdder(NotesAdder add);
    bool addNotes(const QStringList& lines, const QString& refusal = {}) const;

    // The coffee entry's caption: the coffee name, with the minutes left on
    // a second line while the coffee timer runs.
    const QString& coffeeCaption() const { return m_coffeeCaption; }
    void setCoffeeCaption(const QString& caption);

    // The quick-launch list ("name=path" lines, in the user's order).
    const QStringList& quickLaunch() const { return m_quickLaunch; }
    void setQuickLaunch(const QStringList& entries);

signals:
    void generalChanged();
    void trayChanged();
    void themeApplied(int index);
    // The calendar page: both calendars start their weeks on `day`.
    void firstDayChanged(Qt::DayOfWeek day);
    // The notepad page: word wrap, the page-name ticker shown, its step (ms).
    void notepadViewChanged(bool wordWrap, bool tickerVisible, int intervalMs);
    void fontPanelRequested(const QString& tag);
    // The RSS reader's update list or interval changed.
    void rssUpdatesChanged();
    void settingsPageRequested(int page);
    void coffeeCaptionChanged();
    void quickLaunchChanged();

private:
    GeneralState m_general;
    QByteArray m_trayPicture;
    QString m_trayTip;
    QString m_timeFormat;
    QStringList m_calendarTemplate;
    QHash<QString, LookTarget> m_looks;
    QHash<QString, std::function<void()>> m_waitingForLook; // by tag
    RssUpdates m_rss;
    struct PageBuilder
    {
        quint64 id;
        int page;
        std::function<void(QWidget*)> build;
    };
    std::vector<PageBuilder> m_pageBuilders;
    QHash<int, std::pair<quint64, std::function<void(const QRect&)>>> m_trayActions;
    quint64 m_nextId = 1;
    std::pair<quint64, NotesAdder> m_notesAdder;
    QString m_coffeeCaption = QStringLiteral("Кофе");
    QStringList m_quickLaunch;
};
