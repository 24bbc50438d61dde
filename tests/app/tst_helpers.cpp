/*
 * Unit tests for the free helper functions and the typed settings: the China region check, text
 * formatting of play times, CSV fields, ISO dates and byte sizes, matching of recording file names
 * across channels, coordinate conversion per map kind, data folders with their fallbacks, and the
 * texts the settings store. Each data-driven case pairs a *_data slot, which fills a table of
 * named rows, with a slot that QFETCHes one row per run. The folder and settings tests read
 * XDG_DATA_HOME and XDG_CONFIG_HOME and expect folders and the settings file beneath them. Both
 * settings tests share one per-user store.
 */
#include "app/Helpers.h"
#include "app/Settings.h"
#include "app/ZCChinaLocation.h"
#include "tests/support/TestHome.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// QtTest runs private slots in declaration order, so settingsRoundTrip, which expects lastOpenPath
// unset, runs before typedSettingsKeepTheStoredTexts, which clears and refills the shared store.
class TestHelpers : public QObject
{
    Q_OBJECT
private slots:
    void chinaRegion_data();
    void chinaRegion();
    void formatPlayTime_data();
    void formatPlayTime();
    void csvField_data();
    void csvField();
    void isoDateTimeText_data();
    void isoDateTimeText();
    void formatByteSize_data();
    void formatByteSize();
    void fileSizeTextHandlesFilesBeyond2GiB();
    void fileSizeTextOfMissingFile();
    void sameFileName_data();
    void sameFileName();
    void convertCoordinate_data();
    void convertCoordinate();
    void foldersAreCreatedUnderTheDataHome();
    void foldersFallBackWhenTheyCannotBeCreated();
    void settingsRoundTrip();
    void typedSettingsKeepTheStoredTexts();
};

void TestHelpers::chinaRegion_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<bool>("inside");
    QTest::newRow("Beijing") << 39.9 << 116.4 << true;
    QTest::newRow("Hong Kong cut out") << 22.3 << 114.2 << false;
    QTest::newRow("Taipei cut out") << 25.0 << 121.5 << false;
    QTest::newRow("Japan") << 35.0 << 140.0 << false;
    // A point exactly on a corner of the region must count as inside.
    QTest::newRow("corner is inclusive") << 49.2204 << 79.4462 << true;
    QTest::newRow("Shanghai") << 31.23 << 121.47 << true;
    QTest::newRow("Macau cut out") << 22.15 << 113.6 << false;
}

void TestHelpers::chinaRegion()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(bool, inside);
    // Both region implementations are checked against the same row, so they must agree on every
    // case.
    QCOMPARE(isInChina(lat, lon), inside);
    QCOMPARE(ZCChinaLocation().isInRegion(lat, lon), inside);
}

void TestHelpers::isoDateTimeText_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("text");
    QTest::newRow("recording") << QDateTime({2023, 5, 1}, {12, 0, 3}, Qt::UTC)
                               << "2023-05-01T12:00:03";
    QTest::newRow("midnight") << QDateTime({1970, 1, 1}, {0, 0}, Qt::UTC) << "1970-01-01T00:00:00";
    QTest::newRow("as it stands, not in UTC")
        << QDateTime({2024, 12, 31}, {23, 59, 59}, Qt::OffsetFromUTC, 3600)
        << "2024-12-31T23:59:59";
    // Years below 1000 are zero-padded to four digits, and year 10000 keeps all five digits rather
    // than being cut.
    QTest::newRow("short year") << QDateTime({5, 2, 3}, {4, 5, 6}, Qt::UTC)
                                << "0005-02-03T04:05:06";
    QTest::newRow("last four-digit year")
        << QDateTime({9999, 12, 31}, {23, 59, 59}, Qt::UTC) << "9999-12-31T23:59:59";
    QTest::newRow("five-digit year")
        << QDateTime({10000, 1, 1}, {0, 0}, Qt::UTC) << "10000-01-01T00:00:00";
    // An invalid QDateTime gives a null string, not a formatted placeholder.
    QTest::newRow("invalid") << QDateTime() << QString();
}

void TestHelpers::isoDateTimeText()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, text);
    QCOMPARE(::isoDateTimeText(dateTime), text);
    // Whatever the locale: Qt 5 writes the user's digits (Arabic-Indic ones
    // for Arabic) through QDateTime::toString.
    QCOMPARE(::isoDateTimeText(dateTime),
             QLocale::c().toString(dateTime, QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

void TestHelpers::formatPlayTime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0:00";
    QTest::newRow("5") << 5 << "0:05";
    QTest::newRow("59") << 59 << "0:59";
    QTest::newRow("75") << 75 << "1:15";
    QTest::newRow("600") << 600 << "10:00";
    // Minutes keep counting past 59, so 3600 s gives 60:00, not 1:00:00; 75 s gives 1 minute and
    // 15 seconds, 1:15.
    QTest::newRow("no hour field") << 3600 << "60:00";
}

void TestHelpers::formatPlayTime()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(::formatPlayTime(seconds), text);
}

void TestHelpers::csvField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "/m/a b.mp4"
                           << "/m/a b.mp4";
    // A field holding a comma, quote, line feed or carriage return is wrapped in double quotes;
    // plain and empty text pass unchanged.
    QTest::newRow("comma") << "/m/a,b.mp4"
                           << "\"/m/a,b.mp4\"";
    // Each inner quote is doubled inside the wrapping quotes: it"s becomes "it""s".
    QTest::newRow("quote doubled") << "it\"s"
                                   << "\"it\"\"s\"";
    QTest::newRow("line feed") << "a\nb"
                               << "\"a\nb\"";
    // A bare carriage return ends a row for most readers.
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    QTest::newRow("empty") << ""
                           << "";
}

void TestHelpers::csvField()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(::csvField(text), field);
}

void TestHelpers::formatByteSize_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    // Unit 0 is whole bytes, 1 is KiB and 2 is MiB, the last two with one decimal: 1536 / 1024 =
    // 1.5.
    QTest::newRow("bytes") << qint64(1536) << 0 << "1536";
    QTest::newRow("KiB") << qint64(1536) << 1 << "1.5";
    QTest::newRow("MiB") << qint64(1048576) << 2 << "1.0";
    // An unknown unit returns a fixed text instead of a number.
    QTest::newRow("bad unit") << qint64(1048576) << 3 << "Invalid type";
    // 5368709120 exceeds the 32-bit range, so these rows check that 64-bit sizes stay exact:
    // 5368709120 / 1048576 = 5120.0.
    QTest::newRow("5 GiB bytes") << qint64(5368709120) << 0 << "5368709120";
    QTest::newRow("5 GiB in MiB") << qint64(5368709120) << 2 << "5120.0";
}

void TestHelpers::formatByteSize()
{
    QFETCH(qint64, bytes);
    QFETCH(int, unit);
    QFETCH(QString, text);
    QCOMPARE(::formatByteSize(bytes, unit), text);
}

void TestHelpers::fileSizeTextHandlesFilesBeyond2GiB()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("big recording.mp4"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sparse: takes no disk space but reports 3 GiB.
    QVERIFY(file.resize(qint64(3) << 30));
    file.close();
    // 3 << 30 = 3221225472 bytes, and 3221225472 / 1048576 = 3072.0 MiB.
    QCOMPARE(fileSizeText(file.fileName(), 0), QString("3221225472"));
    QCOMPARE(fileSizeText(file.fileName(), 2), QString("3072.0"));
    // The text must parse back as a plain decimal number, not only look right.
    QCOMPARE(fileSizeText(file.fileName(), 2).toDouble(), 3072.0);
}

void TestHelpers::fileSizeTextOfMissingFile()
{
    // ignoreMessage fails the test unless this debug message is logged, and keeps it out of the
    // output.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("查询文件大小失败："));
    // A missing file gives "0" even in unit 2, not "0.0".
    QCOMPARE(fileSizeText("/nonexistent/none.mp4", 2), QString("0"));
    QVERIFY(!fileExists("/nonexistent/none.mp4"));
}

void TestHelpers::sameFileName_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    // Only the file names are compared, without folders and regardless of case.
    QTest::newRow("case and folder differ") << "/x/2023_0501_120000_F.MP4"
                                            << "/y/2023_0501_120000_f.mp4" << true;
    // Similarity counts over the whole name with its extension: 19 of 20 matching characters (95
    // %) is not enough, but 24 of 25 (96 %) is.
    QTest::newRow("20 chars, one differs: 95 %") << "/a/abcdefghijklmnop.mp4"
                                                 << "/a/abcdefghijklmnoX.mp4" << false;
    QTest::newRow("25 chars, one differs: 96 %") << "/a/20230501_12000_00000F.mp4"
                                                 << "/a/20230501_12000_00000R.mp4" << true;
    QTest::newRow("lengths differ") << "/a/abc.mp4"
                                    << "/a/abcd.mp4" << false;
    // Empty names never match.
    QTest::newRow("empty names") << "/a/"
                                 << "/b/" << false;
    QTest::newRow("non-Latin letters") << "/a/行车记录_2023_0501_120000_前_F.mp4"
                                       << "/a/行车记录_2023_0501_120000_前_R.mp4" << true;
    // Channel markers, however short the name.
    QTest::newRow("marker, 21 chars") << "/a/20230501_120000_F.MP4"
                                      << "/b/20230501_120000_r.mp4" << true;
    // Matching channel markers still need the same extension.
    QTest::newRow("marker, other extension") << "/a/20230501_120000_F.MP4"
                                             << "/a/20230501_120000_R.MOV" << false;
    // A letter marker and a digit marker are not treated as two channels of one recording.
    QTest::newRow("markers of two kinds") << "/a/20230501_120000_F.MP4"
                                          << "/a/20230501_120000_1.MP4" << false;
    QTest::newRow("whole words") << "/a/20230501_120000_inside.mp4"
                                 << "/a/20230501_120000_front.mp4" << true;
    // Single letters that differ inside a word such as cam and cap do not count as a channel
    // marker.
    QTest::newRow("letters of a word are no marker") << "/a/230501_1200_cam.mp4"
                                                     << "/a/230501_1200_cap.mp4" << false;
    QTest::newRow("marker without a number") << "/a/clip_a.mp4"
                                             << "/a/clip_b.mp4" << false;
    QTest::newRow("lone digit without a number") << "/a/clip_1.mp4"
                                                 << "/a/clip_2.mp4" << false;
    // A marker alone, with no number beside it, gives no match.
    QTest::newRow("name that is only a marker") << "/a/F.mp4"
                                                << "/a/R.mp4" << false;
    // A number that differs is another moment, even where 95.5 % agree.
    QTest::newRow("26 chars, counter differs") << "/a/2023_0501_120000_0001F.MP4"
                                               << "/a/2023_0501_120000_0002F.MP4" << false;
    QTest::newRow("29 chars, minute differs") << "/a/REC_2023_05_01_12_00_00_F.MP4"
                                              << "/a/REC_2023_05_01_12_01_00_F.MP4" << false;
    // A lone digit inside a prefix such as CH1 and CH2 counts as a channel, while the counter
    // after it still agrees.
    QTest::newRow("28 chars, lone channel digit differs")
        << "/a/20230501_120000_CH1_0001.MP4"
        << "/a/20230501_120000_CH2_0001.MP4" << true;
}

void TestHelpers::sameFileName()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(isSameFileName(a, b), same);
    // Swapping the arguments must not change the result.
    QCOMPARE(isSameFileName(b, a), same);
    // Programs look channels up by the numbers: pairs must share them.
    if (same)
        QCOMPARE(fileNameNumbers(a), fileNameNumbers(b));
}

void TestHelpers::convertCoordinate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("convert");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    // Reference values of the published WGS-84 -> GCJ-02 -> BD-09 conversions.
    QTest::newRow("Google, no shift") << 0 << false << 39.9 << 116.4;
    QTest::newRow("Baidu, no shift") << 1 << false << 39.9 << 116.4;
    QTest::newRow("Google, GCJ-02") << 0 << true << 39.90140353 << 116.40624278;
    QTest::newRow("Baidu, BD-09") << 1 << true << 39.90773378 << 116.41262803;
    // OpenStreetMap draws WGS-84 inside China too.
    QTest::newRow("OpenStreetMap") << 2 << true << 39.9 << 116.4;
    // Unknown kinds give (0, 0) whether or not conversion is asked for.
    QTest::newRow("other kind") << 5 << true << 0.0 << 0.0;
    QTest::newRow("other kind, no shift") << -1 << false << 0.0 << 0.0;
}

void TestHelpers::convertCoordinate()
{
    QFETCH(int, kind);
    QFETCH(bool, convert);
    QFETCH(double, lat);
    QFETCH(double, lon);
    // The coordinates go in as text, so parsing is part of what is checked.
    const Coordinate c = ::convertCoordinate(kind, "39.9", "116.4", convert);
    // The tolerance is 1e-7 degrees, and on failure the actual value is printed with 8 decimals.
    QVERIFY2(qAbs(c.first - lat) < 1e-7, qPrintable(QString::number(c.first, 'f', 8)));
    QVERIFY2(qAbs(c.second - lon) < 1e-7, qPrintable(QString::number(c.second, 'f', 8)));
}

void TestHelpers::foldersAreCreatedUnderTheDataHome()
{
    // appDataPath must both return this folder and create it.
    const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + "/KelmoraPlayer";
    QCOMPARE(appDataPath(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    // thumbnailPath creates its subfolder below the data folder.
    QCOMPARE(thumbnailPath(), expected + "/Thumbnail");
    QVERIFY(QFileInfo(expected + "/Thumbnail").isDir());
}

void TestHelpers::foldersFallBackWhenTheyCannotBeCreated()
{
    QTemporaryDir dir;
    // Regular files where folders must go: no one, not even root, can create them.
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // Pointing the data home below a regular file makes creating the folder fail.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName() + "/data"));
    const QString data = appDataPath();
    // The environment is restored before comparing, because a failing QCOMPARE returns from the
    // slot and would leave the blocked path in place for later tests.
    qputenv("XDG_DATA_HOME", saved);
    // When the folder cannot be created, appDataPath returns this fixed fallback text.
    QCOMPARE(data, QString("aaaaaaaaaaaaaa"));

    // The real data folder is rebuilt empty so that a regular file can take the place of the
    // Thumbnail folder.
    QVERIFY(QDir(appDataPath()).removeRecursively());
    QVERIFY(QDir().mkpath(appDataPath()));
    QFile thumbBlocker(appDataPath() + "/Thumbnail");
    QVERIFY(thumbBlocker.open(QIODevice::WriteOnly));
    thumbBlocker.close();
    // thumbnailPath falls back in the same way when its folder cannot be made.
    QCOMPARE(thumbnailPath(), QString("aaaaaaaaaaaaaa11111"));
    // Removing the blocker lets later runs create the Thumbnail folder again.
    QVERIFY(thumbBlocker.remove());
}

void TestHelpers::settingsRoundTrip()
{
    // With no stored text, settingsValue returns the given default, which here is empty.
    QVERIFY(settingsValue("lastOpenPath").isEmpty());
    QCOMPARE(settingsValue("lastOpenPath", "fallback"), QString("fallback"));
    // With the write flag set, the value is stored and an empty string is returned.
    QCOMPARE(settingsValue("lastOpenPath", "/media/it's here/行车", true), QString());
    QCOMPARE(settingsValue("lastOpenPath"), QString("/media/it's here/行车"));
    settingsValue("videoSound", 0.5, true);
    // A double is stored and read back as its text, 0.5 as "0.5".
    QCOMPARE(settingsValue("videoSound"), QString("0.5"));
    // Stored in the per-user native store under the fixed organisation.
    QVERIFY(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Kelmora/KelmoraPlayer.conf"));
}

// The typed settings write exactly the texts earlier versions wrote and read
// theirs back, so a library of settings survives the upgrade both ways.
void TestHelpers::typedSettingsKeepTheStoredTexts()
{
    // Clearing the shared store first makes the following checks see only defaults.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Kelmora", "KelmoraPlayer").clear();
    // Nothing saved: the default, and no text appears in the store.
    QCOMPARE(Settings::mapType().saved(), std::nullopt);
    QCOMPARE(Settings::coordinateFormat().get(), CoordinateFormat::DecimalDegrees);
    QCOMPARE(Settings::videoColor(2).get(), 1.0f);
    QCOMPARE(Settings::videoSound().get(), 0.7);
    // Reading a default must not write it into the store.
    QVERIFY(settingsValue(SettingsKeys::MapType).isEmpty());

    Settings::mapType().set(MapType::Baidu);
    Settings::playMode().set(PlayMode::FourChannels);
    Settings::videoColor(3).set(2.75f);
    Settings::videoSound().set(0.5);
    Settings::saveFolder().set(QStringLiteral("/media/it's \"here\"/行车"));
    Settings::promptOptOut(12).set(1);
    Settings::language().set(9);
    // Enums are stored as integer texts, such as Baidu as "1" and FourChannels as "3". Indexed
    // settings map to their own keys: videoColor(3) to VideoColor3 and promptOptOut(12) to
    // EnterNoShowFullWidget.
    const QList<QPair<const char *, QString>> written = {
        {SettingsKeys::MapType, "1"},
        {SettingsKeys::PlayModel, "3"},
        {SettingsKeys::VideoColor3, "2.75"},
        {SettingsKeys::VideoSound, "0.5"},
        {SettingsKeys::SaveFilePath, "/media/it's \"here\"/行车"},
        {SettingsKeys::EnterNoShowFullWidget, "1"},
        {SettingsKeys::Language, "9"},
    };
    // Each key is read back through the untyped accessor, so the test sees the exact stored text.
    for (const auto &[key, text] : written)
        QCOMPARE(settingsValue(key), text);

    // Texts as older versions wrote them, odd ones included.
    settingsValue(SettingsKeys::SpeedUnit, "1", true);
    // Text that is not a number still reads back through saved() as PlayerType::OpenGL rather than
    // as nullopt.
    settingsValue(SettingsKeys::PlayerType, "junk", true);
    // A float written through QVariant must read back as the same float.
    settingsValue(SettingsKeys::VideoColor1, QVariant(0.25f), true);
    QCOMPARE(Settings::speedUnit().get(), SpeedUnit::MilesPerHour);
    QCOMPARE(Settings::playerType().saved(), std::optional<PlayerType>(PlayerType::OpenGL));
    QCOMPARE(Settings::videoColor(1).get(), 0.25f);
}

KELMORA_TEST_MAIN(QCoreApplication, TestHelpers)
#include "tst_helpers.moc"
