/*
 * Connects the RSS parts to the host program. create() registers the OPML commands, the two
 * restorable files, the confirm actions, the feeds capability, the update timer with its poller
 * and the search source, keeping each registration in m_regs. start() then loads the update list
 * and the poll store and sets the interval, and started() starts the timer. The window and the
 * notice are built on first use through window() and notice(). The poller's signals lead back here
 * to announce a changed feed, follow a moved one and report store saves, and every change to the
 * update list is saved at once through saveUpdateList().
 */
#include "rss/rssfeature.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/storesave.h"
#include "core/clock.h"
#include "core/codepagecheck.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "rss/feedreader.h"
#include "rss/opmlactions.h"
#include "rss/rssnotice.h"
#include "rss/rsssearch.h"
#include "rss/rsssession.h"
#include "rss/rsswindow.h"
#include "shared/noteline.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <filesystem>
#include <system_error>

namespace {

const char* const kCreateTags[] = { "rssnewfolder", "rssnewadfolder", "rssnewchannel" };

QString updateListPath(const AppContext& ctx)
{
    return ctx.paths.file(QStringLiteral("saves/List_Update.ini"));
}

} // namespace

RssFeature::RssFeature() = default;

RssFeature::~RssFeature()
{
    // Registrations go first, so no command, watch or capability callback can reach the timer,
    // notice or window while they are deleted. The QPointers are null if their objects were
    // already destroyed, e.g. the timer with the main window.
    m_regs.clear();
    delete m_timer.data();
    delete m_notice.data();
    delete m_window.data();
}

void RssFeature::create(FeatureHost& host)
{
    m_host = &host;
    AppContext& ctx = host.context();
    // The OPML actions get a callback, not the window itself, so creating the feature does not
    // build the window.
    m_opml = std::make_unique<OpmlActions>(ctx, [this] { return window(); });
    m_regs << m_opml->registerTag();
    m_regs << host.bindCommand(QStringLiteral("RssImportOpml"), [this] { m_opml->importFile(); });
    m_regs << host.bindCommand(QStringLiteral("RssAsOpml"), [this] { m_opml->exportFile(); });
    RestorableFiles::Store tree;
    // A restored tree file is reloaded only into an open window; without one, it is read when the
    // window is built.
    tree.reload = [this] {
        if (m_window)
            m_window->loadTree();
    };
    m_regs << host.capabilities().restorable.offer(QStringLiteral("saves/rss_list.ini"), tree);
    RestorableFiles::Store updates;
    // A restored update list is loaded again and the feeds capability is told, even when the load
    // failed and a message was shown.
    updates.reload = [this] {
        AppContext& context = m_host->context();
        QString error;
        if (!m_updates.load(updateListPath(context), &error))
            context.confirm.showMessage(readFailedMessage(updateListPath(context), error));
        m_host->capabilities().feeds.notifyChanged();
    };
    m_regs << host.capabilities().restorable.offer(QStringLiteral("saves/List_Update.ini"), updates);
    m_regs << host.bindCommand(QStringLiteral("RssShow"), [this] {
        TFRSS* w = window();
        takeEditorLook(w);
        w->toggle();
    });
    // Each of the three creation tags runs createConfirmed with its own tag, and the confirm box
    // stays open after Yes.
    for (const char* tag : kCreateTags) {
        const QString t = QLatin1String(tag);
        m_regs << ctx.confirm.actions().add(
            t, [this, t] { window()->createConfirmed(t); }, {}, ConfirmActions::AfterYes::KeepOpen);
    }
    m_regs << ctx.confirm.actions().add(QStringLiteral("rssdelchannel"), [this] { window()->deleteConfirmed(); });
    m_regs << ctx.confirm.actions().add(QStringLiteral("rsssavedamaged"), [this] { window()->saveOverDamaged(); });

    // The feeds capability reads the list and the minutes through these callbacks and changes them
    // through removeUpdate and applyInterval, which both save at once.
    m_regs << host.capabilities().feeds.offer({ [this] { return m_updates.urls(); }, [this] { return m_minutes; },
        [this](qsizetype index) { removeUpdate(index); }, [this](int minutes) { applyInterval(minutes); } });
    // Parented to the main window; it runs only after started().
    m_timer = new QTimer(host.mainWindow());
    m_timer->setObjectName(QStringLiteral("TimerUpdate"));
    m_poller = std::make_unique<RssPoller>(ctx.paths.dataDir());
    m_poller->urls = [this] { return m_updates.urls(); };
    m_session = std::make_unique<RssSession>(ctx.paths.dataDir());
    // Through busy, the poller learns whether the session is writing a given cache file.
    m_poller->busy = [this](const QString& cache) { return m_session->writes(cache); };
    QObject::connect(m_timer, &QTimer::timeout, m_poller.get(), [this] { m_poller->tick(); });
    m_poller->now = [&ctx] { return ctx.clock.now().toUTC(); };
    // Each connection has the poller as its context, so it ends with the poller.
    QObject::connect(m_poller.get(), &RssPoller::changed, m_poller.get(),
        [this](const QString& url, const QString& cache) { announce(url, cache); });
    QObject::connect(m_poller.get(), &RssPoller::moved, m_poller.get(),
        [this](const QString& from, const QString& to) { moveChannel(from, to); });
    QObject::connect(m_poller.get(), &RssPoller::failingChanged, m_poller.get(), [this] {
        if (m_window)
            m_window->refreshMarks();
    });
    QObject::connect(m_poller.get(), &RssPoller::storeSaved, m_poller.get(), [this](bool ok, const QString& error) {
        // Told once, not at every poll, until a save succeeds again.
        if (!ok && !m_pollStoreUnsaved) {
            AppContext& c = m_host->context();
            c.confirm.showMessage(saveFailedMessage(m_poller->storePath(), error));
        }
        m_pollStoreUnsaved = !ok;
    });
    offerSearch(host);
}

void RssFeature::takeEditorLook(TFRSS* w)
{
    // Without an editor view, the description keeps its own font and palette.
    if (const QWidget* editor = m_host->capabilities().editor.view()) {
        w->description->setFont(editor->font());
        w->description->setPalette(editor->palette());
    }
}

void RssFeature::offerSearch(FeatureHost& host)
{
    m_searchCache = std::make_shared<RssSearchCache>();
    // m_session must exist already; offerSearch runs at the end of create().
    m_treeChannels = std::make_unique<RssTreeChannels>(m_session->treePath());
    SearchSources::Source source;
    source.name = QStringLiteral("RSS");
    // Only names are taken here; each cache file is read on the worker.
    source.snapshot = [this] {
        // The cleaning pairs as the window will take them (it reads them
        // when it is made): "delstr.ini", read once.
        if (!m_window && !m_searchPairsRead)
            m_session->loadPairs();
        // Set even when the window already exists, since the window has then read the pairs into
        // the session.
        m_searchPairsRead = true;
        return rssSearchChunks(searchChannels(), m_session->dataDir(), m_session->pairs(), m_searchCache);
    };
    source.open = [this](const QString& url, qsizetype line) {
        TFRSS* w = window();
        takeEditorLook(w);
        w->openAnnouncedChannel(url, m_session->cachePath(url), rssSearchItem(line));
    };
    m_regs << host.capabilities().search.offer(std::move(source));
}

QStringList RssFeature::searchChannels()
{
    // The window's tree once it is in (with its edits not yet saved); the
    // file's before.
    if (!m_window || !m_window->isTreeLoaded())
        return m_treeChannels->channels();
    const QList<RssTreeNode>& nodes = m_session->tree().nodes();
    // The channel list is rebuilt only when the tree's shared data or its size changed. An
    // unchanged QList shares its buffer with the copy kept in m_searchNodes, and any edit detaches
    // it, so comparing pointers finds edits without comparing nodes.
    if (nodes.constData() != m_searchNodes.constData() || nodes.size() != m_searchNodes.size()) {
        m_searchNodes = nodes;
        m_searchChannels = rssChannels(nodes);
    }
    return m_searchChannels;
}

void RssFeature::start()
{
    AppContext& ctx = m_host->context();
    QString error;
    // Read failures are reported but do not stop the start; the timer is set either way.
    if (!m_updates.load(updateListPath(ctx), &error))
        ctx.confirm.showMessage(readFailedMessage(updateListPath(ctx), error));
    if (!m_poller->loadStore(&error))
        ctx.confirm.showMessage(readFailedMessage(m_poller->storePath(), error));
    setTimerMinutes(RssUpdateMinutes.read(ctx.settings));
    m_host->capabilities().feeds.notifyChanged();
}

void RssFeature::started()
{
    if (m_timer)
        m_timer->start();
}

void RssFeature::setTimerMinutes(int minutes)
{
    m_minutes = minutes;
    if (m_timer)
        m_timer->setInterval(qMin(minutes, kRssTimerMaxMinutes) * 60 * 1000);
    if (m_poller)
        m_poller->setIntervalSeconds(qMin(minutes, kRssTimerMaxMinutes) * 60);
}

void RssFeature::saveOnExit()
{
    if (m_window)
        m_window->storeGeometry();
    // Every change was saved at once; only one whose save failed is tried
    // again (a read-only folder gives no box at every exit).
    if (m_updatesUnsaved)
        saveUpdateList();
    if (m_timer)
        m_timer->stop();
}

TFRSS* RssFeature::window()
{
    // Built once. The callbacks are set before applyColors() and loadTree() run, and the window is
    // kept until the feature is destroyed.
    if (m_window)
        return m_window;
    AppContext& ctx = m_host->context();
    m_window = new TFRSS(ctx, *m_session);
    TFRSS* w = m_window;
    w->inUpdateList = [this](const QString& url) { return m_updates.contains(url); };
    w->failingChannels = [this] { return m_poller->failingChannels(); };
    // Theme colours go to the window's background and to the channel title; the function is kept
    // on the window, which can call it again.
    w->applyColors = [this, w] {
        const ThemeColors c = m_host->themeColors();
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c.window);
        w->setPalette(p);
        QPalette t = w->Title_Channel->palette();
        t.setColor(QPalette::Window, c.title);
        w->Title_Channel->setPalette(t);
    };
    w->applyColors();
    QObject::connect(w, &TFRSS::autoUpdateToggled, w, [this](const QString& url) { toggleAutoUpdate(url); });
    QObject::connect(w, &TFRSS::copyToNotesRequested, w,
        [this](const QString& link, const QString& title) { copyToNotes(link, title); });
    // The tree's file as other programs change it; the tree keeps no edit
    // of its own (each change is saved as it is made).
    WatchedFiles& files = m_host->capabilities().files;
    const QString tree = w->treePath();
    // The watch holds a QPointer, so its callbacks do nothing once the window is gone: the save
    // returns false and the reload is skipped.
    const QPointer<TFRSS> window = w;
    m_regs << files.watch({ tree, [] { return false; },
        [window](const QString& copy, QString* error) {
            return window && saveTextFile(copy, RssTree::write(window->tree().nodes()), error);
        },
        [window] {
            if (window)
                window->loadTree();
        } });
    // Before each tree save, the window asks the watched files about the tree file.
    w->beforeSave = [&files, tree] { return files.checkBeforeSave(tree); };
    w->loadTree();
    return w;
}

bool RssFeature::windowBuilt() const
{
    return !m_window.isNull();
}

TFRSSN* RssFeature::notice()
{
    // The click handler reads m_announcedUrl and m_announcedFile at click time, so it opens the
    // latest announced channel.
    if (!m_notice) {
        m_notice = new TFRSSN;
        QObject::connect(m_notice, &TFRSSN::clicked, m_notice,
            [this] { window()->openAnnouncedChannel(m_announcedUrl, m_announcedFile); });
    }
    return m_notice;
}

void RssFeature::announce(const QString& url, const QString& cachePath)
{
    m_announcedUrl = url;
    m_announcedFile = cachePath;
    // A window that is downloading keeps its current address and file; any other open window is
    // pointed at the announced channel.
    if (m_window && !m_window->download().isRunning()) {
        m_window->Rss_Url = url;
        m_window->Rss_File = cachePath;
    }
    notice()->Fvis();
}

void RssFeature::moveChannel(const QString& from, const QString& to)
{
    AppContext& ctx = m_host->context();
    // The update list, the cache file and the tree follow the new address.
    QStringList urls = m_updates.urls();
    // The pattern is anchored and escaped, so only entries equal to from are replaced, and dots or
    // question marks in it match only themselves.
    urls.replaceInStrings(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(from) + "$"), to);
    m_updates.setUrls(urls);
    m_host->capabilities().feeds.notifyChanged();
    saveUpdateList();
    const QString oldCache = m_session->cachePath(from);
    const QString newCache = m_session->cachePath(to);
    // The cache file is renamed only when the session is not writing it. std::filesystem with an
    // error_code does not throw, and the stored content type follows only a rename that succeeded.
    if (QFileInfo::exists(oldCache) && !m_session->writes(oldCache)) {
        std::error_code ec;
        std::filesystem::rename(
            QFile::encodeName(oldCache).toStdString(), QFile::encodeName(newCache).toStdString(), ec);
        if (!ec)
            rssMoveContentType(oldCache, newCache);
    }
    if (m_window) {
        m_window->renameChannel(from, to);
    } else {
        // The window was not opened: its tree file is changed as it lies,
        // unless it could not be read whole.
        const RssSession::TreeRead r = RssSession::readTreeFile(m_session->treePath());
        if (r.read && !r.empty && !r.result.damaged) {
            QList<RssTreeNode> nodes = r.result.nodes;
            bool changed = false;
            for (RssTreeNode& n : nodes)
                if (n.text == from) {
                    n.text = to;
                    changed = true;
                }
            // The tree file is written only when some node named from was found.
            if (changed) {
                m_session->setTree(nodes);
                saveStoreFile(ctx, m_session->treePath(),
                    [this](const QString& path, QString* error) { return m_session->writeTree(path, error); });
            }
        }
    }
    ctx.confirm.showMessage(
        QStringLiteral("Лента переехала на новый адрес.\r\nБыло: %1\r\nСтало: %2\r\nАдрес канала изменен.")
            .arg(from, to),
        TForm6::Picture::None);
}

void RssFeature::toggleAutoUpdate(const QString& url)
{
    m_updates.toggle(url);
    m_host->capabilities().feeds.notifyChanged();
    saveUpdateList();
}

void RssFeature::removeUpdate(qsizetype index)
{
    m_updates.removeAt(index);
    m_host->capabilities().feeds.notifyChanged();
    saveUpdateList();
}

bool RssFeature::saveUpdateList()
{
    AppContext& ctx = m_host->context();
    m_updatesUnsaved = !saveStoreFile(
        ctx, updateListPath(ctx), [this](const QString& path, QString* error) { return m_updates.save(path, error); });
    return !m_updatesUnsaved;
}

void RssFeature::applyInterval(int minutes)
{
    // Out-of-range values are clamped, e.g. 0 becomes 1, before the timer, the feeds and the
    // settings take them.
    minutes = qBound(1, minutes, kRssUpdateMaxMinutes);
    setTimerMinutes(minutes);
    m_host->capabilities().feeds.notifyChanged();
    AppContext& ctx = m_host->context();
    QString error;
    // The setting is written at once; on failure a message is shown, while the new interval is
    // already in use.
    if (!RssUpdateMinutes.writeNow(ctx.settings, minutes, &error))
        ctx.confirm.showMessage(saveFailedMessage(ctx.paths.settingsFile(), error));
}

void RssFeature::copyToNotes(const QString& link, const QString& title)
{
    const QString line = noteLine(link + QStringLiteral(" - ") + title, m_host->context().clock.now());
    // A line of exactly kMaxNoteLine characters is still added; a code-page warning is shown but
    // does not stop the addition.
    if (line.size() <= kMaxNoteLine) {
        const QString warning = codePageWarning(line);
        if (!warning.isEmpty())
            m_host->context().confirm.showMessage(warning, TForm6::Picture::Warning);
        m_host->capabilities().notes.add({ line });
    } else
        m_host->capabilities().notes.add(
            {}, QStringLiteral("Невозможно добавить!\n\rРазмер заметки больше 1000 символов!"));
}
