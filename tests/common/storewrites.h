#pragma once
// Waits until a store's writer has written everything asked of it (the
// writes run on a worker): true at once when none runs, false on a timeout.

#include "core/storewriter.h"

#include <QSignalSpy>

inline bool allWritten(StoreWriter& writer, int timeoutMs = 10000)
{
    if (!writer.isWriting())
        return true;
    QSignalSpy done(&writer, &StoreWriter::writesDone);
    return done.wait(timeoutMs);
}
