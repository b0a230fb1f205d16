/*
 * Exports the stored day texts as an iCalendar file. exportDayTextsAsICal passes a file filter and
 * a continuation to the caller's save dialog; the continuation builds the events for the current
 * year, writes them with the system time zone and reports either the event count or the write
 * error.
 */
#include "calendar/calendarical.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "calendar/calendartab.h"
#include "calendar/daytextsical.h"
#include "core/clock.h"
#include "core/savemessage.h"
#include "core/textfile.h"

#include <QFileInfo>

namespace {

void writeDayTexts(AppContext& ctx, CalendarTab& tab, QString path)
{
    // An empty path means the dialog was cancelled. A name without an extension gets ".ics", and
    // one with any other extension is kept as it is.
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ics");
    const QDateTime now = ctx.clock.now();
    const QList<ical::Item> items = dayTextItems(tab.store().lines(), now.date().year());
    QString error;
    if (!saveTextFile(path, ical::writeCalendar(items, QTimeZone::systemTimeZone(), now), &error)) {
        ctx.confirm.showMessage(saveFailedMessage(path, error));
        return;
    }
    ctx.confirm.showMessage(
        QStringLiteral("Дни календаря (%1) сохранены в \"%2\".").arg(items.size()).arg(path), ConfirmPicture::None);
}

} // namespace

void exportDayTextsAsICal(AppContext& ctx, CalendarTab& tab, const FileAsk& saveDialog)
{
    saveDialog(QStringLiteral("Файлы iCalendar (*.ics)"),
        [&ctx, &tab](const QString& path) { writeDayTexts(ctx, tab, path); });
}
