#include "core/settingsstore.h"

#include "core/textfile.h"
#include "core/values.h"

const QString SettingsStore::NoValue = QStringLiteral("NO_VAL");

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
    m_lines = lines;
    return true;
}

qsizetype SettingsStore::indexOf(const QString& key) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i);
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

bool SettingsStore::Ini_Save(const QString& path, QString* error) const
{
    QString why;
    bool ok = false;
    if (path.isEmpty())
        why = QStringLiteral("нет имени файла");
    else if (m_lines.isEmpty())
        why = QStringLiteral("нет строк для записи");
    else
        ok = writeTextLines(path, m_lines, &why);
    if (error)
        *error = why;
    if (m_observer)
        m_observer(path, ok, why);
    return ok;
}

QString SettingsStore::readOr(const QString& key, const QString& fallback) const
{
    const QString v = Ini_Read(key);
    return v == NoValue ? fallback : v;
}

int SettingsStore::readInt(const QString& key, int fallback) const
{
    const QString v = Ini_Read(key);
    return v == NoValue ? fallback : ParseInt(v);
}
