// The note file of the note program ("saves/message.msg"): every line of the
// file but a style line or a too-short first line is shown, padded, in
// order; the style stays in its ranges; the window laid out for any label
// size fits an X server and keeps the close picture inside it.

#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "message/notefile.h"

#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const notefile::Note note = notefile::parse(in);

    QStringList shown = text1251::splitLines(in);
    if (in.isEmpty())
        shown << QString();
    else if (shown.first().size() <= 1 || shown.first().startsWith(QLatin1Char('#')))
        shown.removeFirst();
    FUZZ_CHECK(note.lines.size() == shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i)
        FUZZ_CHECK(note.lines[i] == QStringLiteral("  ") + shown[i] + QStringLiteral("  "));

    const notefile::Style& s = note.style;
    FUZZ_CHECK(s.opacity >= 1 && s.opacity <= 255);
    FUZZ_CHECK(s.pointSize >= 0 && s.pointSize <= 79);
    FUZZ_CHECK(!(s.bold && s.italic));
    FUZZ_CHECK(!s.background || *s.background <= 0xFFFFFF);
    FUZZ_CHECK(!s.textColor || *s.textColor <= 0xFFFFFF);

    // The same bytes read from a file.
    const QString path = fuzz::scratchPath(QStringLiteral("message.msg"));
    FUZZ_CHECK(saveTextFile(path, in));
    FUZZ_CHECK(notefile::read(path).lines == note.lines);

    // Sizes from the first bytes: label and close picture as Qt gives them
    // (0 .. 65535 pixels).
    if (size >= 8) {
        auto at = [&](int i) { return int(qFromLittleEndian<quint16>(data + 2 * i)); };
        const QSize label(at(0), at(1));
        const QSize close(at(2) % 512, at(3) % 512);
        const notefile::Layout l = notefile::layout(label, close);
        FUZZ_CHECK(l.client.width() <= notefile::kLargestWindow && l.client.height() <= notefile::kLargestWindow);
        FUZZ_CHECK(l.closePicture.y() == 0 && l.closePicture.x() >= 0);
        FUZZ_CHECK(l.closePicture.x() + close.width() == l.client.width());
        if (l.longText)
            FUZZ_CHECK(QRect(QPoint(0, 0), l.client).contains(l.field));
    }
    return 0;
}
