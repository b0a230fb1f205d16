// The clipboard history reading texts from the clipboard: the bytes, as
// UTF-8, are the texts another program copies one after the other (split at
// the byte 0x01); after each, the monitor looks once. Every text is kept as
// it was copied, escaped; the line form holds one marker a record and
// AddBuffer over it gives each record's text; put back gives the record
// without its leading empty lines; delete and clear leave the rest alone.

#include "clipboard/clipboardhistory.h"
#include "clipboard/clipboardsession.h"
#include "desktop/clipboard.h"
#include "fuzz/fuzzcheck.h"

namespace {

class FuzzClipboard : public Clipboard
{
public:
    QString text;
    Reading read() override { return { Reading::Text, text }; }
    void writeText(const QString& t) override { copy(t); }
    void empty() override { copy(QString()); }
    void copy(const QString& t)
    {
        text = t;
        emit changed();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString all = QString::fromUtf8(fuzz::bytes(data, size));
    const QStringList copied = all.split(QChar(1));

    FuzzClipboard cb;
    ClipboardSession s(cb);
    QStringList expected; // newest first
    for (const QString& t : copied) {
        cb.copy(t);
        const bool isNew = !t.isEmpty() && (expected.isEmpty() || escapeMarkers(t) != expected.first());
        FUZZ_CHECK((s.tick(true) == ClipboardSession::Tick::Recorded) == isNew);
        FUZZ_CHECK(s.tick(true) == ClipboardSession::Tick::Unchanged);
        if (isNew)
            expected.prepend(escapeMarkers(t));
        FUZZ_CHECK(cb.text == (isNew ? escapeMarkers(t) : t));
    }

    const ClipboardHistory& h = s.history();
    FUZZ_CHECK(h.size() == expected.size());
    const QStringList lines = h.lines();
    FUZZ_CHECK(lines.count(QString::fromLatin1(kBufferMarker)) == h.size());
    for (qsizetype i = 0; i < h.size(); ++i) {
        FUZZ_CHECK(h.record(i) == expected.at(i));
        FUZZ_CHECK(!historyLines(h.record(i)).contains(QString::fromLatin1(kBufferMarker)));
        FUZZ_CHECK(AddBuffer(lines, int(i)) == h.text(i));
        FUZZ_CHECK(h.preview(i) == h.record(i).left(kPreviewLength));
    }
    FUZZ_CHECK(AddBuffer(lines, int(h.size())).isEmpty());

    if (h.size() > 1) {
        const qsizetype k = h.size() - 1;
        FUZZ_CHECK(s.putBack(k));
        FUZZ_CHECK(cb.text == withoutLeadingEmptyLines(expected.at(k)));
        const qsizetype before = h.size();
        FUZZ_CHECK(!s.remove(0));
        FUZZ_CHECK(s.remove(k));
        FUZZ_CHECK(h.size() == before - 1);
        for (qsizetype i = 0; i < h.size(); ++i)
            FUZZ_CHECK(h.record(i) == expected.at(i));
    }
    s.clearHistory();
    FUZZ_CHECK(h.isEmpty() && !h.hasLast());
    return 0;
}
