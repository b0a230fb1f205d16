/*
 * Draws the tabs itself and keeps the pages in a child stacked widget, which also holds the
 * current index. Any change of tabs, tab width, size, font, style or current page reruns
 * layoutTabs. It places every tab's rectangle and fits the stack into the pane below the rows.
 * Painting, hit testing and the accessible tabs all read those rectangles. The stack's
 * currentChanged comes out as this control's own signal, after the relayout and an accessibility
 * selection event.
 */
#include "app/pagecontrol.h"

#include "app/pagecontrolaccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

#include <algorithm>

PageControl::PageControl(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
{
    // The static's initializer runs only for the first control built, so the factory is installed
    // once per process.
    static const bool accessible = [] {
        QAccessible::installFactory(pageControlAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible)
    setMouseTracking(true);
    // The row order depends on the current tab, so a page change must relayout before the repaint.
    // The stack reports -1 when it has no page, and then no selection event is sent.
    connect(m_stack, &QStackedWidget::currentChanged, this, [this](int index) {
        layoutTabs();
        update();
        if (index >= 0) {
            QAccessibleEvent selected(this, QAccessible::Selection);
            selected.setChild(index);
            QAccessible::updateAccessibility(&selected);
        }
        emit currentChanged(index);
    });
}

int PageControl::addTab(QWidget* page, const QIcon& icon, const QString& text)
{
    // The tab goes in before the page, so count() already includes it when addWidget may report a
    // new current index. Tab and page indices stay paired because both are appended.
    m_tabs.append(Tab { icon, text });
    const int index = m_stack->addWidget(page);
    layoutTabs();
    update();
    return index;
}

int PageControl::currentIndex() const
{
    return m_stack->currentIndex();
}

QWidget* PageControl::currentWidget() const
{
    return m_stack->currentWidget();
}

QWidget* PageControl::widget(int index) const
{
    return m_stack->widget(index);
}

void PageControl::setCurrentIndex(int index)
{
    m_stack->setCurrentIndex(index);
}

void PageControl::setCurrentWidget(QWidget* page)
{
    m_stack->setCurrentWidget(page);
}

void PageControl::setTabWidth(int width)
{
    // Clamped to 1 so that the division in layoutTabs and paintEvent never divides by zero.
    m_tabWidth = std::max(1, width);
    layoutTabs();
    update();
}

int PageControl::rowHeight() const
{
    // Example: a font height of 13 gives max(16, 13) + 8 = 24 pixels per row.
    return std::max(16, fontMetrics().height()) + 8;
}

void PageControl::layoutTabs()
{
    const int n = count();
    // Example: width 400 and tab width 130 give 3 tabs per row, so 6 tabs make 2 rows. A control
    // narrower than one tab still puts one tab in each row.
    const int perRow = std::max(1, width() / m_tabWidth);
    m_rowCount = n == 0 ? 0 : (n + perRow - 1) / perRow;
    const int h = rowHeight();
    const int currentRow = currentIndex() < 0 ? 0 : currentIndex() / perRow;
    m_rects.resize(n);
    for (int i = 0; i < n; ++i) {
        const int row = i / perRow;
        // Rows keep their order, except that the current tab's row moves
        // down next to the pages.
        int line = row;
        if (row == currentRow)
            line = m_rowCount - 1;
        else if (row > currentRow)
            line = row - 1;
        m_rects[i] = QRect((i % perRow) * m_tabWidth, line * h, m_tabWidth, h);
    }
    const int top = m_rowCount * h;
    // The pane's height is clamped at zero when the rows are taller than the control.
    const QRect pane(0, top, width(), std::max(0, height() - top));
    // The stack is inset by the frame width, so the frame painted in paintEvent shows around the
    // pages.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    m_stack->setGeometry(pane.adjusted(frame, frame, -frame, -frame));
}

int PageControl::tabAt(const QPoint& p) const
{
    // Returns -1 off every tab; hover then clears, and a press goes on to QWidget.
    for (int i = 0; i < m_rects.size(); ++i) {
        if (m_rects.at(i).contains(p))
            return i;
    }
    return -1;
}

void PageControl::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, m_rowCount * rowHeight(), width(), height() - m_rowCount * rowHeight());
    frame.shape = QTabBar::RoundedNorth;
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);

    // The same formula as in layoutTabs, so the positions below agree with the stored rectangles.
    const int perRow = std::max(1, width() / m_tabWidth);
    // The current tab last, so its raised edge lies over its neighbours.
    QList<int> order;
    for (int i = 0; i < count(); ++i) {
        if (i != currentIndex())
            order.append(i);
    }
    if (currentIndex() >= 0)
        order.append(currentIndex());
    for (int i : order) {
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.rect = m_rects.at(i);
        opt.text = m_tabs.at(i).text;
        opt.icon = m_tabs.at(i).icon;
        opt.iconSize = QSize(16, 16);
        opt.shape = QTabBar::RoundedNorth;
        const int inRow = i % perRow;
        // Example: 5 tabs at 3 per row, tab 4. rowEnd = min(5, 6) = 5, so tab 4 is End and tab 3
        // is Beginning.
        const int rowEnd = std::min(count(), (i / perRow + 1) * perRow);
        const bool last = i == rowEnd - 1;
        opt.position = inRow == 0 && last ? QStyleOptionTab::OnlyOneTab
            : inRow == 0                  ? QStyleOptionTab::Beginning
            : last                        ? QStyleOptionTab::End
                                          : QStyleOptionTab::Middle;
        // initFrom copies the whole control's selected, hover and focus state, which would mark
        // every tab alike, so those bits are cleared and set per tab.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (i == currentIndex())
            opt.state |= QStyle::State_Selected;
        if (i == m_hover)
            opt.state |= QStyle::State_MouseOver;
        // Some styles paint a current tab's body on down into the pane; the
        // tab keeps to its own row here, reaching over the pane's top line.
        p.setClipRect(opt.rect.adjusted(0, 0, 0, 2));
        p.drawControl(QStyle::CE_TabBarTab, opt);
    }
}

void PageControl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutTabs();
}

void PageControl::mousePressEvent(QMouseEvent* e)
{
    const int i = tabAt(e->position().toPoint());
    // Only a left press on a tab switches pages; any other press goes to the base class.
    if (e->button() == Qt::LeftButton && i >= 0)
        setCurrentIndex(i);
    else
        QWidget::mousePressEvent(e);
}

void PageControl::mouseMoveEvent(QMouseEvent* e)
{
    const int i = tabAt(e->position().toPoint());
    // A repaint happens only when the hovered tab changes. The constructor's mouse tracking
    // delivers moves even with no button held.
    if (i != m_hover) {
        m_hover = i;
        update();
    }
    QWidget::mouseMoveEvent(e);
}

void PageControl::leaveEvent(QEvent* e)
{
    if (m_hover >= 0) {
        m_hover = -1;
        update();
    }
    QWidget::leaveEvent(e);
}

void PageControl::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // A font change alters rowHeight, and a style change alters the frame width, so both need a
    // new layout.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        layoutTabs();
        update();
    }
}
