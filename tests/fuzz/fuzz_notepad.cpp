// The notepad store ("saves/blocknot.sav"): a book read and saved back
// unchanged is the same file (line ends made CR LF); its pages are what the
// title lines say; a page's text put back unchanged changes nothing; a page
// edited with any text, renamed or removed survives a save and a re-read with
// every other page as it was.

#include "core/textfile.h"
#include "fuzz/fuzzcheck.h"
#include "notepad/notepadstore.h"

namespace {

struct Page
{
    QString name; // empty: the first page
    QStringList text;
};

// The pages as the title lines cut them, worked out apart from the store.
QList<Page> pagesOf(const QStringList& lines)
{
    QList<Page> pages { Page() };
    for (const QString& line : lines) {
        if (line.size() > 7 && line.startsWith(QStringLiteral("$title=")))
            pages.append(Page { line.mid(7), {} });
        else
            pages.last().text.append(line);
    }
    return pages;
}

// The text the store gives for a page name: the first page of that name.
QStringList firstText(const QList<Page>& pages, const QString& name)
{
    for (const Page& p : pages) {
        if (p.name == name)
            return p.text;
    }
    return {};
}

void checkPages(const NotepadStore& store, const QList<Page>& pages)
{
    QStringList names;
    for (qsizetype i = 1; i < pages.size(); ++i)
        names << pages[i].name;
    FUZZ_CHECK(store.pageNames() == names);
    for (const Page& p : pages) {
        bool found = false;
        FUZZ_CHECK(store.pageText(p.name, &found) == firstText(pages, p.name));
        FUZZ_CHECK(found);
    }
}

// Saved and read back into a fresh store.
NotepadStore reread(const NotepadStore& store, const QString& path)
{
    QString error;
    FUZZ_CHECK(store.write(path, nullptr, &error));
    NotepadStore again;
    FUZZ_CHECK(again.load(path));
    FUZZ_CHECK(again.lines() == store.lines());
    return again;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [file, extra] = fuzz::split(fuzz::bytes(data, size));
    const QString path = fuzz::scratchPath(QStringLiteral("blocknot.sav"));
    QString error;
    FUZZ_CHECK(saveTextFile(path, file, &error));

    NotepadStore store;
    FUZZ_CHECK(store.load(path));
    const QStringList lines = store.lines();
    const QList<Page> pages = pagesOf(lines);
    checkPages(store, pages);

    // Saved back unchanged: the same bytes.
    FUZZ_CHECK(store.write(path, nullptr, &error));
    QByteArray onDisk;
    FUZZ_CHECK(readFileBytes(path, &onDisk));
    FUZZ_CHECK(onDisk == fuzz::writtenBack(file));

    // Every page put back as it is read changes nothing.
    for (qsizetype i = 0; i < pages.size() && i < 32; ++i)
        store.savePage(pages[i].name, store.pageText(pages[i].name));
    FUZZ_CHECK(store.lines() == lines);

    // Any text typed into a page: the page reads it back (title-like lines
    // with their blank), the other pages keep theirs.
    const QStringList typed = text1251::splitLines(extra);
    QStringList stored;
    for (const QString& line : typed)
        stored << NotepadStore::escapeLine(line);
    const QString target = pages.size() > 1 ? pages[1].name : QString();
    store.savePage(target, typed);
    NotepadStore edited = reread(store, path);
    QList<Page> expected = pages;
    for (Page& p : expected) {
        if (p.name == target) {
            p.text = stored;
            break;
        }
    }
    checkPages(edited, expected);

    // The same text as a new page at the end (none when it is empty).
    const QString fresh = edited.newPageName(fuzz::oneLine(text1251::decode(extra.left(40))));
    FUZZ_CHECK(!edited.hasPage(fresh));
    edited.savePage(fresh, typed);
    if (!typed.isEmpty())
        expected.append(Page { fresh, stored });
    NotepadStore added = reread(edited, path);
    checkPages(added, expected);

    // A rename to that name, then the removal of the renamed page.
    if (expected.size() > 1 && !NotepadStore::isTitleLine(fresh + QLatin1Char('2'))
        && !added.hasPage(fresh + QLatin1Char('2'))) {
        const QString old = expected[1].name;
        const QString renamed = fresh + QLatin1Char('2');
        FUZZ_CHECK(added.rename(old, renamed) == NotepadStore::RenameResult::Renamed);
        expected[1].name = renamed;
        NotepadStore again = reread(added, path);
        checkPages(again, expected);
        FUZZ_CHECK(again.removePage(renamed));
        expected.removeAt(1);
        checkPages(reread(again, path), expected);
    }
    return 0;
}
