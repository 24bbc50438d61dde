/*
 * Tests the cut dialog VideoEdit: the size estimates on its resolution buttons, how it starts from
 * a record, which controls it disables, and real cuts run with ffmpeg through a JobQueue. The
 * estimate and control tests use a made-up record, while real cuts use a generated 8 s clip or a
 * generated drive with telemetry. Each real cut points the stored save-folder setting at a
 * temporary folder and looks for its outputs there. Tests that turn the caption setting on put it
 * back to 0. A cut reports through isCuting, true at its start and false at its end, and through
 * the queue's jobStarted and jobFinished.
 */
#include "tests/fixtures/FixtureTracks.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestHome.h"
#include "tests/support/TestRecords.h"

#include "app/Helpers.h"
#include "app/SettingsKeys.h"
#include "controls/Palette.h"
#include "edit/CutProgressPanel.h"
#include "edit/CutSizeEstimate.h"
#include "edit/RangeHandle.h"
#include "edit/VideoEdit.h"
#include "library/CmdModel.h"
#include "library/DbModel.h"
#include "library/JobQueue.h"
#include "library/VideoMessage.h"
#include "telemetry/GPSTool.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

VideoMessage exampleRecord(const QString &duration)
{
    // The numbers feed the estimates: 8 Mbit/s video, 128 kbit/s audio, 1920 wide, and 116.3 as
    // the stored size the buttons show for the whole recording.
    VideoMessage record;
    record.path = QStringLiteral("/nonexistent/20240101_120000_F.MP4");
    record.duration = duration;
    record.videoBitRate = QStringLiteral("8000000");
    record.audioBitRate = QStringLiteral("128000");
    record.width = QStringLiteral("1920");
    record.size = QStringLiteral("116.3");
    return record;
}

QJsonObject probe(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-show_streams", "-show_format", "-of", "json", path});
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

// Running programs one of whose arguments is argument (a killed one that is
// not yet reaped has none left).
QList<int> processesWith(const QString &argument)
{
    // Reads /proc, so it works on Linux only. Each numeric entry's cmdline is split at its NUL
    // bytes and must hold argument exactly, in the file-name encoding. Entries that cannot be
    // opened are skipped.
    QList<int> found;
    const QByteArray wanted = QFile::encodeName(argument);
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        QFile file("/proc/" + entry + "/cmdline");
        if (number && file.open(QIODevice::ReadOnly) && file.readAll().split('\0').contains(wanted))
            found << pid;
    }
    return found;
}

QStringList streamKinds(const QJsonObject &info)
{
    // Stream types in ffprobe's order, so comparing the lists also checks that video comes first.
    QStringList kinds;
    for (const QJsonValue &stream : info.value("streams").toArray())
        kinds << stream.toObject().value("codec_type").toString();
    return kinds;
}

} // namespace

class TestVideoEdit : public QObject
{
    Q_OBJECT

private slots:
    void estimates_data();
    void estimates();
    void dialogStartsFromTheRecord();
    void tracksCannotBothBeDropped();
    void missingTracksDisableTheirControls();
    void realCut_data();
    void realCut();
    void telemetryOptions();
    void overlayCutShowsProgressAndCancels();
};

void TestVideoEdit::estimates_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("original");
    // original and hd720 are the button texts in MiB (1048576 bytes): 60960000 bytes is 58.1 and
    // 40960000 is 39.1. A whole-length cut shows the stored 116.3, and 60 s of audio, 960000
    // bytes, is 0.9, also the figure when neither track is kept.
    QTest::addColumn<QString>("hd720");
    // 8 Mbit/s video, 128 kbit/s audio, 1920 wide, 120 s long recording of "116.3" MB.
    QTest::newRow("60 s, both tracks") << true << true << 60 << "58.1"
                                       << "39.1";
    QTest::newRow("whole recording keeps its size") << true << true << 120 << "116.3"
                                                    << "78.1";
    QTest::newRow("audio only") << false << true << 60 << "0.9"
                                << "0.9";
    QTest::newRow("video only") << true << false << 60 << "57.2"
                                << "38.1";
    QTest::newRow("neither: audio rate") << false << false << 60 << "0.9"
                                         << "0.9";
}

void TestVideoEdit::estimates()
{
    QFETCH(bool, video);
    QFETCH(bool, audio);
    QFETCH(int, seconds);
    QFETCH(QString, original);
    QFETCH(QString, hd720);
    // Bytes are rate times seconds over 8: (8000000 + 128000) * 60 / 8 = 60960000. At 720 the
    // video rate becomes 8000000 * 1280 / 1920 ≈ 5333333, so (5333333 + 128000) * 60 / 8 ≈
    // 40960000.
    QCOMPARE(CutSizeEstimate::originalBytes(8000000, 128000, true, true, 60), qint64(60960000));
    QCOMPARE(CutSizeEstimate::bytes720(CutSizeEstimate::rate720("8000000", "1920"), 128000, true,
                                       true, 60),
             qint64(40960000));
    QCOMPARE(
        CutSizeEstimate::originalText("8000000", "128000", "116.3", 120, video, audio, seconds),
        original);
    QCOMPARE(CutSizeEstimate::text720("8000000", "128000", "1920", video, audio, seconds), hd720);
    QCOMPARE(CutSizeEstimate::rate720("8000000", "0"), 0.0); // unknown width
}

void TestVideoEdit::dialogStartsFromTheRecord()
{
    VideoMessage record = exampleRecord("120");
    QWidget owner;
    owner.resize(800, 600);
    VideoEdit edit(&record, nullptr, &owner);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::qWait(50);
    auto *original = edit.findChild<QPushButton *>("buttonOriginal");
    auto *hd720 = edit.findChild<QPushButton *>("button720");
    // The words and the size stand apart, in whatever language.
    QCOMPARE(original->text(),
             QCoreApplication::translate("VideoEdit", "Original Resolution", "原始解析度 ")
                 + " 116.3Mb");
    QCOMPARE(hd720->text(), QStringLiteral("720P 78.1Mb"));
    QCOMPARE(edit.cutModel()->endSecond, 120);
    // The dialog starts over the whole 120 s recording.
    QCOMPARE(edit.cutModel()->startSecond, 0);
    QCOMPARE(edit.findChild<QLabel *>("endLabel")->text(), formatPlayTime(120));

    // Right handle dragged back to the middle: 60 s, the worked example.
    auto *right = edit.findChild<RangeHandle *>("right");
    auto *bar = right->parentWidget();
    // The bar's travel is its width less the two 36 px handles. Moving the right knob back by half
    // of it halves the 120 s range.
    const int travel = bar->width() - 72;
    const QPoint knob(18, right->height() / 2);
    const int dx = -(travel / 2);
    // Press and move only. The end second is polled with QTRY because the model may update after
    // the move returns.
    QMouseEvent press(QEvent::MouseButtonPress, knob, right->mapToGlobal(knob), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(right, &press);
    QMouseEvent move(QEvent::MouseMove, knob + QPoint(dx, 0),
                     right->mapToGlobal(knob + QPoint(dx, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(right, &move);
    QTRY_COMPARE(edit.cutModel()->endSecond, 60);
    // Both texts now follow the 60 s row of the estimates.
    QVERIFY(original->text().endsWith("58.1Mb"));
    QCOMPARE(hd720->text(), QStringLiteral("720P 39.1Mb"));
    // The picture shows the handle where it now stands: its knob (a red mark in
    // white) at the middle of the bar, the grey span over the cut-away half.
    const QImage shot = edit.grab().toImage();
    QVERIFY(shot.save(screenshotPath("importcut-videoedit.png")));
    const QPoint knobCentre = right->mapTo(&edit, knob);
    QCOMPARE(shot.pixelColor(knobCentre), Palette::rangeHandleMark());
    QCOMPARE(shot.pixelColor(knobCentre - QPoint(0, 14)), Palette::rangeHandleKnob());
    const QPoint span = right->mapTo(&edit, QPoint(right->width() - 20, right->height() / 2));
    QCOMPARE(shot.pixelColor(span), Palette::rangeHandleSpan());

    hd720->click();
    QCOMPARE(edit.cutModel()->is720P, true);
    // The 720 rate is 8000000 * 1280 / 1920 without its fraction; going back restores the record's
    // own rate.
    QCOMPARE(edit.cutModel()->bitRate, QStringLiteral("5333333"));
    QVERIFY(hd720->styleSheet().contains("buttonImage.png"));
    QVERIFY(original->styleSheet().contains("buttonImahe1.png"));
    original->click();
    QCOMPARE(edit.cutModel()->is720P, false);
    QCOMPARE(edit.cutModel()->bitRate, QStringLiteral("8000000"));
}

void TestVideoEdit::tracksCannotBothBeDropped()
{
    VideoMessage record = exampleRecord("120");
    VideoEdit edit(&record, nullptr, nullptr);
    auto *video = edit.findChild<QToolButton *>("videoButton");
    auto *audio = edit.findChild<QToolButton *>("audioButton");
    // With audio dropped, the video button is disabled so that one track always stays. 114.4 is
    // 8000000 * 120 / 8 bytes in MiB.
    audio->click();
    QCOMPARE(edit.cutModel()->hasAudio, false);
    QVERIFY(!video->isEnabled());
    QVERIFY(edit.findChild<QPushButton *>("buttonOriginal")
                ->text()
                .endsWith("114.4Mb")); // video only, 120 s
    audio->click();
    QVERIFY(video->isEnabled());
    video->click();
    QCOMPARE(edit.cutModel()->hasVideo, false);
    QVERIFY(!audio->isEnabled());
}

void TestVideoEdit::missingTracksDisableTheirControls()
{
    VideoMessage silent = exampleRecord("30");
    // An empty bit rate marks a missing track: its button is disabled and the model does not keep
    // it. Without video, 720P is disabled too.
    silent.audioBitRate.clear();
    VideoEdit noAudio(&silent, nullptr, nullptr);
    QVERIFY(!noAudio.findChild<QToolButton *>("audioButton")->isEnabled());
    QCOMPARE(noAudio.cutModel()->hasAudio, false);

    VideoMessage audioOnly = exampleRecord("30");
    audioOnly.videoBitRate.clear();
    VideoEdit noVideo(&audioOnly, nullptr, nullptr);
    QVERIFY(!noVideo.findChild<QToolButton *>("videoButton")->isEnabled());
    QVERIFY(!noVideo.findChild<QPushButton *>("button720")->isEnabled());
    QCOMPARE(noVideo.cutModel()->hasVideo, false);
}

void TestVideoEdit::realCut_data()
{
    QTest::addColumn<bool>("keepAudio");
    QTest::addColumn<bool>("hd720");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("both tracks, original") << true << false << QStringList {"video", "audio"};
    QTest::newRow("video only, original") << false << false << QStringList {"video"};
    QTest::newRow("both tracks, 720") << true << true << QStringList {"video", "audio"};
}

void TestVideoEdit::realCut()
{
    QFETCH(bool, keepAudio);
    QFETCH(bool, hd720);
    QFETCH(QStringList, kinds);
    QTemporaryDir dir;
    // The source name has a space and single quotes. The clip is 8 s of test pattern at 25 fps
    // with a tone, and a keyframe every 25 frames.
    const QString source = dir.filePath(QStringLiteral("clip 'one'.mp4"));
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-y",
                  "-loglevel",
                  "error",
                  "-f",
                  "lavfi",
                  "-i",
                  "testsrc=size=320x240:rate=25",
                  "-f",
                  "lavfi",
                  "-i",
                  "sine=frequency=440:sample_rate=44100",
                  "-t",
                  "8",
                  "-pix_fmt",
                  "yuv420p",
                  "-c:v",
                  "libx264",
                  "-g",
                  "25",
                  "-c:a",
                  "aac",
                  "-shortest",
                  source});
    QVERIFY(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    const QString saveDir = dir.filePath("saved");
    QVERIFY(QDir().mkpath(saveDir));
    // Passing true writes the setting, so the cut lands in saveDir.
    settingsValue(QLatin1String(SettingsKeys::SaveFilePath), saveDir, true);

    VideoMessage record = cutRecordFor(source, 8, source);
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    JobQueue queue;
    VideoEdit edit(&record, &queue, &owner, &owner);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    if (!keepAudio)
        edit.findChild<QToolButton *>("audioButton")->click();
    if (hd720)
        edit.findChild<QPushButton *>("button720")->click();

    // isCuting fires true as the cut starts and false as it ends, so a count of 2 marks the end;
    // the wait allows up to 120 s.
    QSignalSpy cutting(&edit, &VideoEdit::isCuting);
    edit.findChild<QPushButton *>("sureButton")->click();
    QCOMPARE(cutting.count(), 1);
    QVERIFY(edit.isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(cutting.count(), 2, 120000);
    QCOMPARE(cutting.last().at(0).toBool(), false);
    QVERIFY(!edit.isBusy());
    // After a finished cut the owner holds a child named orbHudView, which the cancel test below
    // expects to be absent.
    QVERIFY(owner.findChild<QWidget *>("orbHudView"));

    const QStringList outputs = QDir(saveDir).entryList({"*.mp4"});
    QCOMPARE(outputs.size(), 1);
    const QJsonObject info = probe(QDir(saveDir).filePath(outputs.first()));
    QCOMPARE(streamKinds(info), kinds);
    const double length = info.value("format").toObject().value("duration").toString().toDouble();
    // Duration comes from the container; the 8 s source is allowed 6.5 to 9 s.
    QVERIFY2(length > 6.5 && length < 9, qPrintable(QString::number(length)));
    if (hd720) {
        const QJsonObject video = info.value("streams").toArray().first().toObject();
        QCOMPARE(video.value("height").toInt(), 720);
    }
}

void TestVideoEdit::telemetryOptions()
{
    // Both options on a drive with telemetry: the picture carries the caption
    // (the frame differs from the source's in its bottom-left corner only)
    // and the range's track lies beside the cut under its name.
    QTemporaryDir dir;
    RecordingFactory factory(dir.path());
    factory.setVideo(320, 180, "800k");
    QVERIFY2(factory.makeGpsBox("20230501-130000.mp4", longDrive(6),
                                RecordingFactory::GpsBoxForm::LayoutA, true),
             qPrintable(factory.error()));
    DbModel model;
    model.path = factory.path("20230501-130000.mp4");
    model.fileName = "20230501-130000.mp4";
    GPSTool tool;
    tool.parse(model);
    VideoMessage record = tool.record;
    const QString saveDir = dir.filePath("saved");
    QVERIFY(QDir().mkpath(saveDir));
    settingsValue(QLatin1String(SettingsKeys::SaveFilePath), saveDir, true);
    // The caption setting starts off, so both telemetry buttons start unchecked.
    settingsValue(QLatin1String(SettingsKeys::CutOverlay), 0, true);

    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    JobQueue queue;
    VideoEdit edit(&record, &queue, &owner, &owner);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    auto *overlay = edit.findChild<QToolButton *>("overlayButton");
    auto *track = edit.findChild<QToolButton *>("trackButton");
    QVERIFY(!overlay->isChecked() && !track->isChecked());
    // No picture, nothing to caption.
    edit.findChild<QToolButton *>("videoButton")->click();
    QVERIFY(!overlay->isEnabled());
    edit.findChild<QToolButton *>("videoButton")->click();
    QVERIFY(overlay->isEnabled());
    overlay->click();
    track->click();
    // Checking the overlay stores the choice as "1" in the settings.
    QCOMPARE(settingsValue(QLatin1String(SettingsKeys::CutOverlay)), QStringLiteral("1"));

    QSignalSpy cutting(&edit, &VideoEdit::isCuting);
    edit.findChild<QPushButton *>("sureButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(cutting.count(), 2, 120000);
    const QStringList outputs = QDir(saveDir).entryList({"*.mp4"});
    QCOMPARE(outputs.size(), 1);
    const QString video = QDir(saveDir).filePath(outputs.first());
    const QString base = video.left(video.size() - 4);
    QFile gpx(base + ".gpx");
    QVERIFY(gpx.open(QIODevice::ReadOnly));
    // The whole 6 s drive gives six track points.
    QCOMPARE(QString::fromUtf8(gpx.readAll()).count("<trkpt "), 6);
    QVERIFY(QFile::exists(base + ".csv"));

    // Decodes one frame at 2.5 s as greyscale. ffmpeg's result is not checked, so a failure shows
    // only in the size or difference checks.
    const auto frame = [&](const QString &path, const QString &png) {
        QProcess ffmpeg;
        ffmpeg.start(
            "ffmpeg",
            {"-v", "error", "-y", "-ss", "2.5", "-i", path, "-frames:v", "1", dir.filePath(png)});
        ffmpeg.waitForFinished(60000);
        return QImage(dir.filePath(png)).convertToFormat(QImage::Format_Grayscale8);
    };
    const QImage source = frame(record.path, "source.png");
    const QImage cut = frame(video, "cut.png");
    QCOMPARE(cut.size(), QSize(320, 180));
    const auto difference = [&](const QRect &rect) {
        qint64 sum = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                sum += qAbs(qGray(source.pixel(x, y)) - qGray(cut.pixel(x, y)));
        return double(sum) / (rect.width() * rect.height());
    };
    // (4, 146, 140, 30) is the caption area in the bottom-left of the 320 x 180 frame. The top 90
    // rows must differ by less than 6 on average.
    QVERIFY2(difference(QRect(4, 146, 140, 30)) > 20,
             qPrintable(QString::number(difference(QRect(4, 146, 140, 30)))));
    QVERIFY2(difference(QRect(0, 0, 320, 90)) < 6,
             qPrintable(QString::number(difference(QRect(0, 0, 320, 90)))));
    // Turned off again, so the second dialog starts without the caption.
    settingsValue(QLatin1String(SettingsKeys::CutOverlay), 0, true);

    // The dialog closed while its cut runs: the cut goes on, its track is
    // still written beside it, and the window hears the mouse again at once.
    for (const QString &file : QDir(saveDir).entryList(QDir::Files))
        QVERIFY(QFile::remove(QDir(saveDir).filePath(file)));
    // Made on the heap so it can be deleted while its job runs.
    auto *closing = new VideoEdit(&record, &queue, &owner, &owner);
    closing->show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    closing->findChild<QToolButton *>("trackButton")->click();
    QSignalSpy started(&queue, &JobQueue::jobStarted);
    QSignalSpy finished(&queue, &JobQueue::jobFinished);
    closing->findChild<QPushButton *>("sureButton")->click();
    // While a cut runs the owner ignores the mouse. Deleting the dialog must lift that at once,
    // yet the job must still finish as Succeeded with its track beside it.
    QVERIFY(owner.testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(started.wait(10000));
    delete closing;
    QVERIFY(!owner.testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(finished.isEmpty()); // the dialog went before its cut ended
    QVERIFY(finished.wait(120000));
    QCOMPARE(finished.first().at(1).value<JobQueue::Result>(), JobQueue::Result::Succeeded);
    const QStringList cuts = QDir(saveDir).entryList({"*.mp4"});
    QCOMPARE(cuts.size(), 1);
    const QString closedBase = QDir(saveDir).filePath(cuts.first()).chopped(4);
    QVERIFY(QFile::exists(closedBase + ".gpx"));
    QVERIFY(QFile::exists(closedBase + ".csv"));
}

// A cut with the caption burnt in takes a while: its layer shows how far it
// got, and its cancel kills ffmpeg, removes the partial file and ends the cut
// as cancelled, with no prompt of failure.
void TestVideoEdit::overlayCutShowsProgressAndCancels()
{
    QTemporaryDir dir;
    RecordingFactory factory(dir.path());
    // 1280 x 720 and 20 s make the captioned encode slow enough to see progress and to cancel
    // midway.
    factory.setVideo(1280, 720, "2000k");
    QVERIFY2(factory.makeGpsBox("20230501-130000.mp4", longDrive(20),
                                RecordingFactory::GpsBoxForm::LayoutA, true),
             qPrintable(factory.error()));
    DbModel model;
    model.path = factory.path("20230501-130000.mp4");
    model.fileName = "20230501-130000.mp4";
    GPSTool tool;
    tool.parse(model);
    VideoMessage record = tool.record;
    const QString saveDir = dir.filePath("saved");
    QVERIFY(QDir().mkpath(saveDir));
    settingsValue(QLatin1String(SettingsKeys::SaveFilePath), saveDir, true);
    // With the setting on, the dialog opens with the overlay checked. The setting is put back to 0
    // once the click has started the cut.
    settingsValue(QLatin1String(SettingsKeys::CutOverlay), 1, true);

    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    JobQueue queue;
    VideoEdit edit(&record, &queue, &owner, &owner);
    edit.show();
    QVERIFY(edit.findChild<QToolButton *>("overlayButton")->isChecked());
    QSignalSpy ended(&edit, &VideoEdit::cutFinished);
    QSignalSpy cutting(&edit, &VideoEdit::isCuting);
    edit.findChild<QPushButton *>("sureButton")->click();
    settingsValue(QLatin1String(SettingsKeys::CutOverlay), 0, true);

    auto *panel = owner.findChild<CutProgressPanel *>();
    QVERIFY(panel);
    auto *bar = panel->findChild<QProgressBar *>("progressBar");
    // The panel appears in the owner at 0 and must rise within 60 s. By then ffmpeg runs with the
    // output path among its arguments and is writing that file.
    QCOMPARE(bar->value(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 0, 60000);
    const QString output = edit.cutModel()->getSavePath();
    QVERIFY(QFile::exists(output));
    QVERIFY(!processesWith(output).isEmpty());
    QVERIFY(ended.isEmpty());

    // Cancel must end the cut as Cancelled within 10 s, stop the process, leave the folder empty
    // and give the owner the mouse back. The panel's removal is polled, since it may happen later.
    panel->findChild<QPushButton *>("cancelCutButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(ended.first().at(0).value<JobQueue::Result>(), JobQueue::Result::Cancelled);
    QCOMPARE(cutting.last().at(0).toBool(), false);
    QVERIFY(!edit.isBusy());
    QVERIFY(processesWith(output).isEmpty());
    QVERIFY(QDir(saveDir).entryList(QDir::Files).isEmpty());
    QVERIFY(!owner.testAttribute(Qt::WA_TransparentForMouseEvents));
    QTRY_VERIFY(!owner.findChild<CutProgressPanel *>());
    QVERIFY(!owner.findChild<QWidget *>("orbHudView"));
}

KELMORA_TEST_MAIN(QApplication, TestVideoEdit)
#include "tst_videoedit.moc"
