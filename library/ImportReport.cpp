/*
 * Turns each problem into one "path — reason" line, with the platform's separators.
 */
#include "library/ImportReport.h"

#include <QDir>

QStringList ImportReport::problemLines() const
{
    QStringList lines;
    for (const auto &problem : problems)
        lines.append(
            QStringLiteral("%1 — %2").arg(QDir::toNativeSeparators(problem.first), problem.second));
    return lines;
}
