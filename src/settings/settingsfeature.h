#pragma once
// The settings window TForm2 as a feature: the menu command "Settings"
// (F12), the options of the window applied at start (the general page, the
// tray icon, the autostart mark, the colour theme), the day icon's change at
// midnight. The window itself is built the first time it is shown.

#include "app/feature.h"

#include <QPointer>

class TForm2;

class SettingsFeature : public Feature
{
public:
    SettingsFeature() = default;
    ~SettingsFeature() override;

    QString name() const override { return QStringLiteral("settings"); }
    void create(FeatureHost& host) override;
    void start() override;

    // The window, built on first use.
    TForm2* window();
    // Shows the window on page `page` (its current page for -1).
    void showWindow(int page = -1);
    // The theme of "F.Color" (maybe out of range).
    int appliedTheme() const { return m_theme; }

    // "Применить" of the general page.
    void applyGeneral();
    // "Применить" of the colour themes.
    void applyTheme(int index);
    // The font panel of view `tag` ("Blok" ...), loaded from the view.
    void openFontPanel(const QString& tag);
    // The same, and the window shown (a tab's "Настройки").
    void showFontPanel(const QString& tag);
    // The panel's "Применить": the view takes the look, its file is written.
    void applyFontPanel(const QString& tag);
    // The notepad page: its options as stored, and storing them.
    void showNotepadOptions();
    void storeNotepadTicks(const QList<bool>& ticks);
    void applyNotepadInterval(int ms);
    // The calendar page's "Загрузить" and "Сохранить" of the template.
    void loadTemplate();
    void loadTemplateFrom(const QString& path);
    void saveTemplate();
    void saveTemplateTo(const QString& chosen);
    // B1 and B3: the tray icon and its tip for the slider's position.
    void updateTray();

private:
    FeatureHost* m_host = nullptr;
    QPointer<TForm2> m_window;
    int m_theme = 0;
    int m_tickerInterval = 1000;
    bool m_sundayFirst = false;
    Registrations m_regs;
};
