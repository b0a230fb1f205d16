#pragma once
// The notification area's menus, drawn by the organizer:
// TFPopup, six large entries (an icon and a bold caption each) that light
// up under the pointer: "Быстрый запуск", "Буфер обмена", "RSS",
// "Календарь", "Кофе" and "Найти везде"; TFQM, the quick menu of the
// quick-launch list.
// Both are frameless windows above all others, placed by the pointer, and
// close by themselves when the pointer leaves them (the watch timer TimVis).
// The keyboard works them as any menu: the arrows move the light, Enter
// chooses, Escape closes the quick menu first, then the popup.

#include "traymenu/traymenurules.h"

#include <QIcon>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QTimer;

// One row of a menu: its shape, icon and label.
struct MenuRowWidgets
{
    QFrame* shape = nullptr;
    QLabel* icon = nullptr;
    QLabel* label = nullptr;
};

// TFQM: the quick menu "Меню".
class TFQM : public QWidget
{
    Q_OBJECT
public:
    explicit TFQM(QWidget* owner);

    // The rows, built anew from the list ("name=path" entries) each time the
    // menu is shown; false (nothing shown) for an empty list.
    bool showEntries(const QStringList& entries, QPoint topLeft);
    // Row r lit, the others in the window colour (-1: none).
    void highlight(int row);
    int highlighted() const { return m_highlighted; }
    int rowCount() const { return int(m_rows.size()); }
    QString rowText(int row) const;
    QRect rowRect(int row) const;
    // Hides the menu and runs row `row` (a row of the list).
    void choose(int row);

    // The picture of a program (the desktop's; tests give none).
    std::function<QIcon(const QString& path)> iconOf;

    QTimer* Timer1; // 100 ms: the row under the pointer, scrolling at the screen's edges

signals:
    // Left button released on row `row`.
    void rowChosen(int row, const QString& path);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void follow();

    std::vector<MenuRowWidgets> m_rows;
    QStringList m_paths;
    int m_highlighted = -1;
};

// TFPopup: the menu of the notification-area icon.
class TFPopup : public QWidget
{
    Q_OBJECT
public:
    TFPopup();
    ~TFPopup() override;

    // Shows the menu for a right click at `pointer` on `screen`.
    void popUpAt(QPoint pointer, const QRect& screen);
    // Lights entry n (1 ... 6; 0: none); any n but 1 also hides the quick
    // menu and starts the resting count again.
    void MenuActiv(int n);
    int active() const { return m_active; }
    // The coffee entry's caption (the name, maybe with the minutes below).
    void setCoffeeCaption(const QString& caption);
    // The quick-launch list that TFQM shows.
    void setQuickLaunch(const QStringList& entries) { m_quick = entries; }
    // Opens TFQM beside entry 1 (when the list is not empty).
    void openQuickMenu();
    TFQM* quickMenu() const { return m_quickMenu; }
    // One tick of TimVis with the pointer at `pointer` (screen position).
    void watch(QPoint pointer);
    // Where the screen is (tests set it; otherwise the one at the pointer).
    std::function<QRect(QPoint)> screenAt;
    int hoverCount() const { return m_hover.count(); }

    MenuRowWidgets entry(int n) const { return m_entries[n - 1]; }
    QLabel* Image1; // the arrow of entry 1
    QTimer* TimVis; // 200 ms: the quick menu after resting, closing when the pointer leaves

signals:
    // Left button released on entry n (1 ... 6).
    void entryChosen(int n);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void quickMenuKey(int key);

    MenuRowWidgets m_entries[kPopupEntries];
    TFQM* m_quickMenu;
    HoverCounter m_hover;
    QStringList m_quick;
    int m_active = 0;
    std::optional<QPoint> m_lastPointer; // at the last watch tick: a resting pointer leaves the keyboard's light
};

// Paints a row's shape in the window or the selection colour.
void lightRow(const MenuRowWidgets& row, bool lit);
