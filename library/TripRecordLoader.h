#pragma once

#include "library/ThreadPtr.h"
#include "library/VideoMessage.h"

#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <map>

class QThread;

// Reads the cached records of a trip's lead files on a worker with its own
// connection to the library file, so a long trip's large rows never hold the
// window up; the records come back on the owner's thread. Only the latest
// request is answered: an earlier one still running is asked to stop and
// whatever it read is dropped. Reads only: a missing file or table gives
// records without samples. GUI thread.
class TripRecordLoader final : public QObject
{
    Q_OBJECT
public:
    explicit TripRecordLoader(const QString &databasePath, QObject *parent = nullptr);
    // Reads still running are let go of (they end on their own).
    ~TripRecordLoader() override;

    bool isLoading() const { return !m_reads.empty(); }

public slots:
    void load(const QStringList &paths);

signals:
    // The records of paths, in their order; a file with no cached record has
    // only its path.
    void loaded(const QStringList &paths, const QVector<VideoMessage> &records);

private:
    QString m_databasePath;
    int m_latest = 0;
    std::map<int, ThreadPtr<QThread>> m_reads;
};

// Travels in loaded, to tests' spies too.
Q_DECLARE_METATYPE(QVector<VideoMessage>)
