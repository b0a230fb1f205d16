// installer: puts the organizer, the note program and the style sheet into
// a folder of the user's choice, with shortcuts, and takes them away again.
#include "desktop/qttranslation.h"
#include "installer/installwindows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    loadQtTranslation();
    installer::System system = installer::realSystem();
    installer::TForm1 welcome(system);
    welcome.show();
    return app.exec();
}
