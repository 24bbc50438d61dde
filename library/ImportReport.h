#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

// What one import came to, as ImportJob announces it when it ends: run
// through, cancelled, or with nothing new to add.
struct ImportReport
{
    // Files that were not added, each with why ("unreadable", "not a
    // recording", "no picture"): what the search refused, then the files
    // whose thumbnail failed, in import order.
    QList<QPair<QString, QString>> problems;
    int newCount = 0; // files found that the library did not hold
    int storedCount = 0; // rows stored
    // For the user when the library could not be written; empty otherwise.
    QString notice;
    // The first of these that is in the library should play: the recordings
    // found when the request asked to play, else the new files by name.
    QStringList toPlay;
    // Everything found was in the library already (said only when there was
    // nothing to play instead).
    bool nothingNew = false;
    bool cancelled = false;

    // One line a problem, "path — reason", as the report and the log show it.
    QStringList problemLines() const;
};

Q_DECLARE_METATYPE(ImportReport)
