// The playback session without a screen: real libVLC playing recordings made
// by the fixture generators, a real library file, and views that hand each
// channel a frame sink collecting what it decodes.
#include "app/AppManager.h"
#include "app/AwakeLock.h"
#include "app/Settings.h"
#include "library/DbModel.h"
#include "library/RecordStore.h"
#include "library/VideoMessage.h"
#include "playback/ChannelViews.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObject.h"
#include "playback/PlaybackSession.h"
#include "tests/fixtures/FixtureTracks.h"
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/CollectingFrameSink.h"
#include "tests/support/TestHome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>
#include <memory>
#include <vector>

namespace {
constexpr int kBoundMs = 30000;
const char kCacheHit[] = " 数据库返回成功 ";

// One collecting sink per channel of the group shown last.
class SinkViews final : public ChannelViews
{
public:
    QList<ChannelOutput> showChannels(const QList<ChannelView> &channels) override
    {
        shown << channels;
        sinks.clear();
        QList<ChannelOutput> outputs;
        for (int i = 0; i < channels.size(); ++i) {
            sinks.push_back(std::make_unique<CollectingFrameSink>());
            outputs << ChannelOutput {sinks.back().get(), 0};
        }
        return outputs;
    }
    bool channelsDrawn() const override
    {
        for (const auto &sink : sinks) {
            if (sink->frames == 0)
                return false;
        }
        return true;
    }

    QList<QList<ChannelView>> shown;
    std::vector<std::unique_ptr<CollectingFrameSink>> sinks;
};

// The debug lines written while it lives, libVLC's threads' included.
class DebugLines
{
public:
    DebugLines()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&DebugLines::handle);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    int count(const QString &line) const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines.count(line);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        DebugLines *self = s_current;
        if (!self)
            return;
        {
            QMutexLocker lock(&self->m_mutex);
            self->m_lines << text;
        }
        self->m_previous(type, context, text);
    }

    static inline DebugLines *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

DbModel rowFor(const QString &path)
{
    DbModel row;
    row.path = path;
    row.fileName = QFileInfo(path).fileName();
    return row;
}

QList<DbModel> rowsFor(const QStringList &paths)
{
    QList<DbModel> rows;
    for (const QString &path : paths)
        rows << rowFor(path);
    return rows;
}

int cachedRecords(const QString &path)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM VideoMessage WHERE path = ?"));
    query.addBindValue(path);
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

QString joined(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(' ');
}

template<typename T> QList<T> valuesOf(const QSignalSpy &spy, int argument = 0)
{
    QList<T> values;
    for (const QList<QVariant> &args : spy)
        values << args.at(argument).value<T>();
    return values;
}
} // namespace

class TestPlaybackSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupPlaysToItsEnd_data();
    void groupPlaysToItsEnd();
    void recordNeverReadArrivesAndIsStoredOnce();
    void seekRateAndVolumeReachEveryChannel();
    void eventsFollowTheLimitsAndTheKeys();
    void unreadableFileFailsOnce_data();
    void unreadableFileFailsOnce();
    void panoramaFollowsTheRecordAndTheChoice_data();
    void panoramaFollowsTheRecordAndTheChoice();
    void emptyGroupHasNothingToPlay();
    void everyGroupAskedForEndsItsOpening_data();
    void everyGroupAskedForEndsItsOpening();

private:
    bool waitForState(PlayObjectState state);

    QTemporaryDir m_dir;
    std::unique_ptr<RecordingFactory> m_factory;
    QString m_front; // 3 s, cached before the tests
    QString m_rear; // 3 s, cached
    QString m_longFront; // 6 s
    QString m_longRear; // 6 s
    QString m_events; // 12 s with impacts at seconds 3 and 9
    std::unique_ptr<RecordStore> m_store;
    std::unique_ptr<SinkViews> m_views;
    std::unique_ptr<PlaybackSession> m_session;
};

void TestPlaybackSession::initTestCase()
{
    qRegisterMetaType<PlayObjectState>("PlayObjectState");
    qRegisterMetaType<VideoDataOrb>("VideoDataOrb");
    qRegisterMetaType<VideoMessage *>("VideoMessage*");
    m_factory = std::make_unique<RecordingFactory>(m_dir.path());
    m_factory->setPreset("ultrafast");
    const struct
    {
        QString *path;
        const char *name;
        int seconds;
    } plain[] = {{&m_front, "2023_0501_120000_F.mp4", 3},
                 {&m_rear, "2023_0501_120000_R.mp4", 3},
                 {&m_longFront, "2023_0501_121000_F.mp4", 6},
                 {&m_longRear, "2023_0501_121000_R.mp4", 6}};
    for (const auto &clip : plain) {
        QVERIFY2(m_factory->makePlain(clip.name, clip.seconds, true),
                 qPrintable(m_factory->error()));
        *clip.path = m_factory->path(clip.name);
    }
    QVector<FixtureSample> drive = longDrive(12);
    for (FixtureSample &sample : drive)
        sample.acc[0] = 0; // steady, but for two impacts of 2.6 g along the car
    drive[3].acc[0] = 2600;
    drive[9].acc[0] = 2600;
    QVERIFY2(m_factory->makeTextStream("2023_0501_123000_F.mp4", drive),
             qPrintable(m_factory->error()));
    m_events = m_factory->path("2023_0501_123000_F.mp4");

    // Played before: their records are in the library.
    RecordStore store;
    for (const QString &path : {m_front, m_rear}) {
        VideoMessage record = store.find(rowFor(path));
        QVERIFY(store.saveRecord(record));
    }
}

void TestPlaybackSession::init()
{
    m_store = std::make_unique<RecordStore>();
    m_views = std::make_unique<SinkViews>();
    m_session = std::make_unique<PlaybackSession>(m_store.get());
    m_session->setViews(m_views.get());
}

void TestPlaybackSession::cleanup()
{
    m_session.reset();
    m_views.reset();
    m_store.reset();
}

bool TestPlaybackSession::waitForState(PlayObjectState state)
{
    return QTest::qWaitFor([&] { return m_session->state() == state; }, kBoundMs);
}

void TestPlaybackSession::groupPlaysToItsEnd_data()
{
    QTest::addColumn<bool>("repeatOne");
    QTest::newRow("the list goes on") << false;
    QTest::newRow("one recording on loop") << true;
}

void TestPlaybackSession::groupPlaysToItsEnd()
{
    QFETCH(bool, repeatOne);
    m_session->setRepeatOne(repeatOne);
    QCOMPARE(m_session->repeatOne(), repeatOne);
    QObject scope; // the counting connections end with this function
    int starting = 0;
    connect(m_session.get(), &PlaybackSession::groupStarting, &scope, [&starting] { ++starting; });
    QSignalSpy states(m_session.get(), &PlaybackSession::stateChanged);
    QSignalSpy durations(m_session.get(), &PlaybackSession::durationChanged);
    QSignalSpy seconds(m_session.get(), &PlaybackSession::secondChanged);
    QSignalSpy opening(m_session.get(), &PlaybackSession::openingChanged);
    QSignalSpy records(m_session.get(), &PlaybackSession::recordReady);
    QSignalSpy events(m_session.get(), &PlaybackSession::eventsFound);
    QSignalSpy failed(m_session.get(), &PlaybackSession::playFailed);
    QSignalSpy next(m_session.get(), &PlaybackSession::nextRequested);
    QSignalSpy repeat(m_session.get(), &PlaybackSession::repeatRequested);
    // The keep-awake lock as each state is told.
    QList<bool> heldAt;
    connect(m_session.get(), &PlaybackSession::stateChanged, &scope,
            [this, &heldAt] { heldAt << m_session->awakeLock()->isHeld(); });
    // The record is told once the duration is known.
    qint64 durationWithRecord = 0;
    connect(m_session.get(), &PlaybackSession::recordReady, &scope,
            [this, &durationWithRecord] { durationWithRecord = m_session->duration(); });
    DebugLines lines;

    m_session->playGroup(rowsFor({m_front, m_rear}));
    QCOMPARE(starting, 1);
    QCOMPARE(m_session->group().size(), 2);
    QVERIFY(m_session->isOpening());
    QCOMPARE(m_session->record(), nullptr);
    QCOMPARE(m_views->shown.size(), 1);
    const QList<ChannelView> shown = m_views->shown.first();
    QCOMPARE(shown.size(), 2);
    for (const ChannelView &view : shown) {
        QVERIFY(!view.panorama);
        QVERIFY(qAbs(view.aspect - 160.0f / 90.0f) < 0.01f);
    }
    QCOMPARE(m_session->player()->channels().size(), 2);
    QCOMPARE(m_session->currentUrl(), m_front);

    QTRY_VERIFY_WITH_TIMEOUT(!next.isEmpty() || !repeat.isEmpty(), kBoundMs);
    QTest::qWait(300); // nothing else follows the end

    const QList<PlayObjectState> told = valuesOf<PlayObjectState>(states);
    // libVLC may add its Stopped after the end.
    QCOMPARE(told.count(Playing), 1);
    QCOMPARE(told.count(Ended), 1);
    QVERIFY(told.indexOf(Playing) < told.indexOf(Ended));
    QCOMPARE(heldAt.size(), told.size());
    for (int i = 0; i < told.size(); ++i)
        QCOMPARE(heldAt.at(i), told.at(i) == Playing);
    QVERIFY(!m_session->awakeLock()->isHeld());

    QCOMPARE(valuesOf<bool>(opening), (QList<bool> {true, false}));
    QVERIFY(m_views->channelsDrawn());
    for (const auto &sink : m_views->sinks)
        QVERIFY(sink->sizes.contains(QSize(160, 90)));

    // Once a second, in order, from the first.
    const QList<int> played = valuesOf<int>(seconds);
    QVERIFY(!played.isEmpty());
    QCOMPARE(played.first(), 0);
    for (int i = 1; i < played.size(); ++i)
        QVERIFY2(played.at(i) == played.at(i - 1) + 1, qPrintable(joined(played)));
    QVERIFY(played.last() >= 2);

    QVERIFY(!durations.isEmpty());
    QVERIFY(qAbs(durations.first().at(0).toLongLong() - 3000) <= 100);
    QCOMPARE(durationWithRecord, durations.first().at(0).toLongLong());
    // A cached record: told once, its events found once, each channel's
    // record looked up once.
    QCOMPARE(records.size(), 1);
    auto *record = records.first().at(0).value<VideoMessage *>();
    QCOMPARE(record, m_session->record());
    QCOMPARE(record->path, m_front);
    QCOMPARE(record->width, QString("160"));
    QCOMPARE(events.size(), 1);
    QCOMPARE(lines.count(kCacheHit), 2);
    QVERIFY(failed.isEmpty());

    if (repeatOne) {
        QCOMPARE(repeat.size(), 1);
        QCOMPARE(repeat.first().at(0).toString(), m_front);
        QVERIFY(next.isEmpty());
    } else {
        QCOMPARE(next.size(), 1);
        QCOMPARE(next.first().at(0).toString(), m_front);
        QCOMPARE(next.first().at(1).toBool(), true);
        QVERIFY(repeat.isEmpty());
    }
}

// The picture starts at once; the telemetry of a recording never read comes
// from a worker, is told with the record again and is stored for next time.
void TestPlaybackSession::recordNeverReadArrivesAndIsStoredOnce()
{
    // A thousand readings a second for 20 s: reading them takes longer than
    // libVLC takes to learn the duration, so the record is told before its
    // telemetry, and again with it.
    constexpr int seconds = 20;
    const QVector<FixtureSample> drive = longDrive(seconds * 1000);
    const QString name = QStringLiteral("2023_0501_130000_F.MP4");
    QVERIFY2(m_factory->makeBinaryStream(name, drive, 1000), qPrintable(m_factory->error()));
    const QString path = m_factory->path(name);
    QVERIFY(m_store->addRow(rowFor(path))); // listed, never played
    QCOMPARE(cachedRecords(path), 0);
    QSignalSpy records(m_session.get(), &PlaybackSession::recordReady);
    QSignalSpy events(m_session.get(), &PlaybackSession::eventsFound);
    QStringList stored;
    QObject scope; // the counting connections end with this function
    connect(m_store.get(), &RecordStore::factsStored, &scope,
            [&stored](const QString &path) { stored << path; });
    // What each telling carries, before the next one overwrites the record.
    QList<int> samplesTold;
    connect(m_session.get(), &PlaybackSession::recordReady, &scope,
            [&samplesTold](VideoMessage *record) { samplesTold << record->gpsItems.size(); });
    DebugLines lines;

    m_session->playGroup(rowsFor({path}));
    QTRY_VERIFY_WITH_TIMEOUT(!samplesTold.isEmpty() && samplesTold.last() == seconds, kBoundMs);
    QTest::qWait(500);
    QCOMPARE(lines.count(kCacheHit), 0);
    // Told with the duration and again with the telemetry (on a machine that
    // reads faster than libVLC opens, once with both); each time its events
    // are found again.
    qInfo() << "samples at each telling:" << joined(samplesTold);
    QVERIFY2(samplesTold == QList<int> {seconds} || samplesTold == (QList<int> {0, seconds}),
             qPrintable(joined(samplesTold)));
    QCOMPARE(events.size(), records.size());
    QCOMPARE(m_session->record()->gpsItems.size(), seconds);
    QCOMPARE(cachedRecords(path), 1);
    QCOMPARE(stored, QStringList {path});

    // Played again, it comes from the library at once, complete.
    samplesTold.clear();
    m_session->playGroup(rowsFor({path}));
    QTRY_VERIFY_WITH_TIMEOUT(!samplesTold.isEmpty(), kBoundMs);
    QTest::qWait(500);
    QCOMPARE(samplesTold, QList<int> {seconds});
    QCOMPARE(lines.count(kCacheHit), 1);
    QCOMPARE(cachedRecords(path), 1);
    QCOMPARE(stored, QStringList {path});
}

void TestPlaybackSession::seekRateAndVolumeReachEveryChannel()
{
    QSignalSpy rates(m_session.get(), &PlaybackSession::rateChanged);
    m_session->setRate(2.0); // before the group: its channels start at 2x
    QCOMPARE(valuesOf<double>(rates), QList<double> {2.0});
    m_session->playGroup(rowsFor({m_longFront, m_longRear}));
    QVERIFY(waitForState(Playing));
    QVERIFY(m_session->isPlaying());
    QVERIFY(m_session->awakeLock()->isHeld());
    for (PlayObject *channel : m_session->player()->channels())
        QCOMPARE(channel->rate(), 2.0);
    m_session->setRate(1.0);
    QCOMPARE(m_session->rate(), 1.0);
    for (PlayObject *channel : m_session->player()->channels())
        QCOMPARE(channel->rate(), 1.0);

    QSignalSpy volumes(m_session.get(), &PlaybackSession::volumeChanged);
    m_session->setVolume(0.35);
    QCOMPARE(valuesOf<double>(volumes), QList<double> {0.35});
    QCOMPARE(m_session->volume(), 0.35);
    QCOMPARE(Settings::videoSound().get(), 0.35);

    QTRY_VERIFY_WITH_TIMEOUT(m_session->duration() > 5000, kBoundMs);
    // Every channel plays before the pause, or one still opening would go on.
    QTRY_VERIFY_WITH_TIMEOUT(m_views->channelsDrawn(), kBoundMs);
    m_session->togglePlayPause();
    QVERIFY(waitForState(Paused));
    QVERIFY(!m_session->isPlaying());
    QVERIFY(!m_session->awakeLock()->isHeld());
    for (const auto &sink : m_views->sinks)
        QVERIFY(!sink->accepting);

    QSignalSpy positions(m_session.get(), &PlaybackSession::positionChanged);
    QSignalSpy seconds(m_session.get(), &PlaybackSession::secondChanged);
    for (int outside : {-1, 6, 100})
        m_session->seekToSecond(outside);
    QVERIFY(positions.isEmpty());
    QVERIFY(seconds.isEmpty());
    m_session->seekToSecond(3);
    QCOMPARE(valuesOf<qint64>(positions), QList<qint64> {3000});
    QCOMPARE(valuesOf<int>(seconds), QList<int> {3});
    QCOMPARE(m_session->position(), qint64(3000));
    QCOMPARE(m_session->second(), 3);
    m_session->seekToSecond(3); // the same second is not told twice
    QCOMPARE(seconds.size(), 1);
    // A dragged slider moves the panels only.
    m_session->showSecond(5);
    m_session->showSecond(5);
    QCOMPARE(valuesOf<int>(seconds), (QList<int> {3, 5}));
    QCOMPARE(m_session->state(), Paused);

    positions.clear();
    m_session->seekAndPlay(4000);
    QVERIFY(waitForState(Playing));
    QTRY_VERIFY_WITH_TIMEOUT(!positions.isEmpty(), kBoundMs);
    QVERIFY(positions.first().at(0).toLongLong() >= 3900);
    QVERIFY(m_session->awakeLock()->isHeld());

    QSignalSpy next(m_session.get(), &PlaybackSession::nextRequested);
    QSignalSpy previous(m_session.get(), &PlaybackSession::previousRequested);
    m_session->next();
    m_session->previous();
    QCOMPARE(next.size(), 1);
    QCOMPARE(next.first().at(0).toString(), m_longFront);
    QCOMPARE(next.first().at(1).toBool(), false);
    QCOMPARE(previous.size(), 1);
    QCOMPARE(previous.first().at(0).toString(), m_longFront);

    // The window closes: every channel stops.
    m_session->stop();
    for (PlayObject *channel : m_session->player()->channels())
        QVERIFY(channel->isClosed());
    QTRY_VERIFY(!m_session->awakeLock()->isHeld());
}

void TestPlaybackSession::eventsFollowTheLimitsAndTheKeys()
{
    QSignalSpy found(m_session.get(), &PlaybackSession::eventsFound);
    m_session->playGroup(rowsFor({m_events}));
    QTRY_VERIFY_WITH_TIMEOUT(m_session->record() && m_session->record()->gsensorItems.size() >= 12,
                             kBoundMs);
    QVERIFY(waitForState(Playing));
    m_session->pause();
    QVERIFY(waitForState(Paused));
    const QVector<TelemetryEvent> events = m_session->events();
    QCOMPARE(found.last().at(0).value<QVector<TelemetryEvent>>().size(), events.size());
    QList<int> impacts;
    for (const TelemetryEvent &event : events) {
        QCOMPARE(event.kind, TelemetryEvent::Kind::Impact);
        impacts << event.second;
    }
    QCOMPARE(impacts, (QList<int> {3, 9}));

    // Ctrl+Right and Ctrl+Left: every channel to 2 s before an event.
    QSignalSpy seconds(m_session.get(), &PlaybackSession::secondChanged);
    m_session->seekToSecond(0);
    m_session->seekToNextEvent();
    m_session->seekToNextEvent();
    m_session->seekToPreviousEvent();
    QCOMPARE(valuesOf<int>(seconds), (QList<int> {0, 1, 7, 1}));
    QCOMPARE(m_session->position(), qint64(1000));
    // Nothing begun before the first landing: no seek at all.
    m_session->seekToPreviousEvent();
    QCOMPARE(seconds.size(), 4);
    m_session->seekToSecond(11);
    m_session->seekToNextEvent();
    QCOMPARE(m_session->second(), 11);

    // A changed limit finds the playing record's events again: below it,
    // the jolts are no impacts.
    const int told = found.size();
    AppManager::instance()->setEventLimit(Settings::impactLimitG(), 3.0);
    QCOMPARE(found.size(), told + 1);
    for (const TelemetryEvent &event : m_session->events())
        QVERIFY(event.kind != TelemetryEvent::Kind::Impact);
    AppManager::instance()->setEventLimit(Settings::impactLimitG(),
                                          Settings::impactLimitG().defaultValue());
    QCOMPARE(m_session->events().size(), 2);
}

void TestPlaybackSession::unreadableFileFailsOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("garbage");
    // Probed and refused before libVLC sees it.
    QTest::newRow("damaged mp4") << "damaged.mp4" << true;
    // Not probed: libVLC ends it without a picture, or reports an error.
    QTest::newRow("damaged transport stream") << "damaged.ts" << true;
    QTest::newRow("file gone") << "gone \"it's\".mp4" << false;
}

void TestPlaybackSession::unreadableFileFailsOnce()
{
    QFETCH(QString, name);
    QFETCH(bool, garbage);
    if (garbage)
        QVERIFY2(m_factory->makeGarbage(name), qPrintable(m_factory->error()));
    const QString path = m_factory->path(name);
    QSignalSpy failed(m_session.get(), &PlaybackSession::playFailed);
    QSignalSpy opening(m_session.get(), &PlaybackSession::openingChanged);
    QSignalSpy next(m_session.get(), &PlaybackSession::nextRequested);
    QSignalSpy repeat(m_session.get(), &PlaybackSession::repeatRequested);

    m_session->playGroup(rowsFor({path}));
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty() && !m_session->isOpening(), kBoundMs);
    QTest::qWait(1000); // a second report (libVLC's error, then its end) may follow
    QCOMPARE(failed.size(), 1);
    QCOMPARE(valuesOf<bool>(opening), (QList<bool> {true, false}));
    // Never taken for a recording played to its end.
    QVERIFY(next.isEmpty());
    QVERIFY(repeat.isEmpty());
    QVERIFY(!m_session->isPlaying());
    QVERIFY(!m_session->awakeLock()->isHeld());

    // The next group is told afresh, and plays.
    m_session->playGroup(rowsFor({m_front}));
    QVERIFY(waitForState(Playing));
    QTRY_VERIFY_WITH_TIMEOUT(!m_session->isOpening(), kBoundMs);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(valuesOf<bool>(opening), (QList<bool> {true, false, true, false}));
}

void TestPlaybackSession::panoramaFollowsTheRecordAndTheChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filesType"); // of the cached record
    QTest::addColumn<bool>("storedFlag"); // is3DVideo as the library row holds it
    QTest::addColumn<int>("choice"); // DbModel::ViewChoice
    QTest::addColumn<bool>("panorama");
    const int automatic = int(DbModel::ViewChoice::Automatic);
    QTest::newRow("panoramic channel")
        << "2023_0501_140000_A.mp4" << 3 << false << automatic << true;
    // Earlier versions stored the flag for any "F": a front camera plays flat.
    QTest::newRow("front camera, old row")
        << "2023_0501_140000_F.mp4" << 0 << true << automatic << false;
    QTest::newRow("front camera chosen 360")
        << "2023_0501_140000_F.mp4" << 0 << false << int(DbModel::ViewChoice::Panorama) << true;
    QTest::newRow("panoramic channel chosen flat")
        << "2023_0501_140000_A.mp4" << 3 << true << int(DbModel::ViewChoice::Flat) << false;
}

void TestPlaybackSession::panoramaFollowsTheRecordAndTheChoice()
{
    QFETCH(QString, name);
    QFETCH(int, filesType);
    QFETCH(bool, storedFlag);
    QFETCH(int, choice);
    QFETCH(bool, panorama);
    const QString path = m_factory->path(name);
    QFile::remove(path);
    QVERIFY(QFile::copy(m_front, path));
    VideoMessage record = m_store->find(rowFor(path));
    record.filesType = filesType;
    QVERIFY(m_store->saveRecord(record));

    QList<DbModel> group = rowsFor({path, m_rear});
    group.first().is3DVideo = storedFlag;
    group.first().viewChoice = DbModel::ViewChoice(choice);
    m_session->playGroup(group);
    QCOMPARE(m_views->shown.size(), 1);
    QCOMPARE(m_views->shown.first().at(0).panorama, panorama);
    QCOMPARE(m_views->shown.first().at(1).panorama, false);
    QCOMPARE(m_session->group().first().is3DVideo, panorama);
    QVERIFY(waitForState(Playing));
}

void TestPlaybackSession::emptyGroupHasNothingToPlay()
{
    m_session->playGroup(rowsFor({m_longFront}));
    QVERIFY(waitForState(Playing));
    QTRY_VERIFY_WITH_TIMEOUT(m_session->record(), kBoundMs);
    QSignalSpy nothing(m_session.get(), &PlaybackSession::nothingToPlay);
    QSignalSpy cleared(m_session.get(), &PlaybackSession::cleared);
    QSignalSpy events(m_session.get(), &PlaybackSession::eventsFound);
    QSignalSpy records(m_session.get(), &PlaybackSession::recordReady);

    m_session->playGroup({});
    QCOMPARE(nothing.size(), 1);
    QCOMPARE(cleared.size(), 1);
    QVERIFY(!m_session->hasChannels());
    QVERIFY(m_session->group().isEmpty());
    QCOMPARE(m_session->record(), nullptr);
    QVERIFY(m_session->events().isEmpty());
    QCOMPARE(events.size(), 1);
    QVERIFY(events.first().at(0).value<QVector<TelemetryEvent>>().isEmpty());
    QVERIFY(!m_session->isOpening());
    QTest::qWait(500);
    QVERIFY(records.isEmpty()); // the gone recording is not told again
    QVERIFY(!m_session->awakeLock()->isHeld());
}

void TestPlaybackSession::everyGroupAskedForEndsItsOpening_data()
{
    QTest::addColumn<bool>("empty");
    // The list waits for the answer to every group it asks for.
    QTest::newRow("a group whose file is gone") << true;
    // The library is emptied while a group opens.
    QTest::newRow("cleared while it opens") << false;
}

void TestPlaybackSession::everyGroupAskedForEndsItsOpening()
{
    QFETCH(bool, empty);
    QSignalSpy opening(m_session.get(), &PlaybackSession::openingChanged);
    if (empty) {
        m_session->playGroup({});
    } else {
        m_session->playGroup(rowsFor({m_longFront}));
        m_session->clear();
    }
    QVERIFY(!m_session->isOpening());
    QVERIFY(!opening.isEmpty());
    QCOMPARE(opening.last().at(0).toBool(), false);
    QTest::qWait(500);
    QCOMPARE(opening.last().at(0).toBool(), false);
}

KELMORA_TEST_MAIN(QCoreApplication, TestPlaybackSession)
#include "tst_playbacksession.moc"
