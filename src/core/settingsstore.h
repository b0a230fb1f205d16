#pragma once
// The settings line store behind "dorvek.ini".
//
// The file looks like an INI file but is held as an ordered list of lines and
// searched by key alone:
//   - an empty line, or a line starting with "[" (a heading), is never matched;
//   - any other line with "=" is an entry: key = text before the first "=",
//     value = everything after it; a line without "=" has no key;
//   - keys are compared whole and case-sensitively, blanks included;
//   - the first entry with a key, counted from the top, is read and replaced;
//   - a new key is appended at the end of the list.
// Lines are written back verbatim, Windows-1251 with CR LF.

#include <QString>
#include <QStringList>
#include <functional>

class SettingsStore
{
public:
    // The text a read gives for a missing key or an empty value.
    static const QString NoValue; // "NO_VAL"

    // The 57 lines the store holds before a file was read.
    static QStringList templateLines();

    // settingsPath: the file Ini_WriteLn saves to (program folder + "dorvek.ini").
    explicit SettingsStore(QString settingsPath = QString());

    // Replaces the lines with the file's lines. False (template kept) when the
    // file cannot be read.
    bool load(const QString& path);
    bool load() { return load(m_path); }

    QString Ini_Read(const QString& key) const;
    // Sets the key in memory (replaces its first entry or appends one).
    void Ini_Write(const QString& key, const QString& value);
    // Ini_Write, then saves the file; the save's result (the reason of a
    // failure in *error).
    bool Ini_WriteLn(const QString& key, const QString& value, QString* error = nullptr);
    // Writes the lines to the file. False, with the reason, when it could not
    // be written (an empty list is never written).
    bool Ini_Save(const QString& path, QString* error = nullptr) const;
    bool save(QString* error = nullptr) const { return Ini_Save(m_path, error); }
    // Told of every save's result (the file, whether it was written and why
    // not), so that no failed save of a setting goes unseen whatever code
    // asked for it.
    using SaveObserver = std::function<void(const QString& path, bool ok, const QString& reason)>;
    void setSaveObserver(SaveObserver observer) { m_observer = std::move(observer); }

    // Typed readings with the caller's default for "NO_VAL".
    QString readOr(const QString& key, const QString& fallback) const;
    int readInt(const QString& key, int fallback) const;

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    const QString& path() const { return m_path; }

private:
    qsizetype indexOf(const QString& key) const;

    QString m_path;
    QStringList m_lines;
    SaveObserver m_observer;
};
