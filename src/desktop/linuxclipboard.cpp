#include "desktop/linuxclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Password managers (KeePassXC, KDE's) offer this target with the text of a
// password so that clipboard histories leave it out.
const QString kPasswordHint = QStringLiteral("x-kde-passwordManagerHint");

} // namespace

LinuxClipboard::LinuxClipboard(QObject* parent)
    : Clipboard(parent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            emit changed();
    });
}

Clipboard::Reading LinuxClipboard::read()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return { Reading::Busy, QString() };
    // formats() asks the owner once for its targets; data() then fetches only
    // what is offered.
    const QStringList formats = data->formats();
    if (formats.contains(kPasswordHint) && data->data(kPasswordHint).trimmed() == "secret")
        return { Reading::Secret, QString() };
    if (!data->hasText())
        return { Reading::NoText, QString() };
    const QString text = data->text();
    return { text.isEmpty() ? Reading::NoText : Reading::Text, text };
}

void LinuxClipboard::writeText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void LinuxClipboard::empty()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}
