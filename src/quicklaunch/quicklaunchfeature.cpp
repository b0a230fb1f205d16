/*
 * Keeps the quick-launch list, its file, the main menu's slots, the tray's list and the settings
 * page in step. create() wires the writer, the commands, the settings page and the file watch, and
 * it needs to run before start(), which uses m_host to read the file and refresh the rest. Each
 * page signal changes m_list and then goes through changed(), which saves in the background and
 * redraws the menu, the tray and the page. m_page stays null until the settings page is built and
 * becomes null again when that page is destroyed, so every use of it is checked.
 */
#include "quicklaunch/quicklaunchfeature.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/storesave.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/textfile.h"
#include "desktop/desktop.h"
#include "desktop/desktopentry.h"
#include "desktop/programicon.h"
#include "quicklaunch/quicklaunchpage.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMenu>

namespace {

const QString kFile = QStringLiteral("saves/quick_start.sav");
// A name read from the file may be long; the menu shows its start.
constexpr int kLongestCaption = 80;

QString slotName(int k)
{
    // Slot k is the command "N11" followed by k, so slot 3 is "N113" and slot 15 is "N1115".
    return QStringLiteral("N11%1").arg(k);
}

QString caption(const QString& name)
{
    // A 90-character name shows as its first 80 characters followed by "...". A lone "&" is
    // doubled so that Qt shows it as text rather than treating it as a shortcut mark.
    QString c = name.size() > kLongestCaption ? name.left(kLongestCaption) + QStringLiteral("...") : name;
    return c.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

QuickLaunchPage* QuickLaunchFeature::page() const
{
    return m_page;
}

QuickLaunchFeature::QuickLaunchFeature() = default;
QuickLaunchFeature::~QuickLaunchFeature() = default;

void QuickLaunchFeature::create(FeatureHost& host)
{
    m_host = &host;
    m_writer = std::make_unique<StoreWriter>(host.context().paths.file(kFile), [this] { return m_list.entries(); });
    m_regs << host.capabilities().restorable.offer(kFile,
        { [](const QString& path) {
             // Counts the entries of a file at any path by loading it into a copy, leaving m_list
             // alone; an unreadable file gives -1. The second callback reloads the list through
             // start().
             QuickLaunchList copy;
             return copy.load(path) ? copy.size() : qsizetype(-1);
         },
            [this] { start(); } });
    for (int k = 1; k <= kQuickMenuSlots; ++k)
        m_regs << host.bindCommand(slotName(k), [this, k] { openSlot(k); });
    m_regs << host.bindCommand(
        QStringLiteral("QuickEdit"), [this] { m_host->capabilities().settingsPages.requestPage(SettingsPage); });
    m_regs << host.capabilities().settingsPages.addPage(
        SettingsPage, QStringLiteral("Быстрый запуск"), [this](QWidget* sheet) { buildPage(sheet); });
    // The programs' pictures are looked up when the menu first opens, not
    // during the start (the desktop's file types and icon theme are slow to
    // load).
    if (QMenu* menu = host.submenu(QStringLiteral("&Программа|Быстрый запуск")))
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { showIcons(); });
    // The list's file as other programs change it; an entry taken out into
    // the fields is an edit under way.
    m_regs << host.capabilities().files.watch(
        { host.context().paths.file(kFile), [this] { return m_page && !m_page->Quk_List->isEnabled(); },
            [this](const QString& copy, QString* error) { return m_list.save(copy, error); },
            [this] {
                // start() reloads the list and drops any entry that was taken out, so the fields
                // that held it are cleared and the list is enabled again.
                if (m_page) {
                    m_page->setFields(QString(), QString());
                    m_page->Quk_List->setEnabled(true);
                }
                start();
            },
            true });
    // m_list is still empty before start(), so this hides every slot that has a command.
    Quik_Add_Menu();
}

void QuickLaunchFeature::start()
{
    AppContext& ctx = m_host->context();
    const QString path = ctx.paths.file(kFile);
    QString error;
    if (!m_list.load(path, &error))
        ctx.confirm.showMessage(readFailedMessage(path, error));
    Quik_Add_Menu();
    m_host->capabilities().tray.setLaunchList(m_list.entries());
    if (m_page)
        m_page->showEntries(m_list.entries(), -1);
}

void QuickLaunchFeature::buildPage(QWidget* sheet)
{
    m_page = new QuickLaunchPage(sheet);
    QuickLaunchPage* p = m_page;
    p->showEntries(m_list.entries(), -1);
    QObject::connect(p, &QuickLaunchPage::addAsked, p, [this](const QString& n, const QString& path) { add(n, path); });
    QObject::connect(p, &QuickLaunchPage::takeOutAsked, p, [this](int row) { takeOut(row); });
    QObject::connect(p, &QuickLaunchPage::removeAsked, p, [this](int row) {
        if (m_list.remove(row))
            changed(row);
    });
    QObject::connect(p, &QuickLaunchPage::moveUpAsked, p, [this](int row) {
        if (m_list.moveUp(row))
            changed(row);
    });
    QObject::connect(p, &QuickLaunchPage::moveDownAsked, p, [this](int row) {
        if (m_list.moveDown(row))
            changed(row);
    });
    // An entry still taken out when the window goes goes back to the end.
    QObject::connect(p, &QuickLaunchPage::windowHidden, p, [this] {
        // Nothing was taken out, so nothing changed and nothing is saved.
        if (!m_list.putBackTakenOut())
            return;
        m_page->setFields(QString(), QString());
        m_page->Quk_List->setEnabled(true);
        changed(-1);
    });
}

void QuickLaunchFeature::add(const QString& name, const QString& path)
{
    // An empty field is ignored without a message.
    if (name.isEmpty() || path.isEmpty())
        return;
    // The file is Windows-1251: a path with other characters would come
    // back from it as another path.
    const QStringList lost = text1251::unencodable(name + path);
    if (!lost.isEmpty()) {
        m_host->context().confirm.showMessage(
            QStringLiteral("Символы %1 нельзя сохранить в кодировке Windows-1251.\n\rПрограмма не добавлена в список.")
                .arg(QLatin1Char('"') + lost.join(QLatin1Char(' ')) + QLatin1Char('"')));
        return;
    }
    // The list refuses a name holding "="; nothing changes then.
    if (!m_list.add(name, path))
        return;
    if (m_page) {
        m_page->setFields(QString(), QString());
        m_page->Quk_List->setEnabled(true);
    }
    changed(m_page ? m_page->selectedRow() : -1);
}

void QuickLaunchFeature::takeOut(int row)
{
    QuickEntry e;
    // The page's selectedRow() gives -1 when no row is selected, and the list rejects that index.
    if (!m_list.takeOut(row, &e))
        return;
    if (m_page) {
        m_page->setFields(e.name, e.path);
        // A disabled list is what the file watch reads as an edit under way. The file is saved
        // without the taken-out entry until it is added back or put back.
        m_page->Quk_List->setEnabled(false);
    }
    changed(-1);
}

void QuickLaunchFeature::changed(int row)
{
    List_save();
    Quik_Add_Menu();
    m_host->capabilities().tray.setLaunchList(m_list.entries());
    if (m_page)
        m_page->showEntries(m_list.entries(), row);
}

void QuickLaunchFeature::List_save()
{
    AppContext& ctx = m_host->context();
    // When the check fails, no write happens, but changed() still updates the menu, the tray and
    // the page.
    if (!m_host->capabilities().files.checkBeforeSave(ctx.paths.file(kFile)))
        return;
    saveStoreInBackground(ctx, *m_writer);
}

void QuickLaunchFeature::saveBeforeExit(std::function<void(bool)> done)
{
    // create() never ran, so there is nothing to wait for.
    if (!m_writer) {
        done(true);
        return;
    }
    m_writer->whenWritten(std::move(done));
}

void QuickLaunchFeature::saveOnExit()
{
    // The event loop has stopped: a write that runs or waits ends here.
    if (m_writer)
        m_writer->finishNow();
}

void QuickLaunchFeature::Quik_Add_Menu()
{
    for (int k = 1; k <= kQuickMenuSlots; ++k) {
        QAction* slot = m_host->command(slotName(k));
        if (!slot)
            continue;
        // Entries past the fifteenth have no slot. With 4 entries, slots 5 to 15 are hidden.
        if (k > m_list.size()) {
            slot->setVisible(false);
            continue;
        }
        slot->setText(caption(QuikMenuName(m_list.entries().at(k - 1)).name));
        if (m_iconsShown)
            slot->setIcon(programIcon(QuikMenuName(m_list.entries().at(k - 1)).path));
        slot->setVisible(true);
    }
}

void QuickLaunchFeature::showIcons()
{
    if (m_iconsShown)
        return;
    m_iconsShown = true;
    Quik_Add_Menu();
}

void QuickLaunchFeature::openSlot(int k)
{
    // k counts from 1. Slot 5 of a 3-entry list does nothing.
    if (k < 1 || k > m_list.size())
        return;
    // A path that cannot be opened does nothing visible.
    openPath(m_host->context().desktop, QuikMenuName(m_list.entries().at(k - 1)).path);
}
