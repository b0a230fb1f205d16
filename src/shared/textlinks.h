#pragma once
// Links in a text the user selected (the notepad's page, the notes).

#include <QString>

// The caption of the link menu item for a selected text: "Открыть ссылку" for
// a selection longer than 6 characters that starts with "http://" or "www.",
// "Написать письмо" for one that starts with "mailto:", else empty (no menu).
QString linkMenuCaption(const QString& selection);
