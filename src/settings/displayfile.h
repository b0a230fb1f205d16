#pragma once
// The display files of the five text views ("saves/CNFblok.ini" ...): the
// font name, text colour, style number, background colour, font size and,
// for three views, a highlight colour, one value a line (Windows-1251,
// CR LF, no header).

#include "core/listlook.h"
#include "core/values.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// A view with a display file.
struct DisplayView
{
    const char* tag; // "Blok", "Nap", "Tel", "Zam", "Prazd"
    const char* file; // below the data folder
    bool hasHighlight; // six lines instead of five
};
inline constexpr DisplayView kDisplayViews[] = {
    { "Blok", "saves/CNFblok.ini", false },
    { "Nap", "saves/CNFnap.ini", false },
    { "Tel", "saves/CNFtel.ini", true },
    { "Zam", "saves/CNFzam.ini", true },
    // One spelling for reading and writing on a file system that tells case.
    { "Prazd", "saves/CNFPrazd.ini", true },
};
const DisplayView* displayView(const QString& tag);

// The sizes outside which a stored size is not used.
inline constexpr int kMinPointSize = 1;
inline constexpr int kMaxPointSize = 200;

// A file's bytes read over the view's own look: each line in order gives its
// value; a missing line, a number line that is not a number, a style
// outside 0..5, a size outside 1..200 or a font name that is empty or longer
// than 255 characters keeps the value of `look`.
ListLook readLook(QByteArrayView bytes, const ListLook& look, bool hasHighlight);
// The lines a look is written as; `style` is the panel's chosen style (-1
// when none was chosen).
QStringList lookLines(const ListLook& look, bool hasHighlight);

// The file at `path` read over `look`; false (and `look` kept) when there is
// no such file or it cannot be read.
bool readLookFile(const QString& path, ListLook* look, bool hasHighlight);
bool writeLookFile(const QString& path, const ListLook& look, bool hasHighlight, QString* error = nullptr);
