#pragma once
// Lists and trees of stored texts draw and measure at most the first 1,000
// characters of an entry: no screen is wider, and an entry of a megabyte (a
// note, a quick-launch path, a feed's node) would otherwise be laid out whole
// at every paint and size query, holding the window for seconds. Entries
// shorter than that look exactly as with the default delegate.

#include <QAbstractItemView>
#include <QStyledItemDelegate>

class ShortTextDelegate : public QStyledItemDelegate
{
public:
    static constexpr qsizetype ShownCharacters = 1000;

    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.size() > ShownCharacters)
            option->text.truncate(ShownCharacters);
    }
};

// Gives `view` the delegate.
inline void showShortTexts(QAbstractItemView* view)
{
    view->setItemDelegate(new ShortTextDelegate(view));
}
