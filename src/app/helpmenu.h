#pragma once
// The commands of the menu "По&мощь" and of the about box's links. Each hands
// an address or file to the shell, or a text to the clipboard; addresses and
// accounts are settings of the build (core/buildsettings.h).

#include <QStringList>

struct AppContext;

// "Справка в интернете" (F1): "help.html" of the data or the program folder
// when it is there, else the site's help page.
void helpOnline(AppContext& ctx);
// The maker's web site (the about box's site link).
void openSite(AppContext& ctx);
// "Проверить обновление".
void checkUpdate(AppContext& ctx);
// "Новости программы".
void programNews(AppContext& ctx);
// "Письмо автору": a new mail to the support address.
void mailAuthor(AppContext& ctx);
// "Поддержать программу" > "WebMoney": the payment service page.
void openPaymentPage(AppContext& ctx);

// The four payment accounts, captions of the account items under "WebMoney".
QStringList paymentAccounts();
// An account item: puts account `index` (0..3) on the clipboard; any other
// index does nothing.
void copyAccount(AppContext& ctx, int index);
// The hint of every account item.
QString accountItemHint();
