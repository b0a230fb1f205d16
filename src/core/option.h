#pragma once
// Typed options of "dorvek.ini": each option is declared once, by the
// feature that owns it, with its key, its default and how a stored value
// reads, so that no window spells keys or defaults of its own.
//
//   inline constexpr IntOption TickerInterval { "B.Str.Interval", 1000, 200, 3000 };
//   int ms = TickerInterval.read(ctx.settings);

#include "core/settingsstore.h"
#include "core/values.h"

#include <QString>
#include <climits>

// A whole number. A missing or empty key gives the default; any other text
// reads as ParseInt does (0 when it is no number); a result outside
// [min, max] gives the default.
struct IntOption
{
    const char* key;
    int fallback;
    int min = INT_MIN;
    int max = INT_MAX;

    // The stored text as it is; SettingsStore::NoValue when missing or empty.
    QString stored(const SettingsStore& s) const { return s.Ini_Read(QLatin1String(key)); }
    int read(const SettingsStore& s) const
    {
        const QString v = stored(s);
        if (v == SettingsStore::NoValue)
            return fallback;
        const int n = ParseInt(v);
        return n < min || n > max ? fallback : n;
    }
    void write(SettingsStore& s, int value) const { s.Ini_Write(QLatin1String(key), QString::number(value)); }
    bool writeNow(SettingsStore& s, int value, QString* error = nullptr) const
    {
        return s.Ini_WriteLn(QLatin1String(key), QString::number(value), error);
    }
    // Writes the key and saves the file in the background (SettingsStore::saveSoon).
    void writeSoon(SettingsStore& s, int value) const { s.Ini_WriteSoon(QLatin1String(key), QString::number(value)); }
};

// A switch stored as a text: on when the stored text equals `text` (or, with
// onWhenEqual false, when it differs from it; a missing key differs from
// every text).
//   { "B.str.pern", "1", true }  on only for "1"
//   { "B.Str.Vis", "0", false }  on unless "0"
struct FlagOption
{
    const char* key;
    const char* text;
    bool onWhenEqual = true;

    bool read(const SettingsStore& s) const { return (stored(s) == QLatin1String(text)) == onWhenEqual; }
    // The stored text as it is; SettingsStore::NoValue when missing or empty.
    QString stored(const SettingsStore& s) const { return s.Ini_Read(QLatin1String(key)); }
    // Stores the text as it is ("1", "0" ...), in memory.
    void write(SettingsStore& s, const QString& stored) const { s.Ini_Write(QLatin1String(key), stored); }
    // The same, and saves the file in the background (SettingsStore::saveSoon).
    void writeSoon(SettingsStore& s, const QString& stored) const { s.Ini_WriteSoon(QLatin1String(key), stored); }
    // The same, and saves the file now; the save's result.
    bool writeNow(SettingsStore& s, const QString& stored, QString* error = nullptr) const
    {
        return s.Ini_WriteLn(QLatin1String(key), stored, error);
    }
};

// A text; a missing or empty key gives the default.
struct TextOption
{
    const char* key;
    const char* fallback = "";

    QString read(const SettingsStore& s) const { return read(s, QString::fromUtf8(fallback)); }
    // The same with a default that is no plain C text.
    QString read(const SettingsStore& s, const QString& otherwise) const
    {
        return s.readOr(QLatin1String(key), otherwise);
    }
    // The stored text as it is; SettingsStore::NoValue when missing or empty.
    QString stored(const SettingsStore& s) const { return s.Ini_Read(QLatin1String(key)); }
    void write(SettingsStore& s, const QString& value) const { s.Ini_Write(QLatin1String(key), value); }
    bool writeNow(SettingsStore& s, const QString& value, QString* error = nullptr) const
    {
        return s.Ini_WriteLn(QLatin1String(key), value, error);
    }
    // Writes the key and saves the file in the background (SettingsStore::saveSoon).
    void writeSoon(SettingsStore& s, const QString& value) const { s.Ini_WriteSoon(QLatin1String(key), value); }
};
