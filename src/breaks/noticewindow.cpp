/*
 * Builds the notice window once, with both pictures stacked at one spot; showNotice picks the
 * picture, sets the text and centres the window before showing it. The button only hides the
 * window, so the same one is reused.
 */
#include "breaks/noticewindow.h"

#include "shared/coffeecup.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int kClientWidth = 370;
constexpr int kClientHeight = 114;

} // namespace

TForm10::TForm10()
    : QWidget(nullptr,
        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TForm10"));
    setWindowTitle(QStringLiteral("записная книжка"));
    setFixedSize(kClientWidth, kClientHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 16, 48, 48);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 16, 33, 33);
    Image2->setPixmap(coffeeCupPicture(33));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(76, 8, 281, 73);
    // Plain text, so a coffee name typed by the user is never read as markup.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    SpeedButton1 = new QPushButton(QStringLiteral("хорошо"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setGeometry(145, 84, 80, 25);
    connect(SpeedButton1, &QPushButton::clicked, this, &QWidget::hide);
}

void TForm10::showNotice(const QString& text, Picture picture, const QRect& over)
{
    // Exactly one picture shows, since Warning and Coffee are the only two values.
    Image1->setVisible(picture == Picture::Warning);
    Image2->setVisible(picture == Picture::Coffee);
    setWindowTitle(QStringLiteral("записная книжка"));
    // The notices' texts break their lines with CR LF.
    Label1->setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Example: over (100,100) sized 800 x 600 has its centre at (499,399); taking off half of 370
    // x 114 moves the window to (314,342).
    if (over.isValid())
        move(over.center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
}
