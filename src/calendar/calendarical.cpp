#include "calendar/calendarical.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "calendar/calendartab.h"
#include "calendar/daytextsical.h"
#include "core/clock.h"
#include "core/savemessage.h"
#include "core/textfile.h"

#include <QFileInfo>

void exportDayTextsAsICal(AppContext& ctx, CalendarTab& tab, const std::function<QString(const QString&)>& saveDialog)
{
    QString path = saveDialog(QStringLiteral("Файлы iCalendar (*.ics)"));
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
