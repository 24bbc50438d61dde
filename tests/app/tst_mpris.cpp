// The desktop's player controls on a private bus: commands sent by real
// dbus-send processes and a second client connection, properties read back,
// change signals heard, and a second instance beside the first.
#include "app/MprisService.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestHome.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <memory>

namespace {
const QString kName = QStringLiteral("org.mpris.MediaPlayer2.kelmora");
// The first service takes this well-known name; a second instance in the same process takes it
// with ".instance" and the process id appended.
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
// Playback commands and properties live on the Player interface, while Raise, Quit and the
// identity properties live on the root interface.
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
// The SIGNAL() strings are kept as byte arrays so data rows can name the expected request and the
// test can pick the matching spy by plain equality.
const QByteArray kVolumeRequest = SIGNAL(volumeRequested(double));
const QByteArray kLoopRequest = SIGNAL(repeatOneRequested(bool));

// Hears the service's PropertiesChanged and Seeked signals as a desktop would.
class Listener : public QObject
{
    Q_OBJECT
public:
    // Each PropertiesChanged payload for the Player interface, in arrival order; tests index it to
    // check the order of announcements.
    QList<QVariantMap> changes;
    // Positions carried by Seeked, in microseconds.
    QList<qlonglong> seeks;

public slots:
    void
    propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // Root-interface changes are dropped here, so the counts in changesAreAnnounced see only
        // player changes; the invalidated list is ignored.
        if (interface == kPlayer)
            changes << changed;
    }
    void seeked(qlonglong position) { seeks << position; }
};
} // namespace

// Every test builds its own service on the "player" connection and cleanup tears it down, while
// the "desktop" connection made in initTestCase serves the whole run.
class TestMpris : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void commandsBecomeRequests_data();
    void commandsBecomeRequests();
    void propertiesReadBack();
    void changesAreAnnounced();
    void seeksAreResolvedAndAnnounced_data();
    void seeksAreResolvedAndAnnounced();
    void stopIsStoppedUntilPlayedAgain();
    void writesBecomeRequests_data();
    void writesBecomeRequests();
    void openUriOpensLocalFilesOnly_data();
    void openUriOpensLocalFilesOnly();
    void secondInstanceTakesItsOwnName();
    void withoutBusLogsAndCarriesOn();

private:
    // The desktop's side: a call on the service, answered while the test's
    // event loop runs the service.
    QDBusMessage
    call(const QString &interface, const QString &method, const QVariantList &args = {});
    // Returns an invalid QVariant when the Get call fails or its reply carries no arguments, so a
    // failed read makes the comparison fail instead of crashing on an empty list.
    QVariant property(const QString &interface, const QString &name);
    // A service with a track playing: 20 s long, at 2 s.
    void playTrack(const QString &path = QStringLiteral("/media/2024_0101_120000_F.MP4"));

    // Owns the private dbus-daemon for the whole run; every connection in these tests is made to
    // its address.
    std::unique_ptr<PrivateBus> m_bus;
    // Starts as an unconnected connection and is replaced in initTestCase by the named "desktop"
    // client.
    QDBusConnection m_desktop {QString()};
    std::unique_ptr<MprisService> m_service;
};

void TestMpris::initTestCase()
{
    m_bus = std::make_unique<PrivateBus>();
    // An empty address means no daemon is running, and every later call would fail, so the run
    // stops here.
    QVERIFY2(!m_bus->address().isEmpty(), "dbus-daemon did not start");
    // A separate named connection makes the test's calls travel through the daemon as another
    // client would, not through the service's own connection.
    m_desktop = QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("desktop"));
    QVERIFY(m_desktop.isConnected());
}

void TestMpris::cleanup()
{
    // The service is destroyed before its connection is dropped. Dropping the named "player" and
    // "second" connections makes the next connectToBus with those names open a fresh connection
    // instead of handing back the old one.
    m_service.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("player"));
    QDBusConnection::disconnectFromBus(QStringLiteral("second"));
}

QDBusMessage
TestMpris::call(const QString &interface, const QString &method, const QVariantList &args)
{
    // Calls always go to kName, so they reach the first instance only, which
    // secondInstanceTakesItsOwnName relies on.
    QDBusMessage message = QDBusMessage::createMethodCall(kName, kPath, interface, method);
    message.setArguments(args);
    return PrivateBus::call(m_desktop, message);
}

QVariant TestMpris::property(const QString &interface, const QString &name)
{
    const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QVariant();
    // Get answers with the value wrapped in a QDBusVariant, which has to be unwrapped to reach the
    // plain value.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

void TestMpris::playTrack(const QString &path)
{
    // An existing service is reused, so propertiesReadBack can read the empty state first and then
    // load a track into the same service.
    if (!m_service)
        m_service = std::make_unique<MprisService>(
            nullptr, QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("player")));
    // Milliseconds: a 20000 ms length and a 2000 ms position, which the desktop reads as 20000000
    // and 2000000 microseconds.
    m_service->setLength(20000);
    m_service->setTrack(path);
    m_service->setPosition(2000);
    m_service->setStatus(MprisService::Status::Playing);
}

void TestMpris::commandsBecomeRequests_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("request");
    const auto row = [](const QString &interface, const char *method, const char *signal) {
        // Rows are named after the bare method. The column holds the interface-qualified member,
        // for example "org.mpris.MediaPlayer2.Player.Play", because dbus-send takes
        // interface.method as its last argument.
        QTest::newRow(method) << interface + '.' + method << QByteArray(signal);
    };
    row(kPlayer, "PlayPause", SIGNAL(playPauseRequested()));
    row(kPlayer, "Play", SIGNAL(playRequested()));
    row(kPlayer, "Pause", SIGNAL(pauseRequested()));
    row(kPlayer, "Stop", SIGNAL(stopRequested()));
    row(kPlayer, "Next", SIGNAL(nextRequested()));
    row(kPlayer, "Previous", SIGNAL(previousRequested()));
    row(kRoot, "Raise", SIGNAL(raiseRequested()));
    row(kRoot, "Quit", SIGNAL(quitRequested()));
}

void TestMpris::commandsBecomeRequests()
{
    QFETCH(QString, method);
    QFETCH(QByteArray, request);
    playTrack();
    QVERIFY(m_service->isRegistered());
    // The spy is built from the SIGNAL() string in the data row, which covers both the player and
    // the root requests with one test.
    QSignalSpy spy(m_service.get(), request.constData());
    QProcess send;
    send.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--bus=") + m_bus->address(), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=") + kName, kPath, method});
    // The QTRY loop keeps the test's event loop running, and that is what lets the service answer
    // the call dbus-send is waiting on. It gives up after 5000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(send.state(), QProcess::NotRunning, 5000);
    QCOMPARE(send.exitCode(), 0);
    // Each command must become exactly one request.
    QCOMPARE(spy.size(), 1);
}

void TestMpris::propertiesReadBack()
{
    // Built directly, without playTrack, so the state with nothing loaded can be read first.
    m_service = std::make_unique<MprisService>(
        nullptr, QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("player")));
    QCOMPARE(m_service->serviceName(), kName);
    // Nothing loaded: no track, nothing to control but the window.
    QCOMPARE(property(kPlayer, "PlaybackStatus").toString(), QString("Stopped"));
    QCOMPARE(property(kPlayer, "CanPlay").toBool(), false);
    QCOMPARE(property(kPlayer, "CanGoNext").toBool(), false);
    QCOMPARE(property(kPlayer, "CanControl").toBool(), true);
    // With no track the defaults are full volume and "Playlist", not "None".
    QCOMPARE(property(kPlayer, "Volume").toDouble(), 1.0);
    QCOMPARE(property(kPlayer, "LoopStatus").toString(), QString("Playlist"));
    QCOMPARE(property(kPlayer, "Shuffle").toBool(), false);
    // Even with no track, Metadata carries a track id, the NoTrack path, and has no title.
    const QVariantMap empty = qdbus_cast<QVariantMap>(property(kPlayer, "Metadata"));
    QCOMPARE(qdbus_cast<QDBusObjectPath>(empty.value("mpris:trackid")).path(),
             QString("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    QVERIFY(!empty.contains("xesam:title"));

    // A folder name with a space checks the URL escaping: the space becomes %20 in xesam:url,
    // while the title is the bare file name.
    playTrack(QStringLiteral("/media/rec 1/2024_0101_120000_F.MP4"));
    m_service->setRate(2.0);
    m_service->setVolume(0.35);
    m_service->setRepeatOne(true);
    QCOMPARE(property(kPlayer, "PlaybackStatus").toString(), QString("Playing"));
    QCOMPARE(property(kPlayer, "Volume").toDouble(), 0.35);
    QCOMPARE(property(kPlayer, "LoopStatus").toString(), QString("Track"));
    // 2000 ms set by playTrack reads back as 2000000 microseconds; the length converts the same
    // way, 20000 ms to 20000000.
    QCOMPARE(property(kPlayer, "Position").toLongLong(), 2000000LL);
    QCOMPARE(property(kPlayer, "Rate").toDouble(), 2.0);
    // The rate bounds are fixed at 0.25 and 4.0; the 2.0 set above lies inside them and reads back
    // unchanged.
    QCOMPARE(property(kPlayer, "MinimumRate").toDouble(), 0.25);
    QCOMPARE(property(kPlayer, "MaximumRate").toDouble(), 4.0);
    // Once a track plays, every one of these capabilities is true; CanPlay and CanGoNext were
    // false with nothing loaded.
    for (const char *can : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanSeek"})
        QVERIFY2(property(kPlayer, can).toBool(), can);
    const QVariantMap metadata = qdbus_cast<QVariantMap>(property(kPlayer, "Metadata"));
    QCOMPARE(metadata.value("xesam:title").toString(), QString("2024_0101_120000_F.MP4"));
    QCOMPARE(metadata.value("xesam:url").toString(),
             QString("file:///media/rec%201/2024_0101_120000_F.MP4"));
    QCOMPARE(metadata.value("mpris:length").toLongLong(), 20000000LL);
    // Only the form of the track id is pinned, an object path, not its value.
    QVERIFY(qdbus_cast<QDBusObjectPath>(metadata.value("mpris:trackid")).path().startsWith('/'));

    QCOMPARE(property(kRoot, "Identity").toString(), QString("Kelmora Player"));
    QCOMPARE(property(kRoot, "DesktopEntry").toString(), QString("org.kelmora.Player"));
    QCOMPARE(property(kRoot, "CanQuit").toBool(), true);
    QCOMPARE(property(kRoot, "CanRaise").toBool(), true);
    QCOMPARE(property(kRoot, "SupportedUriSchemes").toStringList(), QStringList {"file"});
    QCOMPARE(property(kRoot, "SupportedMimeTypes").toStringList(),
             QStringList({"video/mp4", "video/quicktime", "video/mp2t"}));
}

void TestMpris::changesAreAnnounced()
{
    Listener listener;
    // An empty service name matches PropertiesChanged from any sender at kPath.
    QVERIFY(m_desktop.connect(QString(), kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                              QStringLiteral("PropertiesChanged"), &listener,
                              SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
    playTrack(QStringLiteral("/media/first.MP4"));
    // Loading a track may announce several changes. The test waits until the latest one reports
    // Playing, then looks for the new title in any of them.
    QTRY_VERIFY(!listener.changes.isEmpty()
                && listener.changes.last().value("PlaybackStatus") == "Playing");
    const auto titleOf = [](const QVariantMap &change) {
        return qdbus_cast<QVariantMap>(change.value("Metadata")).value("xesam:title").toString();
    };
    QVERIFY(std::any_of(listener.changes.cbegin(), listener.changes.cend(),
                        [&](const QVariantMap &c) { return titleOf(c) == "first.MP4"; }));

    // Six setters follow, but the position is never announced, so exactly five changes are
    // expected, one per setter, in call order.
    listener.changes.clear();
    m_service->setStatus(MprisService::Status::Paused);
    m_service->setTrack(QStringLiteral("/media/second.MP4"));
    m_service->setPosition(5000); // progress is read, never announced
    m_service->setRate(0.5);
    m_service->setVolume(0.25);
    m_service->setRepeatOne(true);
    QTRY_COMPARE(listener.changes.size(), 5);
    QCOMPARE(listener.changes[0].value("PlaybackStatus").toString(), QString("Paused"));
    QCOMPARE(titleOf(listener.changes[1]), QString("second.MP4"));
    QCOMPARE(listener.changes[2].value("Rate").toDouble(), 0.5);
    QCOMPARE(listener.changes[3].value("Volume").toDouble(), 0.25);
    QCOMPARE(listener.changes[4].value("LoopStatus").toString(), QString("Track"));

    // The same again changes nothing the desktop must hear.
    m_service->setStatus(MprisService::Status::Paused);
    m_service->setTrack(QStringLiteral("/media/second.MP4"));
    m_service->setVolume(0.25);
    m_service->setRepeatOne(true);
    // A fixed wait, because the check is for the absence of changes, which a QTRY macro cannot
    // wait for.
    QTest::qWait(200);
    QCOMPARE(listener.changes.size(), 5);
    // The match is removed before the local listener goes out of scope.
    m_desktop.disconnect(QString(), kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                         QStringLiteral("PropertiesChanged"), &listener,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

void TestMpris::seeksAreResolvedAndAnnounced_data()
{
    // The track is 20 s long and at 2 s; a stale track id is someone else's.
    // The player is asked in milliseconds; the desktop hears the microseconds.
    QTest::addColumn<QString>("method");
    // The argument is an offset for Seek and an absolute position for SetPosition, both in
    // microseconds. An empty request means no request is expected. A landsUs of -1 means no Seeked
    // signal is expected and the Position stays at 2 s.
    QTest::addColumn<qlonglong>("argument");
    QTest::addColumn<bool>("staleTrack");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<qlonglong>("landsUs");
    const QByteArray seek = SIGNAL(seekRequested(qint64));
    const QByteArray position = SIGNAL(positionRequested(qint64));
    const QByteArray next = SIGNAL(nextRequested());
    // 2 s plus 5 s lands at 7000000 microseconds; the player is asked for 7000 ms.
    QTest::newRow("Seek forward 5 s") << "Seek" << 5000000LL << false << seek << 7000000LL;
    // 2000000 + 1234567 = 3234567 microseconds. The player is asked for 3234 ms, yet the desktop
    // must hear and read back the exact microseconds.
    QTest::newRow("Seek forward by microseconds")
        << "Seek" << 1234567LL << false << seek << 3234567LL;
    // 2 s minus 9 s would be negative, so the position is held at 0.
    QTest::newRow("Seek back before the start stops at 0")
        << "Seek" << -9000000LL << false << seek << 0LL;
    // 2 s plus 30 s is past the 20 s end, so the result is a Next request with no seek request and
    // no Seeked signal.
    QTest::newRow("Seek past the end goes to the next")
        << "Seek" << 30000000LL << false << next << -1LL;
    // Added to the current 2 s, this offset would overflow 64 bits; it must still count as past
    // the end.
    QTest::newRow("Seek by the largest offset goes to the next")
        << "Seek" << std::numeric_limits<qlonglong>::max() << false << next << -1LL;
    // An absolute 12345678 microseconds becomes a request for 12345 ms.
    QTest::newRow("SetPosition to a microsecond")
        << "SetPosition" << 12345678LL << false << position << 12345678LL;
    // 21 s lies beyond the 20 s length: no request is made, but the call is still answered.
    QTest::newRow("SetPosition past the end is dropped")
        << "SetPosition" << 21000000LL << false << QByteArray() << -1LL;
    // A track id that is not the current one makes the call a no-op.
    QTest::newRow("SetPosition of a stale track is dropped")
        << "SetPosition" << 5000000LL << true << QByteArray() << -1LL;
}

void TestMpris::seeksAreResolvedAndAnnounced()
{
    QFETCH(QString, method);
    QFETCH(qlonglong, argument);
    QFETCH(bool, staleTrack);
    QFETCH(QByteArray, request);
    QFETCH(qlonglong, landsUs);
    playTrack();
    Listener listener;
    QVERIFY(m_desktop.connect(QString(), kPath, kPlayer, QStringLiteral("Seeked"), &listener,
                              SLOT(seeked(qlonglong))));
    const QString track
        = staleTrack ? QStringLiteral("/org/kelmora/Player/Track/0") : m_service->trackId();
    QSignalSpy seeks(m_service.get(), &MprisService::seekRequested);
    QSignalSpy positions(m_service.get(), &MprisService::positionRequested);
    QSignalSpy nexts(m_service.get(), &MprisService::nextRequested);
    // The player reports where it went at once, in its milliseconds.
    for (auto request : {&MprisService::seekRequested, &MprisService::positionRequested})
        connect(m_service.get(), request, m_service.get(), &MprisService::setPosition);
    // Seek takes only the offset, while SetPosition takes the track id followed by the position.
    const QVariantList args = method == "Seek"
        ? QVariantList {argument}
        : QVariantList {QVariant::fromValue(QDBusObjectPath(track)), argument};
    // Even a dropped seek must get a method return, not an error.
    QCOMPARE(call(kPlayer, method, args).type(), QDBusMessage::ReplyMessage);
    // A fixed wait, because several rows expect no signal at all.
    QTest::qWait(100);

    // At most one request of any of the three kinds may result.
    const int requests = seeks.size() + positions.size() + nexts.size();
    QCOMPARE(requests, request.isEmpty() ? 0 : 1);
    QCOMPARE(nexts.size(), request.contains("next") ? 1 : 0);
    if (landsUs >= 0) {
        // The spy is chosen by the SIGNAL() text: "seekRequested(qint64)" contains "seek", while
        // "positionRequested(qint64)" does not.
        QSignalSpy &heard = request.contains("seek") ? seeks : positions;
        QCOMPARE(heard.size(), 1);
        // The request is in whole milliseconds, for example 7000000 / 1000 = 7000.
        QCOMPARE(heard.first().first().toLongLong(), landsUs / 1000);
        QTRY_COMPARE(listener.seeks, QList<qlonglong> {landsUs});
        QCOMPARE(property(kPlayer, "Position").toLongLong(), landsUs);
    } else {
        QCOMPARE(listener.seeks.size(), 0);
        // Nothing moved, so the position still reads 2 s.
        QCOMPARE(property(kPlayer, "Position").toLongLong(), 2000000LL);
    }
    m_desktop.disconnect(QString(), kPath, kPlayer, QStringLiteral("Seeked"), &listener,
                         SLOT(seeked(qlonglong)));
}

// Stop pauses the player at the start; the pause that follows must not
// show the desktop "Paused".
void TestMpris::stopIsStoppedUntilPlayedAgain()
{
    Listener listener;
    QVERIFY(m_desktop.connect(QString(), kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                              QStringLiteral("PropertiesChanged"), &listener,
                              SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
    playTrack();
    QSignalSpy stops(m_service.get(), &MprisService::stopRequested);
    // Stop is answered, and the player gets a single stop request.
    QCOMPARE(call(kPlayer, "Stop").type(), QDBusMessage::ReplyMessage);
    QCOMPARE(stops.size(), 1);
    // The player answers a stop by pausing at the start, yet the service must still report
    // Stopped.
    m_service->setStatus(MprisService::Status::Paused); // the player's answer
    m_service->setPosition(0);
    QCOMPARE(property(kPlayer, "PlaybackStatus").toString(), QString("Stopped"));
    QCOMPARE(property(kPlayer, "Position").toLongLong(), 0LL);
    QTRY_VERIFY(!listener.changes.isEmpty());
    QCOMPARE(listener.changes.last().value("PlaybackStatus").toString(), QString("Stopped"));

    // Playing again ends the stopped state, so the next pause is shown as Paused.
    m_service->setStatus(MprisService::Status::Playing);
    QCOMPARE(property(kPlayer, "PlaybackStatus").toString(), QString("Playing"));
    m_service->setStatus(MprisService::Status::Paused);
    QCOMPARE(property(kPlayer, "PlaybackStatus").toString(), QString("Paused"));
    QTRY_COMPARE(listener.changes.last().value("PlaybackStatus").toString(), QString("Paused"));
    m_desktop.disconnect(QString(), kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                         QStringLiteral("PropertiesChanged"), &listener,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

void TestMpris::writesBecomeRequests_data()
{
    // A property the desktop writes becomes a request to the player, in the
    // player's terms; what the player cannot do is not asked.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QVariant>("requested");
    // Local copies so the rows read plainly; the test matches them against the file-level strings.
    const QByteArray volume = kVolumeRequest;
    const QByteArray loop = kLoopRequest;
    QTest::newRow("Volume") << "Volume" << QVariant(0.4) << volume << QVariant(0.4);
    // Written volume is clamped to the range 0 to 1: 1.7 becomes 1.0 and -0.5 becomes 0.0.
    QTest::newRow("Volume above 1 is the loudest")
        << "Volume" << QVariant(1.7) << volume << QVariant(1.0);
    QTest::newRow("Volume below 0 is silence")
        << "Volume" << QVariant(-0.5) << volume << QVariant(0.0);
    // "Track" maps to repeating one track (true), and "Playlist" maps to false.
    QTest::newRow("LoopStatus Track repeats one")
        << "LoopStatus" << QVariant("Track") << loop << QVariant(true);
    QTest::newRow("LoopStatus Playlist plays the list")
        << "LoopStatus" << QVariant("Playlist") << loop << QVariant(false);
    // For "None" and for Shuffle no request is made, the property keeps its value, and Set still
    // replies.
    QTest::newRow("LoopStatus None is not offered")
        << "LoopStatus" << QVariant("None") << QByteArray() << QVariant();
    QTest::newRow("Shuffle is not offered")
        << "Shuffle" << QVariant(true) << QByteArray() << QVariant();
}

void TestMpris::writesBecomeRequests()
{
    QFETCH(QString, name);
    QFETCH(QVariant, written);
    QFETCH(QByteArray, request);
    QFETCH(QVariant, requested);
    playTrack();
    QSignalSpy volumes(m_service.get(), &MprisService::volumeRequested);
    QSignalSpy loops(m_service.get(), &MprisService::repeatOneRequested);
    // Read before the write, so a write the service does not offer can be shown to leave the
    // property unchanged.
    const QVariant before = property(kPlayer, name);
    // Properties.Set takes its value as a variant, so the written value is wrapped in a
    // QDBusVariant.
    QCOMPARE(call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                  {kPlayer, name, QVariant::fromValue(QDBusVariant(written))})
                 .type(),
             QDBusMessage::ReplyMessage);
    QCOMPARE(volumes.size(), request == kVolumeRequest ? 1 : 0);
    QCOMPARE(loops.size(), request == kLoopRequest ? 1 : 0);
    if (request.isEmpty()) {
        QCOMPARE(property(kPlayer, name), before);
        return;
    }
    QSignalSpy &heard = request == kVolumeRequest ? volumes : loops;
    // The request carries the value after clamping or mapping, not the raw written value.
    QCOMPARE(heard.first().first(), requested);
    // The player takes it, and the desktop reads back what it plays with.
    if (request == kVolumeRequest)
        m_service->setVolume(requested.toDouble());
    else
        m_service->setRepeatOne(requested.toBool());
    // Volume reads back as the clamped number, while LoopStatus reads back as the string that was
    // written.
    QCOMPARE(property(kPlayer, name), request == kVolumeRequest ? requested : written);
}
void TestMpris::openUriOpensLocalFilesOnly_data()
{
    // "%1" is a scratch folder holding "rec 1.mp4"; an empty error is success.
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("opened");
    // "%1" is replaced by the scratch path in both columns. The %20 in the URI decodes to the
    // space in the file name.
    QTest::newRow("file URI") << "file://%1/rec%201.mp4" << QString() << "%1/rec 1.mp4";
    // A plain absolute path is accepted, and the "./" is removed from the path the player is
    // handed.
    QTest::newRow("absolute path") << "%1/./rec 1.mp4" << QString() << "%1/rec 1.mp4";
    // A folder URI with a trailing slash is handed over as the folder path without the slash.
    QTest::newRow("folder") << "file://%1/" << QString() << "%1";
    QTest::newRow("web address") << "https://example.com/rec.mp4"
                                 << "org.freedesktop.DBus.Error.NotSupported" << QString();
    QTest::newRow("missing file") << "file://%1/gone.mp4"
                                  << "org.freedesktop.DBus.Error.FileNotFound" << QString();
    QTest::newRow("relative path") << "rec 1.mp4"
                                   << "org.freedesktop.DBus.Error.InvalidArgs" << QString();
    QTest::newRow("empty") << ""
                           << "org.freedesktop.DBus.Error.InvalidArgs" << QString();
}

void TestMpris::openUriOpensLocalFilesOnly()
{
    QFETCH(QString, uri);
    QFETCH(QString, error);
    QFETCH(QString, opened);
    // The scratch folder and its file are removed after each row.
    QTemporaryDir scratch;
    QFile file(scratch.filePath("rec 1.mp4"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Nothing need play for the desktop to hand over a file.
    m_service = std::make_unique<MprisService>(
        nullptr, QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("player")));
    QSignalSpy opens(m_service.get(), &MprisService::openRequested);
    const QString folder = scratch.path();
    // The URI is copied before the placeholder is filled in, so the fetched row value stays
    // untouched.
    const QDBusMessage reply = call(kPlayer, "OpenUri", {QString(uri).replace("%1", folder)});
    if (error.isEmpty()) {
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(opens.size(), 1);
        QCOMPARE(opens.first().first().toString(), QString(opened).replace("%1", folder));
    } else {
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), error);
        // Every error reply must carry a readable message as well as its error name.
        QVERIFY(!reply.errorMessage().isEmpty());
        QCOMPARE(opens.size(), 0);
    }
}

void TestMpris::secondInstanceTakesItsOwnName()
{
    playTrack();
    // The second service sits on its own named connection, so the bus sees two separate clients
    // that both want kName.
    MprisService second(nullptr,
                        QDBusConnection::connectToBus(m_bus->address(), QStringLiteral("second")));
    QVERIFY(second.isRegistered());
    // Both services run in this process, so the test can build the second one's name from its own
    // process id.
    const QString instance
        = kName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    QCOMPARE(m_service->serviceName(), kName);
    QCOMPARE(second.serviceName(), instance);
    QDBusConnectionInterface *bus = m_desktop.interface();
    QVERIFY(bus->isServiceRegistered(kName));
    QVERIFY(bus->isServiceRegistered(instance));
    // The first one's commands go to the first one only.
    QSignalSpy first(m_service.get(), &MprisService::playPauseRequested);
    QSignalSpy other(&second, &MprisService::playPauseRequested);
    // The call addresses kName, so it must reach only the first service.
    QCOMPARE(call(kPlayer, "PlayPause").type(), QDBusMessage::ReplyMessage);
    QCOMPARE(first.size(), 1);
    QCOMPARE(other.size(), 0);

    // The rate the desktop asks for becomes one of the player's speeds.
    QSignalSpy rates(m_service.get(), &MprisService::rateRequested);
    QCOMPARE(call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                  {kPlayer, QStringLiteral("Rate"), QVariant::fromValue(QDBusVariant(3.5))})
                 .type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE(rates.size(), 1);
    // The rate asked for, 3.5, is requested as 4.0.
    QCOMPARE(rates.first().first().toDouble(), 4.0);

    // The second service is still alive here; freeing the first must release kName. QTRY is used
    // because the daemon's view of the bus names is checked again until it changes.
    m_service.reset();
    QTRY_VERIFY(!bus->isServiceRegistered(kName));
}

void TestMpris::withoutBusLogsAndCarriesOn()
{
    // Points at a socket that does not exist in the working folder, so the connection fails.
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + QDir::currentPath() + QStringLiteral("/no-such-bus"),
        QStringLiteral("none"));
    QVERIFY(!none.isConnected());
    // Registered before the service is built, so the expected log line is not printed, and the
    // test fails if the line never comes.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^media keys off: no session bus"));
    MprisService service(nullptr, none);
    QVERIFY(!service.isRegistered());
    QVERIFY(service.serviceName().isEmpty());
    // Without a bus the setters still work and the status can be read directly from the service.
    service.setTrack(QStringLiteral("/media/a.MP4"));
    service.setStatus(MprisService::Status::Playing);
    QCOMPARE(service.playbackStatus(), QString("Playing"));
    // Drops the failed named connection so a later connection under the same name starts fresh.
    QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

KELMORA_TEST_MAIN(QCoreApplication, TestMpris)
#include "tst_mpris.moc"
