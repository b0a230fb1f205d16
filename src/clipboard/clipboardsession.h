#pragma once
// The clipboard history at work, without windows: the once-a-second look at
// the clipboard (Timer_Buf's step) and the history's commands that touch the
// clipboard. TForm9 shows the history and calls these.
//
// The monitor reads the clipboard only when it may hold something new: after
// its change signal, at the first look, and after the history was cleared.
// A clipboard that did not change would give the text read last time, and
// reading a large text from another program every second costs what the
// user notices.

#include "clipboard/clipboardhistory.h"
#include "core/option.h"
#include "shared/sharedoptions.h"

#include <QObject>

class Clipboard;

class ClipboardSession : public QObject
{
    Q_OBJECT
public:
    explicit ClipboardSession(Clipboard& clipboard, QObject* parent = nullptr);

    ClipboardHistory& history() { return m_history; }
    const ClipboardHistory& history() const { return m_history; }

    enum class Tick {
        Off, // monitoring is off
        Skipped, // the clipboard was busy: the next tick tries again
        Unchanged, // nothing new to record
        Recorded, // a new newest record
    };
    // Timer_Buf's step. While on, looks at the clipboard once and records a
    // new text; a text with "#buffer" lines goes back on the clipboard
    // escaped.
    Tick tick(bool monitoring);

    // "Переместить в буфер": an older record's text onto the clipboard; false
    // (nothing written) for the newest record or none.
    bool putBack(qsizetype index);
    // "Удалить выделенное": false for the newest record or none.
    bool remove(qsizetype index);
    // "Очистить список": the text still on the clipboard is recorded again at
    // the next look.
    void clearHistory();
    // "Очистить буфер": empties the system clipboard; the history stays.
    void emptyClipboard();

    // Whether the next tick would look at the clipboard (when monitoring is
    // on): something may have changed, or the last look found it busy.
    bool wantsLook() const { return m_mayHaveChanged; }

signals:
    // wantsLook() became true: the clipboard may hold something new.
    void lookWanted();

private:
    Clipboard& m_clipboard;
    ClipboardHistory m_history;
    bool m_mayHaveChanged = true;
};
