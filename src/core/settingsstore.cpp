/*
 * Holds the settings file in memory as "key=value" lines, starting from a template, and writes it
 * either at once or on one background thread. Reads and writes use the first line whose text
 * before "=" equals the key, skipping section headers. m_fileLines remembers what was last read
 * from or written to the store's own path, so saveIfChanged() can skip an unchanged save. Every
 * direct save first waits for queued background saves, so none lands after it. The observer hears
 * the outcome of saves of both kinds.
 */
#include "core/settingsstore.h"

#include "core/textfile.h"
#include "core/values.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

// Ini_Read gives this marker both for a missing key and for an empty value. A value stored as this
// very text therefore reads as missing as well.
const QString SettingsStore::NoValue = QStringLiteral("NO_VAL");

// The destructor waits for the pool, so the raw pointer a job holds stays valid while the job
// runs. The reply sent through the event loop holds only a weak pointer, because it may run after
// this state is gone.
struct SettingsStore::Background
{
    SaveObserver observer;
    QMutex mutex;
    QStringList next; // the lines the queued save writes
    QString nextPath;
    bool queued = false; // a save waits in the pool for its turn
    QThreadPool pool; // one thread: saves go in order

    Background() { pool.setMaxThreadCount(1); }
    ~Background() { pool.waitForDone(); }
};

// The lines a new store starts from: section headers and keys with empty values, all of which
// Ini_Read reports as NoValue.
QStringList SettingsStore::templateLines()
{
    return {
        QStringLiteral("[[dorvek_v1_8]"),
        QStringLiteral("[Form]"),
        QStringLiteral("F.Left="),
        QStringLiteral("F.Top="),
        QStringLiteral("F.Height="),
        QStringLiteral("F.Width="),
        QStringLiteral("F.Icon="),
        QStringLiteral("F.Close[X]="),
        QStringLiteral("F.Exit="),
        QStringLiteral("F.Start="),
        QStringLiteral("F.Color="),
        QStringLiteral("F.Font.Name="),
        QStringLiteral("Lang="),
        QStringLiteral("Panels.Vis="),
        QStringLiteral("PageActiv="),
        QStringLiteral("Time.Start="),
        QStringLiteral("Time.Zvuk="),
        QStringLiteral("Time.Image="),
        QStringLiteral("Time.Verh="),
        QStringLiteral("[Blocknot]"),
        QStringLiteral("B.Str.Activ="),
        QStringLiteral("B.Str.Vis.Save="),
        QStringLiteral("B.Time.Format="),
        QStringLiteral("B.Str.Vis="),
        QStringLiteral("B.Str.Interval="),
        QStringLiteral("B.OpenStr.Close="),
        QStringLiteral("B.Save10="),
        QStringLiteral("[TelKn]"),
        QStringLiteral("[Bud1]"),
        QStringLiteral("budila1="),
        QStringLiteral("bud1.d1="),
        QStringLiteral("bud1.d2="),
        QStringLiteral("bud1.tm1="),
        QStringLiteral("bud1.tm2="),
        QStringLiteral("bud1.zd1="),
        QStringLiteral("bud1.zd2="),
        QStringLiteral("[Bud2]"),
        QStringLiteral("budila2="),
        QStringLiteral("bud2.tm1="),
        QStringLiteral("bud2.tm2="),
        QStringLiteral("bud2.zd1="),
        QStringLiteral("bud2.pn="),
        QStringLiteral("bud2.vt="),
        QStringLiteral("bud2.sr="),
        QStringLiteral("bud2.cht="),
        QStringLiteral("bud2.ptn="),
        QStringLiteral("bud2.sb="),
        QStringLiteral("bud2.vs="),
        QStringLiteral("bud2.zd2="),
        QStringLiteral("[Zametki]"),
        QStringLiteral("[Napomn]"),
        QStringLiteral("Nap.Zv="),
        QStringLiteral("[Calendar]"),
        QStringLiteral("SHH.Load="),
        QStringLiteral("[Zashita Pausar]"),
        QStringLiteral("pausar.show="),
        QStringLiteral("pausar.time="),
    };
}

SettingsStore::SettingsStore(QString settingsPath)
    : m_path(std::move(settingsPath))
    , m_lines(templateLines())
{
}

bool SettingsStore::load(const QString& path)
{
    QStringList lines;
    if (path.isEmpty() || !readTextLines(path, &lines))
        return false;
    // The file's lines replace all current lines, the template's included. A failed read changes
    // nothing.
    m_lines = lines;
    // Only the store's own path counts as known file content. After loading another file,
    // saveIfChanged() writes unless its lines match what was known before.
    if (path == m_path) {
        m_fileLines = lines;
        m_fileKnown = true;
    }
    return true;
}

qsizetype SettingsStore::indexOf(const QString& key) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
        // Section headers and lines without "=" never match. A key is the exact text before the
        // first "=", so "a=b=c" has key "a" and value "b=c".
        if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq) == key)
            return i;
    }
    return -1;
}

QString SettingsStore::Ini_Read(const QString& key) const
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return NoValue;
    const QString& line = m_lines.at(i);
    const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    return value.isEmpty() ? NoValue : value;
}

void SettingsStore::Ini_Write(const QString& key, const QString& value)
{
    const QString line = key + QLatin1Char('=') + value;
    const qsizetype i = indexOf(key);
    // A new key goes at the end of the lines, after the last section, not into the section it
    // belongs to.
    if (i < 0)
        m_lines.append(line);
    else
        m_lines[i] = line;
}

bool SettingsStore::Ini_WriteLn(const QString& key, const QString& value, QString* error)
{
    Ini_Write(key, value);
    return save(error);
}

void SettingsStore::setSaveObserver(SaveObserver observer)
{
    // The background state is created on demand by whichever of setSaveObserver() and saveSoon()
    // comes first.
    if (!m_background)
        m_background = std::make_shared<Background>();
    m_background->observer = std::move(observer);
}

void SettingsStore::Ini_WriteSoon(const QString& key, const QString& value)
{
    Ini_Write(key, value);
    saveSoon();
}

void SettingsStore::saveSoon()
{
    QObject* loop = QCoreApplication::instance();
    // Without an application object, a path or any lines, the save runs at once on this thread
    // instead.
    if (!loop || m_path.isEmpty() || m_lines.isEmpty()) {
        save();
        return;
    }
    if (!m_background)
        m_background = std::make_shared<Background>();
    Background& b = *m_background;
    const QMutexLocker lock(&b.mutex);
    // Each call replaces the pending lines with a copy of the current ones.
    b.next = m_lines;
    b.nextPath = m_path;
    // A job that is queued but not yet started reads next later, so a burst of writes ends in one
    // save of the newest lines.
    if (b.queued)
        return; // the waiting save takes these lines
    b.queued = true;
    const std::weak_ptr<Background> weak = m_background;
    Background* state = m_background.get();
    // The answer goes to the thread that asked, through its event loop.
    QPointer<QObject> back(QThread::currentThread() == loop->thread() ? loop : nullptr);
    b.pool.start([state, weak, back] {
        QStringList lines;
        QString path;
        {
            const QMutexLocker taken(&state->mutex);
            lines.swap(state->next);
            path = state->nextPath;
            // queued is cleared as the lines are taken. A write made while this job is on disk
            // queues a new job, which the single-thread pool runs after this one.
            state->queued = false;
        }
        QString why;
        const bool ok = writeTextLines(path, lines, &why);
        // No reply is sent when saveSoon() ran off the application's thread, or when the
        // application object is gone.
        if (!back)
            return;
        QMetaObject::invokeMethod(
            back.data(),
            [weak, path, ok, why] {
                // When the state has been destroyed, the weak pointer yields nothing and the
                // outcome is dropped.
                if (const auto alive = weak.lock(); alive && alive->observer)
                    alive->observer(path, ok, why);
            },
            Qt::QueuedConnection);
    });
}

void SettingsStore::waitForSaves() const
{
    if (m_background)
        m_background->pool.waitForDone();
}

bool SettingsStore::Ini_Save(const QString& path, QString* error) const
{
    // A save from the worker must not land after this one.
    waitForSaves();
    QString why;
    bool ok = false;
    if (path.isEmpty())
        why = QStringLiteral("нет имени файла");
    else if (m_lines.isEmpty())
        why = QStringLiteral("нет строк для записи");
    else
        ok = writeTextLines(path, m_lines, &why);
    // Only a successful save to the store's own path updates the known file content.
    if (ok && path == m_path) {
        m_fileLines = m_lines;
        m_fileKnown = true;
    }
    if (error)
        *error = why;
    // The observer is told of direct saves too, synchronously on the calling thread.
    if (m_background && m_background->observer)
        m_background->observer(path, ok, why);
    return ok;
}

bool SettingsStore::saveIfChanged(QString* error) const
{
    // A save on its way may have written newer lines; this one is compared
    // with what this store read or wrote itself.
    waitForSaves();
    // When the known content equals the lines, there is nothing to write. The error is cleared so
    // that the caller sees success with no reason.
    if (m_fileKnown && m_lines == m_fileLines) {
        if (error)
            error->clear();
        return true;
    }
    return save(error);
}

QString SettingsStore::readOr(const QString& key, const QString& fallback) const
{
    const QString v = Ini_Read(key);
    return v == NoValue ? fallback : v;
}

int SettingsStore::readInt(const QString& key, int fallback) const
{
    const QString v = Ini_Read(key);
    // Text that is no number reads as ParseInt makes it, not as the fallback. Only a missing or
    // empty value gives the fallback.
    return v == NoValue ? fallback : ParseInt(v);
}
