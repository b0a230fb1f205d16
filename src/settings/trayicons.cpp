#include "settings/trayicons.h"

#include "desktop/picture.h"
#include "settings/generalsettings.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int kSize = 32;

const char* const kIconFiles[kTrayIconCount] = {
    ":/icons/tab-notepad.png", // 0 the spiral notepad
    ":/icons/tab-phonebook.png", // 1 the address book
    ":/icons/tab-alarm.png", // 2 the alarm clock
    ":/icons/tab-notes.png", // 3 the text sheet
    ":/icons/tab-reminders.png", // 4 the note sheet with the alarm clock
    ":/icons/tab-calendar.png", // 5 the calendar sheet
    nullptr, // 6 the day of the month, drawn
    ":/icons/dorvek.png", // 7 the program's own icon
};

} // namespace

QImage dayIconImage(int day)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A sheet with a red binding strip and the number below it.
    const QRectF sheet(1.5, 2.5, kSize - 3, kSize - 4);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x28, 0x28));
    p.drawRect(QRectF(2, 3, kSize - 4, 7));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(day >= 10 ? 17 : 19);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 10, kSize, kSize - 11), Qt::AlignCenter, QString::number(day));
    return image;
}

QImage trayIconImage(int position, const QDate& today)
{
    if (position == kDayIconPosition)
        return dayIconImage(today.isValid() ? today.day() : 1);
    const char* file = kIconFiles[position >= 0 && position < kTrayIconCount ? position : kTrayIconCount - 1];
    const QImage image = readPicture(QString::fromLatin1(file));
    if (image.isNull() || image.size() == QSize(kSize, kSize))
        return image;
    return image.scaled(kSize, kSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
