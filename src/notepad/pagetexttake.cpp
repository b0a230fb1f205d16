#include "notepad/pagetexttake.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <utility>

PageTextTake::PageTextTake(QTextDocument* document, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_next(new QTimer(this))
{
    m_next->setSingleShot(true);
    m_next->setInterval(0);
    connect(m_next, &QTimer::timeout, this, [this] { takeSlice(false); });
}

void PageTextTake::start()
{
    if (m_running)
        return;
    m_running = true;
    m_text.clear();
    // Room for the whole text and some typing: growing a string of tens of
    // megabytes would copy it.
    const qsizetype size = m_document->characterCount();
    m_text.reserve(size + size / 64 + 64);
    m_block = 0;
    m_cuts = 0;
    m_follow = connect(m_document, &QTextDocument::contentsChange, this, &PageTextTake::onContentsChange);
    m_next->start();
}

void PageTextTake::finishNow()
{
    if (!m_running)
        return;
    if (m_text.isEmpty()) {
        // Nothing taken yet (or all of it given up): one pass is fastest.
        finish(m_document->toRawText());
        return;
    }
    takeSlice(true);
}

void PageTextTake::takeSlice(bool all)
{
    if (!m_running)
        return;
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = m_document->findBlockByNumber(m_block);
    int count = 0;
    while (block.isValid()) {
        m_text += block.text();
        m_text += QChar::ParagraphSeparator;
        ++m_block;
        ++count;
        block = block.next();
        if (all)
            continue;
        if ((sliceBlocks > 0 && count >= sliceBlocks) || ((count & 255) == 0 && clock.elapsed() >= kSliceMs))
            break;
    }
    if (!block.isValid()) {
        QString text = std::exchange(m_text, QString());
        // The last block's separator stands for the end of the document,
        // which the raw text leaves out.
        text.chop(1);
        if (text.size() != m_document->characterCount() - 1)
            text = m_document->toRawText(); // not to happen: a followed edit was missed
        finish(text);
        return;
    }
    m_next->start();
    emit sliceTaken(m_block);
}

void PageTextTake::onContentsChange(int position, int removed, int added)
{
    const qsizetype end = m_text.size(); // where block m_block starts
    if (position >= end)
        return; // beyond the taken part
    if (position + removed < end) {
        // Inside the taken part, its closing separator untouched: the new
        // characters take the old ones' place.
        QTextCursor c(m_document);
        c.setPosition(position);
        c.setPosition(qMin(position + added, m_document->characterCount() - 1), QTextCursor::KeepAnchor);
        const QString now = c.selectedText();
        m_text.replace(position, removed, now);
        const QTextBlock next = m_document->findBlock(int(m_text.size()));
        if (now.size() == added && next.isValid() && next.position() == m_text.size()) {
            m_block = next.blockNumber();
            return;
        }
        // The report did not match the document: take its block again.
    }
    cutBackTo(position);
}

void PageTextTake::cutBackTo(int position)
{
    const QTextBlock block = m_document->findBlock(qMin(position, m_document->characterCount() - 1));
    m_text.truncate(block.position());
    m_block = block.blockNumber();
    if (++m_cuts > kMaxCuts) {
        // Edits keep reaching back (a whole-page replace, say): the page is
        // taken in one go as the event loop comes back.
        m_text.clear();
        m_block = 0;
        m_next->stop();
        QTimer::singleShot(0, this, [this] { finishNow(); });
    }
}

void PageTextTake::finish(const QString& text)
{
    m_running = false;
    m_next->stop();
    disconnect(m_follow);
    m_text = QString();
    emit taken(text);
}
