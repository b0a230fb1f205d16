/*
 * Carries out the help menu commands. Each builds an address from the build settings' texts, or
 * finds a local file, and hands it to the desktop shell. The account items split the build's
 * account list and put one entry on the clipboard.
 */
#include "app/helpmenu.h"

#include "app/appcontext.h"
#include "core/buildsettings.h"
#include "core/programpaths.h"
#include "desktop/desktop.h"

#include <QFileInfo>

namespace {
QString site(const char* page)
{
    // The page is appended as it is, so callers pass pages that begin with "/".
    return QStringLiteral(DORVEK_SITE_URL) + QLatin1String(page);
}
} // namespace

void helpOnline(AppContext& ctx)
{
    const QString local = ctx.paths.addedFile(QStringLiteral("help.html"));
    // A local help file takes priority over the site page. Only a regular file counts, not a
    // folder.
    if (QFileInfo(local).isFile())
        ctx.desktop.openWithShell(local);
    else
        ctx.desktop.openWithShell(site("/help/help.php"));
}

void openSite(AppContext& ctx)
{
    ctx.desktop.openWithShell(QStringLiteral(DORVEK_SITE_URL));
}

void checkUpdate(AppContext& ctx)
{
    ctx.desktop.openWithShell(site("/dorvek/update.php?program=dorvek_v2_0_1"));
}

void programNews(AppContext& ctx)
{
    ctx.desktop.openWithShell(site("/dorvek/news.php"));
}

void mailAuthor(AppContext& ctx)
{
    ctx.desktop.openWithShell(QStringLiteral("mailto:") + QStringLiteral(DORVEK_SUPPORT_EMAIL)
        + QStringLiteral("?subject=Re:") + QStringLiteral(DORVEK_VERSION_TEXT));
}

void openPaymentPage(AppContext& ctx)
{
    ctx.desktop.openWithShell(QStringLiteral(DORVEK_PAYMENT_URL));
}

QStringList paymentAccounts()
{
    // Empty items between semicolons are dropped, so ";;" cannot shift the indexes that
    // copyAccount uses.
    return QStringLiteral(DORVEK_ACCOUNTS).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void copyAccount(AppContext& ctx, int index)
{
    const QStringList accounts = paymentAccounts();
    if (index >= 0 && index < accounts.size())
        ctx.desktop.setClipboardText(accounts.at(index));
}

QString accountItemHint()
{
    return QStringLiteral("В буфер обмена");
}
