/*
 * Builds the settings page "Часы" at fixed geometry and turns its controls into signals for the
 * desktop clock and the theme. The theme browser is a drive list above a folder list. Choosing a
 * drive or a row calls chooseDirectory. That moves m_directory and refills the list. When the
 * folder is a complete theme, it also previews the current time and enables "Применить". showState
 * sets the controls without emitting, so the owner can mirror stored values. now must be set
 * before any folder is chosen, because chooseDirectory calls it.
 */
#include "alarms/clockpage.h"

#include "alarms/clockface.h"
#include "desktop/picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStorageInfo>

namespace {

// Names the widget and returns the same pointer, so creating and naming fit in one expression.
template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The full path of a folder list row.
constexpr int PathRole = Qt::UserRole;

} // namespace

ClockPage::ClockPage(QWidget* sheet)
    : QWidget(sheet)
{
    setObjectName(QStringLiteral("ClockPage"));
    setGeometry(sheet->rect());
    GroupBoxClock = named(new QGroupBox(QStringLiteral(" Часы "), this), "GroupBoxClock");
    GroupBoxClock->setGeometry(6, 6, 424, 292);

    GroupBoxDesktopClock
        = named(new QGroupBox(QStringLiteral("Часы на рабочем столе"), GroupBoxClock), "GroupBoxDesktopClock");
    GroupBoxDesktopClock->setGeometry(8, 20, 408, 108);
    CheckBox1
        = named(new QCheckBox(QStringLiteral("Запускать часы вместе с программой"), GroupBoxDesktopClock), "CheckBox1");
    CheckBox1->setGeometry(10, 22, 390, 20);
    CheckBox3 = named(new QCheckBox(QStringLiteral("Прозрачность ( Win XP )"), GroupBoxDesktopClock), "CheckBox3");
    CheckBox3->setGeometry(10, 46, 280, 20);
    TB_prozrachn = named(new QSlider(Qt::Horizontal, GroupBoxDesktopClock), "TB_prozrachn");
    TB_prozrachn->setGeometry(10, 70, 270, 30);
    // The level runs 0–255, starts at 0 and reaches the owner through levelChanged.
    TB_prozrachn->setRange(0, 255);
    TB_prozrachn->setPageStep(20);
    TB_prozrachn->setTickInterval(10);
    TB_prozrachn->setTickPosition(QSlider::TicksBelow);
    TB_prozrachn->setValue(0);
    BtnClockShow = named(new QPushButton(QStringLiteral("Запустить"), GroupBoxDesktopClock), "BtnClockShow");
    // The buttons stand below the first box's line, which takes the width.
    BtnClockShow->setGeometry(300, 44, 96, 27);
    BtnClockHide = named(new QPushButton(QStringLiteral("Убрать"), GroupBoxDesktopClock), "BtnClockHide");
    BtnClockHide->setGeometry(300, 75, 96, 27);

    GroupBoxClockThemes = named(new QGroupBox(QStringLiteral("Темы для часов"), GroupBoxClock), "GroupBoxClockThemes");
    GroupBoxClockThemes->setGeometry(8, 132, 408, 152);
    DriveList = named(new QComboBox(GroupBoxClockThemes), "DriveList");
    DriveList->setGeometry(10, 22, 190, 23);
    DlistBox = named(new QListWidget(GroupBoxClockThemes), "DlistBox");
    DlistBox->setGeometry(10, 50, 190, 94);
    // Pointers to the five members let one loop create the labels. Image3 … Image7 run left to
    // right at 35-pixel steps.
    QLabel** previews[] = { &Image3, &Image4, &Image5, &Image6, &Image7 };
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(GroupBoxClockThemes);
        l->setObjectName(QStringLiteral("Image%1").arg(i + 3));
        l->setGeometry(216 + i * 35, 24, 33, 41);
        l->setScaledContents(true);
        *previews[i] = l;
    }
    BtnThemeReset = named(new QPushButton(QStringLiteral("Сбросить"), GroupBoxClockThemes), "BtnThemeReset");
    BtnThemeReset->setGeometry(216, 112, 84, 27);
    BtnThemeApply = named(new QPushButton(QStringLiteral("Применить"), GroupBoxClockThemes), "BtnThemeApply");
    BtnThemeApply->setGeometry(308, 112, 84, 27);
    // Enabled only after a complete theme has been previewed, and disabled again on each click.
    BtnThemeApply->setEnabled(false);
    fillDrives();

    connect(CheckBox1, &QCheckBox::toggled, this, &ClockPage::startToggled);
    connect(CheckBox3, &QCheckBox::toggled, this, &ClockPage::translucencyToggled);
    connect(TB_prozrachn, &QSlider::valueChanged, this, &ClockPage::levelChanged);
    connect(BtnClockShow, &QPushButton::clicked, this, &ClockPage::showAsked);
    connect(BtnClockHide, &QPushButton::clicked, this, &ClockPage::hideAsked);
    connect(DriveList, &QComboBox::activated, this, [this](int index) { driveChosen(index); });
    // Queued: the choice refills the list whose row was just activated.
    connect(DlistBox, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The path is copied now because fillFolders clears the list, which deletes this item.
        const QString path = item->data(PathRole).toString();
        QMetaObject::invokeMethod(
            this, [this, path] { chooseDirectory(path); }, Qt::QueuedConnection);
    });
    connect(BtnThemeApply, &QPushButton::clicked, this, [this] {
        BtnThemeApply->setEnabled(false);
        // Sends m_directory, the folder most recently shown.
        emit themeApplyAsked(m_directory);
    });
    connect(BtnThemeReset, &QPushButton::clicked, this, &ClockPage::themeResetAsked);
}

void ClockPage::showState(bool startWithProgram, bool translucent, int level)
{
    // Blocked so that mirroring stored values does not come back as startToggled,
    // translucencyToggled or levelChanged.
    const QSignalBlocker b1(CheckBox1);
    const QSignalBlocker b2(CheckBox3);
    const QSignalBlocker b3(TB_prozrachn);
    CheckBox1->setChecked(startWithProgram);
    CheckBox3->setChecked(translucent);
    TB_prozrachn->setValue(level);
}

void ClockPage::fillDrives()
{
    // No drive letters here: the root, the home folder and the mounted
    // volumes stand in for the drives.
    QStringList roots { QDir::rootPath(), QDir::homePath() };
    // Adds each volume's root once, skipping invalid or unready volumes and roots equal to the
    // root or home path.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && v.isReady() && !roots.contains(v.rootPath()))
            roots << v.rootPath();
    }
    for (const QString& r : roots)
        DriveList->addItem(QDir::toNativeSeparators(r), r);
}

void ClockPage::driveChosen(int index)
{
    const QString root = DriveList->itemData(index).toString();
    // A drive that is not ready (no medium, gone) leaves the list as it is.
    const QStorageInfo info(root);
    // Besides isReady, an empty size or an unreadable root also counts as not ready.
    if (!info.isValid() || !info.isReady() || info.bytesTotal() <= 0 || !QDir(root).isReadable())
        return;
    chooseDirectory(root);
}

void ClockPage::showDirectory(const QString& path)
{
    // A clean absolute path, so the prefix tests below compare like with like.
    m_directory = QDir::cleanPath(QDir(path).absolutePath());
    fillFolders();
    // The drive list shows the root that holds the folder.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < DriveList->count(); ++i) {
        const QString root = DriveList->itemData(i).toString();
        const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        // The longest matching root wins. For /home/u/themes with roots "/" and "/home/u", the
        // prefixes are "/" (length 1) and "/home/u/" (length 7), so the home entry is chosen.
        if ((m_directory == root || m_directory.startsWith(prefix)) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker b(DriveList);
    // When no root matches, best stays -1 and the combo shows nothing. Blocked, so no index-change
    // signal fires.
    DriveList->setCurrentIndex(best);
}

void ClockPage::chooseDirectory(const QString& path)
{
    showDirectory(path);
    // Previews use now()'s time, so they show the current hh:mm in the theme's pictures.
    const QStringList pictures = ClockFace::timePictures(ClockFace::themeFiles(m_directory), now().time());
    if (pictures.isEmpty())
        return; // not a theme: the previews and "Применить" stay as they are
    QLabel* previews[] = { Image3, Image4, Image5, Image6, Image7 };
    for (int i = 0; i < 5; ++i)
        previews[i]->setPixmap(pictureFile(pictures[i]));
    BtnThemeApply->setEnabled(true);
}

void ClockPage::fillFolders()
{
    DlistBox->clear();
    // The folder's parents from the root down, the folder itself, then its
    // subfolders, each row indented by its depth.
    QStringList chain;
    // Climbs with cdUp until the root or a failed step. Prepending puts the root first and the
    // folder itself last.
    for (QDir d(m_directory);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    auto add = [this](const QString& path, const QString& caption, int depth) {
        // Two spaces per depth. For /home/u the rows are "/" at depth 0, "home" at depth 1, "u" at
        // depth 2, and u's subfolders at depth 3.
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + caption, DlistBox);
        item->setData(PathRole, path);
        item->setToolTip(QDir::toNativeSeparators(path));
        return item;
    };
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const QString& path = chain.at(i);
        // A root row shows its native path rather than a folder name.
        const QString name = QDir(path).isRoot() ? QDir::toNativeSeparators(path) : QDir(path).dirName();
        QListWidgetItem* item = add(path, name, int(i));
        // Selects the folder itself, the last row of the chain.
        if (i == chain.size() - 1)
            DlistBox->setCurrentItem(item);
    }
    const QDir open(m_directory);
    // Subfolders only, without "." and "..", sorted by name regardless of case.
    const QStringList subfolders = open.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subfolders)
        add(open.filePath(sub), sub, int(chain.size()));
}
