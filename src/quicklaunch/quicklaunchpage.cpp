/*
 * Builds the settings page of fixed-position buttons, the list and the two fields. It turns each
 * click into a signal that carries the selected row or the field texts, and the owner of the page
 * makes the list changes and calls showEntries() and setFields() back. It also reports when its
 * window hides, and it picks a program through a file dialog that does not block.
 */
#include "quicklaunch/quicklaunchpage.h"
#include "app/commandbutton.h"
#include "app/shorttextview.h"

#include "app/linefield.h"
#include "quicklaunch/quicklaunchlist.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QToolButton>

namespace {

template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

const QString kProgramsFilter = QStringLiteral("Программы (*)");
const QString kAllFilesFilter = QStringLiteral("Все файлы (*)");

// The chooser's "Программы": folders, program files and ".desktop" entries.
class ProgramFilter : public QSortFilterProxyModel
{
public:
    bool programsOnly = true;

protected:
    // With the "Все файлы" filter chosen, or with a source that is not a file-system model, every
    // row passes. Folders stay visible so that the user can move through them.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!programsOnly || !files)
            return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable()
            || info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
    }
};

} // namespace

QuickLaunchPage::QuickLaunchPage(QWidget* sheet)
    : QWidget(sheet)
{
    setObjectName(QStringLiteral("QuickLaunchPage"));
    setGeometry(sheet->rect());
    GroupBoxQuick = named(new QGroupBox(QStringLiteral(" Быстрый запуск "), this), "GroupBoxQuick");
    GroupBoxQuick->setGeometry(6, 6, 424, 290);

    // Each tool button is named, given its hint text through nameCommandButton and given a
    // standard style icon.
    const auto button = [this](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* b = named(new QToolButton(GroupBoxQuick), name);
        b->setAutoRaise(true);
        nameCommandButton(b, hint);
        b->setIcon(style()->standardIcon(icon));
        return b;
    };
    SpeedButton14 = button("SpeedButton14", QStringLiteral("Перенести вверх"), QStyle::SP_ArrowUp);
    SpeedButton14->setGeometry(10, 22, 25, 25);
    SpeedButton13 = button("SpeedButton13", QStringLiteral("Перенести вниз"), QStyle::SP_ArrowDown);
    SpeedButton13->setGeometry(10, 50, 25, 25);
    SpeedButton11 = button("SpeedButton11", QStringLiteral("Удалить"), QStyle::SP_TrashIcon);
    SpeedButton11->setGeometry(10, 90, 25, 25);
    Quik_Readkt = button("Quik_Readkt", QStringLiteral("Редактировать"), QStyle::SP_FileDialogDetailedView);
    Quik_Readkt->setGeometry(10, 118, 25, 25);

    Quk_List = named(new QListWidget(GroupBoxQuick), "Quk_List");
    Quk_List->setGeometry(40, 22, 376, 200);
    showShortTexts(Quk_List);
    QFont big = Quk_List->font();
    big.setPointSize(16);
    Quk_List->setFont(big);

    Quik_Add = button("Quik_Add", QStringLiteral("Добавить в список"), QStyle::SP_ArrowUp);
    Quik_Add->setIcon(addToListIcon());
    Quik_Add->setGeometry(10, 240, 25, 25);
    Quik_Start_Name = named(new QLineEdit(GroupBoxQuick), "Quik_Start_Name");
    Quik_Start_Name->setGeometry(40, 240, 120, 25);
    // The name ends at the first "=" of the entry: it cannot hold one.
    makeLineField(Quik_Start_Name, kQuickNameLength, QStringLiteral("="));
    auto* eq = named(new QLabel(QStringLiteral("="), GroupBoxQuick), "LabelEquals");
    QFont bold = eq->font();
    bold.setBold(true);
    bold.setPointSize(16);
    eq->setFont(bold);
    eq->setGeometry(164, 236, 14, 30);
    Quik_Start_Program = named(new QLineEdit(GroupBoxQuick), "Quik_Start_Program");
    Quik_Start_Program->setGeometry(180, 240, 206, 25);
    // The path is set only by the chooser or by setFields(), not by typing.
    Quik_Start_Program->setReadOnly(true);
    SpeedButton12 = button("SpeedButton12", QStringLiteral("Выбрать программу"), QStyle::SP_DirOpenIcon);
    SpeedButton12->setGeometry(390, 240, 25, 25);

    // A replaceable chooser; when it is emptied, the folder button does nothing.
    chooseProgram = [this](std::function<void(const QString&)> chosen) { askForProgram(std::move(chosen)); };

    connect(SpeedButton13, &QToolButton::clicked, this, [this] { emit moveDownAsked(selectedRow()); });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { emit moveUpAsked(selectedRow()); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { emit removeAsked(selectedRow()); });
    connect(Quik_Readkt, &QToolButton::clicked, this, [this] { emit takeOutAsked(selectedRow()); });
    connect(Quik_Add, &QToolButton::clicked, this, [this] { emit addAsked(name(), path()); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] {
        if (!chooseProgram)
            return;
        // The dialog outlives the click, so the field may be gone by the time it answers. An empty
        // choice leaves the field as it was.
        chooseProgram([field = QPointer<QLineEdit>(Quik_Start_Program)](const QString& chosen) {
            if (field && !chosen.isEmpty())
                field->setText(chosen);
        });
    });
    // The page watches its top-level window so that closing the settings window can put back a
    // taken-out entry.
    sheet->window()->installEventFilter(this);
}

bool QuickLaunchPage::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == window() && e->type() == QEvent::Hide)
        emit windowHidden();
    return QWidget::eventFilter(watched, e);
}

void QuickLaunchPage::showEntries(const QStringList& entries, int row)
{
    Quk_List->clear();
    Quk_List->addItems(entries);
    // A row of -1 or past the end leaves no current row. After the last row is removed, its old
    // index equals the count and is skipped.
    if (row >= 0 && row < Quk_List->count())
        Quk_List->setCurrentRow(row);
}

int QuickLaunchPage::selectedRow() const
{
    // A current item that is not selected counts as no selection, giving -1. The list's remove,
    // takeOut, moveUp and moveDown all return false for -1.
    return Quk_List->currentItem() && Quk_List->currentItem()->isSelected() ? Quk_List->currentRow() : -1;
}

void QuickLaunchPage::setFields(const QString& name, const QString& path)
{
    Quik_Start_Name->setText(name);
    Quik_Start_Program->setText(path);
}

QString QuickLaunchPage::name() const
{
    return Quik_Start_Name->text();
}

QString QuickLaunchPage::path() const
{
    return Quik_Start_Program->text();
}

void QuickLaunchPage::askForProgram(std::function<void(const QString&)> chosen)
{
    // Modal to the program, without an event loop of its own.
    auto* dialog = new QFileDialog(window(), QStringLiteral("Выбрать программу"), QDir::homePath());
    // show() returns at once. The dialog deletes itself when it closes, after finished has handed
    // the first chosen file, with native separators, to the callback.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    // Qt applies a proxy model only to its own dialog, not to the system one.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({ kProgramsFilter, kAllFilesFilter });
    auto* filter = new ProgramFilter;
    dialog->setProxyModel(filter);
    connect(dialog, &QFileDialog::filterSelected, dialog, [filter](const QString& f) {
        // Selecting "Программы" filters the files again at once; any other filter shows
        // everything.
        filter->programsOnly = f == kProgramsFilter;
        filter->invalidate();
    });
    connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(chosen)](int result) {
        if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            done(QDir::toNativeSeparators(dialog->selectedFiles().constFirst()));
    });
    dialog->show();
}
