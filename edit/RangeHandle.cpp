/*
 * One end of a trim range over a track, drawn as a round knob the user drags. The left handle
 * widens from the parent's left edge, and the right handle moves its left edge while keeping the
 * parent's right edge. The mapping from pixels to seconds and the drag limits come from
 * RangeHandleMath. setTrackWidth sets the first limit, and scrollFinishSlots recomputes it from a
 * reported position and m_minimumGap. On release the handle emits scrollFinish with its inner
 * edge, and each paint emits scrollChangeVaule with the seconds shown.
 */
#include "edit/RangeHandle.h"

#include "app/Helpers.h"
#include "controls/Palette.h"
#include "edit/RangeHandleMath.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>

using namespace RangeHandleMath;

RangeHandle::RangeHandle(Side side, QWidget *parent)
    : QWidget(parent)
    , m_side(side)
{
    setObjectName(side == Side::Left ? QStringLiteral("left") : QStringLiteral("right"));
    resize(35, 35);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Both grow sideways as they are dragged, never in height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumSize(35, 35);
    setMaximumSize(QWIDGETSIZE_MAX, 35);
}

RangeHandle::~RangeHandle()
{
    qDebug() << (m_side == Side::Left ? "LeftView销毁" : "RightView销毁");
}

int RangeHandle::parentWidth() const
{
    return parentWidget() ? parentWidget()->width() : width();
}

QRect RangeHandle::knobRect() const
{
    // The knob sits at the inner end of the handle: the right edge of the left handle, or the left
    // edge of the right one, centred vertically.
    const int x = m_side == Side::Left ? width() - KnobSize : 0;
    return QRect(x, (height() - KnobSize) / 2, KnobSize, KnobSize);
}

void RangeHandle::setTrackWidth(int w)
{
    // The current width becomes the base for drags. The gap and the limit use m_duration as it
    // stands at this call.
    m_widthAtRelease = width();
    m_minimumGap = RangeHandleMath::minimumGap(m_duration, w);
    m_limit = m_side == Side::Left ? leftInitialLimit(w, m_minimumGap)
                                   : rightInitialLimit(m_minimumGap);
}

void RangeHandle::scrollFinishSlots(int vaule)
{
    m_limit = m_side == Side::Left ? leftLimitAfterRight(vaule, m_minimumGap)
                                   : rightLimitAfterLeft(vaule, m_minimumGap);
}

double RangeHandle::shownSeconds() const
{
    // Seconds follow from the handle's width against the parent's width and m_duration; seconds()
    // truncates this toward zero.
    return m_side == Side::Left ? leftStartSeconds(width(), parentWidth(), m_duration)
                                : rightEndSeconds(width(), parentWidth(), m_duration);
}

int RangeHandle::seconds() const
{
    return int(shownSeconds());
}

void RangeHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = knobRect().contains(event->pos());
    if (m_dragging)
        m_pressPoint = event->pos();
}

void RangeHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const int parentHeight = parentWidget() ? parentWidget()->height() : height();
    const int y = (parentHeight - height()) / 2;
    if (m_side == Side::Left) {
        // The left handle keeps x at 0. Its new width is the width at the last release plus the
        // mouse travel since the press, bounded by m_limit.
        const int w = leftDragWidth(m_widthAtRelease, event->pos().x() - m_pressPoint.x(), m_limit);
        setGeometry(0, y, w, height());
    } else {
        // The event position plus x() is the mouse in parent coordinates. Subtracting the press
        // offset gives the new left edge, and the width is what remains up to the parent's right
        // edge.
        const int nx
            = rightDragX(event->pos().x() + x() - m_pressPoint.x(), parentWidth(), m_limit);
        setGeometry(nx, y, parentWidth() - nx, height());
    }
    update();
}

void RangeHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_widthAtRelease = width();
    // The left handle reports its width and the right handle its x; both are the handle's inner
    // edge in parent coordinates.
    emit scrollFinish(m_side == Side::Left ? width() : x());
}

void RangeHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool left = m_side == Side::Left;
    // At its minimum width the handle is only the knob, so no span is drawn.
    if (width() > KnobSize) {
        // The span covers the part of the bar cut away, up to the knob's middle.
        const qreal spanX = left ? 0 : height() / 3;
        painter.setBrush(Palette::rangeHandleSpan());
        painter.drawRoundedRect(QRectF(spanX, (height() - 22) / 2, width() - height() / 3, 22), 11,
                                11);
    }
    const QRect knob = knobRect();
    painter.setBrush(Palette::rangeHandleKnob());
    painter.drawEllipse(knob);
    painter.setBrush(Palette::rangeHandleMark());
    painter.drawEllipse(QRect(left ? width() - 26 : 10, knob.y() + 10, 16, 16));

    const double s = shownSeconds();
    // The left label appears only past zero; the right one follows rightShowsLabel.
    const bool labelled = left ? s > 0 : rightShowsLabel(width(), parentWidth(), m_duration);
    if (labelled) {
        painter.setPen(Palette::popupText());
        const int textHeight = painter.fontMetrics().height();
        const int seconds = left ? leftLabelSeconds(s, m_duration) : int(s);
        painter.drawText(QRect(knob.x(), height() - textHeight, KnobSize, textHeight),
                         Qt::AlignBottom | Qt::AlignHCenter, formatPlayTime(seconds));
    }
    // Emitted on every paint, so listeners get the shown seconds after each drag step and after
    // any other repaint, possibly the same value twice.
    emit scrollChangeVaule(int(s));
}
