/*
 * A non-modal, always-on-top dialog that takes a query and selects the best matching contact on
 * the phone book page. find() shows the dialog and centres it; typing in it only sets m_changed.
 * The main tick calls tick(), which runs Serch() once the book is loaded, and searchAgain() runs
 * Serch() directly. Serch() reads the page's store, picks the name or phone search from the radio
 * buttons, and passes the found index, or -1, to selectContact().
 */
#include "phonebook/contactsearchwindow.h"

#include "phonebook/contactsearch.h"
#include "phonebook/phonebooktab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TForm5::TForm5(PhoneBookTab& phoneBook, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_phoneBook(phoneBook)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Найти:"));
    setFixedSize(360, 140);
    setModal(false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(500);
    Radio1Name = new QRadioButton(QStringLiteral("По имени"), Panel1);
    Radio1Name->setObjectName(QStringLiteral("Radio1Name"));
    Radio1Phone = new QRadioButton(QStringLiteral("По номеру"), Panel1);
    Radio1Phone->setObjectName(QStringLiteral("Radio1Phone"));
    Radio1Name->setChecked(true);
    auto* radio = new QButtonGroup(this);
    radio->setObjectName(QStringLiteral("Radio1"));
    radio->addButton(Radio1Name, 0);
    radio->addButton(Radio1Phone, 1);
    CheckBox1 = new QCheckBox(QStringLiteral(" Учитывать\nрегистр"), Panel1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Close = new QPushButton(QStringLiteral("Закрыть"), this);
    Close->setObjectName(QStringLiteral("Close"));
    Close->setAutoDefault(false);

    auto* grid = new QGridLayout(Panel1);
    grid->addWidget(Edit1, 0, 0, 1, 3);
    grid->addWidget(Radio1Name, 1, 0);
    grid->addWidget(Radio1Phone, 1, 1);
    grid->addWidget(CheckBox1, 1, 2);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(Panel1);
    box->addWidget(Close, 0, Qt::AlignHCenter);

    // Typing only marks the query as changed, and the next tick runs the search. This keeps a
    // search from running on every keystroke.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { m_changed = true; });
    // The case check box matters only for name search (id 0). Choosing phone search disables it,
    // because searchByPhone always matches case.
    connect(radio, &QButtonGroup::idClicked, this, [this](int id) { CheckBox1->setEnabled(id == 0); });
    // Closing only hides the window, so the query and options stay for the next find() or
    // searchAgain().
    connect(Close, &QPushButton::clicked, this, &QWidget::hide);
}

void TForm5::find()
{
    // The window is centred on the owner's top-level window. Without a parent it keeps its current
    // position.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect r = owner->frameGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
    Edit1->setFocus();
}

void TForm5::applyTheme()
{
    // Falls back to theme 0 when no themeSource has been set.
    const ThemeColors theme = themeSource ? themeSource() : themeColors(0);
    applyThemeColors(this, Panel1, theme.title, theme.window);
}

void TForm5::showEvent(QShowEvent* e)
{
    applyTheme();
    QDialog::showEvent(e);
}

void TForm5::searchAgain()
{
    if (Edit1->text().isEmpty())
        find();
    else
        Serch();
}

void TForm5::tick()
{
    // m_changed stays set while the book loads, so the first tick after loading runs the search
    // that is waiting.
    if (!m_phoneBook.isLoaded())
        return; // the query waits for the book
    if (m_changed && !Edit1->text().isEmpty())
        Serch();
    // The flag is cleared even when the query is empty, so clearing the field does not start a
    // search later.
    m_changed = false;
}

void TForm5::Serch()
{
    const QString query = Edit1->text();
    // cancel() puts the page back in browsing, which enables the names list again before a row is
    // selected. An empty query scores 0 everywhere, so selectContact(-1) only clears the
    // selection.
    if (!query.isEmpty())
        m_phoneBook.cancel();
    const ContactStore& store = m_phoneBook.store();
    const qsizetype best = Radio1Phone->isChecked() ? searchByPhone(store.lines(), query)
                                                    : searchByName(store.names(), query, CheckBox1->isChecked());
    m_phoneBook.selectContact(best);
}
