#include "shared/filechoice.h"

#include <QColorDialog>

namespace {

// Modal to the whole program, as the blocking calls' dialogs were
// (open() would make it modal to its parent only, and to nothing without
// one), and gone with the context.
void showAsQuestion(QDialog* dialog, QObject* context)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (context != dialog->parent())
        QObject::connect(context, &QObject::destroyed, dialog, &QObject::deleteLater);
    dialog->show();
}

} // namespace

QFileDialog* askForFile(QObject* context, QWidget* parent, const FileChoice& choice, PathChosen chosen)
{
    // Set up as QFileDialog::getOpenFileName / getSaveFileName set theirs.
    auto* dialog = new QFileDialog(parent, choice.caption, choice.start, choice.filter);
    dialog->setOptions(choice.options);
    if (choice.kind == FileChoice::Kind::Save) {
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    QObject::connect(dialog, &QDialog::finished, context, [dialog, done = std::move(chosen)](int result) {
        const QStringList files = dialog->selectedFiles();
        done(result == QDialog::Accepted && !files.isEmpty() ? files.constFirst() : QString());
    });
    showAsQuestion(dialog, context);
    return dialog;
}

QColorDialog* askForColor(
    QObject* context, QWidget* parent, const QColor& initial, const QString& title, ColorChosen chosen)
{
    // Set up as QColorDialog::getColor sets its own.
    auto* dialog = new QColorDialog(parent);
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->setCurrentColor(initial);
    QObject::connect(dialog, &QDialog::finished, context, [dialog, done = std::move(chosen)](int result) {
        done(result == QDialog::Accepted ? dialog->selectedColor() : QColor());
    });
    showAsQuestion(dialog, context);
    return dialog;
}
