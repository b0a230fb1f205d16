/*
 * Binds menu commands for two features. ErrorReportFeature keeps the registrations returned by
 * installErrorReport. HelpFeature binds the help menu's commands to the help functions, creates
 * the about box on first use, and fills in the payment account rows of the menu.
 */
#include "app/corefeatures.h"

#include "app/aboutbox.h"
#include "app/dorvekapplication.h"
#include "app/helpmenu.h"

#include <QAction>

void ErrorReportFeature::create(FeatureHost& host)
{
    m_regs << installErrorReport(host.context());
}

HelpFeature::HelpFeature() = default;

HelpFeature::~HelpFeature()
{
    // Releases the bindings before the other members, such as m_about, are destroyed, because the
    // About handler uses this and m_about.
    m_regs.clear();
}

void HelpFeature::create(FeatureHost& host)
{
    AppContext& ctx = host.context();
    auto bind = [&](const QString& name, std::function<void()> fn) { m_regs << host.bindCommand(name, std::move(fn)); };
    // The handlers capture ctx and host by reference, so both must outlive these bindings.
    bind(QStringLiteral("HelpOnline"), [&ctx] { helpOnline(ctx); });
    bind(QStringLiteral("About"), [this, &ctx, &host] {
        if (!m_about)
            m_about = std::make_unique<TForm3>(ctx, host.mainWindow());
        const ThemeColors theme = host.themeColors();
        m_about->setThemeColors(theme.title, theme.window);
        m_about->showAbout();
    });
    bind(QStringLiteral("PaymentPage"), [&ctx] { openPaymentPage(ctx); });
    bind(QStringLiteral("CheckUpdate"), [&ctx] { checkUpdate(ctx); });
    bind(QStringLiteral("ProgramNews"), [&ctx] { programNews(ctx); });
    bind(QStringLiteral("MailAuthor"), [&ctx] { mailAuthor(ctx); });
    const QStringList accounts = paymentAccounts();
    // The menu has rows Account1 to Account4. A row gets an empty text when paymentAccounts()
    // returns fewer entries, yet its command is still bound.
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("Account%1").arg(i + 1);
        if (QAction* a = host.command(name)) {
            a->setText(accounts.value(i));
            a->setToolTip(accountItemHint());
            a->setStatusTip(accountItemHint());
        }
        bind(name, [&ctx, i] { copyAccount(ctx, i); });
    }
}
