/*
 * Gives PageControl its accessibility tree: the factory makes a PageControlAccessible, whose
 * children are one PageTabAccessible per tab index, then the page stack at index count(). Tab
 * interfaces are made only when first asked for and registered with Qt's accessibility cache.
 * Their ids are kept by index, so later asks return the same interface, and the ids are deleted
 * with the control's interface. A tab holds only a guarded pointer and its index and reads
 * everything from the control at each call.
 */
#include "app/pagecontrolaccessible.h"

#include "app/pagecontrol.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QStackedWidget>

namespace {

// The tab control as a page tab list.
class PageControlAccessible : public QAccessibleWidget
{
public:
    explicit PageControlAccessible(PageControl* control)
        : QAccessibleWidget(control, QAccessible::PageTabList)
    {
    }
    ~PageControlAccessible() override
    {
        // Registered interfaces are owned by Qt's cache, so they are released through their ids.
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    PageControl* control() const { return static_cast<PageControl*>(object()); }
    QStackedWidget* stack() const
    {
        return control()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The stack counts as one extra child, after the tabs, only while it is found.
    int childCount() const override { return control()->count() + (stack() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override
    {
        // The list is named after the current tab's caption; with no current tab it uses the
        // default text.
        if (t == QAccessible::Name && control()->currentIndex() >= 0)
            return control()->tabText(control()->currentIndex());
        return QAccessibleWidget::text(t);
    }

private:
    // Tab index to registered id; mutable because the const child() fills it.
    mutable QHash<int, QAccessible::Id> m_tabs;
};

// One tab; it has no widget of its own.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PageTabAccessible(PageControl* control, int index)
        : m_control(control)
        , m_index(index)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; every other interface type gets nullptr.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    // False once the control is destroyed, since the QPointer then reads null, or when tabs shrank
    // below this index.
    bool isValid() const override { return m_control && m_index < m_control->count(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_control.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_control->tabText(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = m_index == m_control->currentIndex();
        s.focusable = m_control->focusPolicy() != Qt::NoFocus;
        // The control has one focus for all its tabs, so only the selected tab reports focus.
        s.focused = s.selected && m_control->hasFocus();
        s.invisible = !m_control->isVisible();
        // A tab with no laid-out rectangle, such as an out-of-range index, counts as off screen.
        s.offscreen = m_control->tabRect(m_index).isEmpty();
        s.disabled = !m_control->isEnabled();
        return s;
    }

    QRect rect() const override
    {
        if (!isValid() || !m_control->isVisible())
            return {};
        const QRect r = m_control->tabRect(m_index);
        // The control-local rectangle is moved to screen coordinates, keeping its size.
        return { m_control->mapToGlobal(r.topLeft()), r.size() };
    }

    // Actions: "Press" shows the tab's page.
    QStringList actionNames() const override { return { pressAction() }; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        // Switching goes through setCurrentIndex, so the control relays out and sends its
        // selection event as on a click.
        if (isValid() && name == pressAction())
            m_control->setCurrentIndex(m_index);
    }

private:
    QPointer<PageControl> m_control;
    int m_index;
};

QAccessibleInterface* PageControlAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (index == control()->count())
        return QAccessible::queryAccessibleInterface(stack());
    // A tab already made is returned from the cache; otherwise a new interface is registered and
    // its id stored.
    if (QAccessible::Id id = m_tabs.value(index))
        return QAccessible::accessibleInterface(id);
    auto* tab = new PageTabAccessible(control(), index);
    m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
    return tab;
}

int PageControlAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    // Only the stack has an object; tabs have none and are matched against the cached interfaces
    // instead.
    if (child->object() && child->object() == stack())
        return control()->count();
    for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key();
    }
    return -1;
}

} // namespace

QAccessibleInterface* pageControlAccessibleFactory(const QString& className, QObject* object)
{
    // Any other class or object gets nullptr, so Qt uses its other interfaces for it.
    if (className == QLatin1String("PageControl") && object && object->isWidgetType())
        return new PageControlAccessible(static_cast<PageControl*>(object));
    return nullptr;
}
