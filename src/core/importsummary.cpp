/*
 * Turns the counts and reasons gathered by an import into a report in Russian. refuse() and
 * skipUnmapped() add one to a counter and keep up to kExamples distinct reasons. text() prints the
 * added count on every line set, each other count only when it is nonzero, and each count is
 * followed by its reasons.
 */
#include "core/importsummary.h"

namespace {

void addExample(QStringList& list, const QString& why)
{
    // Repeated reasons are dropped. Five refusals for one reason give refused == 5 but a single
    // example line.
    if (list.size() < ImportSummary::kExamples && !list.contains(why))
        list << why;
}

} // namespace

void ImportSummary::refuse(const QString& why)
{
    ++refused;
    addExample(refusedWhy, why);
}

void ImportSummary::skipUnmapped(const QString& why)
{
    ++notMapped;
    addExample(notMappedWhy, why);
}

QString ImportSummary::text(const QString& what) const
{
    QStringList lines;
    lines << QStringLiteral("Добавлено %1: %2.").arg(what).arg(added);
    if (duplicates > 0)
        lines << QStringLiteral("Пропущено как повторы (уже есть): %1.").arg(duplicates);
    if (refused > 0) {
        lines << QStringLiteral("Не принято: %1.").arg(refused);
        for (const QString& why : refusedWhy)
            lines << QStringLiteral("  - ") + why;
    }
    if (notMapped > 0) {
        lines << QStringLiteral("Не переведено (нет такого вида записи): %1.").arg(notMapped);
        for (const QString& why : notMappedWhy)
            lines << QStringLiteral("  - ") + why;
    }
    if (!unencodable.isEmpty())
        lines << QStringLiteral("Символы \"%1\" нельзя сохранить в кодировке Windows-1251: они сохранены знаком \"?\".")
                     .arg(unencodable.join(QString()));
    return lines.join(QLatin1Char('\n'));
}
