// The settings store ("dorvek.ini"): a file read and saved back unchanged is
// the same file (line ends made CR LF); every key reads the value of its
// first entry; a value written to a key is read back after a save and a
// fresh load, and no other line changes.

#include "core/settingsstore.h"
#include "core/textfile.h"
#include "core/values.h"
#include "fuzz/fuzzcheck.h"

#include <optional>

namespace {

// The key of an entry line, or nothing: empty lines and headings are no
// entries, nor a line without "=".
std::optional<QString> entryKey(const QString& line)
{
    if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return line.left(eq);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [file, extra] = fuzz::split(fuzz::bytes(data, size));
    const QString path = fuzz::scratchPath(QStringLiteral("dorvek.ini"));
    QString error;
    FUZZ_CHECK(saveTextFile(path, file, &error));

    SettingsStore store(path);
    FUZZ_CHECK(store.load());
    const QStringList lines = store.lines();
    FUZZ_CHECK(lines == text1251::splitLines(file));

    // Saved back unchanged: the same bytes. An empty store is not written.
    FUZZ_CHECK(store.save() == !lines.isEmpty());
    QByteArray onDisk;
    FUZZ_CHECK(readFileBytes(path, &onDisk));
    FUZZ_CHECK(onDisk == fuzz::writtenBack(file));

    // Each key reads its first entry's value ("NO_VAL" when empty).
    QStringList seen;
    for (const QString& line : lines) {
        const auto key = entryKey(line);
        if (!key || seen.contains(*key))
            continue;
        seen << *key;
        const QString value = line.mid(key->size() + 1);
        FUZZ_CHECK(store.Ini_Read(*key) == (value.isEmpty() ? SettingsStore::NoValue : value));
        store.readInt(*key, 7);
        if (seen.size() == 64)
            break;
    }

    // A write to a key (the first one of the file, or a new key) survives a
    // save and a fresh load; every other line stays as it was.
    const QString value = fuzz::oneLine(text1251::decode(extra));
    const bool isNew = seen.isEmpty();
    const QString key = isNew ? QStringLiteral("x.key") : seen.first();
    FUZZ_CHECK(store.Ini_WriteLn(key, value));
    SettingsStore again(path);
    FUZZ_CHECK(again.load());
    FUZZ_CHECK(again.Ini_Read(key) == (value.isEmpty() ? SettingsStore::NoValue : value));
    const QStringList after = again.lines();
    FUZZ_CHECK(after.size() == lines.size() + (isNew ? 1 : 0));
    qsizetype changed = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        changed += after.at(i) != lines.at(i) ? 1 : 0;
    FUZZ_CHECK(changed <= 1);
    return 0;
}
