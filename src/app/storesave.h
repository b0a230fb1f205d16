#pragma once
// The save of a feature's data file, told to the user when it fails: the
// "saves" folder is made when missing, the store writes the file, and a
// failure (with the system's reason) goes to the confirmation box.

#include "app/appcontext.h"
#include "app/confirmbox.h"
#include "core/programpaths.h"
#include "core/savemessage.h"
#include "core/storewriter.h"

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

// The same through the store's writer: the lines are encoded and written on
// a worker, and a failure is told when that write ends.
inline void saveStoreInBackground(AppContext& ctx, StoreWriter& writer)
{
    if (!ctx.paths.ensureSavesDir()) {
        ctx.confirm.showMessage(saveFailedMessage(writer.path(), QStringLiteral("не удалось создать папку saves")));
        return;
    }
    writer.write([&ctx, path = writer.path()](const QString& error) {
        if (!error.isEmpty())
            ctx.confirm.showMessage(saveFailedMessage(path, error));
    });
}
