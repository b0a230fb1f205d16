// message: the reminder note program. It shows the text that the organizer
// left in "saves/message.msg" as a note by the mouse pointer, and ends when
// the note is closed. It takes no arguments. Both programs live in one
// program folder, so they find one data folder.

#include "core/programpaths.h"
#include "desktop/codeccheck.h"
#include "desktop/fontwarmup.h"
#include "desktop/platformchoice.h"
#include "desktop/qttranslation.h"
#include "message/notefile.h"
#include "message/notewindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // XWayland in a Wayland session that has it: the note goes by the pointer.
    PlatformChoice::Start platform;
    startFontWarmUp();
    QApplication app(argc, argv);
    platform.release();
    loadQtTranslation();
    if (!checkCodecAtStart()) {
        app.exec(); // until the reason is read
        return 1;
    }
    const ProgramPaths paths = ProgramPaths::forProgramDir(QCoreApplication::applicationDirPath());
    const notefile::Note note = notefile::read(paths.file(QStringLiteral("saves/message.msg")));

    finishFontWarmUp();
    note::TForm1 window(note);
    QObject::connect(&window, &note::TForm1::closed, &app, &QCoreApplication::quit);
    window.placeByPointer();
    window.show();
    return app.exec();
}
