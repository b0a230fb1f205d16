#include "shared/reminderlauncher.h"

#include "core/programpaths.h"
#include "core/textfile.h"
#include "desktop/desktop.h"

bool startReminderNote(const ProgramPaths& paths, Desktop& desktop, const QStringList& lines)
{
    if (lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty()))
        return false;
    // A failed write is not reported: the note then shows what the file held.
    paths.ensureSavesDir();
    writeTextLines(paths.file(QStringLiteral("saves/message.msg")), lines);
    return desktop.exeStart(paths.programDir() + QStringLiteral("/message"));
}
