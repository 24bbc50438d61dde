/*
 * Tests how range-handle pixels map to seconds and how the two handles drag on a 472-pixel bar.
 * Both handles are 36 pixels wide, so the remaining 400 pixels stand for the whole duration, and
 * the 5 s minimum gap becomes a pixel gap. The left handle grows in width from 36, while the right
 * handle moves its x down from 436. The widget test links the handles through scrollFinish and
 * scrollFinishSlots, so each learns its new limit after the other is dragged, then drives them
 * with synthetic mouse events.
 */
#include "tests/support/TestHome.h"

#include "edit/RangeHandle.h"
#include "edit/RangeHandleMath.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace RangeHandleMath;

namespace {

void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // The changed button is NoButton for a move and LeftButton for press and release, while
    // buttons is the held state. sendEvent delivers at once, so the handle has reacted before send
    // returns.
    QMouseEvent event(type, pos, w->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Drags a handle's knob centre by dx pixels and releases it.
void drag(QWidget *handle, QPoint knob, int dx)
{
    // A single move carries the whole dx, so the handle clamps it in one step.
    send(handle, QEvent::MouseButtonPress, knob, Qt::LeftButton);
    send(handle, QEvent::MouseMove, knob + QPoint(dx, 0), Qt::LeftButton);
    send(handle, QEvent::MouseButtonRelease,
         knob + QPoint(dx, 0) - QPoint(handle->x(), 0) + QPoint(handle->x(), 0), Qt::NoButton);
}

} // namespace

class TestRangeHandles : public QObject
{
    Q_OBJECT

private slots:
    void seconds_data();
    void seconds();
    void limits();
    void dragStopsAtTheOtherHandle();
};

void TestRangeHandles::seconds_data()
{
    // Parent 472 px: 400 px of travel.
    QTest::addColumn<double>("duration");
    QTest::addColumn<int>("leftWidth");
    QTest::addColumn<int>("rightWidth");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("gap");
    // gap is 5 s in pixels: 5 / 100 * 400 = 20, and 5 / 61.7 * 400 ≈ 32.4 gives 32. Right width 37
    // is 99.75 s, shown as 99, and 236 gives 50 s; left width 136 is 100 px in, 25 s, and 37 is
    // 0.25 s, shown as 1. A 3 s clip counts as 5 s, so its gap spans all 400 px.
    QTest::newRow("at rest") << 100.0 << 36 << 36 << 0.0 << 100 << 20;
    QTest::newRow("at rest, fraction") << 61.7 << 36 << 36 << 0.0 << 61 << 32;
    QTest::newRow("shorter than 5 s counts as 5") << 3.0 << 36 << 36 << 0.0 << 5 << 400;
    QTest::newRow("less than a second shows 1") << 100.0 << 37 << 36 << 1.0 << 100 << 20;
    QTest::newRow("quarter and half") << 100.0 << 136 << 236 << 25.0 << 50 << 20;
    QTest::newRow("right moved one pixel") << 100.0 << 36 << 37 << 0.0 << 99 << 20;
    QTest::newRow("end never below 5") << 100.0 << 36 << 436 << 0.0 << 5 << 20;
}

void TestRangeHandles::seconds()
{
    QFETCH(double, duration);
    QFETCH(int, leftWidth);
    QFETCH(int, rightWidth);
    QFETCH(double, start);
    QFETCH(int, end);
    QFETCH(int, gap);
    QCOMPARE(leftStartSeconds(leftWidth, 472, duration), start);
    QCOMPARE(rightEndSeconds(rightWidth, 472, duration), end);
    QCOMPARE(minimumGap(duration, 472), gap);
    QCOMPARE(leftStartSeconds(leftWidth, 72, duration), 0.0); // no travel: no division by zero
}

void TestRangeHandles::limits()
{
    // The left handle may grow to 472 - 36 - 20, one gap short of the right handle at rest; the
    // right one may come down to 36 + 20. After a move the left limit is the right x less the gap,
    // never under 36, and the right limit is the left width plus the gap. Drags clamp between 36
    // and the limit for the left width, and between the limit and 436 for the right x.
    QCOMPARE(leftInitialLimit(472, 20), 416);
    QCOMPARE(rightInitialLimit(20), 56);
    QCOMPARE(leftLimitAfterRight(300, 20), 280);
    QCOMPARE(leftLimitAfterRight(40, 20), 36);
    QCOMPARE(rightLimitAfterLeft(200, 20), 220);
    QCOMPARE(leftDragWidth(36, 500, 416), 416);
    QCOMPARE(leftDragWidth(100, -500, 416), 36);
    QCOMPARE(rightDragX(-50, 472, 56), 56);
    QCOMPARE(rightDragX(900, 472, 56), 436);
    QCOMPARE(leftLabelSeconds(99.0, 100), 95); // the start label stays 5 s before the end
    // Under a second the start label reads 1.
    QCOMPARE(leftLabelSeconds(0.4, 100), 1);
}

void TestRangeHandles::dragStopsAtTheOtherHandle()
{
    QWidget bar;
    bar.resize(472, 70);
    auto *left = new RangeHandle(RangeHandle::Side::Left, &bar);
    auto *right = new RangeHandle(RangeHandle::Side::Right, &bar);
    QCOMPARE(left->objectName(), QStringLiteral("left"));
    QCOMPARE(right->objectName(), QStringLiteral("right"));
    connect(left, &RangeHandle::scrollFinish, right, &RangeHandle::scrollFinishSlots);
    connect(right, &RangeHandle::scrollFinish, left, &RangeHandle::scrollFinishSlots);
    left->setDuration(100);
    right->setDuration(100);
    left->setGeometry(0, 17, 36, 35);
    right->setGeometry(436, 17, 36, 35);
    left->setTrackWidth(472);
    right->setTrackWidth(472);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(left->seconds(), 0);
    QCOMPARE(right->seconds(), 100);

    // Right handle to the middle (50 s), then the left handle as far as it goes.
    QSignalSpy rightDone(right, &RangeHandle::scrollFinish);
    // 200 px left puts the right handle at x 236, 200 of the 400 px from the end, so 50 s.
    drag(right, QPoint(18, 17), -200);
    QCOMPARE(rightDone.count(), 1);
    QCOMPARE(right->x(), 236);
    QCOMPARE(right->seconds(), 50);

    QSignalSpy leftValues(left, &RangeHandle::scrollChangeVaule);
    // The width clamps at 236 - 20 = 216, and (216 - 36) / 400 * 100 = 45 s. QTRY lets the value
    // signal arrive after the events return.
    drag(left, QPoint(18, 17), 1000);
    QCOMPARE(left->width(), 236 - 20); // 5 s before the right handle
    QCOMPARE(left->seconds(), 45);
    QTRY_VERIFY(!leftValues.isEmpty());
    QCOMPARE(leftValues.last().at(0).toInt(), 45);

    // Now the right handle cannot come closer than 5 s after the left one.
    drag(right, QPoint(18, 17), -1000);
    QCOMPARE(right->x(), 216 + 20);
    QCOMPARE(right->seconds(), 50);

    // A press outside the knob does not drag.
    const int before = left->width();
    // (2, 2) lies off the knob that the drags above grab at (18, 17).
    drag(left, QPoint(2, 2), -100);
    QCOMPARE(left->width(), before);
}

KELMORA_TEST_MAIN(QApplication, TestRangeHandles)
#include "tst_rangehandles.moc"
