#include "notepad/notepadstore.h"

#include "core/textfile.h"
#include "notepad/progress.h"

const QString NotepadStore::TitlePrefix = QStringLiteral("$title=");

QString NotepadStore::NameTitle(const QString& line)
{
    return isTitleLine(line) ? line.mid(TitlePrefix.size()) : QString();
}

QString NotepadStore::escapeLine(const QString& line)
{
    return isTitleLine(line) ? QLatin1Char(' ') + line : line;
}

qsizetype NotepadStore::titleIndex(const QString& name) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        if (isTitleLine(line) && QStringView(line).mid(TitlePrefix.size()) == name)
            return i;
    }
    return -1;
}

qsizetype NotepadStore::nextTitle(qsizetype from) const
{
    for (qsizetype i = from; i < m_lines.size(); ++i) {
        if (isTitleLine(m_lines.at(i)))
            return i;
    }
    return m_lines.size();
}

QStringList NotepadStore::pageText(const QString& name, bool* found) const
{
    qsizetype begin = 0;
    if (!name.isEmpty()) {
        const qsizetype t = titleIndex(name);
        if (found)
            *found = t >= 0;
        if (t < 0)
            return {};
        begin = t + 1;
    } else if (found) {
        *found = true;
    }
    return m_lines.mid(begin, nextTitle(begin) - begin);
}

QStringList NotepadStore::pageNames() const
{
    QStringList names;
    for (const QString& line : m_lines) {
        if (isTitleLine(line))
            names.append(line.mid(TitlePrefix.size()));
    }
    return names;
}

bool NotepadStore::hasPage(const QString& name) const
{
    return titleIndex(name) >= 0;
}

void NotepadStore::savePage(const QString& name, const QStringList& text)
{
    QStringList escaped;
    escaped.reserve(text.size());
    for (const QString& line : text)
        escaped.append(escapeLine(line));

    // The page's old text is replaced in place: a large store is not copied
    // for a small edit.
    if (name.isEmpty()) {
        replaceRange(0, nextTitle(0), escaped);
        return;
    }
    const qsizetype t = titleIndex(name);
    if (t >= 0) {
        replaceRange(t + 1, nextTitle(t + 1), escaped);
    } else if (!escaped.isEmpty()) {
        m_lines.append(TitlePrefix + name);
        m_lines += escaped;
    }
}

void NotepadStore::replaceRange(qsizetype begin, qsizetype end, const QStringList& with)
{
    const qsizetype old = end - begin;
    const qsizetype n = with.size();
    if (n < old)
        m_lines.remove(begin + n, old - n);
    else if (n > old)
        m_lines.insert(begin + old, n - old, QString());
    std::copy(with.cbegin(), with.cend(), m_lines.begin() + begin);
}

QString NotepadStore::newPageName(const QString& requested) const
{
    QString name = requested.isEmpty() ? QStringLiteral("New") : requested;
    while (m_lines.contains(TitlePrefix + name))
        name += QLatin1Char('1');
    return name;
}

NotepadStore::RenameResult NotepadStore::rename(const QString& oldName, const QString& newName)
{
    if (newName.isEmpty())
        return RenameResult::EmptyName;
    if (isTitleLine(newName))
        return RenameResult::TitleLikeName;
    if (m_lines.contains(TitlePrefix + newName))
        return RenameResult::NameTaken;
    const qsizetype t = titleIndex(oldName);
    if (t < 0)
        return RenameResult::NoSuchPage;
    m_lines[t] = TitlePrefix + newName;
    return RenameResult::Renamed;
}

bool NotepadStore::removePage(const QString& name)
{
    const qsizetype t = titleIndex(name);
    if (t < 0)
        return false;
    m_lines.remove(t, nextTitle(t + 1) - t);
    return true;
}

bool NotepadStore::load(const QString& path)
{
    m_lines.clear();
    return readTextLines(path, &m_lines);
}

bool NotepadStore::write(const QString& path, ProgressSink* progress, QString* error) const
{
    // Encoded line by line so the progress can follow; the bytes then replace
    // the file in one atomic step.
    ProgressReporter reporter(progress, m_lines.size());
    const QByteArray bytes = text1251::joinLines(m_lines, [&] { reporter.step(); });
    return saveTextFile(path, bytes, error);
}
