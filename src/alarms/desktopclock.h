#pragma once
// TFormTime: the desktop clock "Часы", a bare window always on top and
// without a task-bar entry that repeats the main window's digit clock. Any
// digit drags it; a double click hides it. Its place is kept in Time.Left
// and Time.Top, its translucency in Time.Blend and Time.BlendVal.

#include <QList>
#include <QWidget>

class QLabel;
class SettingsStore;

class TFormTime : public QWidget
{
    Q_OBJECT
public:
    explicit TFormTime(SettingsStore& settings, QWidget* parent = nullptr);

    // Creation: Time.Left and Time.Top, when present, place the window.
    void placeFromSettings();
    // The options read at start: Time.Start shows the window, Time.Blend and
    // Time.BlendVal make it translucent.
    void applyStartOptions();
    // Translucency on or off at the level 0 (clear) .. 255 (opaque); the
    // level is kept while translucency is off. Time.Blend and Time.BlendVal
    // are set in memory.
    void setTranslucent(bool on);
    void setLevel(int level);
    bool translucent() const { return m_translucent; }
    int level() const { return m_level; }

    // The program ends: the place goes to the settings, which are saved.
    // A clock never shown and never placed has no place to keep, and leaves
    // the file alone.
    void saveOnExit();

    QLabel* Image1; // hour tens
    QLabel* Image2; // hour units
    QLabel* Image3; // separator
    QLabel* Image4; // minute tens
    QLabel* Image5; // minute units

    // `TM2`: copies the pictures of the main window's five slots.
    void TM2(const QList<QLabel*>& from);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void applyOpacity();

    SettingsStore& m_settings;
    QList<QLabel*> m_slots;
    bool m_translucent = false;
    int m_level = 0;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_everShown = false;
};
