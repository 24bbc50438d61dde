/*
 * Draws the speed gauge. setSpeed converts knots text into the current unit and stores it, setUnit
 * stores the unit, and both only call update(), so drawing happens later in paintEvent. Each paint
 * rebuilds the layout from TelemetryText::dialGeometry and the current size, so a resize needs no
 * extra step, and the fonts are rebuilt from that geometry each time.
 */
#include "telemetry/SpeedDial.h"

#include "app/AppManager.h"
#include "controls/Palette.h"
#include "telemetry/TelemetryText.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QSysInfo>

SpeedDial::SpeedDial(QWidget *parent)
    : QWidget(parent)
    , m_speedUnit(choiceNumber(AppManager::instance()->speedUnitType()))
{
    setObjectName(QStringLiteral("SpeedDial"));
    resize(478, 375);
    setWindowTitle(tr("Form"));
}

void SpeedDial::setSpeed(const QString &knots)
{
    // The conversion uses the unit current at this call; a later setUnit does not convert the
    // stored number again.
    m_speed = TelemetryText::knotsTextToUnit(knots, m_speedUnit);
    update();
}

void SpeedDial::setUnit(int unit)
{
    m_speedUnit = unit;
    update();
}

void SpeedDial::changeEvent(QEvent *event)
{
    // A language change only needs a repaint, because every text is fetched again while painting.
    if (event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}

void SpeedDial::paintEvent(QPaintEvent *event)
{
    const TelemetryText::DialGeometry g = TelemetryText::dialGeometry(width(), height());

    m_unitFont = QFont(QStringLiteral("Arial"));
    // macOS gets a two-pixel larger unit font than other platforms.
    m_unitFont.setPixelSize(QSysInfo::productType() == QLatin1String("osx") ? 15 : 13);
    m_unitFont.setBold(true);
    m_valueFont = QFont(QStringLiteral("Arial"));
    m_valueFont.setPixelSize(g.valuePixelSize);
    m_valueFont.setBold(true);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    painter.setPen(QPen(Palette::panelForeground(), 2));
    painter.drawLines(g.ticks);

    QPen track(QColor(QStringLiteral("#3C5865")), 8);
    track.setCapStyle(Qt::RoundCap);
    painter.setPen(track);
    // The full track arc goes first so the value arc, drawn from the same start angle, covers its
    // leading part.
    painter.drawArc(g.arcRect, TelemetryText::dialStartAngle16, TelemetryText::dialTrackSpan16);

    // The gradient runs across the arc rectangle's width, so the colour depends on horizontal
    // position, not on the speed.
    QLinearGradient gradient(g.arcRect.topLeft(), g.arcRect.topRight());
    gradient.setColorAt(0, QColor(QStringLiteral("#FB6C00")));
    gradient.setColorAt(0.7, Qt::red);
    QPen value(QBrush(gradient), 8);
    value.setCapStyle(Qt::RoundCap);
    painter.setPen(value);
    painter.drawArc(g.arcRect, TelemetryText::dialStartAngle16,
                    TelemetryText::dialValueSpan16(m_speed));

    painter.setPen(Palette::panelForeground());
    painter.setFont(m_valueFont);
    painter.drawText(g.arcRect, Qt::AlignCenter, QString::number(m_speed));

    painter.setFont(m_unitFont);
    QRectF unitRect(g.arcRect);
    // The unit rectangle keeps the arc rectangle's top but a shorter height, so AlignBottom puts
    // the word at that shorter bottom edge rather than at the arc's.
    unitRect.setHeight(TelemetryText::dialUnitTextHeight(g.arcRect));
    // As written in the catalogue: unit symbols are not to be put in capitals.
    painter.drawText(unitRect, Qt::AlignHCenter | Qt::AlignBottom,
                     TelemetryText::speedUnitWord(m_speedUnit));
    // The painter is ended before the base class paints, so the two never hold the device at once.
    painter.end();

    QWidget::paintEvent(event);
}
