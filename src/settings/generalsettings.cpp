/*
 * Maps the general settings page onto the settings store: each flag is read into a GeneralState
 * and written back before a save, and autostart is applied through Desktop. trayDateTip formats a
 * date in words for the tray icon's tip.
 */
#include "settings/generalsettings.h"

#include "core/settingsstore.h"
#include "core/values.h"
#include "desktop/desktop.h"
#include "settings/settingsoptions.h"
#include "shared/sharedoptions.h"

#include <algorithm>

int trayIconPosition(const SettingsStore& settings)
{
    const QString v = kTrayIconOption.stored(settings);
    // A missing key selects the last icon; a stored number is clamped, so with a count of 4 a
    // stored 9 gives 3 and -2 gives 0.
    if (v == SettingsStore::NoValue)
        return kTrayIconCount - 1;
    return std::clamp(ParseInt(v), 0, kTrayIconCount - 1);
}

GeneralState readGeneralState(const SettingsStore& settings)
{
    GeneralState s;
    s.closeToTray = kCloseToTray.read(settings);
    s.showAtStart = kShownAtStart.read(settings);
    s.confirmExit = kConfirmExit.read(settings);
    s.trayIcon = trayIconPosition(settings);
    s.watchClipboard = ClipboardMonitoring.read(settings);
    return s;
}

bool storeGeneralState(SettingsStore& settings, const GeneralState& state, QString* error)
{
    // Flags are stored as "1"/"0", except clipboard watching, which is stored as "true"/"false".
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    kShownAtStart.write(settings, flag(state.showAtStart));
    kConfirmExit.write(settings, flag(state.confirmExit));
    ClipboardMonitoring.write(settings, state.watchClipboard ? QStringLiteral("true") : QStringLiteral("false"));
    kCloseToTray.write(settings, flag(state.closeToTray));
    kTrayIconOption.write(settings, QString::number(state.trayIcon));
    // The clock page's "Запускать часы вместе с программой" goes along; its
    // box is ticked exactly when the key holds "1", as each change of the box
    // stores it at once.
    kClockStart.write(settings, flag(kClockStart.read(settings) == QLatin1String("1")));
    // Nothing reaches disk before this save, and its result is the function's result.
    return settings.save(error);
}

QString applyGeneralState(SettingsStore& settings, Desktop& desktop, const QString& program, GeneralState* state)
{
    // Stores first, then changes autostart; on failure the flag is read back from the desktop so
    // `state` shows what actually holds, and an error text is returned; an empty string means
    // success.
    storeGeneralState(settings, *state);
    QString error;
    if (desktop.setAutostart(program, state->autostart, &error))
        return QString();
    state->autostart = desktop.autostartEnabled(program);
    return QStringLiteral("Не удалось изменить запуск программы при входе в систему.\n\r%1").arg(error);
}

QString trayDateTip(const QDate& date)
{
    static const char* const months[] = { "января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа",
        "сентября", "октября", "ноября", "декабря" };
    // QDate::dayOfWeek(): 1 Monday .. 7 Sunday.
    static const char* const weekdays[]
        = { "понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье" };
    // An invalid date gives an empty tip.
    if (!date.isValid())
        return QString();
    // The day is padded to two digits and the year to four (day 5 becomes "05"); month and weekday
    // index their tables from 1.
    return QStringLiteral("%1 %2 %3 г. - %4")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(months[date.month() - 1]))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(QString::fromUtf8(weekdays[date.dayOfWeek() - 1]));
}
