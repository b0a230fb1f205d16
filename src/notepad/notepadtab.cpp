#include "notepad/notepadtab.h"

#include "core/backgroundjob.h"

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "app/mainlayout.h"
#include "app/maintick.h"
#include "core/buildsettings.h"
#include "core/clock.h"
#include "core/option.h"
#include "core/programpaths.h"
#include "core/safeurl.h"
#include "core/savemessage.h"
#include "core/settingsstore.h"
#include "core/textfile.h"
#include "desktop/desktop.h"
#include "desktop/picture.h"
#include "notepad/notepadexport.h"
#include "notepad/notepadprint.h"
#include "notepad/notepadrules.h"
#include "notepad/pagelistwindow.h"
#include "shared/dateformat.h"
#include "shared/notepadoptions.h"
#include "shared/progresswindow.h"
#include "shared/textlinks.h"

#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <utility>

namespace {

const QString kStoreFile = QStringLiteral("saves/blocknot.sav");
const QString kTextFilter = QStringLiteral("Текстовый документ (*.txt)");
const QString kHtmlFilter = QStringLiteral("HTML документ (*.HTML)");
// The tab's left edge inside the tab control (its frame).
constexpr int kLeftInTabs = 4;
const QString kNoPrinter = QStringLiteral("Не найдено устройство для печати!");
const QString kSettingsNotYet = QStringLiteral("Настройки блокнота появятся в окне настроек");

QPushButton* tabButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->resize(97, 25);
    return b;
}

} // namespace

void NotepadMemo::mouseDoubleClickEvent(QMouseEvent* e)
{
    QPlainTextEdit::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QTextCursor at = cursorForPosition(e->position().toPoint());
    const QTextBlock block = at.block();
    const QString text = block.text();
    int start = at.positionInBlock();
    int end = start;
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    if (end > start) {
        QTextCursor word(block);
        word.setPosition(block.position() + start);
        word.setPosition(block.position() + end, QTextCursor::KeepAnchor);
        setTextCursor(word);
    }
    emit wordDoubleClicked(e->globalPosition().toPoint());
}

NotepadTab::NotepadTab(AppContext& ctx, QWidget* parent)
    : QWidget(parent)
    , m_ctx(ctx)
    , m_session(ctx.paths.file(kStoreFile))
    , m_timeSample(kTimeSampleDesign)
{
    setObjectName(QStringLiteral("NotepadTab"));

    Memo1 = new NotepadMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFrameShape(QFrame::NoFrame);
    QFont memoFont(QStringLiteral("MS Sans Serif"));
    memoFont.setPixelSize(13);
    // Set, not inherited: the main window's font is bold, the page text is not.
    memoFont.setWeight(QFont::Normal);
    memoFont.setItalic(false);
    Memo1->setFont(memoFont);
    setWordWrap(false);

    BitBtn3 = tabButton(this, "BitBtn3", QStringLiteral("Настройки"));
    // Nothing opens the settings window yet: the button waits for a receiver
    // of settingsRequested() (see connectNotify()).
    BitBtn3->setEnabled(false);
    BitBtn3->setToolTip(kSettingsNotYet);
    BitBtn1 = tabButton(this, "BitBtn1", QStringLiteral("Печать"));
    BitBtn2 = tabButton(this, "BitBtn2", QStringLiteral("Сохранить"));
    m_modifiedIcon = pictureIcon(QStringLiteral(":/icons/save-modified.png"));
    m_savedIcon = pictureIcon(QStringLiteral(":/icons/save-saved.png"));
    BitBtn2->setIcon(m_savedIcon);
    BitBtn2->setProperty("picture", QStringLiteral("saved"));
    BitBtn2->setEnabled(false);

    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    QFont tickerFont = Label10->font();
    tickerFont.setPixelSize(13);
    Label10->setFont(tickerFont);
    QPalette lp = Label10->palette();
    lp.setColor(QPalette::WindowText, Qt::gray);
    Label10->setPalette(lp);
    Label10->setFixedSize(81, 16);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &NotepadTab::tickerStep);
    // The ticker moves only while it is on screen: switched off, on another
    // tab, or with the window hidden or minimized nothing wakes up for it.
    Label10->installEventFilter(this);

    m_printMenu = new QMenu(this);
    m_printMenu->setObjectName(QStringLiteral("PrintMenu"));
    m_printMenu->addAction(QStringLiteral("Настройка печати"), this, &NotepadTab::printSetup);
    m_printMenu->addAction(QStringLiteral("Печать"), this, &NotepadTab::printPage);

    m_linkMenu = new QMenu(this);
    m_linkMenu->setObjectName(QStringLiteral("LinkMenu"));
    m_linkAction = m_linkMenu->addAction(QStringLiteral("Открыть"), this, &NotepadTab::openLink);

    m_progress = new TForm4(this);
    m_pageList = new TForm7(ctx, m_session, this);
    connect(m_pageList, &TForm7::pageChosen, this, &NotepadTab::openChosenPage);
    connect(&m_session, &NotepadSession::pageRenamed, this, [this](const QString&, const QString& newName) {
        if (m_session.openPage() == newName)
            Label10->setText(newName);
    });
    connect(&m_session, &NotepadSession::pageRemoved, this, [this] { Memo1->setEnabled(false); });

    connect(Memo1->document(), &QTextDocument::contentsChanged, this, &NotepadTab::onTextChanged);
    m_take = new PageTextTake(Memo1->document(), this);
    connect(m_take, &PageTextTake::taken, this, [this](const QString& text) {
        savePageText(text);
        for (const auto& then : std::exchange(m_afterTake, {}))
            then();
    });
    // A page renamed or removed from the page list gets the text taken for
    // it first, as it would have had from a save that took it at once.
    m_session.beforeChange = [this] { settleTake(); };
    connect(Memo1, &NotepadMemo::wordDoubleClicked, this, &NotepadTab::showLinkMenu);
    connect(BitBtn2, &QPushButton::clicked, this, &NotepadTab::save);
    connect(BitBtn3, &QPushButton::clicked, this, &NotepadTab::settingsRequested);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { m_printMenu->popup(QCursor::pos() + QPoint(2, 2)); });

    saveFileDialog = [this](const QString& filter, const QString& proposed, PathChosen chosen) {
        // The program appends the extension and asks about the file it really
        // writes; the dialog asks nothing about the name chosen.
        askForFile(this, this,
            FileChoice::save(filter, proposed, QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite),
            std::move(chosen));
    };
    openFileDialog = [this](const QString& filter, const QString&, PathChosen chosen) {
        askForFile(this, this, FileChoice::open(filter), std::move(chosen));
    };
    hasPrinter = [] { return systemHasPrinter(); };
    printSetupDialog = [this](QPrinter& p) {
        // Modal to the program, without an event loop of its own; "OK"
        // sets the printer up.
        auto* dialog = new QPrintDialog(&p, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setModal(true);
        dialog->show();
    };
}

NotepadTab::~NotepadTab() = default;

bool NotepadTab::isModified() const
{
    return Memo1->document()->isModified();
}

QString NotepadTab::selectedText() const
{
    QString s = Memo1->textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return s;
}

QPlainTextEdit* NotepadTab::memo()
{
    return Memo1;
}

QStringList NotepadTab::pageLines() const
{
    const QTextDocument* doc = Memo1->document();
    if (doc->isEmpty())
        return {};
    // One pass over the raw text (blocks end in paragraph separators, no
    // blank or nbsp changed) is much faster than asking every block on a
    // page of a million lines.
    // A line break typed with Shift+Enter stays inside its block as a line
    // separator, which the code page cannot hold: it ends a line as well.
    QString raw = doc->toRawText();
    raw.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    return raw.split(QChar::ParagraphSeparator);
}

bool NotepadTab::saveEnabled() const
{
    return BitBtn2->isEnabled();
}

void NotepadTab::setSaveEnabled(bool on)
{
    BitBtn2->setEnabled(on);
}

void NotepadTab::markNotModified()
{
    Memo1->document()->setModified(false);
}

void NotepadTab::clearText()
{
    settleTake();
    Memo1->clear();
    Memo1->document()->setModified(false);
}

void NotepadTab::onTextChanged()
{
    ++m_edits;
    if (!Memo1->document()->isModified())
        return;
    if (!BitBtn2->isEnabled() || BitBtn2->property("picture") != QLatin1String("modified")) {
        BitBtn2->setEnabled(true);
        BitBtn2->setIcon(m_modifiedIcon);
        BitBtn2->setProperty("picture", QStringLiteral("modified"));
    }
}

void NotepadTab::loadStore()
{
    QString error;
    if (!m_session.load(&error))
        m_ctx.confirm.showMessage(readFailedMessage(m_session.path(), error));
    markNotModified();
    setSaveEnabled(false);
    const SettingsStore& s = m_ctx.settings;
    setWordWrap(kWordWrap.read(s));
    setTickerVisible(kTickerVisible.read(s));
    setTickerInterval(kTickerInterval.read(s));
}

void NotepadTab::reloadStore()
{
    settleTake();
    QString error;
    if (!m_session.load(&error))
        m_ctx.confirm.showMessage(readFailedMessage(m_session.path(), error));
    QString page = openPageName();
    if (!page.isEmpty() && !store().hasPage(page))
        page.clear();
    m_session.setOpenPage(page);
    Memo1->setPlainText(store().pageText(page).join(QLatin1Char('\n')));
    markNotModified();
    setSaveEnabled(false);
    BitBtn2->setIcon(m_savedIcon);
    BitBtn2->setProperty("picture", QStringLiteral("saved"));
    if (m_pageList->isVisible())
        m_pageList->ListNameTitle();
}

bool NotepadTab::writeUserVersion(const QString& path, QString* error) const
{
    const QTextDocument* doc = Memo1->document();
    const QString text = doc->isEmpty() ? QString() : doc->toRawText();
    NotepadStore book = store();
    if (isModified())
        book.savePageText(openPageName(), text);
    if (!book.changedOnDisk())
        return book.write(path, nullptr, error);
    NotepadStore page;
    page.savePageText(openPageName(), text);
    return page.write(path, nullptr, error);
}

void NotepadTab::openStartPage()
{
    OpenBookStr(kKeepOpenPage.read(m_ctx.settings) ? kOpenPage.read(m_ctx.settings) : QString());
}

void NotepadTab::OpenBookStr(const QString& name)
{
    if (store().isEmpty())
        return;
    if (BitBtn2->isEnabled())
        save();
    settleTake();
    m_session.setOpenPage(name);
    Memo1->setPlainText(store().pageText(name).join(QLatin1Char('\n')));
    markNotModified();
    setSaveEnabled(false);
    // Saved in the background: the page opens without waiting for the disk;
    // a failure reaches the user through the settings' save observer.
    kOpenPage.writeSoon(m_ctx.settings, name);
    Label10->setText(QStringLiteral("Блокнот - ") + name);
}

void NotepadTab::openChosenPage(const QString& name)
{
    if (saveEnabled())
        save();
    // The open page's edits are in the store now, even when its file could
    // not be written; emptying the text area must not count as a new edit
    // that a later save would put over them.
    clearText();
    setSaveEnabled(false);
    OpenBookStr(name);
    m_session.setOpenPage(name);
    if (name.isEmpty()) {
        Label10->setText(QStringLiteral("Блокнот - Главная "));
    } else {
        Label10->setText(name);
        m_pageCaption = name;
    }
    Memo1->setEnabled(true);
}

void NotepadTab::reportSaveError(const QString& path, const QString& error)
{
    m_ctx.confirm.showMessage(saveFailedMessage(path, error));
}

void NotepadTab::save()
{
    if (!BitBtn2->isEnabled() || m_take->isRunning())
        return; // a running take ends with the text as it is then
    // A file another program changed is not written over: the check keeps
    // the user's text beside it and shows the file's.
    if (beforeSave && !beforeSave()) {
        emit saveDone(false);
        return;
    }
    // A large page is taken out of the text area a slice at a time, a
    // small one at once. The raw text (blocks end in paragraph separators, a Shift+Enter
    // break is a line separator) goes into the store in one piece: a page of
    // millions of lines is not cut into a string per line first.
    const QTextDocument* doc = Memo1->document();
    if (doc->characterCount() >= takeInSlicesFrom) {
        m_take->start();
        return;
    }
    savePageText(doc->isEmpty() ? QString() : doc->toRawText());
}

void NotepadTab::savePageText(const QString& text)
{
    // The text is in the store from now on (a page opened next reads it
    // there); only the file is written later.
    const quint64 edits = m_edits;
    QPointer<NotepadTab> self(this);
    m_session.savePageText(
        text,
        [self, edits](const QString& error) {
            if (!self)
                return;
            if (!error.isEmpty()) {
                // The store holds the text; "Сохранить" stays enabled for a retry.
                self->reportSaveError(self->m_session.path(), error);
                emit self->saveDone(false);
                return;
            }
            // Typed meanwhile, the text has changes the file still lacks; a
            // page opened meanwhile set the button itself.
            if (self->m_edits == edits) {
                self->markNotModified();
                self->setSaveEnabled(false);
            }
            if (!self->isModified()) {
                self->BitBtn2->setIcon(self->m_savedIcon);
                self->BitBtn2->setProperty("picture", QStringLiteral("saved"));
            }
            emit self->saveDone(true);
        },
        m_progress);
}

void NotepadTab::settleTake()
{
    m_take->finishNow();
}

void NotepadTab::whenTaken(std::function<void()> then)
{
    if (!m_take->isRunning()) {
        then();
        return;
    }
    m_afterTake.push_back(std::move(then));
}

bool NotepadTab::isSaving() const
{
    return m_take->isRunning() || m_session.isWriting();
}

void NotepadTab::whenSaved(std::function<void()> then)
{
    whenTaken([this, then = std::move(then)]() mutable { m_session.whenWritten(std::move(then)); });
}

void NotepadTab::savePage()
{
    if (BitBtn2->isEnabled())
        save();
}

void NotepadTab::newPage()
{
    emit showTabRequested();
    m_ctx.confirm.askText(QStringLiteral("Блокнот - Создать страницу"), QStringLiteral("blockNew"),
        QStringLiteral("Создать"), QStringLiteral("Отмена"));
}

void NotepadTab::createPage()
{
    // The edits of the page that was open are dropped, so nothing is left to save.
    clearText();
    setSaveEnabled(false);
    const QString name = store().newPageName(m_ctx.confirm.enteredText());
    m_ctx.confirm.setEnteredText(name);
    m_session.setOpenPage(name);
    m_pageCaption = QStringLiteral("Блокнот - ") + name;
    Label10->setText(m_pageCaption);
    Memo1->setEnabled(true);
}

void NotepadTab::insertDateTime()
{
    emit showTabRequested();
    QString format = timeFormat ? timeFormat() : QString();
    if (format.isNull())
        format = kTimeFormat.read(m_ctx.settings, kDefaultTimeFormat);
    expandTimeFormat(format, m_ctx.clock.now(), &m_timeSample);
    QTextCursor c = Memo1->textCursor();
    c.insertText(m_timeSample);
    Memo1->setTextCursor(c);
}

void NotepadTab::openPageList()
{
    emit showTabRequested();
    m_pageList->Btitle_Shrift(
        Memo1->font(), Memo1->palette().color(QPalette::Text), Memo1->palette().color(QPalette::Base));
    m_pageList->showList();
}

void NotepadTab::addTextFromFile()
{
    emit showTabRequested();
    openFileDialog(kTextFilter, QString(), [this](const QString& path) { addTextFrom(path); });
}

void NotepadTab::addTextFrom(const QString& path)
{
    if (path.isEmpty())
        return;
    QStringList lines;
    QString error;
    if (!readTextLines(path, &lines, &error)) {
        m_ctx.confirm.showMessage(readFailedMessage(path, error));
        return;
    }
    if (lines.isEmpty())
        return;
    Memo1->appendPlainText(lines.join(QLatin1Char('\n')));
}

void NotepadTab::replaceExport()
{
    if (const std::function<void()> write = std::exchange(m_pendingExport, {}))
        write();
}

void NotepadTab::exportTo(const ExportTarget& target, std::function<void(const QString&)> write)
{
    if (target.path.isEmpty())
        return;
    if (!target.exists) {
        write(target.path);
        return;
    }
    m_pendingExport = [write = std::move(write), path = target.path] { write(path); };
    ConfirmQuestion q;
    q.text = QStringLiteral("Файл ") + target.path + QStringLiteral(" уже существует")
        + QStringLiteral("\n\rВы хотите заменить файл?");
    q.tag = QStringLiteral("blocZam");
    q.yesCaption = QStringLiteral("Заменить");
    q.noCaption = QStringLiteral("Отмена");
    m_ctx.confirm.ask(std::move(q));
}

void NotepadTab::askExport(const QString& filter, const QString& ending, std::function<void(const QString&)> write)
{
    saveFileDialog(filter, openPageName(), [this, ending, write = std::move(write)](const QString& chosen) {
        exportTo(exportTarget(chosen, ending), write);
    });
}

void NotepadTab::deletePageConfirmed()
{
    m_pageList->deleteConfirmed();
}

void NotepadTab::writeInBackground(const QString& path, BuildExport build)
{
    runInBackground<QString>(
        this,
        [path, build = std::move(build)](ProgressSink* progress) {
            QString error;
            if (!writeTextLines(path, build(progress), &error) && error.isEmpty())
                error = QStringLiteral("файл не записан");
            return error;
        },
        [this, path](const QString& error) {
            if (!error.isEmpty())
                reportSaveError(path, error);
            emit exportDone(path);
        },
        m_progress);
}

void NotepadTab::exportAllInBackground(const QString& path, AllPagesExport build)
{
    // The export works on its own copy of the book: saves meanwhile change
    // neither the copy nor the bytes it reads (a save puts a new file in the
    // old one's place). A save that is taking the page's text puts it into
    // the book first.
    whenTaken([this, path, build] {
        writeInBackground(path, [book = store(), look = exportLook(), build](ProgressSink* progress) {
            return build(book, look, QStringLiteral(DORVEK_SITE_URL), progress);
        });
    });
}

void NotepadTab::exportPageAsText()
{
    emit showTabRequested();
    askExport(kTextFilter, QStringLiteral(".txt"), [this](const QString& path) {
        writeInBackground(path, [lines = pageLines()](ProgressSink*) { return lines; });
    });
}

ExportLook NotepadTab::exportLook() const
{
    const QFont f = Memo1->font();
    ExportLook look;
    look.fontSize = f.pointSize() > 0 ? f.pointSize() : qRound(f.pixelSize() * 72.0 / 96.0);
    look.fontName = f.family();
    const QColor text = Memo1->palette().color(QPalette::Text);
    const QColor back = Memo1->palette().color(QPalette::Base);
    look.text = StoredColor::fromRgb(text.red(), text.green(), text.blue());
    look.background = StoredColor::fromRgb(back.red(), back.green(), back.blue());
    return look;
}

void NotepadTab::exportPageAsHtml()
{
    emit showTabRequested();
    askExport(kHtmlFilter, QStringLiteral(".html"), [this](const QString& path) {
        writeInBackground(path, [name = openPageName(), lines = pageLines(), look = exportLook()](ProgressSink*) {
            return pageAsHtml(name, lines, look, QStringLiteral(DORVEK_SITE_URL));
        });
    });
}

void NotepadTab::exportAllAsHtml()
{
    emit showTabRequested();
    askExport(kHtmlFilter, QStringLiteral(".html"),
        [this](const QString& path) { exportAllInBackground(path, &allPagesAsHtml); });
}

void NotepadTab::exportAllAsHtmlScript()
{
    emit showTabRequested();
    saveFileDialog(kHtmlFilter, openPageName(), [this](const QString& chosen) {
        const ExportTarget target = exportTarget(chosen, QStringLiteral(".html"));
        if (store().isEmpty())
            return;
        exportTo(target, [this](const QString& path) { exportAllInBackground(path, &allPagesAsHtmlScript); });
    });
}

QPrinter& NotepadTab::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter());
    return *m_printer;
}

void NotepadTab::printSetup()
{
    if (!hasPrinter()) {
        m_ctx.confirm.showMessage(kNoPrinter);
        return;
    }
    printSetupDialog(printer());
}

void NotepadTab::printPage()
{
    const QStringList lines = pageLines();
    if (lines.isEmpty())
        return;
    if (!hasPrinter()) {
        m_ctx.confirm.showMessage(kNoPrinter);
        return;
    }
    QPrinter& p = printer();
    if (preparePrinter)
        preparePrinter(p);
    PrintLines(p, Memo1->font(), Memo1->palette().color(QPalette::Text), lines);
}

void NotepadTab::tickerStep()
{
    Label10->setText(::tickerStep(Label10->text(), !openPageName().isEmpty(), m_pageCaption));
}

void NotepadTab::showLinkMenu(QPoint globalPos)
{
    const QString caption = linkMenuCaption(selectedText());
    if (caption.isEmpty())
        return;
    m_linkAction->setText(caption);
    m_linkMenu->popup(globalPos);
}

void NotepadTab::openLink()
{
    const QString selection = selectedText();
    if (linkMenuCaption(selection).isEmpty())
        return;
    const QString address = safeOpenAddress(selection);
    if (!address.isEmpty())
        m_ctx.desktop.openWithShell(address);
}

void NotepadTab::setWordWrap(bool on)
{
    Memo1->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(!on);
}

bool NotepadTab::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Label10) {
        // Show and Hide come also when the window is shown, hidden,
        // minimized or restored, and when the tab changes.
        if (e->type() == QEvent::Show)
            Timer2->start();
        else if (e->type() == QEvent::Hide)
            Timer2->stop();
    }
    return QWidget::eventFilter(watched, e);
}

void NotepadTab::setTickerVisible(bool on)
{
    Label10->setVisible(on);
}

void NotepadTab::setTickerInterval(int ms)
{
    // A stored value outside the settings window's range would make the
    // ticker spin or stall.
    Timer2->setInterval(qBound(200, ms, 3000));
}

void NotepadTab::applyLook(const QFont& font, const QColor& text, const QColor& background)
{
    // Every property of the chosen font holds, also those it left at their
    // defaults (which would otherwise be taken from the bold main window).
    QFont own(font);
    own.setWeight(font.weight());
    own.setItalic(font.italic());
    Memo1->setFont(own);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, background);
    Memo1->setPalette(p);
}

void NotepadTab::connectNotify(const QMetaMethod& signal)
{
    QWidget::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&NotepadTab::settingsRequested)) {
        BitBtn3->setEnabled(true);
        BitBtn3->setToolTip(QString());
    }
}

void NotepadTab::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const NotepadLayout l = layoutNotepad(width(), height(), width(), kLeftInTabs);
    Memo1->setGeometry(l.memo);
    BitBtn3->move(l.buttons.left1, l.buttons.top);
    BitBtn1->move(l.buttons.left2, l.buttons.top);
    BitBtn2->move(l.buttons.left3, l.buttons.top);
    Label10->move(l.ticker);
}
