#pragma once
// The named character references of HTML 4 (&nbsp;, &mdash;, &laquo; ...).
// Many feeds use them in their XML without declaring them; the feed reader
// reads them as the characters they name.

#include <QString>
#include <QStringView>

// The character an HTML entity name stands for ("nbsp" gives U+00A0); a null
// string for a name HTML does not define. Names are case-sensitive.
QString htmlEntityText(QStringView name);
