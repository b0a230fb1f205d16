#pragma once
// A tab control whose tabs have one fixed width and wrap into as many rows as
// the control's width needs (Qt's own tab bar only scrolls). The row holding
// the current tab sits next to the pages, as on the classic desktop.

#include <QIcon>
#include <QList>
#include <QWidget>

class QStackedWidget;

class PageControl : public QWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    int addTab(QWidget* page, const QIcon& icon, const QString& text);
    int count() const { return int(m_tabs.size()); }
    int currentIndex() const;
    QWidget* currentWidget() const;
    QWidget* widget(int index) const;
    QString tabText(int index) const { return m_tabs.value(index).text; }

    void setTabWidth(int width);
    int tabWidth() const { return m_tabWidth; }
    // Where the tab is drawn (empty for a bad index); the pages begin below
    // the last row.
    QRect tabRect(int index) const { return m_rects.value(index); }
    int rowCount() const { return m_rowCount; }

public slots:
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* page);

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Tab
    {
        QIcon icon;
        QString text;
    };
    void layoutTabs();
    int tabAt(const QPoint& p) const;
    int rowHeight() const;

    QStackedWidget* m_stack;
    QList<Tab> m_tabs;
    QList<QRect> m_rects;
    int m_tabWidth = 130;
    int m_rowCount = 0;
    int m_hover = -1;
};
