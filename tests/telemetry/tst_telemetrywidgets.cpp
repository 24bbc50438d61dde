/*
 * Tests the telemetry widgets and the text helpers they share: speed and distance conversion,
 * coordinate formatting, the speed dial's geometry, the G-sensor chart with its event marks, the
 * information panel, the display strip and the track exporter. Pure functions in TelemetryText are
 * checked against worked figures, and the widgets built on them are checked through child labels,
 * legend buttons and grabbed pixels. The AppManager singleton carries the speed unit, the
 * coordinate format and the language to every widget, so init() resets the first two before each
 * test. Tests that switch language switch it back themselves.
 */
#include "app/AppManager.h"
#include "controls/Palette.h"
#include "library/DbModel.h"
#include "library/GpsItem.h"
#include "library/VideoMessage.h"
#include "telemetry/DisplayMessageView.h"
#include "telemetry/GsensorView.h"
#include "telemetry/MessageInfoView.h"
#include "telemetry/RecordClock.h"
#include "telemetry/SpeedDial.h"
#include "telemetry/TelemetryText.h"
#include "telemetry/TrackExporter.h"
#include "tests/fixtures/FixtureTracks.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QtMath>
#include <cmath>
#include <limits>

namespace {

// A record of `seconds` samples: second s at 10 knots, position moving north,
// G-sensor x = s/100 g, y = -0.5 g, z = 1 g.
VideoMessage recordWithTrack(int seconds)
{
    // Every header field is set, so the information page has a value for each caption.
    VideoMessage record;
    record.name = QStringLiteral("2024_0101_120000_F.MP4");
    record.size = QStringLiteral("12.5");
    record.format = QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2");
    record.demuxer = QStringLiteral("mov");
    record.duration = QString::number(seconds);
    record.pixelFormat = QStringLiteral("yuv420p");
    record.resolution = QStringLiteral("1920*1080");
    record.hwdec = QStringLiteral("no");
    record.videoAspect = QStringLiteral("1.78");
    record.aevSpeed = QStringLiteral("10.000");
    record.maxSpeed = QStringLiteral("20.000");
    // 3600 one-second samples averaging 10 knots make 10 nautical miles, the 18.52 km the panel
    // tests expect.
    record.totalSpeedNum = 3600;
    record.distance = QStringLiteral("10.000");
    for (int s = 0; s < seconds; ++s) {
        GpsItem item;
        item.status = true;
        // Second s reports 10 + s knots, so second 20 is at 30 knots.
        item.speed = QString::number(10 + s);
        // Each second moves 0.0001° north, so second 1 is at 22.535489 and second 20 at 22.537389.
        item.latitude = QString::number(22.535389 + s * 0.0001, 'f', 6);
        item.longitude = QStringLiteral("114.076126");
        record.gpsItems.insert(QString::number(s), item);
        // G-sensor x grows by 0.01 g per second, so second 20 shows " X:0.20" in the legend.
        record.gsensorItems.insert(QString::number(s), {QString::number(s / 100.0), "-0.5", "1.0"});
    }
    return record;
}

// Looks up a named child label and returns its text. A missing label gives a readable "<missing
// name>" string, so the comparison fails with a message instead of dereferencing null.
QString labelText(const QWidget *root, const char *name)
{
    const auto *label = root->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// Shows a widget on a dark backdrop, as in the player, and grabs it (kept in
// the build folder's screenshots); a null image when either fails.
QImage shoot(QWidget *widget, const QString &file)
{
    // Auto-fill with the dark Window colour gives the grab an opaque background, so the colour
    // checks do not see whatever lies behind the widget.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(20, 24, 28));
    widget->setPalette(palette);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        return QImage();
    // A short wait after exposure lets pending paint events run before the grab.
    QTest::qWait(50);
    const QImage image = widget->grab().toImage();
    // The image is only returned when it was also saved, so a test that checks for a null image
    // also catches a failed write.
    return image.save(screenshotPath(file)) ? image : QImage();
}

// Thin antialiased lines come out darker than their pen: compare the channels.
bool isReddish(const QColor &c)
{
    // Red must clear 100 and be more than double both other channels, e.g. (200, 60, 50) passes
    // while the dark backdrop (20, 24, 28) does not.
    return c.red() > 100 && c.red() > 2 * c.green() && c.red() > 2 * c.blue();
}

bool isGreenish(const QColor &c)
{
    // Same rule as isReddish with green as the dominant channel, used for the chart's Y curve.
    return c.green() > 100 && c.green() > 2 * c.red() && c.green() > 2 * c.blue();
}

// Captions go through the catalogue the application manager installed.
QString caption(const char *text)
{
    // The "MessageInfoView" context makes the expected captions match the widget's strings in
    // whichever language is active.
    return QCoreApplication::translate("MessageInfoView", text);
}

} // namespace

// QtTest runs the private slots in declaration order, and each slot with a _data partner runs once
// per row that partner adds.
class TelemetryWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    // AppManager is a single shared instance, so an earlier test's unit or coordinate choice would
    // otherwise leak into the next one.
    void init();

    void speedConversion_data();
    void speedConversion();
    void decimalToDMS_data();
    void decimalToDMS();
    void distance();
    void dialGeometry();
    void dialValueArc();
    void chartScale_data();
    void chartScale();
    void chartPointsAndLegend();
    void chartPaintsOutsideTwoG();
    void chartOfHostileSamples();
    void chartMarksEventsWithTips();

    void gpsPageOfRecord();
    void reactsToManagerChanges();
    void recordWithoutGps();
    void playInformationPage();
    void languageChangeKeepsFigures();
    void unitWordsFollowTheLanguage_data();
    void unitWordsFollowTheLanguage();
    void stripFollowsPlayback();
    void screenshots();
    void trackExporter();
};

void TelemetryWidgetsTest::init()
{
    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
    AppManager::instance()->setLongOrLatType(CoordinateFormat::DecimalDegrees);
}

void TelemetryWidgetsTest::speedConversion_data()
{
    QTest::addColumn<QString>("knots");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("shown");
    // 10 kn × 1.852 = 18.52 km/h, which rounds to 19. Unit 0 is km/h and unit 1 is mph.
    QTest::newRow("10 kn in km/h") << "10.000" << 0 << 19;
    QTest::newRow("10 kn in mph rounds 11.5 up") << "10.000" << 1 << 12;
    QTest::newRow("zero") << "0" << 0 << 0;
    QTest::newRow("not a number") << "fast" << 0 << 0;
    // -0.27 × 1.852 = -0.50004, which rounds away from zero to -1.
    QTest::newRow("negative rounds away from zero") << "-0.27" << 0 << -1;
    // A speed beyond int range is clamped to INT_MAX instead of overflowing.
    QTest::newRow("huge stays in range") << "1e300" << 0 << std::numeric_limits<int>::max();
    // Text that does not parse, and NaN, both show as 0.
    QTest::newRow("nan") << "nan" << 1 << 0;
}

void TelemetryWidgetsTest::speedConversion()
{
    QFETCH(QString, knots);
    QFETCH(int, unit);
    QFETCH(int, shown);
    // The free function and the dial must agree on every row, so the dial keeps no rounding of its
    // own.
    QCOMPARE(TelemetryText::knotsTextToUnit(knots, unit), shown);

    SpeedDial dial;
    dial.setUnit(unit);
    dial.setSpeed(knots);
    QCOMPARE(dial.speed(), shown);
}

void TelemetryWidgetsTest::decimalToDMS_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    // 0.535389° × 60 = 32.123 minutes, and 0.123 × 60 ≈ 7.4 seconds, which gives 22°32'7".
    QTest::newRow("latitude") << 22.535389 << QStringLiteral("22°32'7\"");
    QTest::newRow("longitude") << 114.076126 << QStringLiteral("114°4'34\"");
    QTest::newRow("negative: the sign once") << -33.5 << QStringLiteral("-33°30'0\"");
    // The sign is kept even when the whole degrees are 0, or -0.5 would read as north.
    QTest::newRow("negative below one degree") << -0.5 << QStringLiteral("-0°30'0\"");
    // The sign is dropped when every field rounds to zero, so no "-0°0'0"" is ever shown.
    QTest::newRow("negative rounding to zero") << -0.0001 << QStringLiteral("0°0'0\"");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0°0'0\"");
    QTest::newRow("nan") << qQNaN() << QStringLiteral("0°0'0\"");
}

void TelemetryWidgetsTest::decimalToDMS()
{
    QFETCH(double, degrees);
    QFETCH(QString, text);
    QCOMPARE(TelemetryText::decimalToDMS(degrees), text);
    MessageInfoView view;
    // The view's member is checked against the same rows, so the two paths cannot drift apart.
    QCOMPARE(view.decimalToDMS(degrees), text);
}

void TelemetryWidgetsTest::distance()
{
    // The first argument is the sample count, taken as seconds: 3600 s at 10 kn is 10 nautical
    // miles, shown with 2 decimals as 18.52 km, or as 11.50 mi in unit 1.
    QCOMPARE(TelemetryText::distanceText(TelemetryText::distance(3600, "10.000", 0), 2, 0),
             QStringLiteral("18.52 km"));
    QCOMPARE(TelemetryText::distanceText(TelemetryText::distance(3600, "10.000", 1), 2, 1),
             QStringLiteral("11.50 mi"));
    // NaN, infinite speeds and a zero sample count all give zero distance, never a NaN figure.
    QCOMPARE(TelemetryText::distance(3600, "nan", 0), 0.0);
    QCOMPARE(TelemetryText::distance(3600, "inf", 0), 0.0);
    QCOMPARE(TelemetryText::distance(0, "10", 0), 0.0);
}

void TelemetryWidgetsTest::dialGeometry()
{
    // A 478 × 375 widget: the centre x is 478 / 2 = 239, and the side is the smaller dimension.
    const TelemetryText::DialGeometry g = TelemetryText::dialGeometry(478, 375);
    // side 375: cy = (375 + 187 × (1 − cos 50°)) / 2 = 220
    QCOMPARE(g.centre, QPoint(239, 220));
    // The arc rectangle is 315 px wide, a radius of 157.5 inside the 187 px tick radius.
    QCOMPARE(g.arcRect, QRect(239 - 157, 220 - 157, 315, 315));
    // The value text is 45 px on this dial and 40 px on a 300 × 150 one, so its size follows the
    // dial's side.
    QCOMPARE(g.valuePixelSize, 45);
    QCOMPARE(TelemetryText::dialGeometry(300, 150).valuePixelSize, 40);

    QCOMPARE(g.ticks.size(), 27);
    int longTicks = 0;
    for (const QLine &tick : g.ticks) {
        const double length = std::hypot(tick.dx(), tick.dy());
        // Ticks are either short (about 7 px) or long (about 12 px); the tolerance absorbs
        // rounding of the endpoints.
        QVERIFY2(qAbs(length - 7) < 1.5 || qAbs(length - 12) < 1.5,
                 qPrintable(QString::number(length)));
        longTicks += length > 10;
        // Nothing in the open bottom between 225° and 315°.
        QVERIFY(!(tick.p2().y() > g.centre.y() + 187 * 0.71 + 1));
    }
    // Only three of the 27 ticks are long.
    QCOMPARE(longTicks, 3);
    QCOMPARE(g.ticks.first(), QLine(239 + 187 - 12, 220, 239 + 187, 220)); // 0°, long
    // Index 9 sits at 90°, so the ticks are 10° apart starting from 0°, and each runs inward from
    // radius 187.
    QCOMPARE(g.ticks.at(9), QLine(239, 220 - 175, 239, 220 - 187)); // 90°, long

    // Spans are in Qt's sixteenths of a degree. Speed 200 fills the whole track, and a negative
    // span sweeps clockwise.
    QCOMPARE(TelemetryText::dialValueSpan16(200), TelemetryText::dialTrackSpan16);
    QCOMPARE(TelemetryText::dialValueSpan16(0), 0);
    // With a 260° track from 220° to −40°: 19 / 200 × 260 × 16 = 395.2, swept clockwise, hence
    // −395.
    QCOMPARE(TelemetryText::dialValueSpan16(19), -395);
}

// The value arc is painted over the track: at the track's clockwise end (−40°)
// speed 200 shows the red of the gradient, speed 0 the track colour.
void TelemetryWidgetsTest::dialValueArc()
{
    SpeedDial dial;
    dial.resize(478, 375);
    const TelemetryText::DialGeometry g = TelemetryText::dialGeometry(478, 375);
    // Points on the arc's midline are sampled, so the pixel read lies on the stroke rather than
    // beside it.
    const double r = g.arcRect.width() / 2.0;
    // −35° is a few degrees inside the track's clockwise end, and 220° is its start.
    const QPoint end(qRound(g.centre.x() + std::cos(qDegreesToRadians(-35.0)) * r),
                     qRound(g.centre.y() - std::sin(qDegreesToRadians(-35.0)) * r));
    const QPoint start(qRound(g.centre.x() + std::cos(qDegreesToRadians(220.0)) * r),
                       qRound(g.centre.y() - std::sin(qDegreesToRadians(220.0)) * r));

    // 200 km/h converted to knots, so the dial comes back to exactly 200 and fills the arc.
    dial.setSpeed(QString::number(200 / 1.852));
    QCOMPARE(dial.speed(), 200);
    QImage full = shoot(&dial, "speeddial-200.png");
    QVERIFY(!full.isNull());
    QVERIFY2(isReddish(full.pixelColor(end)), qPrintable(full.pixelColor(end).name()));

    dial.setSpeed("0");
    const QImage empty = shoot(&dial, "speeddial-0.png");
    const QColor track = empty.pixelColor(end);
    // At speed 0 only the track shows at the end point; the ±12 tolerance allows for antialiasing
    // around the track colour's red 0x3C and blue 0x65.
    QVERIFY2(qAbs(track.red() - 0x3C) < 12 && qAbs(track.blue() - 0x65) < 12,
             qPrintable(track.name()));
    // With speed 0 not even the start of the arc may show the gradient's red.
    QVERIFY2(!isReddish(empty.pixelColor(start)), qPrintable(empty.pixelColor(start).name()));
}

void TelemetryWidgetsTest::chartScale_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("maxX");
    // An empty chart still spans 60 seconds, and 20 samples give a 30 second axis, so short
    // records keep a minimum width while 90 samples span exactly 90.
    QTest::newRow("empty") << 0 << 60;
    QTest::newRow("20 samples: the point at 30 wins") << 20 << 30;
    QTest::newRow("90 samples") << 90 << 90;
}

void TelemetryWidgetsTest::chartScale()
{
    QFETCH(int, samples);
    QFETCH(int, maxX);
    const TelemetryText::ChartScale scale = TelemetryText::chartScale(samples);
    QCOMPARE(scale.minX, 0);
    QCOMPARE(scale.maxX, maxX);
    // The Y axis is fixed at ±2000 thousandths of a g, whatever the data.
    QCOMPARE(scale.minY, -2000);
    QCOMPARE(scale.maxY, 2000);
    // The corners of the plot on a 300 × 300 chart.
    QCOMPARE(TelemetryText::chartPosition(QPoint(0, -2000), scale, 300, 300), QPoint(40, 260));
    QCOMPARE(TelemetryText::chartPosition(QPoint(maxX, 2000), scale, 300, 300), QPoint(300, 40));
    // Zero g lands halfway up, at (40 + 260) / 2 = 150.
    QCOMPARE(TelemetryText::chartPosition(QPoint(0, 0), scale, 300, 300), QPoint(40, 150));
}

void TelemetryWidgetsTest::chartPointsAndLegend()
{
    // Map order is text order: "10" comes before "2".
    QMap<QString, QStringList> items;
    for (int s = 0; s < 12; ++s)
        items.insert(QString::number(s), {QString::number(s / 10.0), "-0.25", "0.987"});
    items.insert("12", {"2.5"}); // a sample with x only

    GsensorView view;
    view.setData(items);
    // 13 x points but only 12 y points, because the sample at "12" carries only an x value.
    QCOMPARE(view.xPoints().size(), 13);
    QCOMPARE(view.yPoints().size(), 12);
    for (int i = 0; i < view.xPoints().size(); ++i)
        QCOMPARE(view.xPoints().at(i).x(), i);
    // Values are stored in thousandths of a g: 1.0 g at second 10 becomes 1000.
    QCOMPARE(view.xPoints().at(10).y(), 1000);
    QCOMPARE(view.xPoints().at(12).y(), 2500);
    QCOMPARE(view.zPoints().at(3).y(), 987);

    auto *legendX = view.findChild<QPushButton *>("pushButtonX");
    auto *legendY = view.findChild<QPushButton *>("pushButtonY");
    auto *legendZ = view.findChild<QPushButton *>("pushButtonZ");
    QVERIFY(legendX && legendY && legendZ);
    // Before any second is selected the legend shows one decimal; a selected second shows two.
    QCOMPARE(legendX->text(), QStringLiteral(" X:0.0"));

    view.setCurrent(10);
    QCOMPARE(view.current(), 10);
    QCOMPARE(legendX->text(), QStringLiteral(" X:1.00"));
    QCOMPARE(legendY->text(), QStringLiteral(" Y:-0.25"));
    // 0.987 rounded to two decimals reads 0.99.
    QCOMPARE(legendZ->text(), QStringLiteral(" Z:0.99"));

    // Second 0 and the sample count are ignored; the legend stays.
    view.setCurrent(0);
    // With 13 samples, second 13 is past the last index and is rejected; second 0 and negative
    // seconds are rejected too.
    view.setCurrent(13);
    view.setCurrent(-4);
    QCOMPARE(view.current(), 10);
    QCOMPARE(legendX->text(), QStringLiteral(" X:1.00"));

    // Past the end of the shorter y and z lists: no crash, zeros there.
    view.setCurrent(12);
    QCOMPARE(legendX->text(), QStringLiteral(" X:2.50"));
    QCOMPARE(legendY->text(), QStringLiteral(" Y:0.00"));

    // Clearing the data resets the current second to 0 and the legend to its one-decimal default.
    view.setData({});
    QCOMPARE(view.current(), 0);
    QCOMPARE(legendY->text(), QStringLiteral(" Y:0.0"));
    // Points compare by their x (the second) alone: the y values play no part.
    QVERIFY(view.comparePoints(QPoint(1, 5), QPoint(2, 0)));
    QVERIFY(!view.comparePoints(QPoint(2, 5), QPoint(2, 0)));
}

// 2.5 g is drawn above the top grid line (no clipping), and the marker stands at
// the current second.
void TelemetryWidgetsTest::chartPaintsOutsideTwoG()
{
    QMap<QString, QStringList> items;
    for (int s = 0; s < 30; ++s)
        items.insert(QString::number(s), {s < 10 ? "0" : "2.5", "-2.3", "0"});
    GsensorView view;
    view.resize(300, 300);
    view.setData(items);
    view.setCurrent(5);
    const QImage image = shoot(&view, "gsensor-outside.png");
    QVERIFY(!image.isNull());

    const TelemetryText::ChartScale scale = TelemetryText::chartScale(30);
    const QPoint high = TelemetryText::chartPosition(QPoint(20, 2500), scale, 300, 300);
    // 2.5 g maps above the top margin at y = 40, so the curve is drawn beyond the grid instead of
    // being clipped to it.
    QVERIFY(high.y() < 40);
    QVERIFY2(isReddish(image.pixelColor(high)), qPrintable(image.pixelColor(high).name()));
    const QPoint low = TelemetryText::chartPosition(QPoint(20, -2300), scale, 300, 300);
    QVERIFY(low.y() > 260);
    // The Y curve is green and the X curve red, which lets each be told apart by colour alone.
    QVERIFY2(isGreenish(image.pixelColor(low)), qPrintable(image.pixelColor(low).name()));
    const int markerX = TelemetryText::chartPosition(QPoint(5, 0), scale, 300, 300).x();
    // For seconds 0–9 the X curve lies on the 0 g line at y = 150, so red at row 100 in that
    // column can only be the current-second marker.
    QVERIFY(isReddish(image.pixelColor(markerX, 100)));
}

// Numbers from a damaged file: no overflow while scaling, painting ends.
void TelemetryWidgetsTest::chartOfHostileSamples()
{
    // INT_MAX as a second and extreme or non-numeric values test the conversion limits.
    const QMap<QString, QStringList> items = {
        {"0", {"0", "0", "0"}},
        {"2147483647", {"1e30", "nan", "-inf"}},
        {"junk", {"abc"}},
    };
    GsensorView view;
    view.resize(300, 300);
    view.setData(items);
    // The "junk" key still yields an x point, so every map entry is kept.
    QCOMPARE(view.xPoints().size(), 3);
    // 1e30 g clamps to INT_MAX instead of overflowing the ×1000 conversion.
    QCOMPARE(view.xPoints().last(), QPoint(2147483647, std::numeric_limits<int>::max()));
    // NaN and −inf values fall back to 0.
    QCOMPARE(view.yPoints().last().y(), 0);
    QCOMPARE(view.zPoints().last().y(), 0);
    const TelemetryText::ChartScale scale = TelemetryText::chartScale(3);
    const QPoint far = TelemetryText::chartPosition(view.xPoints().last(), scale, 300, 300);
    // Mapping clamps the screen x at INT_MAX, and y lands far above the widget instead of wrapping
    // around.
    QCOMPARE(far.x(), std::numeric_limits<int>::max());
    QVERIFY(far.y() < -1000000);
    view.setCurrent(2);
    // The grab completing is the check that painting ends with these points present.
    QVERIFY(!shoot(&view, "gsensor-hostile.png").isNull());
}

void TelemetryWidgetsTest::gpsPageOfRecord()
{
    VideoMessage record = recordWithTrack(5);
    MessageInfoView view;
    // Before any record the distance shows "0 km", with no decimals.
    QCOMPARE(labelText(&view, "distanceText"), QStringLiteral("0 km"));
    view.setVideo(&record);
    QCOMPARE(labelText(&view, "aveSpeedText"), QStringLiteral("19"));
    // Average 10 kn gives 19 km/h and maximum 20 kn gives 20 × 1.852 = 37.04, so 37.
    QCOMPARE(labelText(&view, "maxSpeedText"), QStringLiteral("37"));
    QCOMPARE(labelText(&view, "distanceText"), QStringLiteral("18.52 km"));
    // Latitude stays "0" until a position is fed in; setting a record does not fill it.
    QCOMPARE(labelText(&view, "latText"), QStringLiteral("0"));

    view.updatePosition(record.gpsItems.value("0"));
    QCOMPARE(labelText(&view, "latText"), QStringLiteral("22.535389"));
    QCOMPARE(labelText(&view, "longText"), QStringLiteral("114.076126"));
    // Format 0 is degrees, minutes and seconds; format 1 is decimal degrees.
    view.setCoordinateFormat(0);
    QCOMPARE(labelText(&view, "latText"), QStringLiteral("22°32'7\""));
    QCOMPARE(labelText(&view, "longText"), QStringLiteral("114°4'34\""));

    // A sample at 0/0 or without text is no position.
    GpsItem nowhere;
    nowhere.latitude = "0.000000";
    nowhere.longitude = "0.000000";
    // A 0/0 fix is taken as no position, so the labels fall back to zero in whichever format is
    // current.
    view.updatePosition(nowhere);
    QCOMPARE(labelText(&view, "latText"), QStringLiteral("0°0'0\""));
    view.setCoordinateFormat(1);
    QCOMPARE(labelText(&view, "latText"), QStringLiteral("0"));
    QCOMPARE(labelText(&view, "longText"), QStringLiteral("0"));

    // The buttons switch both stacks; the GPS page comes first.
    auto *buttons = view.findChild<QStackedWidget *>("stackedWidgetButton");
    auto *pages = view.findChild<QStackedWidget *>("stackedWidgetLable");
    QVERIFY(buttons && pages);
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("pageOne"));
    // Each button swaps both stacks at once: the button stack and the page stack move together.
    QTest::mouseClick(view.findChild<QPushButton *>("messageButton"), Qt::LeftButton);
    QCOMPARE(buttons->currentWidget()->objectName(), QStringLiteral("pageRight"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("pageTwo"));
    QTest::mouseClick(view.findChild<QPushButton *>("gpsButton"), Qt::LeftButton);
    QCOMPARE(buttons->currentWidget()->objectName(), QStringLiteral("pageLeft"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("pageOne"));
}

// The strip listens to the application manager itself.
void TelemetryWidgetsTest::reactsToManagerChanges()
{
    VideoMessage record = recordWithTrack(5);
    DisplayMessageView strip;
    MessageInfoView *info = strip.messageInfoView();
    // Starting a record and then moving to second 0 feeds the dial that sample's 10 kn, which is
    // 19 km/h.
    strip.starPlayNotification(&record);
    strip.currentPlayTime(0);
    QCOMPARE(strip.speedDial()->speed(), 19);

    AppManager::instance()->setSpeedUnitType(SpeedUnit::MilesPerHour);
    QCOMPARE(strip.speedDial()->speedUnit(), 1);
    // A unit change updates the dial's unit but not its number; the number is recomputed only when
    // the next second is fed.
    QCOMPARE(strip.speedDial()->speed(), 19); // kept until the next second
    QCOMPARE(labelText(info, "aveSpeedText"), QStringLiteral("12"));
    QCOMPARE(labelText(info, "maxSpeedText"), QStringLiteral("23"));
    // After a unit change the panel redraws its figures at once, here with one decimal for the
    // distance: 10 nautical miles = 11.5 mi.
    QCOMPARE(labelText(info, "distanceText"), QStringLiteral("11.5 mi"));
    strip.currentPlayTime(0);
    // Feeding the same second again gives 10 kn = 11.5 mph, rounded to 12.
    QCOMPARE(strip.speedDial()->speed(), 12);

    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
    QCOMPARE(labelText(info, "distanceText"), QStringLiteral("18.5 km"));
    QCOMPARE(labelText(info, "aveSpeedText"), QStringLiteral("19"));

    // The manager logs a debug message on each coordinate format change; ignoreMessage keeps that
    // expected output from counting against the test.
    QTest::ignoreMessage(QtDebugMsg, "经纬度显示方式改变为：度分秒");
    AppManager::instance()->setLongOrLatType(CoordinateFormat::DegreesMinutesSeconds);
    // The manager's degrees-minutes-seconds choice reaches the panel as format 0.
    QCOMPARE(info->coordinateFormat(), 0);
    QCOMPARE(labelText(info, "latText"), QStringLiteral("22°32'7\""));
    QTest::ignoreMessage(QtDebugMsg, "经纬度显示方式改变为：小数点显示");
    AppManager::instance()->setLongOrLatType(CoordinateFormat::DecimalDegrees);
    QCOMPARE(labelText(info, "latText"), QStringLiteral("22.535389"));

    // A new panel starts in the manager's current choices.
    AppManager::instance()->setSpeedUnitType(SpeedUnit::MilesPerHour);
    QTest::ignoreMessage(QtDebugMsg, "经纬度显示方式改变为：度分秒");
    AppManager::instance()->setLongOrLatType(CoordinateFormat::DegreesMinutesSeconds);
    MessageInfoView fresh;
    // A panel built after the changes reads the manager's current unit and format at construction.
    QCOMPARE(fresh.speedUnit(), 1);
    QCOMPARE(labelText(&fresh, "distanceText"), QStringLiteral("0 mi"));
    QCOMPARE(labelText(&fresh, "latText"), QStringLiteral("0°0'0\""));
}

void TelemetryWidgetsTest::recordWithoutGps()
{
    VideoMessage record;
    record.name = QStringLiteral("no_gps.mp4");
    // A record with no GPS: empty speed and distance strings and no samples.
    record.aevSpeed = QString();
    record.maxSpeed = QString();
    record.distance = QString();
    DisplayMessageView strip;
    // The dial is given a value first, to show that starting the record resets it to 0.
    strip.speedDial()->setSpeed("10");
    strip.starPlayNotification(&record);
    MessageInfoView *info = strip.messageInfoView();
    QCOMPARE(labelText(info, "aveSpeedText"), QStringLiteral("0"));
    QCOMPARE(labelText(info, "maxSpeedText"), QStringLiteral("0"));
    // Starting an empty record shows the distance with two decimals, "0.00 km", unlike the "0 km"
    // of a panel that never had one.
    QCOMPARE(labelText(info, "distanceText"), QStringLiteral("0.00 km"));
    QCOMPARE(strip.speedDial()->speed(), 0);

    strip.speedDial()->setSpeed("10");
    strip.currentPlayTime(3); // no sample: the dial keeps its value, the position is 0
    // setSpeed("10") sets 19 km/h, and the missing sample at second 3 leaves it untouched.
    QCOMPARE(strip.speedDial()->speed(), 19);
    QCOMPARE(labelText(info, "latText"), QStringLiteral("0"));
    QCOMPARE(strip.gsensorView()->current(), 0);

    // Nothing happens before the first recording or after a null one.
    DisplayMessageView idle;
    idle.currentPlayTime(1);
    // A null record must neither crash nor clear the panel, so the empty-panel distance text
    // remains.
    idle.starPlayNotification(nullptr);
    idle.currentPlayTime(1);
    QCOMPARE(labelText(idle.messageInfoView(), "distanceText"), QStringLiteral("0 km"));
}

void TelemetryWidgetsTest::playInformationPage()
{
    VideoMessage record = recordWithTrack(75);
    // The name holds "%1", non-ASCII text and quotes, to show the name is inserted verbatim and
    // not run through argument substitution.
    record.name = QStringLiteral("%1 名字 \"x\".mp4");
    MessageInfoView view;
    view.setVideo(&record);
    view.setVideoArea(QSize(1280, 803));
    const QString text = view.findChild<QTextEdit *>("textEdit")->toPlainText();
    const QStringList expected = {
        caption("File Name") + ": %1 名字 \"x\".mp4",
        caption("Size") + ": 12.5MB",
        caption("Format") + ": mov,mp4,m4a,3gp,3g2,mj2",
        caption("Demuxer") + ": mov",
        caption("Duration") + ": 1:15",
        caption("Pixel format") + ": yuv420p",
        caption("Video size") + ": 1920*1080",
        caption("Display size") + ": 1280*720",
        caption("Hwdec") + ": no",
        caption("Video aspect") + ": 1.78",
    };
    // The page holds exactly these ten lines, in this order, and nothing else.
    QCOMPARE(text.split('\n'), expected);
}

// A language switch (a real catalogue) re-translates the form, but the playing
// record's figures stay.
void TelemetryWidgetsTest::languageChangeKeepsFigures()
{
    VideoMessage record = recordWithTrack(5);
    MessageInfoView view;
    view.setVideo(&record);
    view.setVideoArea(QSize(800, 600));
    // Second 1's position, 22.535489, must survive the language switch.
    view.updatePosition(record.gpsItems.value("1"));
    MessageInfoView empty;
    GsensorView chart;

    AppManager::instance()->setLanguage(3); // French
    // The switch takes effect through events, so QTRY_COMPARE polls until the caption is
    // re-translated.
    QTRY_COMPARE(labelText(&view, "maxSpeed"), QStringLiteral("Vitesse max."));
    QVERIFY(view.findChild<QTextEdit *>("textEdit")
                ->toPlainText()
                .contains("Taille d'affichage: 800*517"));
    QCOMPARE(labelText(&view, "aveSpeedText"), QStringLiteral("19"));
    QCOMPARE(labelText(&view, "distanceText"), QStringLiteral("18.52 km"));
    QCOMPARE(labelText(&view, "latText"), QStringLiteral("22.535489"));
    // A panel with no record keeps its empty distance text through the switch.
    QCOMPARE(labelText(&empty, "distanceText"), QStringLiteral("0 km"));
    // The chart's legend is retranslated too, through the "GsensorView" context.
    QCOMPARE(chart.findChild<QPushButton *>("pushButtonX")->text(),
             QCoreApplication::translate("GsensorView", " X:0.0"));

    // Language 2 is restored, whose English captions the other tests' expectations use.
    AppManager::instance()->setLanguage(2);
    QTRY_COMPARE(labelText(&view, "maxSpeed"), caption("Max-Speed"));
    QVERIFY(view.findChild<QTextEdit *>("textEdit")
                ->toPlainText()
                .contains(caption("Display size") + ": 800*517"));
}

void TelemetryWidgetsTest::unitWordsFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    // km, mi, km/h, mph, m
    QTest::addColumn<QStringList>("words");
    // Language indices for AppManager::setLanguage; the five words are each catalogue's versions
    // of km, mi, km/h, mph and m.
    QTest::newRow("Chinese") << 1 << QStringList {"公里", "英里", "公里/小时", "英里/小时", "米"};
    QTest::newRow("French") << 3 << QStringList {"km", "mi", "km/h", "mi/h", "m"};
    QTest::newRow("German") << 4 << QStringList {"km", "mi", "km/h", "mph", "m"};
    QTest::newRow("Japanese") << 6 << QStringList {"km", "mi", "km/h", "mph", "m"};
    QTest::newRow("Russian") << 9 << QStringList {"км", "миль", "км/ч", "миль/ч", "м"};
}

// The panel, the dial and the words they share go through the catalogue
// chosen, and change with it.
void TelemetryWidgetsTest::unitWordsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, words);
    VideoMessage record = recordWithTrack(5);
    DisplayMessageView strip;
    strip.resize(845, 364);
    strip.starPlayNotification(&record);
    MessageInfoView *info = strip.messageInfoView();
    SpeedDial *dial = strip.speedDial();
    QCOMPARE(labelText(info, "distanceText"), QStringLiteral("18.52 km"));
    // The English dial is grabbed before the switch so the drawing can be compared with the one
    // after it.
    const QImage english = dial->grab().toImage();

    AppManager::instance()->setLanguage(language);
    QTRY_COMPARE(labelText(info, "distanceText"), "18.52 " + words.at(0));
    // Index 1 of unitWord is the mile word, and speedUnitWord(0) and (1) are the km/h and mph
    // words.
    QCOMPARE(TelemetryText::unitWord(1), words.at(1));
    QCOMPARE(TelemetryText::speedUnitWord(0), words.at(2));
    QCOMPARE(TelemetryText::speedUnitWord(1), words.at(3));
    QCOMPARE(TelemetryText::metreWord(), words.at(4));
    // The dial draws the word it is given: another word, another picture.
    QCOMPARE(dial->grab().toImage() != english, words.at(2) != QLatin1String("km/h"));
    AppManager::instance()->setSpeedUnitType(SpeedUnit::MilesPerHour);
    // Switching the unit after the language switch uses the translated mile word.
    QCOMPARE(labelText(info, "distanceText"), "11.5 " + words.at(1));
    QVERIFY(!shoot(&strip, "strip-units-" + QString::number(language) + ".png").isNull());

    AppManager::instance()->setLanguage(2);
    // The language goes back to 2 so that later tests, which set only the unit and the format in
    // init(), start in English.
    QTRY_COMPARE(labelText(info, "distanceText"), QStringLiteral("11.5 mi"));
}

void TelemetryWidgetsTest::stripFollowsPlayback()
{
    VideoMessage record = recordWithTrack(40);
    // Second 7 loses its GPS sample while its G-sensor sample stays.
    record.gpsItems.remove("7");
    // GPS time of day without the day, the file named by a camera an hour ahead.
    record.fileName = QStringLiteral("2024_0101_130000_F.MP4");
    for (auto it = record.gpsItems.begin(); it != record.gpsItems.end(); ++it) {
        it->year = "2024";
        it->month = "1";
        it->hour = "12";
        it->minute = "0";
        // The GPS second is the map key, so each sample's time of day matches its second.
        it->second = it.key();
    }
    RecordClock::apply(record);
    DisplayMessageView strip;
    strip.starPlayNotification(&record);
    // All 40 G-sensor samples remain, although one GPS sample is gone.
    QCOMPARE(strip.gsensorView()->xPoints().size(), 40);

    strip.currentPlayTime(20);
    // Second 20 reports 10 + 20 = 30 knots.
    QCOMPARE(strip.speedDial()->speed(), TelemetryText::knotsToUnit(30, 0));
    QCOMPARE(strip.gsensorView()->current(), 20);
    QCOMPARE(strip.gsensorView()->findChild<QPushButton *>("pushButtonX")->text(),
             QStringLiteral(" X:0.20"));
    // 22.535389 + 20 × 0.0001 = 22.537389.
    QCOMPARE(labelText(strip.messageInfoView(), "latText"), QStringLiteral("22.537389"));
    QCOMPARE(labelText(strip.messageInfoView(), "timeText"),
             QStringLiteral("2024-01-01 13:00:20 UTC+01:00"));

    strip.currentPlayTime(7);
    // At second 7, with no fix, the dial keeps second 20's speed while the latitude drops to 0.
    QCOMPARE(strip.speedDial()->speed(), TelemetryText::knotsToUnit(30, 0));
    QCOMPARE(labelText(strip.messageInfoView(), "latText"), QStringLiteral("0"));
    QCOMPARE(strip.gsensorView()->current(), 7);
    // A second without a fix still has the camera's time.
    QCOMPARE(labelText(strip.messageInfoView(), "timeText"),
             QStringLiteral("2024-01-01 13:00:07 UTC+01:00"));

    // A new recording resets chart and dial.
    VideoMessage next = recordWithTrack(3);
    // The new record has no clock applied, so the time label is empty rather than carrying the old
    // time.
    strip.starPlayNotification(&next);
    QCOMPARE(strip.gsensorView()->current(), 0);
    QCOMPARE(strip.speedDial()->speed(), 0);
    QCOMPARE(labelText(strip.messageInfoView(), "latText"), QStringLiteral("0"));
    QCOMPARE(labelText(strip.messageInfoView(), "timeText"), QString()); // no clock
}

// The whole strip in both pages, for a look.
void TelemetryWidgetsTest::chartMarksEventsWithTips()
{
    QMap<QString, QStringList> items;
    for (int s = 0; s < 60; ++s)
        items.insert(QString::number(s), {"0.0", "0.0", "1.0"});
    GsensorView view;
    view.resize(420, 300);
    view.setData(items);
    TelemetryEvent braking;
    braking.kind = TelemetryEvent::Kind::Braking;
    braking.second = 10;
    braking.endSecond = 12;
    braking.peak = 0.456;
    TelemetryEvent speeding;
    speeding.kind = TelemetryEvent::Kind::Speeding;
    speeding.second = 40;
    speeding.endSecond = 45;
    // A speeding peak is in knots: 60 × 1.852 = 111.12, shown as 111 km/h.
    speeding.peak = 60;
    view.setEvents({braking, speeding});
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage shot = view.grab().toImage();
    const TelemetryText::ChartScale scale = TelemetryText::chartScale(60);
    const struct
    {
        int index;
        int second;
        // The event kind as an integer, passed to Palette::eventMark: Braking is 0 and Speeding is
        // 4.
        int kind;
        QString tip;
    } expected[] = {{0, 10, 0, "Braking at 0:10, peak 0.46 g"},
                    {1, 40, 4, "Speeding at 0:40, peak 111 km/h"}};
    for (const auto &mark : expected) {
        const int x = TelemetryText::chartPosition(QPoint(mark.second, 0), scale, 420, 300).x();
        // eventX must agree with chartPosition for the event's start second.
        QCOMPARE(view.eventX(mark.index), x);
        // The tab under the axis in the kind's colour.
        QCOMPARE(shot.pixelColor(x, 300 - 37), Palette::eventMark(mark.kind));
        const QPoint at(x + 2, 150);
        // A synthetic help event, 2 px right of the mark, asks the chart for its tooltip without
        // moving the mouse.
        QHelpEvent help(QEvent::ToolTip, at, view.mapToGlobal(at));
        QCoreApplication::sendEvent(&view, &help);
        // The braking peak 0.456 g shows as 0.46 g; the time is minutes and seconds.
        QTRY_COMPARE(QToolTip::text(), mark.tip);
    }
    // The band covers the seconds the braking lasts, and no more.
    const int inside = TelemetryText::chartPosition(QPoint(11, 0), scale, 420, 300).x();
    const int after = TelemetryText::chartPosition(QPoint(20, 0), scale, 420, 300).x();
    // eventAt returns the event's index for an x inside its band, and −1 elsewhere.
    QCOMPARE(view.eventAt(inside), 0);
    QCOMPARE(view.eventAt(after), -1);
    QVERIFY(shot.pixelColor(inside, 100) != shot.pixelColor(after, 100));

    view.setEvents({});
    // After the events are cleared, no x hits an event.
    QCOMPARE(view.eventAt(inside), -1);
}

void TelemetryWidgetsTest::screenshots()
{
    VideoMessage record = recordWithTrack(90);
    record.fileName = QStringLiteral("2024_0101_130000_F.MP4");
    // RecordClock::apply turns the camera's file name into a clock, which the strip uses as its
    // time.
    RecordClock::apply(record); // a payload without a date: the camera's clock
    DisplayMessageView strip;
    strip.resize(845, 364);
    strip.starPlayNotification(&record);
    strip.messageInfoView()->setVideoArea(QSize(1280, 803));
    // Second 45, so the dial, chart marker and position all show mid-record values.
    strip.currentPlayTime(45);
    const QImage gpsPage = shoot(&strip, "telemetry-strip-gps.png");
    QVERIFY(!gpsPage.isNull());
    QCOMPARE(gpsPage.size(), QSize(845, 364));

    QTest::mouseClick(strip.messageInfoView()->findChild<QPushButton *>("messageButton"),
                      Qt::LeftButton);
    const QImage infoPage = shoot(&strip, "telemetry-strip-info.png");
    // After the click the info page is shown, so the grab must differ from the GPS page.
    QVERIFY(infoPage != gpsPage);

    DisplayMessageView empty;
    empty.resize(845, 364);
    const QImage emptyStrip = shoot(&empty, "telemetry-strip-empty.png");
    QVERIFY(!emptyStrip.isNull());
    // Below its legend the chart shows the X curve and the marker in red, and
    // nothing red without a record.
    const auto redInChart = [](const DisplayMessageView &shown, const QImage &image) {
        const GsensorView *chart = shown.gsensorView();
        // The count starts below the X legend button, so the legend's own red does not count.
        const int legendBottom
            = chart->findChild<QPushButton *>("pushButtonX")->geometry().bottom() + 1;
        // The chart's rectangle in strip coordinates, because the image is a grab of the whole
        // strip.
        const QRect plot(chart->mapTo(&shown, QPoint(0, legendBottom)),
                         QSize(chart->width(), chart->height() - legendBottom));
        int red = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            for (int x = plot.left(); x <= plot.right(); ++x)
                red += isReddish(image.pixelColor(x, y));
        }
        return red;
    };
    // With a record, the X curve and the marker give well over 100 red pixels.
    QVERIFY(redInChart(strip, gpsPage) > 100);
    // An empty strip has no red in the plot at all, so no curve or marker is drawn without a
    // record.
    QCOMPARE(redInChart(empty, emptyStrip), 0);
}

void TelemetryWidgetsTest::trackExporter()
{
    // Two recordings of one drive, as a trip hands them over: one file, one
    // segment or feature each, in the order given. Layout A lacks the day: it
    // comes from the names.
    QTemporaryDir dir(QDir::tempPath() + "/kelmora-export-XXXXXX");
    RecordingFactory factory(dir.path());
    QList<DbModel> models;
    // The later-named file comes first, to show the export keeps the given order instead of
    // sorting.
    for (const char *name : {"20230501-120004.mp4", "20230501-120000.mp4"}) {
        // Each file gets four GPS samples, so both files together give eight points.
        QVERIFY2(factory.makeGpsBox(name, longDrive(4), RecordingFactory::GpsBoxForm::LayoutA),
                 qPrintable(factory.error()));
        DbModel model;
        model.path = factory.path(name);
        model.fileName = name;
        models << model;
    }
    // Three file dialog filters, in the order GPX, CSV, GeoJSON, as the calls below use them.
    const QStringList filters = TrackExporter::filters();
    QCOMPARE(filters.size(), 3);
    // Writes the models in the format of one filter to track.<suffix> and returns the file's text,
    // or an empty string when the file cannot be read back.
    const auto written = [&](int filter) {
        const TelemetryExport::Format format = TrackExporter::formatOfFilter(filters[filter]);
        const QString path = QDir(dir.path()).filePath("track." + TrackExporter::suffixOf(format));
        const QString error = TrackExporter::write(models, path, format);
        if (!error.isEmpty())
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString gpx = written(0);
    // One track segment per recording, and all eight points are timed within the same minute.
    QCOMPARE(gpx.count("<trkseg>"), 2);
    QCOMPARE(gpx.count("<time>2023-05-01T12:00:0"), 8);
    const QStringList csv = written(1).split('\n', Qt::SkipEmptyParts);
    // A header line plus one row per point: 1 + 8 = 9.
    QCOMPARE(csv.size(), 9);
    QVERIFY(csv[1].contains("20230501-120004.mp4,2023-05-01T12:00:00Z"));
    // The second file's last sample, at second 3, is the last row.
    QVERIFY(csv[8].contains("20230501-120000.mp4,2023-05-01T12:00:03Z"));
    const QJsonArray features
        = QJsonDocument::fromJson(written(2).toUtf8()).object().value("features").toArray();
    // One GeoJSON feature per recording, the first being the first model given.
    QCOMPARE(features.size(), 2);
    QCOMPARE(features[0].toObject().value("properties").toObject().value("file").toString(),
             QString("20230501-120004.mp4"));

    // A folder that cannot hold the file: the error names the file.
    const QString blocked = factory.path("20230501-120000.mp4") + "/track.gpx";
    const QString error = TrackExporter::write(models, blocked, TelemetryExport::Format::Gpx);
    // The error text must contain the target path, so the user can see which file failed.
    QVERIFY2(error.contains(blocked), qPrintable(error));
}

// The tests run under a QApplication, since the widgets need one.
KELMORA_TEST_MAIN(QApplication, TelemetryWidgetsTest)
#include "tst_telemetrywidgets.moc"
