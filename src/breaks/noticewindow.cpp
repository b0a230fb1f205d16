#include "breaks/noticewindow.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int kClientWidth = 370;
constexpr int kClientHeight = 114;

} // namespace

QPixmap coffeeCupPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // Steam, the cup with its handle, the saucer.
    p.setPen(QPen(QColor(150, 150, 150), 1.5));
    for (int x : { 10, 15, 20 }) {
        QPainterPath steam;
        steam.moveTo(x, 10);
        steam.cubicTo(x - 3, 7, x + 3, 5, x, 2);
        p.drawPath(steam);
    }
    p.setPen(QPen(QColor(90, 50, 20), 1.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(21, 15, 8, 8));
    QPainterPath cup;
    cup.moveTo(5, 12);
    cup.lineTo(26, 12);
    cup.cubicTo(26, 22, 22, 26, 15.5, 26);
    cup.cubicTo(9, 26, 5, 22, 5, 12);
    p.setBrush(QColor(200, 120, 60));
    p.drawPath(cup);
    p.setBrush(QColor(110, 60, 25));
    p.drawEllipse(QRectF(6, 10.5, 19, 3.5));
    p.setBrush(QColor(230, 230, 230));
    p.drawEllipse(QRectF(2, 26, 28, 4));
    return pm;
}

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
    Image1->setVisible(picture == Picture::Warning);
    Image2->setVisible(picture == Picture::Coffee);
    setWindowTitle(QStringLiteral("записная книжка"));
    // The notices' texts break their lines with CR LF.
    Label1->setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    if (over.isValid())
        move(over.center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
}
