// kelmora-telemetry --groups: the channel groups the player opens, for a card.
#include "tests/support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

// Runs the built kelmora-telemetry program against a fake card in a temporary folder and checks
// its --groups output and its exit codes.
class TestChannelGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cardIsGrouped();
    void badArguments_data();
    void badArguments();

private:
    // One finished run of the program; code stays -1 when the run timed out or crashed, so it
    // never matches an expected exit code.
    struct Run
    {
        int code = -1;
        QByteArray out;
        QString err;
    };
    static Run run(const QStringList &arguments);
    QString path(const QString &relative) const { return m_card.filePath(relative); }

    QTemporaryDir m_dir;
    QDir m_card;
};

TestChannelGroups::Run TestChannelGroups::run(const QStringList &arguments)
{
    QProcess process;
    process.start(KELMORA_TELEMETRY_PROGRAM, arguments);
    Run result;
    // Waits up to 30 seconds; on a timeout the process is killed and reaped, and the default Run
    // (code -1, no output) is returned.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestChannelGroups::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Only a path for now: the card folder itself comes into being through the mkpath calls below.
    m_card = QDir(m_dir.filePath("card"));
    // The tool reads no media: empty files with the names cameras write, in
    // the folders cards nest them in.
    const QStringList files {
        "DCIM/Front/2023_0501_120000_F.MOV",
        "DCIM/Rear/2023_0501_120000_R.MOV",
        "DCIM/Front/2023_0501_120100_F.MOV",
        "Normal/20230501_120000_NF.mp4",
        "Normal/20230501_120000_NR.mp4",
        "Normal/20230501_120000_NI.mp4",
        "Event/NO20230501-120000-000001F.MP4",
        "Event/NO20230501-120000-000001B.MP4",
        "Event/NO20230501-120000-000002F.MP4",
        "FILE230501-120000F.ts",
        "FILE230501-120000R.ts",
        "GRMN0001.MP4",
        "GRMN0002.MP4",
        // One name in two folders: each plays once, never as its own channel.
        "A/2023_0501_130000_F.MOV",
        "B/2023_0501_130000_F.MOV",
        "2023_0501_130000_R.MOV",
        // Left out as the folder import leaves them out.
        ".Trashes/2023_0501_120100_R.MOV",
        "DCIM/notes.txt",
    };
    // A folder with no files at all, for the "folder without recordings" row, which expects exit 0
    // and zero groups.
    QVERIFY(m_card.mkpath("Empty"));
    for (const QString &file : files) {
        // Each file's parent folders must exist before QFile can create it.
        QVERIFY(QDir().mkpath(QFileInfo(path(file)).path()));
        QFile touched(path(file));
        // Opening for writing creates the empty file, which is closed when touched goes out of
        // scope.
        QVERIFY(touched.open(QIODevice::WriteOnly));
    }
}

void TestChannelGroups::cardIsGrouped()
{
    // A file also named alone is listed once.
    const Run result = run({"--groups", path("GRMN0002.MP4"), m_card.path()});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.code, 0);
    // Groups are listed by the path order of their first paths. For example, the root
    // 2023_0501_130000_R.MOV pairs with A's _F file, while B's copy stands alone.
    const QList<QStringList> expected {
        {"2023_0501_130000_R.MOV", "A/2023_0501_130000_F.MOV"},
        {"B/2023_0501_130000_F.MOV"},
        {"DCIM/Front/2023_0501_120000_F.MOV", "DCIM/Rear/2023_0501_120000_R.MOV"},
        {"DCIM/Front/2023_0501_120100_F.MOV"},
        {"Event/NO20230501-120000-000001B.MP4", "Event/NO20230501-120000-000001F.MP4"},
        {"Event/NO20230501-120000-000002F.MP4"},
        {"FILE230501-120000F.ts", "FILE230501-120000R.ts"},
        {"GRMN0001.MP4"},
        {"GRMN0002.MP4"},
        {"Normal/20230501_120000_NF.mp4", "Normal/20230501_120000_NI.mp4",
         "Normal/20230501_120000_NR.mp4"},
    };
    QJsonArray groups;
    for (const QStringList &group : expected) {
        QJsonArray paths;
        for (const QString &file : group)
            paths.append(QDir::cleanPath(path(file)));
        groups.append(paths);
    }
    QJsonParseError error;
    const QJsonDocument printed = QJsonDocument::fromJson(result.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // QJsonArray equality depends on order, so both the order of the groups and the order inside
    // each group are checked.
    QCOMPARE(printed.array(), groups);
}

void TestChannelGroups::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // -1 means stdout must be empty; 0 or more is the size of the printed JSON array, even when
    // the exit code is 1.
    QTest::addColumn<int>("groups"); // printed all the same
    QTest::newRow("nothing to group") << QStringList {"--groups"} << 2 << "no FILE given" << -1;
    QTest::newRow("with another mode")
        << QStringList {"--groups", "--trip", "GRMN0001.MP4"} << 2 << "takes no other option" << -1;
    QTest::newRow("with a format") << QStringList {"--groups", "--format", "csv", "GRMN0001.MP4"}
                                   << 2 << "takes no other option" << -1;
    // The missing file is reported, yet GRMN0001.MP4 is still printed as one group, with exit code
    // 1.
    QTest::newRow("missing file") << QStringList {"--groups", "gone_F.MP4", "GRMN0001.MP4"} << 1
                                  << "cannot read " << 1;
    QTest::newRow("not a recording")
        << QStringList {"--groups", "DCIM/notes.txt"} << 1 << "not a recording" << 0;
    QTest::newRow("folder without recordings") << QStringList {"--groups", "Empty"} << 0 << "" << 0;
}

void TestChannelGroups::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, groups);
    // Relative names become paths in the card: "Empty" becomes card/Empty. Options and "csv", the
    // value of --format, stay as they are.
    for (QString &argument : arguments) {
        if (!argument.startsWith("--") && argument != "csv")
            argument = path(argument);
    }
    const Run result = run(arguments);
    QCOMPARE(result.code, code);
    if (message.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
    if (groups >= 0)
        QCOMPARE(QJsonDocument::fromJson(result.out).array().size(), groups);
    else
        QCOMPARE(result.out, QByteArray());
}

KELMORA_TEST_MAIN(QCoreApplication, TestChannelGroups)
#include "tst_channelgroups.moc"
