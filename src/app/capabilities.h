#pragma once
// What the features offer one another through the host (FeatureHost), one
// small object per capability, owned by the main window for the run.
//
// A feature that offers a capability registers its work and keeps the
// handle (a Registration: the offer goes away with the feature); a feature
// that uses one calls it and learns (false, null) when nobody offers it.
// Capabilities are named after what they do, never after the feature that
// does it: the features know the host, not each other.

#include "app/generalstate.h"
#include "app/watchedfiles.h"
#include "core/listlook.h"
#include "core/registration.h"
#include "core/searchchunk.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

// The live values of the settings window's options, filled at start by the
// settings feature from "dorvek.ini" and changed as the user ticks a box; the
// windows that act on an option read it here, so a tick counts at once even
// before "Применить" stores it (exit question, clipboard watching, close
// button).
class LiveOptions : public QObject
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

    // The date and time format as typed in the settings window (FTime): the
    // insertion takes it at once, before "Применить" stores it. A null text
    // until the settings feature has read it.
    const QString& timeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString& format) { m_timeFormat = format.isNull() ? QStringLiteral("") : format; }

    // The calendar template as its editor holds it (Memo2): the template
    // export writes these lines, saved to a file or not. Empty: the
    // built-in template.
    const QStringList& calendarTemplate() const { return m_calendarTemplate; }
    void setCalendarTemplate(const QStringList& lines) { m_calendarTemplate = lines; }

    // "Применить" of the colour themes: every window that follows the theme
    // takes theme `index` ("F.Color").
    void applyTheme(int index) { emit themeApplied(index); }
    // The calendars start their weeks on `day`.
    void setFirstDay(Qt::DayOfWeek day) { emit firstDayChanged(day); }
    // The text view options: word wrap, the page-name ticker shown, its step.
    void setTextView(bool wordWrap, bool tickerVisible, int intervalMs)
    {
        emit textViewChanged(wordWrap, tickerVisible, intervalMs);
    }

signals:
    void generalChanged();
    void trayChanged();
    void themeApplied(int index);
    void firstDayChanged(Qt::DayOfWeek day);
    void textViewChanged(bool wordWrap, bool tickerVisible, int intervalMs);

private:
    GeneralState m_general;
    QByteArray m_trayPicture;
    QString m_trayTip;
    QString m_timeFormat;
    QStringList m_calendarTemplate;
};

// The text views with a display file ("Blok", "Tel", "Zam", "Nap",
// "Prazd"): the feature that owns a view offers its look; the settings
// window's font panel shows and changes it.
class TextViews : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A view's look now, and taking a look (font, colours, highlight).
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

    // A view's "Настройки" button asks for the font panel of the view.
    void requestFontPanel(const QString& tag) { emit fontPanelRequested(tag); }

signals:
    void fontPanelRequested(const QString& tag);

private:
    QHash<QString, LookTarget> m_looks;
    QHash<QString, std::function<void()>> m_waitingForLook; // by tag
};

// The pages of the settings window. A feature contributes its page the way
// a plug-in does: a caption, its place in the page list (`order`, lower
// first) and how to fill the empty page, run when the window is built (on
// first show). The settings window lists the pages it is given and names
// none of them; a page is asked for by its order.
class SettingsPages : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    struct Page
    {
        int order;
        QString caption;
        std::function<void(QWidget* sheet)> build; // may be empty
    };
    // Adds a page while the handle lives; an order already taken is refused
    // (an empty handle).
    Registration addPage(int order, const QString& caption, std::function<void(QWidget* sheet)> build = {});
    // The pages by their order.
    std::vector<Page> pages() const;
    // Shows the settings window on the page of `order`.
    void requestPage(int order) { emit pageRequested(order); }

signals:
    void pageRequested(int order);

private:
    std::vector<std::pair<quint64, Page>> m_pages;
    quint64 m_nextId = 1;
};

// The entries of the notification area's menu that act on another
// feature's window. Entries are named by their fixed captions ("Буфер
// обмена", "RSS", "Календарь", "Кофе"); the feature that owns the window
// acts on a click, with the menu's frame on the screen to place a window
// beside it.
class TrayEntries : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Registration addAction(const QString& entry, std::function<void(const QRect& popup)> act);
    // False when no feature acts on the entry.
    bool run(const QString& entry, const QRect& popup) const;

    // An entry's caption as its feature sets it (the coffee name with the
    // minutes left); the menu's own caption while none is set.
    QString caption(const QString& entry) const { return m_captions.value(entry); }
    void setCaption(const QString& entry, const QString& caption);

    // The programs offered for start ("name=path" lines, in the user's
    // order).
    const QStringList& launchList() const { return m_launchList; }
    void setLaunchList(const QStringList& entries);

    // A right click on the notification-area icon once every window
    // exists: the menu opens at `globalPos`.
    void requestMenu(QPoint globalPos) { emit menuRequested(globalPos); }

signals:
    void menuRequested(QPoint globalPos);
    void captionChanged(const QString& entry);
    void launchListChanged();

private:
    QHash<QString, std::pair<quint64, std::function<void(const QRect&)>>> m_actions;
    QHash<QString, QString> m_captions;
    QStringList m_launchList;
    quint64 m_nextId = 1;
};

// One feature offers a work, the others call it; a second offer replaces
// the first, and a handle only takes back its own offer.
template <typename Fn> class SingleOffer
{
public:
    Registration offer(Fn fn)
    {
        const quint64 id = ++m_id;
        m_fn = { id, std::move(fn) };
        return Registration([this, id] {
            if (m_fn.first == id)
                m_fn = {};
        });
    }
    const Fn& get() const { return m_fn.second; }
    explicit operator bool() const { return m_fn.first != 0; }

private:
    std::pair<quint64, Fn> m_fn;
    quint64 m_id = 0;
};

// Add notes: the notes list shows its tab and appends `lines`, one note
// each, saved at once; with `refusal` set it adds nothing, shows the refusal
// and saves the notes as they are. False while no notes list is there.
class NotesInbox
{
public:
    using Adder = std::function<void(const QStringList& lines, const QString& refusal)>;
    Registration offer(Adder add) { return m_adder.offer(std::move(add)); }
    bool add(const QStringList& lines, const QString& refusal = {}) const;

private:
    SingleOffer<Adder> m_adder;
};

// The current editor: the text the user writes in (the notepad's page).
// Others insert text into it and take its look (font and colours).
class CurrentEditor
{
public:
    struct Editor
    {
        // Brings the editor forward and inserts `text` at its cursor.
        std::function<void(const QString& text)> insert;
        // The editor's widget, to take its font and palette from.
        std::function<QWidget*()> view;
    };
    Registration offer(Editor editor) { return m_editor.offer(std::move(editor)); }
    // False while no editor is there.
    bool insertText(const QString& text) const;
    // Null while no editor is there.
    QWidget* view() const;

private:
    SingleOffer<Editor> m_editor;
};

// The automatic update of the feeds as the feed reader holds it: the
// channels and the interval in minutes, shown and edited on a settings page.
class FeedUpdates : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    struct Source
    {
        std::function<QStringList()> urls;
        std::function<int()> minutes;
        std::function<void(qsizetype index)> remove;
        std::function<void(int minutes)> apply;
    };
    Registration offer(Source source);
    QStringList urls() const { return m_source.urls ? m_source.urls() : QStringList(); }
    int minutes() const { return m_source.minutes ? m_source.minutes() : 1; }
    void remove(qsizetype index) const;
    void apply(int minutes) const;
    // The feed reader's list or interval changed.
    void notifyChanged() { emit changed(); }

signals:
    void changed();

private:
    Source m_source;
    quint64 m_id = 0;
    quint64 m_sourceId = 0;
};

// The data files a feature can take back from a copy: how many records a
// copy holds, as the feature counts them, and how the feature reads its
// file again after the file was replaced. Named by the file's place below
// the data folder ("saves/blocknot.sav").
class RestorableFiles
{
public:
    struct Store
    {
        // The records of the file at `path`; safe to call on a worker
        // thread (it reads the file into a store of its own).
        std::function<qsizetype(const QString& path)> records;
        // Reads the file again; unsaved edits of the feature are dropped.
        std::function<void()> reload;
        // False when what was read counts only from the next start (the
        // settings, which the windows took at the start).
        bool takesEffectNow = true;
    };
    Registration offer(const QString& relativePath, Store store);
    // The record counter of a file; empty when no feature counts it.
    std::function<qsizetype(const QString& path)> counter(const QString& relativePath) const;
    // Has the feature read the file again; false when nobody read it or it
    // counts only from the next start.
    bool reload(const QString& relativePath) const;

private:
    QHash<QString, std::pair<quint64, Store>> m_stores; // by the path, lower case
    quint64 m_nextId = 1;
};

// The records the search over everything looks through. A feature offers
// its source: a name, a snapshot of its records (called on the window's
// thread each time the user types, so it only copies: implicitly shared
// lists, an open editor's text as it stands, or a load() work on copies) and
// how to open one of them where it lives. The search window names no
// feature.
class SearchSources
{
public:
    struct Source
    {
        QString name;
        std::function<QList<SearchChunk>()> snapshot;
        // Brings the record `key` (a chunk's key) forward at `line`.
        std::function<void(const QString& key, qsizetype line)> open;
    };
    // Offers a source while the handle lives; a name already offered is
    // refused (an empty handle).
    Registration offer(Source source);
    bool isEmpty() const { return m_sources.empty(); }
    QStringList names() const;
    // Every source's chunks, in the order of the offers.
    SearchSnapshots snapshot() const;
    // False when no source has the name (it went away).
    bool open(const QString& source, const QString& key, qsizetype line) const;

private:
    std::vector<std::pair<quint64, Source>> m_sources;
    quint64 m_nextId = 1;
};

// Every capability, owned by the host.
struct Capabilities
{
    LiveOptions options;
    TextViews views;
    SettingsPages settingsPages;
    TrayEntries tray;
    NotesInbox notes;
    CurrentEditor editor;
    FeedUpdates feeds;
    RestorableFiles restorable;
    SearchSources search;
    WatchedFiles files;
};
