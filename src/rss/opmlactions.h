#pragma once
// The RSS tree's OPML menu items: "Импортировать OPML..." and "Сохранить как
// OPML..." under "&Программа|RSS - новости". The work is in opml.h; this
// asks for the file, asks about characters the code page lacks before the
// tree changes, and reports the result.

#include "app/importquestion.h"

#include <functional>

class TFRSS;
struct AppContext;

class OpmlActions
{
public:
    OpmlActions(AppContext& ctx, std::function<TFRSS*()> window);

    // The code-page question's tag "opmlT".
    Registration registerTag() { return m_question.registerTag(); }

    void importFile();
    void exportFile();

    // The file dialogs; tests replace them.
    std::function<QString(const QString& filter)> openFileDialog = chooseImportFile;
    std::function<QString(const QString& filter)> saveFileDialog = chooseExportFile;

private:
    AppContext& m_ctx;
    std::function<TFRSS*()> m_window;
    ImportQuestion m_question;
};
