/*
 * Wires the clipboard history into the host. create() builds the session over the system clipboard
 * and the TForm9 window. It then registers two commands, a tray action, a confirm-box answer, a
 * submenu hook and a search source, keeping each registration in m_regs. The window's requests
 * reach addToNotes and addToNotepad, which hand the text to the notes and editor capabilities.
 * started() asks for the first look at the clipboard. Every other member uses m_host, m_session or
 * m_window, so create() must run first.
 */
#include "clipboard/clipboardfeature.h"

#include "app/capabilities.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "clipboard/clipboardsession.h"
#include "clipboard/clipboardwindow.h"
#include "core/clock.h"
#include "core/codepagecheck.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/settingsstore.h"
#include "desktop/desktop.h"

#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <memory>

namespace {

const QString kOfferTag = QStringLiteral("buffer"); // the question's tag, not a key

} // namespace

ClipboardFeature::ClipboardFeature() = default;

ClipboardFeature::~ClipboardFeature()
{
    // Registrations are dropped first, while the window their callbacks use still exists; then the
    // window is deleted if the QPointer still holds it.
    m_regs.clear();
    delete m_window.data();
}

void ClipboardFeature::create(FeatureHost& host)
{
    m_host = &host;
    AppContext& ctx = host.context();
    m_session = std::make_unique<ClipboardSession>(ctx.desktop.systemClipboard());
    m_window = new TForm9(*m_session, host.mainWindow());
    // Read at every tick: the settings window's tick counts at once, before
    // its "Применить" stores it.
    m_window->monitoringOn = [&host] { return host.options().general().watchClipboard; };
    // The window is the connection's context, so the connection ends when the window is destroyed.
    QObject::connect(m_window, &TForm9::addToNotesRequested, m_window, [this](const QString& t) { addToNotes(t); });
    QObject::connect(m_window, &TForm9::addToNotepadRequested, m_window, [this](const QString& t) { addToNotepad(t); });

    m_regs << host.bindCommand(QStringLiteral("N49"), [this] { showHistory(); });
    m_regs << host.bindCommand(QStringLiteral("N51"), [this] { m_session->emptyClipboard(); });
    // The tray menu's "Буфер обмена" shows or hides the history.
    m_regs << host.capabilities().tray.addAction(QStringLiteral("Буфер обмена"), [this](const QRect&) {
        takeNotepadLook();
        m_window->toggleHistory();
    });
    m_regs << ctx.confirm.actions().add(kOfferTag, [this] { switchMonitoringOn(); });
    // Switched on: the text on the clipboard now is looked at within a second.
    QObject::connect(&host.options(), &LiveOptions::generalChanged, m_window, &TForm9::lookSoon);
    if (QMenu* menu = host.submenu(QStringLiteral("&Программа|Буфер обмена")))
        QObject::connect(menu, &QMenu::aboutToShow, m_window, [this] { offerMonitoring(); });
    // The history for the search over everything: one chunk per entry, its
    // lines read on the worker from a copy of the history.
    SearchSources::Source source;
    source.name = QStringLiteral("Буфер обмена");
    source.snapshot = [this] {
        QList<SearchChunk> chunks;
        // A shared copy taken here keeps each chunk's index i pointing at the same text while the
        // worker loads, even if new records arrive meanwhile.
        const auto history = std::make_shared<const ClipboardHistory>(m_session->history());
        chunks.reserve(history->size());
        for (qsizetype i = 0; i < history->size(); ++i) {
            SearchChunk chunk;
            chunk.group = QStringLiteral("Буфер обмена");
            chunk.key = QString::number(i);
            chunk.load = [history, i] { return history->text(i).split(QStringLiteral("\r\n")); };
            chunks << chunk;
        }
        return chunks;
    };
    source.open = [this](const QString& key, qsizetype) {
        // A key that is not a number reads as 0; the row is checked against the list as it is now.
        const int row = key.toInt();
        if (row < 0 || row >= m_window->ListBox_Buf->count())
            return;
        showHistory();
        m_window->ListBox_Buf->setCurrentRow(row);
        m_window->ListBox_Buf->scrollToItem(m_window->ListBox_Buf->currentItem());
        m_window->showInFull();
    };
    m_regs << host.capabilities().search.offer(std::move(source));
}

void ClipboardFeature::started()
{
    m_window->lookSoon();
}

void ClipboardFeature::takeNotepadLook()
{
    if (const QWidget* look = m_host->capabilities().editor.view())
        m_window->applyLook(look->font(), look->palette().color(QPalette::Text), look->palette().color(QPalette::Base));
}

void ClipboardFeature::showHistory()
{
    takeNotepadLook();
    m_window->showHistory();
}

void ClipboardFeature::offerMonitoring()
{
    AppContext& ctx = m_host->context();
    if (m_host->options().general().watchClipboard || ctx.confirm.isShowing())
        return;
    // The box waits for its answer; the submenu opens first.
    QTimer::singleShot(0, m_window, [this] {
        AppContext& c = m_host->context();
        if (m_host->options().general().watchClipboard || c.confirm.isShowing())
            return;
        c.confirm.askQuestion(QStringLiteral("Слежение за буфером обмена отключено.\r\nВключить слежение?"), kOfferTag);
    });
}

void ClipboardFeature::switchMonitoringOn()
{
    AppContext& ctx = m_host->context();
    QString error;
    // The general state is copied, changed and set back as a whole.
    GeneralState general = m_host->options().general();
    general.watchClipboard = true;
    m_host->options().setGeneral(general);
    // The live option is already on; a failed write to the settings file only produces a message
    // naming that file.
    if (!ClipboardMonitoring.writeNow(ctx.settings, QStringLiteral("true"), &error))
        ctx.confirm.showMessage(saveFailedMessage(ctx.paths.settingsFile(), error));
}

void ClipboardFeature::addToNotes(const QString& text)
{
    const ClipboardNote note = clipboardNote(text, m_host->context().clock.now());
    // The user learns before the note is stored what the file cannot keep.
    if (note.fits) {
        const QString warning = codePageWarning(note.noteLines.join(QLatin1Char('\n')));
        if (!warning.isEmpty())
            m_host->context().confirm.showMessage(warning, TForm6::Picture::Warning);
    }
    m_host->capabilities().notes.add(note.fits ? note.noteLines : QStringList(),
        note.fits ? QString() : QStringLiteral("Невозможно добавить!\n\rРазмер буфера обмена больше 1000 символов!"));
}

void ClipboardFeature::addToNotepad(const QString& text)
{
    // CR LF becomes LF before the text goes into the editor.
    m_host->capabilities().editor.insertText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

TForm9* ClipboardFeature::window() const
{
    return m_window;
}
