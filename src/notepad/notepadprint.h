#pragma once
// Printing the notepad's open page.

#include <QStringList>

class QColor;
class QFont;
class QPrinter;

// True when the system knows at least one printer.
bool systemHasPrinter();

// Prints a line of five blanks and then each line with five blanks in front,
// in the given font and colour. Lines wider than the page wrap; pages break
// where the next line no longer fits. False when the printer cannot be
// opened for painting.
bool PrintLines(QPrinter& printer, const QFont& font, const QColor& colour, const QStringList& lines);
