#pragma once
// The clipboard of an X11 session through Qt's QClipboard (the CLIPBOARD
// selection). Qt follows the selection's owner (XFixes) and says when it
// changes; a read asks the owner for its targets and its text, and Qt waits
// for an owner that does not answer until its own time limit.

#include "desktop/clipboard.h"

class LinuxClipboard : public Clipboard
{
    Q_OBJECT
public:
    explicit LinuxClipboard(QObject* parent = nullptr);

    Reading read() override;
    void writeText(const QString& text) override;
    void empty() override;
};
