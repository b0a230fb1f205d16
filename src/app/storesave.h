#pragma once
// The save of a feature's data file, told to the user when it fails: the
// "saves" folder is made when missing, the store writes the file, and a
// failure (with the system's reason) goes to the confirmation box.

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/programpaths.h"
#include "core/savemessage.h"

#include <QString>
#include <functional>

// write(path, &error) writes the store; true when the file was written.
inline bool saveStoreFile(
    AppContext& ctx, const QString& path, const std::function<bool(const QString& path, QString* error)>& write)
{
    QString error;
    if (ctx.paths.ensureSavesDir() && write(path, &error))
        return true;
    if (error.isEmpty())
        error = QStringLiteral("не удалось создать папку saves");
    ctx.confirm.showMessage(saveFailedMessage(path, error));
    return false;
}
