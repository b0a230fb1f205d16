#pragma once
// A number no other content gets in this run of the program. A store gives
// one to each new text it holds, so that what was made from the text
// elsewhere (the search's folded copy) can tell it is still the same.

#include <QtGlobal>
#include <atomic>

inline quint64 newContentStamp()
{
    static std::atomic<quint64> last { 0 };
    return ++last;
}
