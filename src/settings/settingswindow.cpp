/*
 * The settings window: a fixed-size window with a page list on the left and tab pages on the
 * right, kept in step, plus a font panel laid over the pages. Pages are addressed by their order
 * number, not by tab index; m_orders maps each tab index to its order, and indexOf and orderAt
 * convert between the two. The window keeps no settings of its own: user edits leave as signals or
 * go straight into LiveOptions, and the show methods put stored values back into the boxes. While
 * a show method fills boxes, m_loading is set, so the edit handlers do not answer the window's own
 * changes as if the user had made them.
 */
#include "settings/settingswindow.h"

#include "desktop/picture.h"

#include "app/colors.h"
#include "app/commandbutton.h"
#include "app/editorlines.h"
#include "app/linefield.h"
#include "core/themes.h"
#include "settings/trayicons.h"
#include "shared/dateformat.h"
#include "shared/looks.h"

#include <QButtonGroup>

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The whole layout is derived from these two: the list runs from x 8 with width 133, and the tab
// widget starts at x 148 with width 594 - 156 = 438, leaving an 8 px margin on each side.
constexpr int kClientWidth = 594;
constexpr int kClientHeight = 347;

// A row of the style list is taken directly as ListLook::style, both when reading the panel and
// when picking its font, so the order here is the style numbering.
const char* const kStyleNames[kLookStyleCount]
    = { "Обычный", "Курсив", "Жирный", "Жирный курсив", "Подчеркнутый", "Зачеркнутый" };
// Row i of the size list shows kSizes[i]; both tables hold six entries, which openFontPanel's loop
// of six relies on.
const char* const kSizeItems[] = { "  8 ", " 10 ", " 12", " 14", " 18", " 24" };
const int kSizes[] = { 8, 10, 12, 14, 18, 24 };

// The page of a view's panel.
int pageOfView(const QString& tag)
{
    // An unknown tag gives -1, which makes openFontPanel do nothing and keeps the panel's
    // "Применить" silent.
    if (tag == QLatin1String("Blok"))
        return TForm2::PageNotepad;
    if (tag == QLatin1String("Prazd"))
        return TForm2::PageCalendar;
    if (tag == QLatin1String("Tel"))
        return TForm2::PagePhoneBook;
    if (tag == QLatin1String("Zam"))
        return TForm2::PageNotes;
    if (tag == QLatin1String("Nap"))
        return TForm2::PageReminders;
    return -1;
}

// The order is fixed: notepadTicks returns the ticks by index, and the feature stores index 0
// inverted as the ticker, then the 10-minute save, the open-dialog close, the last page and word
// wrap. Item 0 ticked also greys out the speed box.
const char* const kNotepadItems[] = {
    "Убрать сообщение о странице",
    "Сохранять блокнот каждые 10 минут",
    "Закрывать диалог \"Открыть страницу\" при выборе страницы",
    "Запоминать последнюю открытую страницу",
    "Перенос по словам",
};

// The same order is read by showGeneral and generalEdited: autostart, show at start, confirm exit,
// clipboard watching.
const char* const kGeneralItems[] = {
    "Запускать программу при входе в систему",
    "Показывать программу при запуске",
    "Подтверждать выход",
    "Разрешить слежение за буфером обмена",
};

// Sets the object name and returns the same pointer, so creating and naming a widget fit in one
// assignment.
template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

// Each pair is an order and a caption. The feature registers these as pages, and the constructor
// adds any of them the given list lacks.
std::vector<std::pair<int, QString>> TForm2::ownPages()
{
    return { { PageGeneral, QStringLiteral("Общие") }, { PageCalendar, QStringLiteral("Календарь") },
        { PageNotepad, QStringLiteral("Блокнот") }, { PagePhoneBook, QStringLiteral("Тел. Книга") },
        { PageNotes, QStringLiteral("Заметки") }, { PageReminders, QStringLiteral("Напоминания") },
        { PageRss, QStringLiteral("RSS") } };
}

// CustomizeWindowHint limits the title bar to the hints listed, so the window gets a title, system
// menu and close button but no minimize or maximize, and it stays above other windows. `today`
// supplies the date for the day-icon preview.
TForm2::TForm2(
    LiveOptions& options, const std::vector<SettingsPages::Page>& pages, std::function<QDate()> today, QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_options(options)
    , m_today(std::move(today))
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Настройки"));
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);

    ListBox4 = named(new QListWidget(this), "ListBox4");
    ListBox4->setGeometry(8, 8, 133, kClientHeight - 16);
    PageList = named(new QTabWidget(this), "PageList");
    PageList->setGeometry(148, 8, kClientWidth - 156, kClientHeight - 16);
    PageList->setUsesScrollButtons(true);
    PageList->setElideMode(Qt::ElideNone);
    // Pages from other features come first. An own page is added only when no given page already
    // has its order; for example, given orders 0 and 2, the own pages 0 and 2 are skipped. The
    // stable sort keeps the given sequence among pages with equal orders.
    std::vector<std::pair<int, QString>> list;
    for (const SettingsPages::Page& p : pages)
        list.emplace_back(p.order, p.caption);
    for (const auto& own : ownPages()) {
        if (std::none_of(list.begin(), list.end(), [&own](const auto& p) { return p.first == own.first; }))
            list.push_back(own);
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each entry gets a list row and a tab at the same index, and its order is pushed at that
    // index. The sheet names count 1, 2, ... by position.
    for (const auto& [order, caption] : list) {
        ListBox4->addItem(QLatin1Char(' ') + caption);
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(m_orders.size() + 1));
        PageList->addTab(sheet, caption);
        m_orders.push_back(order);
    }
    // After the merge every own order is in m_orders, so page() finds a sheet for each of these
    // builders.
    buildGeneralPage(page(PageGeneral));
    buildNotepadPage(page(PageNotepad));
    buildCalendarPage(page(PageCalendar));
    buildRssPage(page(PageRss));
    buildFontPanel();
    // Others change options too (the clipboard history's offer).
    connect(&m_options, &LiveOptions::generalChanged, this, [this] {
        if (!m_loading)
            showGeneral();
    });

    // Either side selects the same page in the other, then the follow-up.
    connect(ListBox4, &QListWidget::currentRowChanged, this, [this](int row) {
        // The equality check ends the ping-pong between the two widgets: when the tab follows the
        // list, its currentChanged sets the list to the row it already has.
        if (row < 0 || PageList->currentIndex() == row)
            return;
        PageList->setCurrentIndex(row);
    });
    // The list follows the tab, then pageSelected carries the tab's order, or -1 when there is no
    // tab.
    connect(PageList, &QTabWidget::currentChanged, this, [this](int index) {
        if (ListBox4->currentRow() != index)
            ListBox4->setCurrentRow(index);
        emit pageSelected(orderAt(index));
    });
    ListBox4->setCurrentRow(0);
}

void TForm2::buildGeneralPage(QWidget* page)
{
    // Four checkable items from kGeneralItems, all unchecked until showGeneral fills them.
    CheckListBox1 = named(new QListWidget(page), "CheckListBox1");
    CheckListBox1->setGeometry(6, 6, 422, 74);
    for (const char* text : kGeneralItems) {
        auto* item = new QListWidgetItem(QString::fromUtf8(text), CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { generalEdited(); });

    RadioGroup1
        = named(new QGroupBox(QStringLiteral("Действие при нажатии на кнопку закрытия окна [X]"), page), "RadioGroup1");
    // The long caption takes the page's whole width; the icon choice sits
    // beside the colour themes below it.
    RadioGroup1->setGeometry(6, 86, 422, 66);
    closeProgram = named(new QRadioButton(QStringLiteral("Закрывать программу"), RadioGroup1), "closeProgram");
    closeProgram->setGeometry(10, 20, 240, 20);
    toTray = named(new QRadioButton(QStringLiteral("Сворачивать в трей"), RadioGroup1), "toTray");
    toTray->setGeometry(10, 40, 240, 20);
    // Ids 0 and 1 stand for closing and going to the tray. Only the button being switched on calls
    // generalEdited, so one change makes one call, although both buttons toggle.
    auto* group = new QButtonGroup(RadioGroup1);
    group->addButton(closeProgram, 0);
    group->addButton(toTray, 1);
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            generalEdited();
    });

    GroupBoxIcon = named(new QGroupBox(QStringLiteral("Выбор значка"), page), "GroupBoxIcon");
    GroupBoxIcon->setGeometry(274, 158, 154, 66);
    Image2 = named(new QLabel(GroupBoxIcon), "Image2");
    Image2->setGeometry(8, 22, 32, 32);
    // Positions 0..7, one per tray icon. A page step of 1 makes a click on the groove move one
    // position.
    TrackBar1 = named(new QSlider(Qt::Horizontal, GroupBoxIcon), "TrackBar1");
    TrackBar1->setGeometry(44, 24, 104, 28);
    TrackBar1->setRange(0, kTrayIconCount - 1);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    connect(TrackBar1, &QSlider::valueChanged, this, [this] {
        updatePreview();
        generalEdited();
    });

    GroupBoxThemes = named(new QGroupBox(QStringLiteral("Цветовые темы"), page), "GroupBoxThemes");
    GroupBoxThemes->setGeometry(6, 158, 262, 56);
    ComboBox1 = named(new QComboBox(GroupBoxThemes), "ComboBox1");
    ComboBox1->setGeometry(10, 22, 210, 23);
    for (const ColorTheme& t : kColorThemes)
        ComboBox1->addItem(QString::fromUtf8(t.name));
    // Only the list's arrow is reachable: the name sits in a read-only edit.
    Edit4 = named(new QLineEdit(GroupBoxThemes), "Edit4");
    // At 190 of the list's 210 px, the edit covers the list and leaves its 20 px arrow visible.
    Edit4->setGeometry(10, 22, 190, 23);
    Edit4->setReadOnly(true);
    // The first theme's name shows until showAppliedTheme sets the applied one.
    Edit4->setText(QString::fromUtf8(kColorThemes[0].name));
    SpeedButton8 = named(new QToolButton(GroupBoxThemes), "SpeedButton8");
    SpeedButton8->setGeometry(226, 22, 24, 23);
    SpeedButton8->setAutoRaise(true);
    SpeedButton8->setText(QStringLiteral("✓"));
    nameCommandButton(SpeedButton8, QStringLiteral("Применить"));
    // Apply stays off until previewTheme picks a theme other than the one shown.
    SpeedButton8->setEnabled(false);
    // activated comes only from the user, so showAppliedTheme's setCurrentIndex does not start a
    // preview.
    connect(ComboBox1, &QComboBox::activated, this, &TForm2::previewTheme);
    connect(SpeedButton8, &QToolButton::clicked, this, [this] {
        // The index is -1 after showAppliedTheme was given a theme that does not exist; nothing is
        // sent then.
        if (ComboBox1->currentIndex() >= 0)
            emit themeApplyRequested(ComboBox1->currentIndex());
    });

    Image1 = named(new QLabel(page), "Image1");
    Image1->setGeometry(6, 240, 48, 48);
    // Without the picture the label stays empty, but it still takes clicks.
    const QPixmap logo = pictureFile(QStringLiteral(":/icons/dorvek.png"));
    if (!logo.isNull())
        Image1->setPixmap(logo.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("О программе"));
    Image1->installEventFilter(this);

    // Enabled by generalEdited; the feature turns it off again after applying.
    BitBtn1 = named(new QPushButton(QStringLiteral("Применить"), page), "BitBtn1");
    BitBtn1->setGeometry(336, 270, 92, 27);
    QFont bold = BitBtn1->font();
    bold.setBold(true);
    BitBtn1->setFont(bold);
    BitBtn1->setEnabled(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::generalApplyRequested);

    // The boxes start from the live options.
    showGeneral();
}

void TForm2::showGeneral()
{
    // Set so the itemChanged, idToggled and valueChanged handlers, which all lead to
    // generalEdited, return at once.
    m_loading = true;
    const GeneralState& g = m_options.general();
    const bool ticks[] = { g.autostart, g.showAtStart, g.confirmExit, g.watchClipboard };
    for (int i = 0; i < 4; ++i)
        CheckListBox1->item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
    (g.closeToTray ? toTray : closeProgram)->setChecked(true);
    TrackBar1->setValue(g.trayIcon);
    // Called directly because setValue emits nothing when the slider already holds that position,
    // and the valueChanged handler is the only other caller here.
    updatePreview();
    m_loading = false;
}

void TForm2::generalEdited()
{
    if (m_loading)
        return;
    // The edit starts from the current options, so fields of GeneralState not on this page are
    // kept. The options change at once; BitBtn1 only stores them.
    GeneralState g = m_options.general();
    g.autostart = CheckListBox1->item(0)->checkState() == Qt::Checked;
    g.showAtStart = CheckListBox1->item(1)->checkState() == Qt::Checked;
    g.confirmExit = CheckListBox1->item(2)->checkState() == Qt::Checked;
    g.watchClipboard = CheckListBox1->item(3)->checkState() == Qt::Checked;
    g.closeToTray = toTray->isChecked();
    g.trayIcon = TrackBar1->value();
    m_options.setGeneral(g);
    BitBtn1->setEnabled(true);
}

void TForm2::updatePreview()
{
    // The date matters for the day icon, position 6, whose picture depends on the day.
    Image2->setPixmap(QPixmap::fromImage(trayIconImage(TrackBar1->value(), m_today())));
}

void TForm2::setGeneralApplyEnabled(bool on)
{
    BitBtn1->setEnabled(on);
}

void TForm2::selectPage(int order)
{
    // An order that has no tab is ignored.
    if (const int index = indexOf(order); index >= 0)
        PageList->setCurrentIndex(index);
}

int TForm2::currentPage() const
{
    // -1 when the tab widget has no current tab.
    return orderAt(PageList->currentIndex());
}

QWidget* TForm2::page(int order) const
{
    // nullptr for an order that has no tab.
    const int index = indexOf(order);
    return index >= 0 ? PageList->widget(index) : nullptr;
}

int TForm2::indexOf(int order) const
{
    // The first tab with that order wins, so with duplicate orders from other features the later
    // ones cannot be reached by order.
    const auto it = std::find(m_orders.begin(), m_orders.end(), order);
    return it == m_orders.end() ? -1 : int(it - m_orders.begin());
}

int TForm2::orderAt(int index) const
{
    // -1 for any index outside 0..count-1, including the -1 of an empty tab widget.
    return index >= 0 && index < int(m_orders.size()) ? m_orders[std::size_t(index)] : -1;
}

void TForm2::setWindowColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void TForm2::showAppliedTheme(int index)
{
    // When colorTheme gives no theme, as for a stored value past the end of the list, the list
    // shows no selection and the name box is empty.
    const ColorTheme* t = colorTheme(index);
    ComboBox1->setCurrentIndex(t ? index : -1);
    Edit4->setText(t ? QString::fromUtf8(t->name) : QString());
    // What is shown is now the applied theme, so there is nothing to apply.
    SpeedButton8->setEnabled(false);
}

void TForm2::previewTheme(int index)
{
    const ColorTheme* t = colorTheme(index);
    if (!t)
        return;
    // Apply turns on only when the chosen name differs from the one shown, so choosing the shown
    // theme again changes nothing. The window colour previews the theme either way; showWindow
    // brings back the applied colour.
    if (Edit4->text() != QString::fromUtf8(t->name)) {
        Edit4->setText(QString::fromUtf8(t->name));
        SpeedButton8->setEnabled(true);
    }
    setWindowColor(themeColors(index).window);
}

void TForm2::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, such as a restore; only a show() from
    // the program centres the window. On a 1920x1040 work area the centre (959, 519) minus the
    // rect centre (296, 173) puts the top-left at (663, 346).
    if (!e->spontaneous()) {
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
}

bool TForm2::eventFilter(QObject* watched, QEvent* e)
{
    // The sample follows the clock when the format is looked at again.
    if ((watched == FTime && e->type() == QEvent::FocusIn)
        || (watched == GroupBoxTime && e->type() == QEvent::MouseButtonPress))
        TimesClick();
    // A left-button release on the logo asks for the About box. Every event still goes on to the
    // base class, so nothing is swallowed.
    if (watched == Image1 && e->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            emit aboutRequested();
    }
    return QWidget::eventFilter(watched, e);
}

void TForm2::buildFontPanel()
{
    // Kept as a replaceable function; by default it opens askForColor with this window as the
    // parent.
    chooseColor = [this](const QColor& initial, const QString& title, ColorChosen chosen) {
        askForColor(this, this, initial, title, std::move(chosen));
    };
    // The panel is a child of the window, not of a page. It starts at y 35 and ends at 347 - 43 +
    // 35 = 339, the bottom of the tab widget, so it covers the pages but leaves the tab bar
    // usable.
    GB_Shrift = named(new QGroupBox(QStringLiteral(" Шрифт "), this), "GB_Shrift");
    GB_Shrift->setGeometry(148, 35, kClientWidth - 156, kClientHeight - 43);
    GB_Shrift->setAutoFillBackground(true);
    GB_Shrift->hide();
    auto* l1 = new QLabel(QStringLiteral("Шрифт:"), GB_Shrift);
    l1->move(10, 18);
    ListBox1 = named(new QListWidget(GB_Shrift), "ListBox1");
    ListBox1->setGeometry(10, 36, 180, 150);
    auto* l2 = new QLabel(QStringLiteral("Начертание:"), GB_Shrift);
    l2->move(198, 18);
    ListBox2 = named(new QListWidget(GB_Shrift), "ListBox2");
    ListBox2->setGeometry(198, 36, 130, 150);
    for (const char* n : kStyleNames)
        ListBox2->addItem(QString::fromUtf8(n));
    auto* l3 = new QLabel(QStringLiteral("Размер:"), GB_Shrift);
    l3->move(336, 18);
    ListBox3 = named(new QListWidget(GB_Shrift), "ListBox3");
    ListBox3->setGeometry(336, 36, 80, 150);
    for (const char* n : kSizeItems)
        ListBox3->addItem(QString::fromLatin1(n));
    Memo1 = named(new QPlainTextEdit(GB_Shrift), "Memo1");
    Memo1->setGeometry(10, 194, 250, 70);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral("Аа Бб Ww\n1 2 3 4 5 6"));
    BtnTextColor = named(new QPushButton(QStringLiteral("Цвет текста"), GB_Shrift), "BtnTextColor");
    BtnTextColor->setGeometry(270, 194, 146, 24);
    BtnBackColor = named(new QPushButton(QStringLiteral("Цвет фона"), GB_Shrift), "BtnBackColor");
    BtnBackColor->setGeometry(270, 222, 146, 24);
    BtnHighlight = named(new QPushButton(QStringLiteral("Подсветка"), GB_Shrift), "BtnHighlight");
    BtnHighlight->setGeometry(270, 250, 146, 24);
    SpeedButton2 = named(new QToolButton(GB_Shrift), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("Применить"));
    SpeedButton2->setGeometry(10, 270, 100, 24);
    // Hidden holder of the tag whose look the panel edits. Its initial "Text" is not a known tag,
    // so Apply does nothing before a panel has been opened.
    Edit3 = named(new QLineEdit(QStringLiteral("Text"), GB_Shrift), "Edit3");
    Edit3->hide();

    connect(ListBox1, &QListWidget::currentTextChanged, this, [this](const QString& family) {
        if (!family.isEmpty()) {
            m_sampleFont.setFamily(family);
            showSample();
        }
    });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        ListLook l;
        // Only the style comes from the row, applied over the current sample font; the rest of
        // this ListLook stays default.
        l.style = row;
        l.pointSize = 0;
        m_sampleFont = lookFont(l, m_sampleFont);
        showSample();
    });
    connect(ListBox3, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        // Rows 0..5 index kSizes directly.
        m_sampleFont.setPointSize(kSizes[row]);
        showSample();
    });
    // The pointer selects which member colour the dialog edits. An invalid colour from the dialog
    // keeps the old value; the sample is repainted in either case.
    auto ask = [this](QColor* color, const QString& title) {
        chooseColor(*color, title, [this, color](const QColor& chosen) {
            if (chosen.isValid())
                *color = chosen;
            showSample();
        });
    };
    connect(BtnTextColor, &QPushButton::clicked, this, [this, ask] { ask(&m_textColor, BtnTextColor->text()); });
    connect(BtnBackColor, &QPushButton::clicked, this, [this, ask] { ask(&m_backColor, BtnBackColor->text()); });
    connect(BtnHighlight, &QPushButton::clicked, this, [this, ask] { ask(&m_highlight, BtnHighlight->text()); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        if (pageOfView(Edit3->text()) >= 0)
            emit fontApplyRequested(Edit3->text());
    });
    // Pages 3, 4 and 5 open their view's panel; the others hide it.
    connect(this, &TForm2::pageSelected, this, [this](int page) {
        // Pages outside phone book..reminders hide the panel. openFontPanel blocks the tab signals
        // while switching, so this does not hide the panel it has just opened.
        if (page < PagePhoneBook || page > PageReminders)
            hideFontPanel();
    });
}

void TForm2::fillFontFamilies()
{
    // The family list is filled once, on the first opening of the panel.
    if (ListBox1->count() > 0)
        return;
    ListBox1->addItems(QFontDatabase::families());
}

void TForm2::openFontPanel(const QString& tag, const ListLook& look)
{
    const int page = pageOfView(tag);
    if (page < 0)
        return;
    fillFontFamilies();
    {
        // With the three lists blocked, selecting rows does not rebuild m_sampleFont piece by
        // piece; it is built at once from the look over the memo's font.
        const QSignalBlocker b1(ListBox1);
        const QSignalBlocker b2(ListBox2);
        const QSignalBlocker b3(ListBox3);
        m_sampleFont = lookFont(look, Memo1->font());
        const QList<QListWidgetItem*> same = ListBox1->findItems(look.fontName, Qt::MatchExactly);
        // With several exact matches the last item is taken.
        if (!same.isEmpty())
            ListBox1->setCurrentItem(same.last());
        if (look.style >= 0 && look.style < kLookStyleCount)
            ListBox2->setCurrentRow(look.style);
        // A size that is not one of the six leaves the size row as it was.
        for (int i = 0; i < 6; ++i) {
            if (kSizes[i] == look.pointSize)
                ListBox3->setCurrentRow(i);
        }
    }
    m_textColor = toQColor(look.text);
    m_backColor = toQColor(look.background);
    // Other tags leave m_highlight at its previous value, which panelLook still returns.
    if (tag == QLatin1String("Tel") || tag == QLatin1String("Zam") || tag == QLatin1String("Prazd"))
        m_highlight = toQColor(look.highlight);
    Edit3->setText(tag);
    BtnHighlight->setVisible(tag == QLatin1String("Tel") || tag == QLatin1String("Zam"));
    showSample();
    {
        // Both switches are blocked, so pageSelected is not emitted. Otherwise the feature's
        // handler would open the panel again, and the hide handler would act on the switch.
        const QSignalBlocker b(PageList);
        PageList->setCurrentIndex(indexOf(page));
        const QSignalBlocker bl(ListBox4);
        ListBox4->setCurrentRow(indexOf(page));
    }
    // Raised so the panel lies above the tab widget it overlaps.
    GB_Shrift->raise();
    GB_Shrift->show();
}

void TForm2::hideFontPanel()
{
    GB_Shrift->hide();
}

void TForm2::showSample()
{
    // Text and Base are the palette roles a plain text edit uses for its text and background.
    Memo1->setFont(m_sampleFont);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Text, m_textColor);
    p.setColor(QPalette::Base, m_backColor);
    Memo1->setPalette(p);
}

ListLook TForm2::panelLook() const
{
    // Family and size come from the sample font, the style from the list row (-1 when none is
    // selected), and the colours from the panel's members.
    ListLook l;
    l.fontName = m_sampleFont.family();
    l.text = fromQColor(m_textColor);
    l.style = ListBox2->currentRow();
    l.background = fromQColor(m_backColor);
    l.pointSize = m_sampleFont.pointSize();
    l.highlight = fromQColor(m_highlight);
    return l;
}

QString TForm2::panelTag() const
{
    return Edit3->text();
}

void TForm2::buildNotepadPage(QWidget* page)
{
    CheckListBox2 = named(new QListWidget(page), "CheckListBox2");
    CheckListBox2->setGeometry(6, 6, 422, 96);
    for (const char* text : kNotepadItems) {
        auto* item = new QListWidgetItem(QString::fromUtf8(text), CheckListBox2);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    GroupBoxSpeed = named(new QGroupBox(QStringLiteral("Скорость прокрутки"), page), "GroupBoxSpeed");
    GroupBoxSpeed->setGeometry(6, 108, 200, 56);
    Edit6 = named(new QLineEdit(GroupBoxSpeed), "Edit6");
    Edit6->setGeometry(10, 22, 70, 23);
    Edit6->setReadOnly(true);
    // Only the 20 px arrows of the spin box show; the read-only Edit6 beside it displays the
    // value. Its 200..3000 range matches the feature's bound, and wrapping turns a step up from
    // 3000 into 200.
    UpDown3 = named(new QSpinBox(GroupBoxSpeed), "UpDown3");
    UpDown3->setGeometry(84, 22, 20, 23);
    UpDown3->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpDown3->setRange(200, 3000);
    UpDown3->setSingleStep(10);
    UpDown3->setWrapping(true);
    UpDown3->setValue(200);
    auto* ms = new QLabel(QStringLiteral("мсек"), GroupBoxSpeed);
    ms->move(112, 26);
    BtnNotepadFont = named(new QPushButton(QStringLiteral("Шрифт"), page), "BtnNotepadFont");
    BtnNotepadFont->setGeometry(240, 270, 92, 27);
    BitBtn5 = named(new QPushButton(QStringLiteral("Применить"), page), "BitBtn5");
    BitBtn5->setGeometry(336, 270, 92, 27);
    BitBtn5->setEnabled(false);

    // Each user tick goes straight to the feature, which stores all five at once, with no Apply
    // needed. Ticking item 0 disables the speed box.
    connect(CheckListBox2, &QListWidget::itemChanged, this, [this] {
        if (m_loading)
            return;
        GroupBoxSpeed->setEnabled(CheckListBox2->item(0)->checkState() != Qt::Checked);
        emit notepadOptionsClicked();
    });
    connect(UpDown3, &QSpinBox::valueChanged, this, [this](int v) {
        Edit6->setText(QString::number(v));
        // Only a user change enables Apply; showNotepadOptions changes the value with m_loading
        // set.
        if (!m_loading)
            BitBtn5->setEnabled(true);
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        BitBtn5->setEnabled(false);
        // The text of Edit6 is sent; the feature bounds it to 200..3000 again.
        emit notepadApplyRequested(Edit6->text().toInt());
    });
    connect(BtnNotepadFont, &QPushButton::clicked, this, [this] { emit fontPanelAsked(QStringLiteral("Blok")); });

    // The system clock, until the feature sets its own clock.
    now = [] { return QDateTime::currentDateTime(); };
    GroupBoxTime = named(new QGroupBox(QStringLiteral(" Формат времени "), page), "GroupBoxTime");
    GroupBoxTime->setGeometry(6, 168, 422, 96);
    GroupBoxTime->installEventFilter(this);
    FTime = named(new QLineEdit(kDefaultTimeFormat, GroupBoxTime), "FTime");
    FTime->setGeometry(10, 22, 190, 23);
    makeLineField(FTime, 50);
    QFont bold = FTime->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    FTime->setFont(bold);
    FTime->installEventFilter(this);
    FTime1 = named(new QLineEdit(kTimeSampleDesign, GroupBoxTime), "FTime1");
    FTime1->setGeometry(10, 52, 190, 23);
    FTime1->setReadOnly(true);
    Times = named(new QPushButton(GroupBoxTime), "Times");
    Times->hide();
    auto* legend = new QLabel(GroupBoxTime);
    legend->setTextFormat(Qt::PlainText);
    legend->setText(QStringLiteral("Переменные:\n"
                                   "H - часов (24)   h - часов (12)\n"
                                   "mm - минут   ss - секунд   d - число\n"
                                   "M - месяц (цифры)   MM, M1 - месяц (букв.)\n"
                                   "DD - день недели (букв.)\n"
                                   "y - год (2 цифры)   yy - год (4 цифры)"));
    QFont small = legend->font();
    small.setPixelSize(10);
    legend->setFont(small);
    legend->setGeometry(208, 14, 210, 78);
    legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(Times, &QPushButton::clicked, this, &TForm2::TimesClick);
    connect(FTime, &QLineEdit::textChanged, this, [this](const QString& format) {
        // The sample follows every text change, loaded or typed. Only typing enables Apply and
        // updates the live format; Apply then stores this format together with the interval.
        TimesClick();
        if (m_loading)
            return;
        BitBtn5->setEnabled(true);
        emit timeFormatEdited(format);
    });
}

void TForm2::showTimeFormat(const QString& format)
{
    // Keeps the textChanged handler from treating the loaded format as an edit.
    m_loading = true;
    FTime->setText(format);
    TimesClick(); // also when the text stays the same
    m_loading = false;
}

void TForm2::TimesClick()
{
    QString sample;
    // When expansion fails, the previous sample stays.
    if (expandTimeFormat(FTime->text(), now(), &sample))
        FTime1->setText(sample);
}

void TForm2::showNotepadOptions(const QList<bool>& ticks, int intervalMs)
{
    m_loading = true;
    // Items are filled up to the shorter of the list and `ticks`. With no ticks, value(0) is false
    // and the speed box stays enabled.
    for (int i = 0; i < CheckListBox2->count() && i < ticks.size(); ++i)
        CheckListBox2->item(i)->setCheckState(ticks.at(i) ? Qt::Checked : Qt::Unchecked);
    GroupBoxSpeed->setEnabled(!ticks.value(0));
    UpDown3->setValue(intervalMs);
    // Set directly, because valueChanged does not fire when the spin box already holds intervalMs.
    Edit6->setText(QString::number(intervalMs));
    BitBtn5->setEnabled(false);
    m_loading = false;
}

QList<bool> TForm2::notepadTicks() const
{
    QList<bool> ticks;
    // One entry per item, in the order of kNotepadItems.
    for (int i = 0; i < CheckListBox2->count(); ++i)
        ticks << (CheckListBox2->item(i)->checkState() == Qt::Checked);
    return ticks;
}

void TForm2::buildCalendarPage(QWidget* page)
{
    RG1_Cald = named(new QGroupBox(QStringLiteral(" Начало недели "), page), "RG1_Cald");
    RG1_Cald->setGeometry(6, 6, 300, 48);
    monday = named(new QRadioButton(QStringLiteral("Понедельник"), RG1_Cald), "monday");
    monday->setGeometry(10, 20, 140, 20);
    sunday = named(new QRadioButton(QStringLiteral("Воскресенье"), RG1_Cald), "sunday");
    sunday->setGeometry(150, 20, 140, 20);
    // Checked before the group is connected, so this default sends no firstDayChosen.
    monday->setChecked(true);
    auto* group = new QButtonGroup(RG1_Cald);
    group->addButton(monday, 0);
    group->addButton(sunday, 1);
    // Toggled, not clicked: keyboard and screen-reader choices count as well.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit firstDayChosen(id);
    });
    BtnCalendarFont = named(new QPushButton(QStringLiteral("шрифт"), page), "BtnCalendarFont");
    BtnCalendarFont->setGeometry(336, 270, 92, 27);
    connect(BtnCalendarFont, &QPushButton::clicked, this, [this] { emit fontPanelAsked(QStringLiteral("Prazd")); });

    auto* label = new QLabel(QStringLiteral("Шаблон:"), page);
    label->move(6, 60);
    Memo2 = named(new QPlainTextEdit(page), "Memo2");
    Memo2->setGeometry(6, 78, 422, 186);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BtnLoadTemplate = named(new QPushButton(QStringLiteral("Загрузить"), page), "BtnLoadTemplate");
    BtnLoadTemplate->setGeometry(6, 270, 92, 27);
    BtnSaveTemplate = named(new QPushButton(QStringLiteral("Сохранить"), page), "BtnSaveTemplate");
    BtnSaveTemplate->setGeometry(102, 270, 92, 27);
    connect(Memo2, &QPlainTextEdit::textChanged, this, [this] {
        // Only user edits count; showTemplate loads text with m_loading set.
        if (!m_loading)
            emit templateEdited();
    });
    connect(BtnLoadTemplate, &QPushButton::clicked, this, &TForm2::templateLoadRequested);
    connect(BtnSaveTemplate, &QPushButton::clicked, this, &TForm2::templateSaveRequested);
}

void TForm2::showTemplate(const QStringList& lines)
{
    m_loading = true;
    // Lines are joined with '\n'; templateLines splits them again with editorLines.
    Memo2->setPlainText(lines.join(QLatin1Char('\n')));
    m_loading = false;
}

QStringList TForm2::templateLines() const
{
    return editorLines(Memo2->document());
}

void TForm2::showFirstDay(int index)
{
    // The group is the one created in buildCalendarPage. Blocking it stops firstDayChosen, which
    // would write the setting again. Any index other than 1 shows Monday.
    const QSignalBlocker block(RG1_Cald->findChild<QButtonGroup*>());
    (index == 1 ? sunday : monday)->setChecked(true);
}

void TForm2::buildRssPage(QWidget* page)
{
    ListUpdate = named(new QListWidget(page), "ListUpdate");
    ListUpdate->setGeometry(6, 6, 422, 232);
    ListUpdate->setContextMenuPolicy(Qt::CustomContextMenu);
    PM_RSS_Update = named(new QMenu(this), "PM_RSS_Update");
    RssUpdateDelete = PM_RSS_Update->addAction(QStringLiteral("Удалить"));
    RssUpdateDelete->setShortcut(QKeySequence::Delete);
    // Added to the list with a widget shortcut, so Delete removes a feed only while the list has
    // focus.
    RssUpdateDelete->setShortcutContext(Qt::WidgetShortcut);
    ListUpdate->addAction(RssUpdateDelete);
    auto* caption = new QLabel(QStringLiteral("Время обновления:"), page);
    caption->setGeometry(6, 252, 120, 20);
    SE_Update = named(new QSpinBox(page), "SE_Update");
    SE_Update->setGeometry(128, 250, 80, 24);
    SE_Update->setRange(1, 99999);
    SE_Update->setValue(1);
    auto* unit = new QLabel(QStringLiteral("мин"), page);
    unit->setGeometry(212, 252, 30, 20);
    SB_Time_Update = named(new QToolButton(page), "SB_Time_Update");
    SB_Time_Update->setText(QStringLiteral("Применить"));
    SB_Time_Update->setGeometry(250, 249, 92, 26);

    // The position arrives in viewport coordinates and is mapped to the screen for the popup.
    connect(ListUpdate, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { PM_RSS_Update->popup(ListUpdate->viewport()->mapToGlobal(p)); });
    connect(RssUpdateDelete, &QAction::triggered, this, [this] {
        const int row = ListUpdate->currentRow();
        // The feature removes the feed; the feeds' changed signal then refills the list through
        // showRssUpdates.
        if (row >= 0)
            emit rssRemoveRequested(row);
    });
    connect(SB_Time_Update, &QToolButton::clicked, this, [this] { emit rssIntervalApplied(SE_Update->value()); });
}

void TForm2::showRssUpdates(const QStringList& urls, int minutes)
{
    const int row = ListUpdate->currentRow();
    ListUpdate->clear();
    ListUpdate->addItems(urls);
    // The selection stays on the same row, clamped to the last one: with row 4 selected and five
    // feeds cut to four, row 3 is selected. With no earlier selection, none is made.
    if (row >= 0 && ListUpdate->count() > 0)
        ListUpdate->setCurrentRow(qMin(row, ListUpdate->count() - 1));
    // The spin box clamps the value to its 1..99999 range.
    SE_Update->setValue(minutes);
}
