// libav's messages reach the program's log through Qt's message handler, at
// their level and a whole line each, from any thread; none is written raw
// to standard error.
#include "telemetry/LibavProbe.h"
#include "tests/support/TestHome.h"

#include <QFile>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {

// One message caught by the test handler: its Qt type and its text as received.
struct Heard
{
    QtMsgType type;
    QString text;
};

// Guards heard. hear runs on whichever thread logged, including the worker threads in
// threadsLogWholeLines, so every read and write of the list takes this lock.
QMutex heardLock;
QList<Heard> heard;

// Installed as the Qt message handler in initTestCase. It records every message, not only libav's,
// and prints nothing.
void hear(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&heardLock);
    heard.append({type, text});
}

// What libav said, in the order it was heard.
QList<Heard> fromLibav()
{
    QMutexLocker lock(&heardLock);
    QList<Heard> found;
    // Only texts with the "libav: " prefix count, so Qt's or the test framework's own messages
    // cannot change the sizes the tests compare.
    for (const Heard &h : qAsConst(heard))
        if (h.text.startsWith(QLatin1String("libav: ")))
            found.append(h);
    return found;
}

// Called by init before each test function, so every count starts from zero.
void forget()
{
    QMutexLocker lock(&heardLock);
    heard.clear();
}

// Standard error goes to a file for one scope.
class StderrToFile
{
public:
    // Keeps a duplicate of the current standard error descriptor for the destructor to restore. If
    // the file cannot be opened, standard error stays where it was.
    explicit StderrToFile(const QString &path)
    {
        // Flushes first so output buffered before this scope does not land in the file.
        fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        m_file.setFileName(path);
        if (m_file.open(QIODevice::WriteOnly))
            dup2(m_file.handle(), STDERR_FILENO);
    }
    // Flushes what the scope wrote into the file, then puts the saved descriptor back and closes
    // the duplicate.
    ~StderrToFile()
    {
        fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }

private:
    int m_saved = -1;
    QFile m_file;
};

} // namespace

class TestLibavLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void levels_data();
    void levels();
    void piecesMakeOneLine();
    void damagedFileIsLoggedNotPrinted();
    void threadsLogWholeLines();

private:
    QtMessageHandler m_previous = nullptr;
    QTemporaryDir m_dir;
};

void TestLibavLog::initTestCase()
{
    // The previous handler is kept so cleanupTestCase can put it back. hear is installed before
    // libav's log is routed, so it sees routed messages from the first one on.
    m_previous = qInstallMessageHandler(hear);
    LibavProbe::routeLog();
    // Every later test needs libav loaded; the case stops here if it cannot be.
    QVERIFY(LibavProbe::load());
}

void TestLibavLog::init()
{
    av_log_set_level(AV_LOG_INFO); // libav's own default
    // levels changes the threshold per row, so init resets it before clearing what was heard.
    forget();
}

void TestLibavLog::cleanupTestCase()
{
    qInstallMessageHandler(m_previous);
}

void TestLibavLog::levels_data()
{
    QTest::addColumn<int>("threshold"); // av_log_set_level
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("type"); // a QtMsgType, or -1 for nothing heard
    QTest::newRow("panic") << AV_LOG_INFO << AV_LOG_PANIC << int(QtCriticalMsg);
    QTest::newRow("fatal") << AV_LOG_INFO << AV_LOG_FATAL << int(QtCriticalMsg);
    QTest::newRow("error") << AV_LOG_INFO << AV_LOG_ERROR << int(QtCriticalMsg);
    QTest::newRow("warning") << AV_LOG_INFO << AV_LOG_WARNING << int(QtWarningMsg);
    QTest::newRow("info") << AV_LOG_INFO << AV_LOG_INFO << int(QtInfoMsg);
    // AV_LOG_VERBOSE is numerically above AV_LOG_INFO, so libav filters it before the callback;
    // nothing may be heard.
    QTest::newRow("verbose above the threshold") << AV_LOG_INFO << AV_LOG_VERBOSE << -1;
    QTest::newRow("verbose") << AV_LOG_TRACE << AV_LOG_VERBOSE << int(QtDebugMsg);
    QTest::newRow("trace") << AV_LOG_TRACE << AV_LOG_TRACE << int(QtDebugMsg);
    // AV_LOG_C puts a colour into the level bits; the level must still be read as a warning.
    QTest::newRow("coloured warning")
        << AV_LOG_INFO << (AV_LOG_WARNING | AV_LOG_C(134)) << int(QtWarningMsg);
    // AV_LOG_QUIET silences even errors.
    QTest::newRow("error while quiet") << AV_LOG_QUIET << AV_LOG_ERROR << -1;
}

void TestLibavLog::levels()
{
    QFETCH(int, threshold);
    QFETCH(int, level);
    QFETCH(int, type);
    av_log_set_level(threshold);
    // The format ends in a newline, which completes the line; the expected text shows the newline
    // removed and "libav: " put in front.
    av_log(nullptr, level, "message at %d\n", level);
    const QList<Heard> found = fromLibav();
    if (type < 0) {
        QCOMPARE(found.size(), 0);
        return;
    }
    QCOMPARE(found.size(), 1);
    QCOMPARE(int(found.first().type), type);
    QCOMPARE(found.first().text, QStringLiteral("libav: message at %1").arg(level));
}

void TestLibavLog::piecesMakeOneLine()
{
    // Neither piece ends in a newline, so nothing may be heard yet: pieces are held until a line
    // is complete.
    av_log(nullptr, AV_LOG_WARNING, "Stream #0:%d", 1);
    av_log(nullptr, AV_LOG_WARNING, ": Video: h264");
    QCOMPARE(fromLibav().size(), 0);
    // This newline completes the line, and the three pieces must arrive as one warning.
    av_log(nullptr, AV_LOG_WARNING, ", 320x180\n");
    const QList<Heard> found = fromLibav();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().text, QString("libav: Stream #0:1: Video: h264, 320x180"));
    QCOMPARE(found.first().type, QtWarningMsg);
}

void TestLibavLog::damagedFileIsLoggedNotPrinted()
{
    // An MP4 whose index is missing: the type box, then media data only.
    QByteArray bytes = QByteArray::fromHex("00000018") + "ftypisom"
        + QByteArray::fromHex("00000200") + "isommp41";
    // The media box holds 4096 filler bytes and nothing follows it, so the probe must report
    // failure.
    bytes += QByteArray::fromHex("00001008") + "mdat" + QByteArray(4096, '\x5a');
    const QString path = m_dir.filePath("no index.mp4");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QString printed = m_dir.filePath("stderr.txt");
    {
        // The redirection lasts only for this block, so the destructor has flushed and restored
        // standard error before the file is read.
        StderrToFile redirect(printed);
        QVERIFY(!LibavProbe::probe(path).ok);
    }
    const QList<Heard> found = fromLibav();
    QVERIFY(!found.isEmpty());
    // With the demuxer that said it.
    QVERIFY2(found.first().text.startsWith("libav: [mov,mp4"), qPrintable(found.first().text));
    // At least one message came at error level or worse, which maps to a critical message.
    QVERIFY(std::any_of(found.cbegin(), found.cend(),
                        [](const Heard &h) { return h.type == QtCriticalMsg; }));
    QFile raw(printed);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Anything libav wrote straight to standard error during the probe would appear in this file.
    QCOMPARE(raw.readAll(), QByteArray());
}

void TestLibavLog::threadsLogWholeLines()
{
    constexpr int threads = 4;
    // 4 threads of 200 lines each: 800 messages are expected.
    constexpr int lines = 200;
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value, so each thread prints its own number.
        running.emplace_back([t] {
            for (int i = 0; i < lines; ++i)
                av_log(nullptr, AV_LOG_INFO, "thread %d line %d\n", t, i);
        });
    }
    for (std::thread &thread : running)
        thread.join();
    const QList<Heard> found = fromLibav();
    // An equal count shows no line was dropped or joined to another.
    QCOMPARE(found.size(), threads * lines);
    QSet<QString> texts;
    for (const Heard &h : found)
        texts.insert(h.text);
    // With as many distinct texts as messages, no line was split into pieces or delivered twice.
    QCOMPARE(texts.size(), threads * lines);
    // Spot-checks every 37th line of each thread (0, 37, 74, 111, 148, 185: six per thread) for
    // its exact text.
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < lines; i += 37)
            QVERIFY(texts.contains(QStringLiteral("libav: thread %1 line %2").arg(t).arg(i)));
}

KELMORA_TEST_MAIN(QCoreApplication, TestLibavLog)
#include "tst_libavlog.moc"
