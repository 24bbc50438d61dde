#pragma once

#include "library/DbModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>

// Library rows a test writes: an empty file standing for a recording, its
// row, and a minute-long recording with the trip facts the player stores once
// it has read one. Programs using them link Qt5::Sql.

inline QString touchFile(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// The file dates from the import stamp, so rows without a clock sort as their
// stamps.
inline DbModel libraryRow(const QString &folder, const QString &name, const QString &time)
{
    DbModel model;
    model.fileName = name;
    model.path = touchFile(folder, name);
    const QDateTime stamp = QDateTime::fromString(time, "yyyyMMddhhmmsszzz");
    QFile file(model.path);
    if (stamp.isValid() && file.open(QIODevice::ReadWrite))
        file.setFileTime(stamp, QFileDevice::FileModificationTime);
    model.time = time;
    model.size = "1.0";
    return model;
}

// The recording of one channel ('F', 'R', …) started `minute` minutes after
// 2023-05-01 12:00 UTC, a kilometre long, its top speed 40 + minute knots.
inline DbModel clipRow(const QString &folder, int minute, char channel, const QString &time)
{
    const QDateTime start
        = QDateTime(QDate(2023, 5, 1), QTime(12, 0), Qt::UTC).addSecs(minute * 60);
    DbModel model = libraryRow(
        folder, start.toString("yyyy_MMdd_HHmmss") + QStringLiteral("_%1.MOV").arg(QChar(channel)),
        time);
    model.hasClip = true;
    model.clip.path = model.path;
    model.clip.startMs = start.toMSecsSinceEpoch();
    model.clip.durationMs = 60000;
    model.clip.metres = 1000;
    model.clip.maxKnots = 40 + minute;
    model.clip.movingKnots = 30.0 * 60;
    model.clip.movingSamples = 60;
    model.clip.fixes = 60;
    return model;
}

// The paths of a table's rows in the default database, sorted.
inline QStringList storedPaths(const QString &table = QStringLiteral("LoadFiles"))
{
    QSqlQuery query(QStringLiteral("SELECT path FROM %1 ORDER BY path").arg(table));
    QStringList paths;
    while (query.next())
        paths << query.value(0).toString();
    return paths;
}
