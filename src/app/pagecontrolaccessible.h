#pragma once
// What assistive technology sees of the tab control: a page tab list whose
// children are one page tab per tab, named by its caption, the current one
// selected, each switched to by its press action, as with Qt's own tab bar;
// after the tabs, the stack of pages, so that their contents stay reachable.

class QAccessibleInterface;
class QObject;
class QString;

// The factory Qt asks for an interface of a PageControl (installed once by
// the first PageControl).
QAccessibleInterface* pageControlAccessibleFactory(const QString& className, QObject* object);
