/*
 * The phone book page shows the sorted names list (ListBox2, index for index with the ContactStore
 * lines) on the left and the selected contact on the right. A mode (Browsing, Viewing, Adding or
 * Editing) decides which fields and buttons are visible. showContact, addPress, editPress and DelT
 * move between the modes and change the store and ListBox2 by the same row. ADD reads the file on
 * a worker, and fillNames then lists the names in slices. Until that ends, m_loaded is false, the
 * page is disabled, and saves, exports and imports wait.
 */
#include "phonebook/phonebooktab.h"
#include "app/commandbutton.h"
#include "app/storesave.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/linefield.h"
#include "core/backgroundjob.h"
#include "core/buildsettings.h"
#include "core/codepagecheck.h"
#include "core/programpaths.h"
#include "core/safeurl.h"
#include "core/savemessage.h"
#include "core/textfile.h"
#include "desktop/desktop.h"
#include "phonebook/contactimport.h"
#include "phonebook/contactpictures.h"
#include "phonebook/phonebookexport.h"
#include "shared/exportnames.h"
#include "shared/progresswindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// The path is relative; storePath() resolves it through the context's program paths.
const QString kStoreFile = QStringLiteral("saves/telefon.sav");
const QString kHtmlFilter = QStringLiteral("HTML-файлы (*.html)");
const QString kImportFilter = QStringLiteral("Файл закладок Opera (*.adr)");
const QString kAllFilesFilter = QStringLiteral("Все файлы (*.*)");
// This starts as the detail fields' background. The look target in the feature later replaces it
// with the display highlight.
const QColor kSkyBlue(135, 206, 235);
// What a new contact's fields show until they are typed over.
const QString kNameHint = QStringLiteral("Имя");
const QString kPhoneHint = QStringLiteral("Телефон");
const QString kEmailHint = QStringLiteral("E-mail/ICQ");

// A name into the list at `row`. The list keeps its items in a QList, which
// copies a full block whole to make room at its front: the first row is made
// at the second one (as insertAt() in core/biglist.h does).
void insertName(QListWidget* list, int row, const QString& name)
{
    // Inserting at row 0 gives the same result as insertItem(0). For example, with ["Борис",
    // "Вера"], inserting "Аня" first adds "Борис" at row 1 and then renames row 0, giving ["Аня",
    // "Борис", "Вера"].
    if (row == 0 && list->count() > 0) {
        list->insertItem(1, list->item(0)->text());
        list->item(0)->setText(name);
        return;
    }
    list->insertItem(row, name);
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // All five command buttons get the same minimum width.
    b->setMinimumWidth(97);
    return b;
}

QLineEdit* detailField(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // These fields only display a contact; typing happens in the editors Edit4 to Edit6.
    e->setReadOnly(true);
    e->setFrame(false);
    QFont f = e->font();
    f.setPixelSize(16);
    f.setBold(true);
    e->setFont(f);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, kSkyBlue);
    e->setPalette(p);
    return e;
}

QLineEdit* editor(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // A pasted "&" is dropped as a typed one is: it could open a field
    // separator.
    makeLineField(e, 500, QStringLiteral("&"));
    return e;
}

StoredColor stored(const QColor& c)
{
    // Only red, green and blue are carried over; alpha is dropped.
    return StoredColor::fromRgb(c.red(), c.green(), c.blue());
}

} // namespace

PhoneBookTab::PhoneBookTab(AppContext& ctx, QWidget* parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("PhoneBookTab"));
    // The writer gets a callback rather than a copy of the lines, so it reads m_store when it asks
    // for them.
    m_writer = new StoreWriter(
        storePath(), [this] { return m_store.lines(); }, this);

    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    QFont listFont = ListBox2->font();
    listFont.setPixelSize(13);
    ListBox2->setFont(listFont);
    // Uniform item sizes let the view skip measuring each row, which matters for very long lists.
    ListBox2->setUniformItemSizes(true);
    // A list of a million names is laid out a part at a time, between
    // events, not in one go after each change.
    ListBox2->setLayoutMode(QListView::Batched);
    ListBox2->setBatchSize(5000);
    ListBox2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list and the contact share the page 2 : 3 whatever they hold.
    ListBox2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    Edit1 = detailField(this, "Edit1");
    Edit2 = detailField(this, "Edit2");
    Edit3 = detailField(this, "Edit3");
    ListBox3 = new QListWidget(this);
    ListBox3->setObjectName(QStringLiteral("ListBox3"));
    ListBox3->setCursor(Qt::PointingHandCursor);
    ListBox3->setFont(Edit3->font());
    ListBox3->setPalette(Edit3->palette());
    ListBox3->setFrameShape(QFrame::NoFrame);
    // ListBox3 holds the single link item. It is one line of Edit3 high, so it fits the same grid
    // cell as Edit3.
    ListBox3->setFixedHeight(Edit3->sizeHint().height());
    ListBox3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox3->setContextMenuPolicy(Qt::CustomContextMenu);

    Foto1 = new QToolButton(this);
    Foto1->setObjectName(QStringLiteral("Foto1"));
    Foto1->setAutoRaise(true);
    Foto1->setIconSize(QSize(16, 16));
    Foto1->setFixedSize(24, 24);
    Foto1->setContextMenuPolicy(Qt::CustomContextMenu);
    nameCommandButton(Foto1, QStringLiteral("Картинка"));

    Edit4 = editor(this, "Edit4");
    Edit5 = editor(this, "Edit5");
    Edit6 = editor(this, "Edit6");
    for (QLineEdit* e : { Edit4, Edit5, Edit6 })
        e->installEventFilter(this);

    BitBtn5 = button(this, "BitBtn5", QStringLiteral("Настройки"));
    BitBtn6 = button(this, "BitBtn6", QStringLiteral("Добавить"));
    BitBtn9 = button(this, "BitBtn9", QStringLiteral("Изменить"));
    BitBtn8 = button(this, "BitBtn8", QStringLiteral("Удалить"));
    BitBtn7 = button(this, "BitBtn7", QStringLiteral("Отмена"));
    Label9 = new QLabel(this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setTextFormat(Qt::PlainText);
    TelFileOS = new QLineEdit(this);
    TelFileOS->setObjectName(QStringLiteral("TelFileOS"));
    TelFileOS->hide();

    Pop_Tel = new QMenu(this);
    Pop_Tel->setObjectName(QStringLiteral("Pop_Tel"));
    Pop_Tel->addAction(QStringLiteral("Добавить"), this, &PhoneBookTab::addPress);
    Pop_Tel->addAction(QStringLiteral("Сохранить как HTML документ"), this, &PhoneBookTab::exportHtml);
    TelFile = new QMenu(this);
    TelFile->setObjectName(QStringLiteral("TelFile"));
    FotoFile = TelFile->addAction(QStringLiteral("Присоединить файл к имени"), this, &PhoneBookTab::attachFile);
    FotoFile->setObjectName(QStringLiteral("FotoFile"));
    Tel_Copy_to_Clip = new QMenu(this);
    Tel_Copy_to_Clip->setObjectName(QStringLiteral("Tel_Copy_to_Clip"));
    Tel_Copy_to_Clip->addAction(QStringLiteral("Копировать в буфер"), this, &PhoneBookTab::copyLink);

    // Names at the left with the count below; the contact at the right.
    for (QWidget* w : std::initializer_list<QWidget*> { Edit1, Edit2, Edit3, ListBox3, Edit4, Edit5, Edit6 })
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    auto* details = new QGridLayout;
    // Each grid cell holds a display widget and its editor on top of each other. setMode() shows
    // only one of them.
    details->addWidget(Edit1, 0, 0);
    details->addWidget(Edit4, 0, 0);
    details->addWidget(Edit2, 1, 0);
    details->addWidget(Edit5, 1, 0);
    details->addWidget(Edit3, 2, 0);
    details->addWidget(ListBox3, 2, 0);
    details->addWidget(Edit6, 2, 0);
    details->addWidget(Foto1, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : { BitBtn5, BitBtn6, BitBtn9, BitBtn8, BitBtn7 })
        buttons->addWidget(b);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->addLayout(details);
    right->addLayout(buttons);
    right->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(ListBox2, 1);
    left->addWidget(Label9);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    // The stretch factors 2 and 3 split the page width between the names and the contact.
    page->addLayout(left, 2);
    page->addLayout(right, 3);

    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &PhoneBookTab::showContact);
    connect(ListBox2, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { Pop_Tel->popup(ListBox2->viewport()->mapToGlobal(at)); });
    connect(ListBox3, &QListWidget::itemClicked, this, &PhoneBookTab::openLink);
    connect(ListBox3, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { Tel_Copy_to_Clip->popup(ListBox3->viewport()->mapToGlobal(at)); });
    connect(Foto1, &QToolButton::clicked, this, &PhoneBookTab::fotoClick);
    connect(Foto1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { TelFile->popup(Foto1->mapToGlobal(at)); });
    connect(BitBtn5, &QPushButton::clicked, this, &PhoneBookTab::settingsRequested);
    connect(BitBtn6, &QPushButton::clicked, this, &PhoneBookTab::addPress);
    connect(BitBtn9, &QPushButton::clicked, this, &PhoneBookTab::editPress);
    connect(BitBtn8, &QPushButton::clicked, this, &PhoneBookTab::askDelete);
    connect(BitBtn7, &QPushButton::clicked, this, &PhoneBookTab::cancel);
    // The filter turns Return or Enter on the names list into showContact().
    ListBox2->installEventFilter(this);

    // The save dialog is not native and does not confirm overwriting; the file name is then
    // adjusted by htmlExportFileName().
    saveFileDialog = [this](const QString& filter, PathChosen chosen) {
        askForFile(this, this,
            FileChoice::save(filter, QString(), QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite),
            std::move(chosen));
    };
    openFileDialog = [this](const QString& filter, PathChosen chosen) {
        askForFile(this, this, FileChoice::open(filter), std::move(chosen));
    };

    m_progress = new TForm4(this);
    // The page starts in browsing with a count of 0 until loadStore() runs.
    setMode(Mode::Browsing);
    AllTel();
}

PhoneBookTab::~PhoneBookTab() = default;

QString PhoneBookTab::storePath() const
{
    return m_ctx.paths.file(kStoreFile);
}

bool PhoneBookTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The editors drop a typed "&": it would open a field separator.
        if ((watched == Edit4 || watched == Edit5 || watched == Edit6) && key->text().contains(QLatin1Char('&')))
            return true;
        // Return or Enter on the names list opens the current contact, the same as a double click.
        if (watched == ListBox2 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            showContact();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

qsizetype PhoneBookTab::selectedIndex() const
{
    const QListWidgetItem* item = ListBox2->currentItem();
    // A current item that is not selected, as after clearSelection(), counts as no selection and
    // gives -1.
    return item && item->isSelected() ? ListBox2->row(item) : -1;
}

void PhoneBookTab::selectContact(qsizetype index)
{
    if (index < 0 || index >= ListBox2->count()) {
        // Any index outside the list, including -1, clears both the current row and the selection,
        // so selectedIndex() then returns -1.
        ListBox2->setCurrentRow(-1);
        ListBox2->clearSelection();
        return;
    }
    ListBox2->setCurrentRow(int(index));
    ListBox2->scrollToItem(ListBox2->currentItem());
}

void PhoneBookTab::loadStore()
{
    m_currentPicture = 0;
    ADD();
}

void PhoneBookTab::reloadStore()
{
    // Browsing comes first, so an open editor is dropped. The lines read again may no longer hold
    // the row it was editing.
    setMode(Mode::Browsing);
    loadStore();
}

void PhoneBookTab::ADD()
{
    // The file is read and sorted on a worker: a book of a million contacts
    // takes seconds. Until its names are all in the list the page is not
    // ready: it takes no edit, and what asks for the book waits.
    m_loaded = false;
    // Disabling the page blocks edits while reading. The emptied list makes the count show 0.
    setEnabled(false);
    ListBox2->clear();
    AllTel();
    struct Read
    {
        ContactStore store;
        ContactStore::LoadResult result = ContactStore::LoadResult::Missing;
        QString error;
    };
    const QString path = storePath();
    // The result goes back to the UI thread in a shared_ptr; the store is moved into m_store only
    // when it was loaded.
    runInBackground<std::shared_ptr<Read>>(
        this,
        [path](ProgressSink*) {
            auto read = std::make_shared<Read>();
            read->result = read->store.load(path, &read->error);
            return read;
        },
        [this, path](const std::shared_ptr<Read>& read) {
            // For Missing and Failed, m_store keeps what it already held, and fillNames lists
            // that.
            if (read->result == ContactStore::LoadResult::Failed)
                m_ctx.confirm.showMessage(readFailedMessage(path, read->error));
            else if (read->result == ContactStore::LoadResult::Loaded)
                m_store = std::move(read->store);
            // fillNames runs in every case, so the page is enabled again even after a failure.
            fillNames(0);
        });
}

void PhoneBookTab::fillNames(qsizetype from)
{
    // A slice at a time, so the window answers between them.
    constexpr qsizetype kSlice = 20000;
    // With kSlice 20000, a book of 45,000 names fills in three passes starting at 0, 20000 and
    // 40000; the third pass ends the load.
    const QStringList& names = m_store.names();
    ListBox2->setUpdatesEnabled(false);
    ListBox2->addItems(names.mid(from, kSlice));
    ListBox2->setUpdatesEnabled(true);
    AllTel();
    if (from + kSlice < names.size()) {
        // A zero timer runs the next slice after the events already waiting.
        QTimer::singleShot(0, this, [this, from] { fillNames(from + kSlice); });
        return;
    }
    m_loaded = true;
    setEnabled(true);
    // The queue is taken before running it. A callback that calls whenLoaded() again then runs at
    // once, because m_loaded is already true, and does not add to the list being walked.
    const QList<std::function<void()>> waiting = std::exchange(m_whenLoaded, {});
    for (const auto& run : waiting)
        run();
    emit loaded();
}

void PhoneBookTab::whenLoaded(std::function<void()> run)
{
    // Work such as an export asked for during loading is queued here and runs at the end of
    // fillNames().
    if (m_loaded)
        run();
    else
        m_whenLoaded.append(std::move(run));
}

void PhoneBookTab::refreshNames()
{
    ListBox2->setUpdatesEnabled(false);
    ListBox2->clear();
    // All names are listed again in one go; the import uses this after rows have moved.
    ListBox2->addItems(m_store.names());
    ListBox2->setUpdatesEnabled(true);
}

void PhoneBookTab::AllTel()
{
    // The count is of ListBox2's rows, not of the store, so during a slice fill it shows how many
    // names are listed so far.
    Label9->setText(contactCountText(ListBox2->count()));
}

void PhoneBookTab::saveStore()
{
    if (!m_loaded)
        return; // never the empty list over a book still being read
    // When beforeSave refuses, nothing is written.
    if (beforeSave && !beforeSave())
        return;
    saveStoreInBackground(m_ctx, *m_writer);
}

void PhoneBookTab::reportSaveFailure(const QString& path, const QString& reason)
{
    m_ctx.confirm.showMessage(saveFailedMessage(path, reason));
}

void PhoneBookTab::showPicture(int index)
{
    // An index outside 0 to 16 gives a null pixmap, and so an empty icon.
    Foto1->setIcon(QIcon(contactPicture(index)));
}

void PhoneBookTab::setMode(Mode mode)
{
    m_mode = mode;
    const bool viewing = mode == Mode::Viewing;
    const bool editing = mode == Mode::Adding || mode == Mode::Editing;
    // The detail fields are hidden in every mode except Viewing. showContact() shows them itself
    // after setMode(), because whether Edit3 or ListBox3 appears depends on the contact.
    if (!viewing) {
        for (QWidget* w : { static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3),
                 static_cast<QWidget*>(ListBox3) })
            w->hide();
    }
    for (QLineEdit* e : { Edit4, Edit5, Edit6 })
        e->setVisible(editing);
    Foto1->setVisible(viewing || editing);
    FotoFile->setEnabled(editing);
    // The names list is disabled while adding or editing, so the selection that editPress()
    // commits cannot move.
    ListBox2->setEnabled(!editing);
    // Browsing shows settings and add. Viewing shows edit, delete and cancel. Adding shows
    // settings, add (which commits) and cancel. Editing shows edit (which commits) and cancel.
    BitBtn5->setVisible(mode == Mode::Browsing || mode == Mode::Adding);
    BitBtn6->setVisible(mode == Mode::Browsing || mode == Mode::Adding);
    BitBtn9->setVisible(viewing || mode == Mode::Editing);
    BitBtn8->setVisible(viewing);
    BitBtn7->setVisible(mode != Mode::Browsing);
}

void PhoneBookTab::showContact()
{
    // The previous link and picture field are cleared before any early return, so a refused call
    // leaves nothing of the last contact behind.
    ListBox3->clear();
    TelFileOS->clear();
    const qsizetype i = selectedIndex();
    if (i < 0 || m_mode == Mode::Adding || m_mode == Mode::Editing)
        return;
    const Contact c = SplitContact(m_store.lines().at(i));
    Edit1->setText(c.name);
    Edit2->setText(c.phone);
    Edit1->setCursorPosition(0);
    Edit2->setCursorPosition(0);
    // A link field goes into ListBox3, where a click opens it, instead of into Edit3.
    const bool link = isLinkField(c.email);
    if (link) {
        ListBox3->addItem(c.email);
    } else {
        Edit3->setText(c.email);
        Edit3->setCursorPosition(0);
    }
    m_currentPicture = pictureIndex(c.picture);
    // TelFileOS holds the picture field as it will be written back. For example, "5" stays "5",
    // while "C:/a.txt" or " 5" gives 16 and keeps its text as a path.
    TelFileOS->setText(m_currentPicture == kAttachedFile ? c.picture : QString::number(m_currentPicture));
    showPicture(m_currentPicture);
    setMode(Mode::Viewing);
    Edit1->show();
    Edit2->show();
    Edit3->setVisible(!link);
    ListBox3->setVisible(link);
}

QString PhoneBookTab::editedLine() const
{
    Contact c;
    c.name = Edit4->text();
    c.phone = Edit5->text();
    c.email = Edit6->text();
    // The editors' text is taken as it stands here, unlike editedContact(), which removes the
    // hints.
    c.picture = m_currentPicture == kAttachedFile ? TelFileOS->text() : QString::number(m_currentPicture);
    return contactLine(c);
}

std::optional<Contact> PhoneBookTab::editedContact() const
{
    if (m_mode != Mode::Adding && m_mode != Mode::Editing)
        return std::nullopt;
    Contact c;
    c.name = Edit4->text();
    c.phone = Edit5->text();
    c.email = Edit6->text();
    // In Adding mode, a field still showing its hint counts as empty, so an untouched new contact
    // has all three fields empty.
    if (m_mode == Mode::Adding) {
        for (const auto& [field, hint] : { std::pair { &c.name, &kNameHint }, std::pair { &c.phone, &kPhoneHint },
                 std::pair { &c.email, &kEmailHint } }) {
            if (*field == *hint)
                field->clear();
        }
    }
    return c;
}

void PhoneBookTab::addPress()
{
    // Add does nothing while a contact is being edited.
    if (m_mode == Mode::Editing)
        return;
    // The first press opens the editors with hints and picture 0; a second press while Adding
    // stores the contact.
    if (m_mode != Mode::Adding) {
        Edit4->setText(kNameHint);
        Edit5->setText(kPhoneHint);
        Edit6->setText(kEmailHint);
        m_currentPicture = 0;
        TelFileOS->setText(QStringLiteral("0"));
        showPicture(0);
        setMode(Mode::Adding);
        Edit4->setFocus();
        Edit4->selectAll();
    } else {
        // The list changes by the one name: a book of a million names is not
        // listed again.
        const qsizetype at = m_store.insert(editedLine());
        saveStore();
        insertName(ListBox2, int(at), m_store.names().at(at));
        selectContact(at);
        setMode(Mode::Browsing);
    }
    AllTel();
}

void PhoneBookTab::editPress()
{
    // Without a selected row, neither viewing nor committing an edit can go on.
    const qsizetype i = selectedIndex();
    if (i < 0)
        return;
    if (m_mode == Mode::Viewing) {
        const Contact c = SplitContact(m_store.lines().at(i));
        Edit4->setText(c.name);
        Edit5->setText(c.phone);
        Edit6->setText(c.email);
        // The picture of the selected contact: the names list stays enabled
        // while viewing, so the selection may have moved since it was shown,
        // and another contact's attached file must not move over.
        m_currentPicture = pictureIndex(c.picture);
        TelFileOS->setText(m_currentPicture == kAttachedFile ? c.picture : QString::number(m_currentPicture));
        showPicture(m_currentPicture);
        setMode(Mode::Editing);
        Edit4->setFocus();
    } else if (m_mode == Mode::Editing) {
        // The edited line is removed and inserted again because it may now sort elsewhere. For
        // example, renaming "Борис" at row 1 to "Аня" removes row 1 and inserts at row 0.
        m_store.removeAt(i);
        const qsizetype at = m_store.insert(editedLine());
        saveStore();
        // takeItem() hands over the item, so it is deleted here. This comes before insertName(),
        // so the list's rows match the store after removeAt().
        delete ListBox2->takeItem(int(i));
        insertName(ListBox2, int(at), m_store.names().at(at));
        setMode(Mode::Browsing);
        selectContact(at);
    }
}

void PhoneBookTab::askDelete()
{
    const qsizetype i = selectedIndex();
    if (i < 0)
        return;
    // The question is tagged "delT". Confirming it runs DelT() through the action the feature
    // registered.
    m_ctx.confirm.askQuestion(
        QStringLiteral("Удалить \"") + m_store.names().at(i) + QStringLiteral("\" из списка?"), QStringLiteral("delT"));
}

void PhoneBookTab::DelT()
{
    // An answer that arrives while the book is being read again is ignored.
    if (!m_loaded)
        return;
    const qsizetype i = selectedIndex();
    if (i >= 0) {
        m_store.removeAt(i);
        saveStore();
        setMode(Mode::Browsing);
        delete ListBox2->takeItem(int(i));
    }
    // After deleting row i, row i - 1 is selected; deleting row 0 sets no selection here.
    if (i > 0)
        selectContact(i - 1);
    AllTel();
}

void PhoneBookTab::cancel()
{
    setMode(Mode::Browsing);
}

void PhoneBookTab::fotoClick()
{
    if (m_mode == Mode::Viewing) {
        const QString path = TelFileOS->text();
        // In viewing, the picture button opens the attached file, and only if its path is an
        // existing file.
        if (m_currentPicture == kAttachedFile && QFileInfo(path).isFile())
            m_ctx.desktop.openWithShell(path);
        return;
    }
    if (m_mode != Mode::Adding && m_mode != Mode::Editing)
        return;
    // The picture cycles through 0 to 15; 15 goes on to 0. An attached file (16) also goes to 0,
    // and its path is replaced in TelFileOS.
    ++m_currentPicture;
    if (m_currentPicture >= kAttachedFile || m_currentPicture < 0)
        m_currentPicture = 0;
    showPicture(m_currentPicture);
    TelFileOS->setText(QString::number(m_currentPicture));
}

void PhoneBookTab::attachFile()
{
    if (m_mode != Mode::Adding && m_mode != Mode::Editing)
        return;
    openFileDialog(kAllFilesFilter, [this](const QString& path) { attachChosenFile(path); });
}

void PhoneBookTab::attachChosenFile(const QString& path)
{
    // The mode is checked again because the dialog may finish after the editor has been closed.
    if (path.isEmpty() || (m_mode != Mode::Adding && m_mode != Mode::Editing))
        return;
    // A path stored with "?" in it would name no file.
    if (const QString refusal = unstorablePathMessage(path); !refusal.isEmpty()) {
        m_ctx.confirm.showMessage(refusal);
        return;
    }
    m_currentPicture = kAttachedFile;
    showPicture(kAttachedFile);
    TelFileOS->setText(path);
}

void PhoneBookTab::openLink()
{
    if (ListBox3->count() == 0)
        return;
    // An empty result from safeOpenAddress() means nothing is opened.
    const QString address = safeOpenAddress(ListBox3->item(0)->text());
    if (!address.isEmpty())
        m_ctx.desktop.openWithShell(address);
}

void PhoneBookTab::copyLink()
{
    if (ListBox3->count() > 0)
        m_ctx.desktop.setClipboardText(ListBox3->item(0)->text());
}

void PhoneBookTab::exportHtml()
{
    if (!m_loaded) {
        // Asked for while loading, the export waits and runs again once the book is in.
        whenLoaded([this] { exportHtml(); });
        return;
    }
    emit showTabRequested();
    saveFileDialog(kHtmlFilter, [this](const QString& chosen) { writeHtml(chosen); });
}

void PhoneBookTab::writeHtml(const QString& chosen)
{
    if (chosen.isEmpty())
        return;
    PhoneBookLook look;
    const QFont f = ListBox2->font();
    // ListBox2's font is set in pixels, so pointSize() is -1 and pixels are converted at 96 dpi.
    // For example, 13 px gives qRound(9.75), which is 10 pt.
    look.fontSize = f.pointSize() > 0 ? f.pointSize() : qRound(f.pixelSize() * 72.0 / 96.0);
    look.fontName = f.family();
    look.fontColor = stored(ListBox2->palette().color(QPalette::Text));
    look.background = stored(ListBox2->palette().color(QPalette::Base));
    // The page background takes the detail fields' colour, which the look target sets to the
    // display highlight.
    look.highlight = stored(Edit1->palette().color(QPalette::Base));
    const QString path = htmlExportFileName(chosen);
    // The page is made and written on a worker thread from a copy of the lines.
    runInBackground<QString>(
        this,
        [lines = m_store.lines(), look, path](ProgressSink* progress) {
            QString error;
            // A failed write that gives no reason still gets a message, so the empty string means
            // success only.
            if (!writeTextLines(path, phoneBookAsHtml(lines, look, QStringLiteral(DORVEK_SITE_URL), progress), &error)
                && error.isEmpty())
                error = QStringLiteral("файл не записан");
            return error;
        },
        [this, path](const QString& error) {
            // On success the written page is opened, and on failure the reason is shown;
            // exportDone is emitted either way.
            if (error.isEmpty())
                m_ctx.desktop.openWithShell(path);
            else
                reportSaveFailure(path, error);
            emit exportDone(path);
        },
        m_progress);
}

void PhoneBookTab::importContacts()
{
    if (!m_loaded) {
        whenLoaded([this] { importContacts(); });
        return;
    }
    emit showTabRequested();
    openFileDialog(kImportFilter, [this](const QString& path) { importContactsFrom(path); });
}

void PhoneBookTab::importContactsFrom(const QString& path)
{
    if (path.isEmpty())
        return;
    QByteArray bytes;
    QString error;
    if (!readFileBytes(path, &bytes, &error)) {
        m_ctx.confirm.showMessage(readFailedMessage(path, error));
        return;
    }
    const ContactImport import = readContactList(bytes);
    // A file too short to check is dropped without a message.
    if (import.result == ContactImport::TooShort)
        return;
    if (import.result == ContactImport::NotContactList) {
        m_ctx.confirm.showMessage(QStringLiteral("Файл не является\n\rконтакт листом Opera!"));
        return;
    }
    // An open editor is closed because the rows are about to move under it.
    if (m_mode == Mode::Adding || m_mode == Mode::Editing)
        cancel();
    // One sort of old and new lines together: the same order as inserting
    // each new line after its equals, without a search per line.
    m_store.setLines(m_store.lines() + import.contactLines);
    // After the save, every name is listed again, since the import can put new rows anywhere in
    // the list.
    saveStore();
    refreshNames();
    AllTel();
}
