#pragma once
// Qt's own texts (the file dialogs and their questions, the text areas'
// right-click menu, the standard buttons) are English unless Qt's Russian
// translation is loaded. Each program loads it once its application object
// exists and before it builds any window.

#include <QString>

// Loads Qt's Russian translation "qtbase_ru" from `folder` (empty: Qt's own
// translations folder) into the application. When it is missing or cannot
// be read the program goes on with Qt's English texts: a warning in the log
// says so, and false is returned.
bool loadQtTranslation(const QString& folder = QString());
