#include "calendar/calendarfeature.h"

#include "app/appcontext.h"
#include "app/capabilities.h"
#include "app/colors.h"
#include "shared/looks.h"

#include "calendar/calendarical.h"
#include "calendar/calendartab.h"
#include "calendar/daytextstore.h"
#include "calendar/floatingcalendar.h"
#include "core/clock.h"
#include "core/storewriter.h"
#include "shared/menuplaces.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char* const kMonthsGenitive[12] = { "января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа",
    "сентября", "октября", "ноября", "декабря" };

// The date a day text is shown on: its day in the year of `today`; 29
// February in the next leap year.
QDate dayTextDate(const QString& key, const QDate& today)
{
    bool dayOk = false;
    bool monthOk = false;
    const int day = key.left(2).toInt(&dayOk);
    const int month = key.mid(3, 2).toInt(&monthOk);
    if (!dayOk || !monthOk || key.size() != 5)
        return {};
    for (int year = today.year(); year < today.year() + 8; ++year) {
        const QDate d(year, month, day);
        if (d.isValid())
            return d;
    }
    return {};
}

// A day's text as the search offers it.
SearchChunk dayChunk(const QDate& date, const QStringList& lines)
{
    SearchChunk chunk;
    chunk.group = QStringLiteral("Календарь: %1 %2 %3")
                      .arg(date.day())
                      .arg(QString::fromUtf8(kMonthsGenitive[date.month() - 1]))
                      .arg(date.year());
    chunk.key = date.toString(Qt::ISODate);
    chunk.lines = lines;
    chunk.stamp = newContentStamp();
    return chunk;
}

// Every day's text of the store's lines, each on its date this year.
QList<SearchChunk> dayTextChunks(const QStringList& lines, const QDate& today)
{
    QList<SearchChunk> chunks;
    qsizetype at = 0;
    while (at < lines.size()) {
        const DayTextStore::Span span = DayTextStore::spanAt(lines, at);
        const QDate date = dayTextDate(lines.at(at), today);
        const qsizetype end = span.terminated ? span.last : span.last + 1;
        if (date.isValid() && end > at + 1)
            chunks << dayChunk(date, lines.mid(at + 1, end - at - 1));
        at = std::max(span.last + 1, at + 1);
    }
    return chunks;
}

} // namespace

void CalendarFeature::offerSearch(FeatureHost& host)
{
    // The day texts for the search over everything: one chunk per day,
    // headed by its date this year, made again only when the texts or the
    // day changed. A day's text being edited is offered as it stands, ahead
    // of the others (the stored one is not searched).
    struct Made
    {
        ContentStamper<QStringList> stamper;
        quint64 stamp = 0;
        QDate today;
        QList<SearchChunk> chunks;
    };
    SearchSources::Source source;
    source.name = QStringLiteral("Календарь");
    source.snapshot = [this, &host, made = std::make_shared<Made>()] {
        if (!m_tab)
            return QList<SearchChunk>();
        const QStringList& lines = m_tab->store().lines();
        const QDate today = host.context().clock.now().date();
        const quint64 stamp = made->stamper.stamp(lines);
        if (stamp != made->stamp || today != made->today) {
            made->stamp = stamp;
            made->today = today;
            made->chunks = dayTextChunks(lines, today);
        }
        const QDate edited = m_tab->editedDate();
        if (!edited.isValid())
            return made->chunks;
        SearchChunk editor = dayChunk(edited, m_tab->editedLines());
        editor.stamp = 0; // it changes as it is typed
        QList<SearchChunk> chunks { editor };
        for (const SearchChunk& chunk : std::as_const(made->chunks)) {
            const QDate date = QDate::fromString(chunk.key, Qt::ISODate);
            if (date.month() != edited.month() || date.day() != edited.day())
                chunks << chunk;
        }
        return chunks;
    };
    source.open = [this, &host](const QString& key, qsizetype) {
        const QDate date = QDate::fromString(key, Qt::ISODate);
        host.bringForward();
        host.showTab(TabCalendar);
        CalendarTab* t = tab();
        if (t && t->isEditing())
            t->Memo2->setFocus(); // the day stays chosen while its text is edited
        else if (t && date.isValid())
            t->chooseDate(date);
    };
    m_regs << host.capabilities().search.offer(std::move(source));
}

void CalendarFeature::create(FeatureHost& host)
{
    m_host = &host;
    RestorableFiles::Store dayTexts;
    dayTexts.reload = [this] {
        if (m_tab)
            m_tab->load();
    };
    m_regs << host.capabilities().restorable.offer(QStringLiteral("saves/prazdnik.sav"), dayTexts);
    host.buildTabLater(TabCalendar, [this] { buildTab(); });
    m_regs << host.bindCommand(QStringLiteral("CalendarAsHtml"), [this, &host] {
        host.showTab(TabCalendar);
        tab()->exportAsHtml();
    });
    m_regs << host.bindCommand(QStringLiteral("CalendarByTemplate"), [this, &host] {
        host.showTab(TabCalendar);
        tab()->exportByTemplate();
    });
    m_regs << host.bindCommand(QStringLiteral("CalendarAsICal"), [this, &host] {
        host.showTab(TabCalendar);
        exportDayTextsAsICal(host.context(), *tab(), tab()->saveFileDialog);
    });
    m_regs << host.bindCommand(QStringLiteral("N63"), [this] { tab()->createNote(); });
    offerSearch(host);
    // The tray menu's "Календарь": the floating calendar beside the menu,
    // shown or hidden.
    m_regs << host.capabilities().tray.addAction(QStringLiteral("Календарь"), [this](const QRect& popup) {
        TForm8* floating = tab()->floatingCalendar();
        if (floating->isVisible()) {
            floating->hide();
            return;
        }
        const QScreen* screen = QGuiApplication::screenAt(popup.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        floating->move(calendarPosition(popup, floating->frameGeometry().size(), screen->geometry()));
        floating->show();
    });
    // The settings' first day of the week, for both calendars (the page
    // reads the stored day itself when it is built).
    QObject::connect(&host.options(), &LiveOptions::firstDayChanged, &host.options(), [this, &host](Qt::DayOfWeek day) {
        if (m_tab)
            m_tab->floatingCalendar()->MonthCalendar2->setFirstDayOfWeek(day);
        if (QCalendarWidget* main = host.mainCalendar())
            main->setFirstDayOfWeek(day);
    });
    // A theme applied in the settings colours the floating calendar's title
    // (taken by the page when it is built later).
    QObject::connect(&host.options(), &LiveOptions::themeApplied, &host.options(), [this](int theme) {
        m_theme = theme;
        if (m_tab)
            m_tab->floatingCalendar()->setTheme(theme);
    });
}

void CalendarFeature::buildTab()
{
    QWidget* sheet = m_host->tabSheet(TabCalendar);
    m_tab = new CalendarTab(m_host->context(), m_host->mainCalendar(), sheet);
    auto* box = new QVBoxLayout(sheet);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_tab);
    CalendarTab* tab = m_tab;
    FeatureHost* host = m_host;
    tab->SpeedButton2->setEnabled(true);
    tab->templateLines = [host] { return host->options().calendarTemplate(); };
    QObject::connect(tab->SpeedButton2, &QToolButton::clicked, tab,
        [host] { host->capabilities().views.requestFontPanel(QStringLiteral("Prazd")); });
    // The display file's highlight is the colour of the date labels.
    m_regs << host->capabilities().views.addLookTarget(QStringLiteral("Prazd"),
        { [tab] { return widgetLook(tab->Memo2, fromQColor(tab->Label1->palette().color(QPalette::WindowText))); },
            [tab](const ListLook& l) {
                setWidgetLook(tab->Memo2, l);
                setWidgetTextColor(tab->Label1, l.highlight);
                setWidgetTextColor(tab->Label2, l.highlight);
            } });
    if (m_theme >= 0)
        tab->floatingCalendar()->setTheme(m_theme);
    // The day texts' file as other programs change it; a day being edited
    // is dealt with at its save.
    WatchedFiles& files = m_host->capabilities().files;
    const QString path = tab->storePath();
    m_regs << files.watch({ path, [tab] { return tab->isEditing(); },
        [tab](const QString& copy, QString* error) { return tab->store().write(copy, error); },
        [tab] { tab->reloadStore(); }, true });
    tab->beforeSave = [&files, path] { return files.checkBeforeSave(path); };
    if (m_started)
        m_tab->load();
}

void CalendarFeature::start()
{
    m_started = true;
    if (m_tab)
        m_tab->load();
}

void CalendarFeature::saveBeforeExit(std::function<void(bool)> done)
{
    if (!m_tab) {
        done(true);
        return;
    }
    m_tab->writer().whenWritten(std::move(done));
}

void CalendarFeature::saveOnExit()
{
    // The event loop has stopped: a write that runs or waits ends here.
    if (m_tab)
        m_tab->writer().finishNow();
}

CalendarTab* CalendarFeature::tab() const
{
    if (!m_tab && m_host)
        m_host->buildTabNow(TabCalendar);
    return m_tab;
}
