#pragma once
// The file and colour choices of the organizer's windows. Each is one of Qt's
// own dialogs (not the desktop's), set up as the blocking QFileDialog and
// QColorDialog calls set theirs up and modal to the whole program as they
// were, but shown without an event loop of its own: the call returns at once,
// the main tick and every other timer keep running while the dialog is up,
// and the answer reaches a continuation. The dialog deletes itself when it
// closes.
//
// The continuation runs once on the window's thread: with the chosen file
// (an invalid colour on cancel for a colour choice, an empty text for a file
// choice). It never runs after `context` is destroyed; the dialog closes with
// it then.

#include <QColor>
#include <QFileDialog>
#include <QString>

#include <functional>

class QColorDialog;

// Where a file choice's answer goes: the chosen path, empty on cancel.
using PathChosen = std::function<void(const QString& path)>;
// A file choice a window asks for with the dialogs' filter; tests replace it
// with one that answers at once or from the event loop.
using FileAsk = std::function<void(const QString& filter, PathChosen chosen)>;

// An existing file to open (getOpenFileName) or a file to save to
// (getSaveFileName): their arguments.
struct FileChoice
{
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString filter;
    // The folder the dialog starts in, or a proposed file name (with or
    // without a folder).
    QString start;
    QFileDialog::Options options = QFileDialog::DontUseNativeDialog;
    QString caption; // empty: Qt's own "Открыть" / "Сохранить как"

    static FileChoice open(QString filter, QString start = QString(),
        QFileDialog::Options options = QFileDialog::DontUseNativeDialog, QString caption = QString())
    {
        return { Kind::Open, std::move(filter), std::move(start), options, std::move(caption) };
    }
    static FileChoice save(QString filter, QString start = QString(),
        QFileDialog::Options options = QFileDialog::DontUseNativeDialog, QString caption = QString())
    {
        return { Kind::Save, std::move(filter), std::move(start), options, std::move(caption) };
    }
};

// `parent` may be null: the dialog is then a window of its own, as a static
// call with no parent made it.
QFileDialog* askForFile(QObject* context, QWidget* parent, const FileChoice& choice, PathChosen chosen);

// Where a colour choice's answer goes: the colour, invalid on cancel.
using ColorChosen = std::function<void(const QColor& color)>;

QColorDialog* askForColor(
    QObject* context, QWidget* parent, const QColor& initial, const QString& title, ColorChosen chosen);
