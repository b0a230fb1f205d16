#pragma once
// PageTextTake: the text of a large page taken out of its text area a slice
// of blocks at a time, between turns of the event loop, so that the window
// keeps answering (taking 48 MB in one go holds it for a third of a second).
//
// The result is the raw text, exactly as QTextDocument::toRawText() gives
// it, of the document as it stands when the take ends: one consistent state,
// never half before and half after an edit. Edits made meanwhile are
// followed: an edit inside the part already taken is copied into it; an
// edit at the end of that part takes the touched block again; an edit
// beyond it needs nothing, as that part is read later. Should edits cut the
// taken part back too often, the rest is taken in one go.

#include <QObject>
#include <QString>

class QTextDocument;
class QTimer;

class PageTextTake : public QObject
{
    Q_OBJECT
public:
    explicit PageTextTake(QTextDocument* document, QObject* parent = nullptr);

    // Starts a take; nothing when one runs (it ends with the text as it is
    // by then). taken() tells the text, never from inside start().
    void start();
    bool isRunning() const { return m_running; }
    // Ends a running take here and now: what is left is taken at once and
    // taken() is emitted before this returns. Nothing when none runs.
    void finishNow();

    // Tests: at most this many blocks a slice (0: as many as fit in a slice's time).
    int sliceBlocks = 0;
    // The time one slice may take.
    static constexpr int kSliceMs = 15;
    // Cuts of the taken part after which the rest is taken in one go.
    static constexpr int kMaxCuts = 16;

signals:
    // The take has ended: the document's raw text when it ended.
    void taken(const QString& text);
    // A slice has been taken and more are to come (`blocks` taken so far).
    void sliceTaken(int blocks);

private:
    void takeSlice(bool all);
    void onContentsChange(int position, int removed, int added);
    void cutBackTo(int position);
    void finish(const QString& text);

    QTextDocument* m_document;
    QTimer* m_next;
    bool m_running = false;
    QString m_text; // the blocks taken so far, each followed by a paragraph separator
    int m_block = 0; // the first block not taken yet
    int m_cuts = 0;
    QMetaObject::Connection m_follow;
};
