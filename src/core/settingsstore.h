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
#include <memory>

class SettingsStore
{
public:
    // The text a read gives for a missing key or an empty value.
    static const QString NoValue; // "NO_VAL"

    // The 57 lines the store holds before a file was read.
    static QStringList templateLines();

    // settingsPath: the file Ini_WriteLn saves to (data folder + "dorvek.ini").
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
    // Saves started by saveSoon() are written first.
    bool Ini_Save(const QString& path, QString* error = nullptr) const;
    bool save(QString* error = nullptr) const { return Ini_Save(m_path, error); }
    // save() only when the lines differ from the ones last read from or
    // written to the settings file here (true without writing otherwise):
    // the exit writes nothing that did not change.
    bool saveIfChanged(QString* error = nullptr) const;
    // Ini_Write, then saveSoon().
    void Ini_WriteSoon(const QString& key, const QString& value);
    // Saves the lines as they are now to the settings file from a worker
    // thread, so that the caller does not wait for the disk (a synced write
    // takes tens of milliseconds). Saves are written in order, and several
    // asked for before the first is written become one. The result reaches
    // the save observer from the event loop of the thread that asked.
    // Without an event loop (no application object) the save is done at once.
    void saveSoon();
    // Waits until the saves on their way are written.
    void waitForSaves() const;
    // Told of every save's result (the file, whether it was written and why
    // not), so that no failed save of a setting goes unseen whatever code
    // asked for it.
    using SaveObserver = std::function<void(const QString& path, bool ok, const QString& reason)>;
    void setSaveObserver(SaveObserver observer);

    // Typed readings with the caller's default for "NO_VAL".
    QString readOr(const QString& key, const QString& fallback) const;
    int readInt(const QString& key, int fallback) const;

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    const QString& path() const { return m_path; }

private:
    qsizetype indexOf(const QString& key) const;

    struct Background;

    QString m_path;
    QStringList m_lines;
    // The lines the settings file holds as far as this store knows; unknown
    // before a load or save of it.
    mutable QStringList m_fileLines;
    mutable bool m_fileKnown = false;
    // The observer and the worker of saveSoon(); shared by copies.
    std::shared_ptr<Background> m_background;
};
