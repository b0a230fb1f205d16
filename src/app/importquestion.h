#pragma once
// The question an import asks before it changes a data file when some of its
// texts hold characters the file's code page (Windows-1251) has no byte for:
// they would be saved as "?". "Да" runs the import, "Нет" leaves the file as
// it is. Without such characters the import runs at once. Never waits.

#include "core/registration.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class TForm6;

class ImportQuestion
{
public:
    ImportQuestion(TForm6& box, QString tag);

    // The question's tag in the confirmation box.
    Registration registerTag();

    // `count` records of `what` ("контактов") are about to be imported;
    // `refused` (may be empty) runs on "Нет".
    void confirmThenRun(const QStringList& unencodable, qsizetype count, const QString& what,
        std::function<void()> apply, std::function<void()> refused = {});

private:
    TForm6& m_box;
    QString m_tag;
    std::function<void()> m_pending;
    std::function<void()> m_refused;
};

// The open and save dialogs of the import and export items: the
// organizer's own dialogs, as its other file dialogs (shared/filechoice.h).
// `chosen` gets the file, or an empty text on cancel, never after `context`
// is gone.
void chooseImportFile(QObject* context, const QString& filter, std::function<void(const QString& path)> chosen);
void chooseExportFile(QObject* context, const QString& filter, std::function<void(const QString& path)> chosen);
