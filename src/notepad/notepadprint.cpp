/*
 * Draws a list of text lines onto a printer with QPainter, one page after another. Each line is
 * laid out by QTextLayout to the width of the printable area. When the next laid-out line would
 * run past the bottom of that area, a new page is started.
 */
#include "notepad/notepadprint.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

bool systemHasPrinter()
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool PrintLines(QPrinter& printer, const QFont& font, const QColor& colour, const QStringList& lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // A font sized in screen pixels would come out tiny at the printer's
    // resolution; size it in points instead.
    QFont f = font;
    // Example: a font set to 16 pixels becomes 12 points (16 × 72 / 96). A font that already has a
    // point size is left as it is.
    if (f.pointSizeF() <= 0 && f.pixelSize() > 0)
        f.setPointSizeF(f.pixelSize() * 72.0 / 96.0);
    painter.setFont(f);
    painter.setPen(colour);

    // Width and height of the printable area in device pixels at the printer's resolution. Here y
    // counts down from the top of that area.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal width = page.width();
    const qreal height = page.height();
    const QString indent(5, QLatin1Char(' '));
    qreal y = 0;
    auto printLine = [&](const QString& text) {
        QTextLayout layout(text, f, &printer);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // The y > 0 test lets the first line on a page be drawn even when it is taller than
            // the page, instead of first throwing a blank page.
            if (y > 0 && y + line.height() > height) {
                printer.newPage();
                y = 0;
            }
            // Subtracting line.y() undoes the layout's own vertical offset, so every line lands
            // exactly at the running y.
            line.draw(&painter, QPointF(0, y - line.y()));
            y += line.height();
        }
    };
    printLine(indent);
    for (const QString& line : lines)
        printLine(indent + line);
    return painter.end();
}
