/*
 * Shows the playing record's telemetry in a panel with two pages, switched by a pair of icon
 * buttons. One page holds the speeds, position, distance, the playing second's time and, during a
 * trip, the trip's figures. The other holds the file's details as plain text. setVideo points the
 * panel at a record the caller keeps, and each show method redraws its labels from that record,
 * the stored coordinate texts, the coordinate format and the speed unit. Changes of unit, format,
 * video area or language redraw only the labels that depend on them, reading the same stored
 * state.
 */
#include "telemetry/MessageInfoView.h"

#include "app/AppManager.h"
#include "app/Helpers.h"
#include "controls/Palette.h"
#include "controls/StyleSheets.h"
#include "library/GpsItem.h"
#include "library/TripText.h"
#include "library/VideoMessage.h"
#include "telemetry/RecordClock.h"
#include "telemetry/TelemetryText.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A two-pixel strip drawn from a scaled image, used as a rule between the rows of a page; the
// parent owns it.
QLabel *separator(QWidget *parent)
{
    auto *line = new QLabel(parent);
    line->setPixmap(QPixmap(QStringLiteral(":/Resources/PlayTool/line1.jpg")));
    line->setScaledContents(true);
    line->setFixedHeight(2);
    return line;
}

// A label with an object name and a style sheet, owned by the given parent.
QLabel *label(QWidget *parent, const char *name, const QString &style)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(style);
    return l;
}

} // namespace

// The form is built first, so retranslate has already put a caption or "0" in every label. The
// saved coordinate format and speed unit are then read, and the position and distance are redrawn
// with them. The distance shows "0" and the unit word, since no record is set yet.
MessageInfoView::MessageInfoView(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    m_coordinateFormat = choiceNumber(AppManager::instance()->longOrLatType());
    m_speedUnit = choiceNumber(AppManager::instance()->speedUnitType());
    showPosition();
    showDistance(0);
}

void MessageInfoView::setupForm()
{
    setObjectName(QStringLiteral("MessageInfoView"));
    resize(591, 415);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 15, 20, 0);

    // There are two button pages. The left one holds the button that opens the play-info page, and
    // the right one holds the button that leads back to the GPS page, so only one of the two
    // buttons shows at a time.
    m_buttonStack = new QStackedWidget(this);
    m_buttonStack->setObjectName(QStringLiteral("stackedWidgetButton"));
    m_buttonStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Each icon button is 30 by 30 and never takes keyboard focus.
    const auto makeButton = [this](const char *name, const char *icon) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(30, 30);
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setIconSize(QSize(30, 30));
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(StyleSheets::iconButtons() + StyleSheets::toolTip());
        return button;
    };
    auto *pageLeft = new QWidget(m_buttonStack);
    pageLeft->setObjectName(QStringLiteral("pageLeft"));
    auto *leftRow = new QHBoxLayout(pageLeft);
    leftRow->setContentsMargins(0, 0, 0, 0);
    m_messageButton = makeButton("messageButton", ":/Resources/PlayTool/about.png");
    leftRow->addWidget(m_messageButton);
    leftRow->addStretch();
    auto *pageRight = new QWidget(m_buttonStack);
    pageRight->setObjectName(QStringLiteral("pageRight"));
    auto *rightRow = new QHBoxLayout(pageRight);
    rightRow->setContentsMargins(0, 0, 0, 0);
    rightRow->addStretch();
    m_gpsButton = makeButton("gpsButton", ":/Resources/PlayTool/about1.png");
    rightRow->addWidget(m_gpsButton);
    m_buttonStack->addWidget(pageLeft);
    m_buttonStack->addWidget(pageRight);
    m_buttonStack->setFixedHeight(30);

    // Page order matters: index 0 is the GPS page and index 1 the play-info page, the indices the
    // two click handlers set.
    m_pageStack = new QStackedWidget(this);
    m_pageStack->setObjectName(QStringLiteral("stackedWidgetLable"));
    m_pageStack->addWidget(buildGpsPage());
    m_pageStack->addWidget(buildPlayInfoPage());

    layout->addWidget(m_buttonStack);
    layout->addWidget(m_pageStack);

    connect(m_messageButton, &QPushButton::clicked, this,
            &MessageInfoView::on_messageButton_clicked);
    connect(m_gpsButton, &QPushButton::clicked, this, &MessageInfoView::on_gpsButton_clicked);
    // Called last, once every widget it writes to exists.
    retranslate();
}

QWidget *MessageInfoView::buildGpsPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pageOne"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);

    const QColor foreground = Palette::panelForeground();
    const QString captionStyle = StyleSheets::text(foreground, 10);
    const QString positionStyle = StyleSheets::text(foreground, 15);
    // The caption row: average speed on the left and maximum speed aligned right, so the values
    // below line up with their captions.
    auto *captions = new QHBoxLayout;
    m_aveSpeed = label(page, "aveSpeed", captionStyle);
    m_maxSpeed = label(page, "maxSpeed", captionStyle);
    m_maxSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captions->addWidget(m_aveSpeed);
    captions->addWidget(m_maxSpeed);
    column->addLayout(captions);
    column->addWidget(separator(page));

    // Row 0 holds the two speed values in large red text, and row 1 holds the latitude and
    // longitude captions under them.
    auto *speeds = new QGridLayout;
    speeds->setObjectName(QStringLiteral("gridLayout"));
    const QString speedStyle = StyleSheets::text(QColor(Qt::red), 28);
    m_aveSpeedText = label(page, "aveSpeedText", speedStyle);
    m_maxSpeedText = label(page, "maxSpeedText", speedStyle);
    m_maxSpeedText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lat = label(page, "lat", captionStyle);
    m_long = label(page, "long_2", captionStyle);
    m_long->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    speeds->addWidget(m_aveSpeedText, 0, 0);
    speeds->addWidget(m_maxSpeedText, 0, 1);
    speeds->addWidget(m_lat, 1, 0);
    speeds->addWidget(m_long, 1, 1);
    column->addLayout(speeds);
    column->addWidget(separator(page));

    // Row 0 holds the latitude and longitude values, and row 1 the distance caption and the time.
    auto *position = new QGridLayout;
    position->setObjectName(QStringLiteral("gridLayout_2"));
    m_latText = label(page, "latText", positionStyle);
    m_latText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_longText = label(page, "longText", positionStyle);
    m_longText->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_distance = label(page, "distance", captionStyle);
    position->addWidget(m_latText, 0, 0);
    position->addWidget(m_longText, 0, 1);
    position->addWidget(m_distance, 1, 0);
    // The playing second's date and time, opposite the distance's caption:
    // the strip has no line to spare for it.
    m_timeText = label(page, "timeText", captionStyle);
    m_timeText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    position->addWidget(m_timeText, 1, 1);
    column->addLayout(position);

    // The trip's figures share the distance's row: the strip has no height
    // to spare under it.
    auto *distanceRow = new QHBoxLayout;
    m_distanceText = label(page, "distanceText", StyleSheets::text(foreground, 13));
    m_tripText = label(page, "tripText", StyleSheets::text(Palette::tripFiguresText(), 10));
    m_tripText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tripText->hide();
    distanceRow->addWidget(m_distanceText);
    // Stretch factor 1 gives the trip figures whatever width the distance text leaves, so they sit
    // right-aligned at the row's end.
    distanceRow->addWidget(m_tripText, 1);
    column->addLayout(distanceRow);
    column->addStretch();
    return page;
}

// The second page is a read-only text box that rebuildPlayInfo fills.
QWidget *MessageInfoView::buildPlayInfoPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pageTwo"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(separator(page));
    m_textEdit = new QTextEdit(page);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setReadOnly(true);
    // Files dropped here go on to the window, which imports them.
    m_textEdit->setAcceptDrops(false);
    m_textEdit->setStyleSheet(QStringLiteral("background-color: transparent; ")
                              + StyleSheets::borderlessText(11, Palette::panelForeground()));
    column->addWidget(m_textEdit);
    return page;
}

// Sets the captions in the current language and resets the four figure labels to "0"; changeEvent
// redraws the figures afterwards.
void MessageInfoView::retranslate()
{
    setWindowTitle(tr("Form"));
    m_messageButton->setToolTip(tr(
        "<html><head/><body><p><span style=\" color:#ffffff;\">Gps信息</span></p></body></html>"));
    m_gpsButton->setToolTip(tr(
        "<html><head/><body><p><span style=\" color:#ffffff;\">播放信息</span></p></body></html>"));
    m_aveSpeed->setText(tr("Aev-Speed"));
    m_maxSpeed->setText(tr("Max-Speed"));
    m_lat->setText(tr("Latitude"));
    m_long->setText(tr("Longitude"));
    m_distance->setText(tr("Distance"));
    m_aveSpeedText->setText(tr("0"));
    m_maxSpeedText->setText(tr("0"));
    m_latText->setText(tr("0"));
    m_longText->setText(tr("0"));
}

// Points the panel at a record it does not own, so the caller must keep it alive while it is
// shown. Speeds and play info are redrawn from it, the distance with two decimals and the time at
// second 0. Unless keepPosition is set, the coordinates read "0" until the next redraw, while the
// stored coordinate texts stay untouched.
void MessageInfoView::setVideo(VideoMessage *record, bool keepPosition)
{
    m_current = record;
    showSpeeds();
    if (!keepPosition) {
        m_latText->setText(QStringLiteral("0"));
        m_longText->setText(QStringLiteral("0"));
    }
    showDistance(2);
    showTime(0);
    rebuildPlayInfo();
}

// The time is empty when there is no record or RecordClock gives no valid time for that second.
// Otherwise it is the record's local time, then " UTC", then the record's clock offset text.
void MessageInfoView::showTime(int second)
{
    const QDateTime utc = m_current ? RecordClock::timeAt(*m_current, second) : QDateTime();
    m_timeText->setText(utc.isValid()
                            ? RecordClock::localText(*m_current, utc) + QStringLiteral(" UTC")
                                + RecordClock::offsetText(m_current->clockOffset)
                            : QString());
}

void MessageInfoView::updatePosition(const GpsItem &sample)
{
    const bool hasText = !sample.latitude.isEmpty() || !sample.longitude.isEmpty();
    const double sum
        = std::fabs(sample.latitude.toDouble()) + std::fabs(sample.longitude.toDouble());
    if (hasText && sum > 0) {
        m_latitudeText = sample.latitude;
        m_longitudeText = sample.longitude;
    } else {
        m_latitudeText = m_longitudeText = QStringLiteral("0");
    }
    showPosition();
}

// Keeps a copy of the play, then shows or hides the trip figures to match it.
void MessageInfoView::setTrip(const TripPlay &play)
{
    m_trip = play;
    showTrip();
}

// Empty while the figures are hidden, even though the label may still hold the last trip's text.
QString MessageInfoView::tripText() const
{
    return m_tripText->isHidden() ? QString() : m_tripText->text();
}

// Hidden when no trip plays. Otherwise it shows two lines: first the clip count, duration and
// distance, then the top and moving-average speeds, converted from knots to the chosen unit and
// followed by its word.
void MessageInfoView::showTrip()
{
    if (!m_trip.isActive()) {
        m_tripText->hide();
        return;
    }
    const Trip &trip = m_trip.trip;
    //: info panel while a trip plays: %1 files in the trip, %2 duration, %3 distance
    const QString figures = tr("Trip: %1 files, %2, %3")
                                .arg(m_trip.clipCount())
                                .arg(TripText::durationText(trip.durationMs()),
                                     TelemetryText::metresText(trip.metres, m_speedUnit));
    const auto speed = [this](double knots) {
        return QString::number(TelemetryText::knotsToUnit(knots, m_speedUnit)) + QLatin1Char(' ')
            + TelemetryText::speedUnitWord(m_speedUnit);
    };
    //: info panel while a trip plays: %1 its top speed, %2 its average speed while moving
    const QString speeds
        = tr("Max %1, moving average %2").arg(speed(trip.maxKnots), speed(trip.averageMovingKnots));
    m_tripText->setText(figures + QLatin1Char('\n') + speeds);
    m_tripText->show();
}

// Redraws every figure that depends on the unit. With a record, the distance is shown with one
// decimal and the speeds are redrawn; without one, only the bare "0" and the unit word are shown.
void MessageInfoView::setSpeedUnit(int unit)
{
    m_speedUnit = unit;
    showTrip();
    if (m_current) {
        showDistance(1);
        showSpeeds();
    } else {
        showDistance(0);
    }
}

// Redraws the stored coordinate texts in the new format, which also replaces any "0"s that
// setVideo put up.
void MessageInfoView::setCoordinateFormat(int format)
{
    m_coordinateFormat = format;
    showPosition();
}

void MessageInfoView::setVideoArea(const QSize &size)
{
    // The area's corner is fixed at 0,0; only its size feeds the display size in the play info.
    m_videoArea = QRect(QPoint(0, 0), size);
    if (m_current)
        rebuildPlayInfo();
}

// Shows page 1 of both stacks: the play-info page and the button that leads back.
void MessageInfoView::on_messageButton_clicked()
{
    m_buttonStack->setCurrentIndex(1);
    m_pageStack->setCurrentIndex(1);
}

// Shows page 0 of both stacks: the GPS page and the button that opens the play info.
void MessageInfoView::on_gpsButton_clicked()
{
    m_buttonStack->setCurrentIndex(0);
    m_pageStack->setCurrentIndex(0);
}

QString MessageInfoView::decimalToDMS(double decimalDegree)
{
    return TelemetryText::decimalToDMS(decimalDegree);
}

void MessageInfoView::changeEvent(QEvent *event)
{
    // m_messageButton is only set in setupForm, so a language change that arrives before the form
    // exists is passed on without touching any label.
    if (event->type() == QEvent::LanguageChange && m_messageButton) {
        retranslate();
        // The form's "0"s would hide the playing record's figures: show the
        // current values again, with the unit words of the new language.
        if (m_current)
            showSpeeds();
        showPosition();
        // The distance keeps the decimals it last had with a record, whether setVideo or
        // setSpeedUnit chose them.
        showDistance(m_current ? m_distanceDecimals : 0);
        rebuildPlayInfo();
        showTrip();
    }
    QWidget::changeEvent(event);
}

// Formats the stored coordinate texts rather than the labels' contents, so any call undoes the
// "0"s put up by setVideo or retranslate.
void MessageInfoView::showPosition()
{
    m_latText->setText(TelemetryText::coordinateText(m_latitudeText, m_coordinateFormat));
    m_longText->setText(TelemetryText::coordinateText(m_longitudeText, m_coordinateFormat));
}

// Both speeds come from the record's summary fields, not from the playing second.
void MessageInfoView::showSpeeds()
{
    if (!m_current)
        return;
    m_aveSpeedText->setText(TelemetryText::speedText(m_current->aevSpeed, m_speedUnit));
    m_maxSpeedText->setText(TelemetryText::speedText(m_current->maxSpeed, m_speedUnit));
}

// decimals 0 means "no record": a bare "0" and the unit word.
void MessageInfoView::showDistance(int decimals)
{
    if (!m_current) {
        m_distanceText->setText(QStringLiteral("0 ") + TelemetryText::unitWord(m_speedUnit));
        return;
    }
    // Stored only when a record is present, so a no-record call never changes the decimals that a
    // language change reuses.
    m_distanceDecimals = decimals;
    // Computed from the record's totalSpeedNum and distance fields for the chosen unit.
    const double d
        = TelemetryText::distance(m_current->totalSpeedNum, m_current->distance, m_speedUnit);
    m_distanceText->setText(TelemetryText::distanceText(d, decimals, m_speedUnit));
}

void MessageInfoView::rebuildPlayInfo()
{
    if (!m_current)
        return;
    const VideoMessage &r = *m_current;
    // The display size is the video area's width by its height less 83; a 1280 by 800 area reads
    // "1280*717".
    const QString displaySize
        = QString::number(m_videoArea.width()) + '*' + QString::number(m_videoArea.height() - 83);
    // Concatenated rather than arg()-filled: a file name holding "%1" stays as it is.
    const QString text = tr("File Name") + ": " + r.name + '\n' + tr("Size") + ": " + r.size
        + "MB\n" + tr("Format") + ": " + r.format + '\n' + tr("Demuxer") + ": " + r.demuxer + '\n'
        + tr("Duration") + ": " + formatPlayTime(r.duration.toInt()) + '\n' + tr("Pixel format")
        + ": " + r.pixelFormat + '\n' + tr("Video size") + ": " + r.resolution + '\n'
        + tr("Display size") + ": " + displaySize + '\n' + tr("Hwdec") + ": " + r.hwdec + '\n'
        + tr("Video aspect") + ": " + r.videoAspect;
    // setPlainText replaces the whole text, so each rebuild starts fresh.
    m_textEdit->setPlainText(text);
}
