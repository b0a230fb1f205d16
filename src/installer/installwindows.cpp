/*
 * The installer's three windows and the system hooks they act through. realSystem fills a System
 * with the places, the payload compiled in as Qt resources, and callbacks for free space, folder
 * choice, messages, starting a program and quitting; the windows act only through these. No dialog
 * runs an event loop of its own; callers continue in callbacks. TForm1 offers installation or
 * removal depending on whether a record exists, and hands over to TForm2 or TForm3, separate
 * windows it owns. TForm2 writes the folder, the files, the shortcuts and finally the record, and
 * TForm3 runs the uninstall steps one per timer tick.
 */
#include "installer/installwindows.h"

#include "core/buildsettings.h"
#include "core/folderlock.h"
#include "core/savemessage.h"
#include "core/shownlines.h"
#include "core/textfile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <memory>
#include <unistd.h>

namespace installer {

namespace {

// Returns its argument, so a widget is created, named and stored in one expression.
template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QByteArray resource(const QString& name)
{
    // A missing resource gives an empty array, not an error.
    QFile f(QStringLiteral(":/payload/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString product()
{
    return QStringLiteral("Записная книжка \"%1\"").arg(QStringLiteral(DORVEK_VERSION_TEXT));
}

QStringList welcomeLines()
{
    const QString stars(66, QLatin1Char('*'));
    const QString title = product();
    // Centres the title over the 66-star rule: a 30-character title gets 18 spaces. qMax keeps a
    // title longer than 66 from giving a negative count.
    const int pad = qMax(0, int((66 - title.size()) / 2));
    return { QString(pad, QLatin1Char(' ')) + title, stars,
        QStringLiteral(" * Это удобная и многофункциональная программа, "),
        QStringLiteral("имеющая функции блокнота,телефонной  книги,"),
        QStringLiteral("календаря, будильника  и  часов."),
        QStringLiteral(" * Программа, позволяющая делать заметки и"),
        QStringLiteral("напоминания о предстоящих  событиях."),
        QStringLiteral(" * Программа  является  абсолютно  бесплатной,  "),
        QStringLiteral("т.е.  Вы  можете  ее свободно распространять  без  "),
        QStringLiteral("изменения кода программы и всех созданных"), QStringLiteral("программой  файлов."),
        QStringLiteral(" * Автор  не несет никакой ответственности "),
        QStringLiteral("за ее неправильное использование и причиненый"), QStringLiteral("ею вред."), stars,
        QStringLiteral("Автор: ") + QStringLiteral(DORVEK_AUTHOR_NAME),
        QStringLiteral("Связь с автором: ") + QStringLiteral(DORVEK_SUPPORT_EMAIL),
        QStringLiteral("Спасибо за использование данного продукта!") };
}

// The two pictures of the welcome window: the program's icon, crossed out
// for the removal.
QPixmap choicePicture(const QByteArray& icon, bool removal)
{
    // The picture starts transparent, so an icon that fails to decode leaves it empty, or holding
    // only the cross for removal.
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QImage image;
    if (image.loadFromData(icon))
        p.drawImage(QRect(0, 0, 64, 64), image);
    if (removal) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 0, 0), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(10, 10, 54, 54);
        p.drawLine(54, 10, 10, 54);
    }
    return picture;
}

// A message waiting for its turn: the boxes come one at a time, in order.
struct PendingMessage
{
    // A parent deleted while the message waits becomes null, and the box then opens as a top-level
    // window.
    QPointer<QWidget> parent;
    QString text;
    // Runs after the box closes and before the next message is shown.
    std::function<void()> then;
};

// Shows the first message of the queue, modal to the program without an
// event loop of its own; its `then` runs once it is closed, then the next
// message comes.
void showFirstMessage(const std::shared_ptr<std::deque<PendingMessage>>& queue)
{
    if (queue->empty())
        return;
    const PendingMessage& m = queue->front();
    auto* box = new QMessageBox(QMessageBox::NoIcon, kTitle, shownLines(m.text), QMessageBox::Ok, m.parent);
    // Qt deletes the box once it is closed, so nothing else has to.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(true);
    box->setTextFormat(Qt::PlainText);
    // The lambda's copy of the shared pointer keeps the queue alive while a box is open. `then` is
    // moved out before pop_front destroys the element, and it runs before the next box is shown.
    QObject::connect(box, &QDialog::finished, box, [queue] {
        const std::function<void()> then = std::move(queue->front().then);
        queue->pop_front();
        if (then)
            then();
        // Each call returns right after show(), so the chain through `finished` does not deepen
        // the stack.
        showFirstMessage(queue);
    });
    box->show();
}

} // namespace

Payload builtInPayload()
{
    // The aggregate order is dorvek, message, folderFiles (filled below), icon.
    Payload p { resource(QStringLiteral("dorvek")), resource(QStringLiteral("message")), {},
        resource(QStringLiteral("dorvek.png")) };
    for (const QString& name : programFolderFiles())
        p.folderFiles.append({ name, resource(name) });
    return p;
}

System realSystem()
{
    System s;
    const QString home = QDir::homePath();
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString config = QDir::isAbsolutePath(configHome) ? configHome : home + QStringLiteral("/.config");
    QString desktop;
    QFile userDirs(config + QStringLiteral("/user-dirs.dirs"));
    // When user-dirs.dirs opens, the desktop folder comes from it alone (up to 64 KiB), even when
    // it names none. fallbackDesktopDir is used only when the file cannot be opened.
    if (userDirs.open(QIODevice::ReadOnly))
        desktop = desktopDirFromUserDirs(QString::fromUtf8(userDirs.read(1 << 16)), home);
    else
        desktop = fallbackDesktopDir(home);
    // An effective user id of 0 selects the machine-wide places.
    s.places = places(home, configHome, desktop, ::geteuid() == 0);
    s.payload = builtInPayload();
    s.freeBytes = [](const QString& folder) -> qint64 {
        const QStorageInfo info(folder);
        // Gives -1 when the folder's storage cannot be queried, which checkFolder refuses as no
        // space.
        return info.isValid() ? info.bytesAvailable() : -1;
    };
    // The dialogs are modal to the program, without event loops of their
    // own: the caller goes on in the continuation.
    s.chooseFolder = [](QWidget* parent, std::function<void(const QString&)> chosen) {
        // Hidden folders are shown: the default place lies in one.
        auto* dialog = new QFileDialog(parent, QStringLiteral("Установить программу..."), QDir::homePath());
        // The dialog deletes itself once closed. The finished handler uses the dialog as its
        // context and reads selectedFiles before that deletion.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setModal(true);
        dialog->setFileMode(QFileDialog::Directory);
        // Qt's own dialog is used instead of the platform's; with Directory mode and ShowDirsOnly
        // only folders can be picked.
        dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        dialog->setFilter(dialog->filter() | QDir::Hidden);
        // A cancelled dialog calls nothing, so the continuation runs only with a chosen folder.
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(chosen)](int result) {
            if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty() && done)
                done(dialog->selectedFiles().first());
        });
        dialog->show();
    };
    // One queue is made per realSystem call and shared by every message call through this capture.
    s.message = [queue = std::make_shared<std::deque<PendingMessage>>()](
                    QWidget* parent, const QString& text, std::function<void()> then) {
        // Also into the log, where a script driving the installer reads it.
        fprintf(
            stderr, "installer: %s\n", qPrintable(QString(text).replace(QLatin1String("\n\r"), QLatin1String(" "))));
        // Each message is first logged on one line, with its "\n\r" pairs turned into spaces. The
        // box appears at once only when the queue was empty before; otherwise the chain in
        // showFirstMessage reaches it after the boxes ahead of it.
        queue->push_back({ parent, text, std::move(then) });
        if (queue->size() == 1)
            showFirstMessage(queue);
    };
    s.start = [](const QString& program) {
        // The program starts detached, with its own folder as working directory.
        return QProcess::startDetached(program, {}, QFileInfo(program).absolutePath());
    };
    s.quit = [] { QCoreApplication::exit(0); };
    // dpkg's list of the package's files: the package is installed.
    const QString packaged = QStringLiteral("/opt/dorvek/dorvek");
    // The program counts as packaged only when it is executable and dpkg's file list for the
    // package exists.
    if (QFileInfo(packaged).isExecutable() && QFileInfo::exists(QStringLiteral("/var/lib/dpkg/info/dorvek.list")))
        s.packagedProgram = packaged;
    return s;
}

TForm1::TForm1(System& system)
    : m_system(system)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(product() + QLatin1Char(' '));
    // Fixed size; every widget below is placed by absolute geometry.
    setFixedSize(430, 330);
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setGeometry(8, 8, 414, 190);
    Memo1->setReadOnly(true);
    // The lines wrap at the field's width: no sideways scrolling.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(welcomeLines().join(QLatin1Char('\n')));
    RadioGroup1 = named(new QGroupBox(this), "RadioGroup1");
    RadioGroup1->setGeometry(8, 206, 260, 70);
    installChoice = named(new QRadioButton(QStringLiteral("Установить программу"), RadioGroup1), "installChoice");
    installChoice->setGeometry(10, 12, 240, 22);
    removeChoice = named(new QRadioButton(QStringLiteral("Удалить программу"), RadioGroup1), "removeChoice");
    removeChoice->setGeometry(10, 38, 240, 22);
    Image1 = named(new QLabel(this), "Image1");
    Image1->setGeometry(320, 208, 64, 64);
    Image1->setPixmap(choicePicture(m_system.payload.icon, false));
    Image2 = named(new QLabel(this), "Image2");
    // Image1 and Image2 share one place, and showChoicePicture keeps exactly one of them visible.
    Image2->setGeometry(320, 208, 64, 64);
    Image2->setPixmap(choicePicture(m_system.payload.icon, true));
    exitButton = named(new QPushButton(QStringLiteral("Выход"), this), "exitButton");
    exitButton->setGeometry(220, 292, 96, 28);
    nextButton = named(new QPushButton(QStringLiteral("Далее >>>"), this), "nextButton");
    nextButton->setGeometry(326, 292, 96, 28);

    // Created with this window as their `welcome`, not as their parent, so the destructor deletes
    // them.
    m_install = new TForm2(system, this);
    m_uninstall = new TForm3(system, this);
    Record record;
    // With a record, removal is preselected and both choices stay open; without one, installation
    // is forced and the group is disabled.
    if (readRecord(m_system.places.recordFile, &record)) {
        removeChoice->setChecked(true);
    } else {
        installChoice->setChecked(true);
        RadioGroup1->setEnabled(false);
    }
    showChoicePicture();
    connect(installChoice, &QRadioButton::toggled, this, &TForm1::showChoicePicture);
    connect(exitButton, &QPushButton::clicked, this, [this] { m_system.quit(); });
    connect(nextButton, &QPushButton::clicked, this, &TForm1::next);
    // Runs last, once the window it parents the question to is built.
    offerPackagedProgram();
}

void TForm1::offerPackagedProgram()
{
    if (m_system.packagedProgram.isEmpty())
        return;
    fprintf(stderr, "installer: the package dorvek is installed: %s\n", qPrintable(m_system.packagedProgram));
    // A child of this window, opened with open(), so the constructor returns without waiting for
    // the answer.
    m_packageQuestion = new QMessageBox(QMessageBox::Question, kTitle,
        QStringLiteral("Записная книжка уже установлена пакетом dorvek (%1).\n\n"
                       "Запустить установленную программу вместо установки второй копии?")
            .arg(m_system.packagedProgram),
        QMessageBox::Yes | QMessageBox::No, this);
    m_packageQuestion->setObjectName(QStringLiteral("packageQuestion"));
    m_packageQuestion->setTextFormat(Qt::PlainText);
    connect(m_packageQuestion, &QMessageBox::finished, this, [this](int result) {
        if (result != QMessageBox::Yes)
            return; // the installer goes on as asked
        // Only a successful start quits; a failed one is reported and the installer keeps running.
        if (m_system.start(m_system.packagedProgram))
            m_system.quit();
        else
            m_system.message(this, QStringLiteral("Не удалось запустить ") + m_system.packagedProgram, {});
    });
    m_packageQuestion->open();
}

void TForm1::showChoicePicture()
{
    Image1->setVisible(installChoice->isChecked());
    Image2->setVisible(!installChoice->isChecked());
}

void TForm1::next()
{
    QWidget* target = installChoice->isChecked() ? static_cast<QWidget*>(m_install) : m_uninstall;
    // The record is re-read on each visit, so the removal window shows the record as it is now.
    if (target == m_uninstall)
        m_uninstall->refresh();
    // The next window opens where this one stood.
    target->move(pos());
    target->show();
    hide();
}

TForm1::~TForm1()
{
    // Windows of their own, not children: nothing else deletes them.
    delete m_install;
    delete m_uninstall;
}

TForm2::TForm2(System& system, QWidget* welcome)
    : m_system(system)
    , m_welcome(welcome)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Установка записной книжки"));
    setFixedSize(430, 230);
    GroupBox1 = named(new QGroupBox(QStringLiteral("Директория установки:"), this), "GroupBox1");
    GroupBox1->setGeometry(8, 8, 414, 62);
    // Starts with the default folder from the places; at most 250 characters can be typed.
    Edit1 = named(new QLineEdit(m_system.places.defaultFolder, GroupBox1), "Edit1");
    Edit1->setGeometry(10, 24, 290, 26);
    Edit1->setMaxLength(250);
    // Lies over the same place as Edit1 and the browse button and stays hidden until installation
    // starts. Its range of 10 matches the ten advance calls in install.
    Gauge1 = named(new QProgressBar(GroupBox1), "Gauge1");
    Gauge1->setGeometry(10, 24, 394, 26);
    Gauge1->setRange(0, 10);
    Gauge1->setValue(0);
    Gauge1->hide();
    browseButton = named(new QPushButton(QStringLiteral("Обзор..."), GroupBox1), "browseButton");
    browseButton->setGeometry(308, 23, 96, 28);
    desktopBox = named(new QCheckBox(QStringLiteral("Создать ярлык на рабочем столе"), this), "desktopBox");
    desktopBox->setGeometry(16, 80, 400, 22);
    menuBox = named(new QCheckBox(QStringLiteral("Создать ярлык в главном меню"), this), "menuBox");
    menuBox->setGeometry(16, 106, 400, 22);
    startBox = named(new QCheckBox(QStringLiteral("Запустить программу после установки"), this), "startBox");
    startBox->setGeometry(16, 132, 400, 22);
    backButton = named(new QPushButton(QStringLiteral("<<< Назад"), this), "backButton");
    backButton->setGeometry(114, 192, 96, 28);
    exitButton = named(new QPushButton(QStringLiteral("Выход"), this), "exitButton");
    exitButton->setGeometry(220, 192, 96, 28);
    installButton = named(new QPushButton(QStringLiteral("Установить"), this), "installButton");
    installButton->setGeometry(326, 192, 96, 28);
    // A hidden button whose click runs install() directly, without installClicked's folder check.
    Install = named(new QPushButton(this), "Install");
    Install->hide();

    connect(browseButton, &QPushButton::clicked, this, [this] {
        m_system.chooseFolder(this, [this](QString chosen) {
            // An empty result is ignored. Otherwise Dorvek is appended as a subfolder: /home/u
            // gives /home/u/Dorvek and / gives /Dorvek.
            if (chosen.isEmpty())
                return;
            if (!chosen.endsWith(QLatin1Char('/')))
                chosen += QLatin1Char('/');
            Edit1->setText(chosen + QStringLiteral("Dorvek"));
        });
    });
    connect(backButton, &QPushButton::clicked, this, [this] {
        // The welcome window reopens where this one stood.
        m_welcome->move(pos());
        m_welcome->show();
        hide();
    });
    connect(exitButton, &QPushButton::clicked, this, [this] { m_system.quit(); });
    connect(installButton, &QPushButton::clicked, this, &TForm2::installClicked);
    connect(Install, &QPushButton::clicked, this, &TForm2::install);
}

bool TForm2::installClicked()
{
    // A refusal shows its message and returns false with the form left as it was, so another
    // folder can be typed.
    switch (checkFolder(Edit1->text(), m_system.freeBytes)) {
    case FolderCheck::NoSpace:
        m_system.message(this, noSpaceMessage(), {});
        return false;
    case FolderCheck::Invalid:
        m_system.message(this, invalidFolderMessage(), {});
        return false;
    case FolderCheck::Ok:
        break;
    }
    // The title changes only after the folder has passed the check.
    GroupBox1->setTitle(QStringLiteral("Установка:"));
    return install();
}

bool TForm2::writeFile(const QString& path, const QByteArray& bytes, bool program)
{
    QString error;
    if (!saveTextFile(path, bytes, &error)) {
        m_system.message(this, saveFailedMessage(path, error), {});
        return false;
    }
    // The execute bits for owner, user, group and others are added to the existing permissions; a
    // failure to set them is not reported.
    if (program) {
        QFile::setPermissions(
            path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
    }
    return true;
}

bool TForm2::install()
{
    // Each call moves the gauge one of its ten steps. repaint draws it at once, because install
    // does not return to the event loop until it ends.
    const auto advance = [this] {
        Gauge1->setValue(Gauge1->value() + 1);
        Gauge1->repaint();
    };
    // 1. The field gives way to the progress; nothing can be changed now.
    Edit1->hide();
    browseButton->hide();
    Gauge1->show();
    // From here the choices are fixed, and only exit stays enabled. Any failure below returns
    // after its message with these controls still disabled.
    for (QWidget* w : std::initializer_list<QWidget*> { backButton, installButton, desktopBox, menuBox, startBox })
        w->setEnabled(false);
    advance();
    // 2. The folder, level by level.
    const QString folder = Edit1->text();
    // Levels that are already folders are skipped, and each missing one gets a single mkdir, so a
    // parent is made before its child. With /home/u present, /home/u/Dorvek makes only the last
    // level.
    for (const QString& level : folderLevels(folder)) {
        if (!QFileInfo(level).isDir() && !QDir().mkdir(level)) {
            m_system.message(this, QStringLiteral("Не удалось создать папку \"%1\".").arg(level), {});
            return false;
        }
    }
    advance();
    // Files go to the cleaned path, while the record keeps the folder as typed.
    const QString dir = QDir::cleanPath(folder);
    const QString program = dir + QStringLiteral("/dorvek");
    // 3, 4. The programs, the files beside them and the shortcuts' icon.
    if (!writeFile(program, m_system.payload.dorvek, true))
        return false;
    advance();
    const QString icon = dir + QStringLiteral("/dorvek.png");
    // message is made executable like the main program; the icon is not.
    if (!writeFile(dir + QStringLiteral("/message"), m_system.payload.message, true)
        || !writeFile(icon, m_system.payload.icon, false))
        return false;
    for (const PayloadFile& file : m_system.payload.folderFiles) {
        if (!writeFile(dir + QLatin1Char('/') + file.name, file.bytes, false))
            return false;
    }
    advance();
    // 5, 6. The shortcuts, where the system names the folders.
    const QByteArray shortcut = shortcutText(program, icon);
    const Places& places = m_system.places;
    // A missing desktop folder costs only the desktop shortcut: the message is queued and
    // installation goes on.
    if (desktopBox->isChecked() && places.desktopDir.isEmpty())
        m_system.message(this, noDesktopFolderMessage(), {});
    // Shortcuts are written executable as well. Failing to make the folder or to write the file
    // ends the installation.
    if (desktopBox->isChecked() && !places.desktopDir.isEmpty()
        && !(QDir().mkpath(places.desktopDir)
            && writeFile(places.desktopDir + QLatin1Char('/') + kShortcutName, shortcut, true)))
        return false;
    advance();
    if (menuBox->isChecked() && !places.startMenuDir.isEmpty()
        && !(QDir().mkpath(places.startMenuDir)
            && writeFile(places.startMenuDir + QLatin1Char('/') + kShortcutName, shortcut, true)))
        return false;
    advance();
    // 7. The record, last: a failed installation leaves none.
    Record record;
    // The folders come from the places, not from the boxes. A desktop folder is recorded even when
    // its box was unchecked, and removal then tries that path too.
    record.folder = folder;
    record.desktopDir = places.desktopDir;
    record.startMenuDir = places.startMenuDir;
    QString error;
    if (!writeRecord(places.recordFile, record, &error)) {
        m_system.message(this, saveFailedMessage(places.recordFile, error), {});
        return false;
    }
    // These four calls bring the gauge from 6 to 10.
    advance();
    advance();
    advance();
    advance();
    // The continuation starts the program when asked, ignoring the start's result, then quits; the
    // installer ends only after the box is closed.
    m_system.message(this, QStringLiteral("Программа успешно установлена!"), [this, program] {
        if (startBox->isChecked())
            m_system.start(program);
        m_system.quit();
    });
    return true;
}

TForm3::TForm3(System& system, QWidget* welcome)
    : m_system(system)
    , m_welcome(welcome)
{
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Удаление записной книжки"));
    setFixedSize(430, 160);
    auto* label = new QLabel(QStringLiteral("Удаление:"), this);
    label->move(10, 12);
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setGeometry(10, 32, 412, 26);
    // Shows the folder found, then each file as it is removed.
    Edit1->setReadOnly(true);
    keepBox = named(new QCheckBox(QStringLiteral("Не удалять личные файлы"), this), "keepBox");
    keepBox->setGeometry(10, 70, 400, 22);
    backButton = named(new QPushButton(QStringLiteral("<<< Назад"), this), "backButton");
    backButton->setGeometry(114, 122, 96, 28);
    exitButton = named(new QPushButton(QStringLiteral("Выход"), this), "exitButton");
    exitButton->setGeometry(220, 122, 96, 28);
    removeButton = named(new QPushButton(QStringLiteral("Удалить"), this), "removeButton");
    removeButton->setGeometry(326, 122, 96, 28);
    Timer1 = named(new QTimer(this), "Timer1");
    // One uninstall step runs per 50 ms tick, so the seventeen steps plus the final tick take
    // about 0.9 s.
    Timer1->setInterval(50);

    connect(backButton, &QPushButton::clicked, this, [this] {
        m_welcome->move(pos());
        m_welcome->show();
        hide();
    });
    connect(exitButton, &QPushButton::clicked, this, [this] { m_system.quit(); });
    connect(removeButton, &QPushButton::clicked, this, &TForm3::start);
    connect(Timer1, &QTimer::timeout, this, &TForm3::step);
}

void TForm3::refresh()
{
    // m_record feeds start and step. Without a record the button is disabled, so start cannot run.
    const bool found = readRecord(m_system.places.recordFile, &m_record);
    Edit1->setText(found ? m_record.folder : QStringLiteral("Программа для удаления не найдена!"));
    removeButton->setEnabled(found);
}

void TForm3::start()
{
    // A running organizer would write its settings and saves into the
    // removed folder again at its exit: it is closed first.
    QString holder;
    // The check is made on the cleaned folder, and `holder` goes into the message as returned.
    if (FolderLock::inUse(QDir::cleanPath(m_record.folder), &holder)) {
        m_system.message(this,
            QStringLiteral("Программа запущена (%1).\n\rЗакройте её и нажмите \"Удалить\" снова.").arg(holder), {});
        return;
    }
    // Every control stays disabled for the rest of the run; the final message's continuation
    // quits.
    for (QWidget* w : std::initializer_list<QWidget*> { backButton, exitButton, removeButton, keepBox })
        w->setEnabled(false);
    // The steps are built now, so file names are matched against the folder as it is at this
    // moment.
    m_steps = uninstallSteps(m_record, m_system.places.recordFile, keepBox->isChecked());
    m_tick = 0;
    Timer1->start();
}

void TForm3::step()
{
    // Each tick does one step and returns; an empty step still takes its tick.
    if (m_tick < m_steps.size()) {
        const UninstallStep& s = m_steps.at(m_tick++);
        // Within a step, folders go before files. In step 15 that means saves and the install
        // folder are tried before the desktop shortcut, which lies elsewhere.
        for (const QString& folder : s.emptyFolders)
            QDir().rmdir(folder); // only when empty
        for (const QString& file : s.files) {
            Edit1->setText(file);
            QFile::remove(file); // a missing file is passed over
        }
        // Only the last step carries the record. Until it is removed, readRecord still finds the
        // installation, so a removal stopped midway can be started again.
        if (!s.recordFile.isEmpty()) {
            Edit1->setText(QStringLiteral("очистка реестра"));
            QFile::remove(s.recordFile);
        }
        return;
    }
    // After the last step the timer stops. If the folder still exists after the rmdir attempts,
    // the message names it as left behind.
    Timer1->stop();
    const QString folder = QDir::cleanPath(m_record.folder);
    m_system.message(this, uninstallMessage(folder, QFileInfo(folder).isDir()), [this] { m_system.quit(); });
}

} // namespace installer
