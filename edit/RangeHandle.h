#pragma once

#include <QPoint>
#include <QWidget>

// One of the cut dialog's two range handles, a child laid over the bar. The
// left one marks the start second and grows rightwards from the bar's left
// end; the right one marks the end second and grows leftwards from its right
// end. Each keeps the minimum segment to the other (told by the other's
// scrollFinish) and reports its second by scrollChangeVaule at every paint.
// Main thread only.
class RangeHandle final : public QWidget
{
    Q_OBJECT

public:
    enum class Side { Left, Right };

    // Named "left" or "right" after its side.
    explicit RangeHandle(Side side, QWidget *parent = nullptr);
    ~RangeHandle() override;

    Side side() const { return m_side; }
    void setDuration(double seconds) { m_duration = seconds; }
    double duration() const { return m_duration; }
    // Positions the travel on a parent of width w.
    void setTrackWidth(int w);
    int limit() const { return m_limit; }
    int minimumGap() const { return m_minimumGap; }
    // The second this handle stands for now.
    int seconds() const;

signals:
    // Released: the left handle's width, the right handle's x.
    void scrollFinish(int vaule);
    void scrollChangeVaule(int vaule);

public slots:
    // The other handle was released there.
    void scrollFinishSlots(int vaule);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect knobRect() const;
    int parentWidth() const;
    // The second painted and reported, unrounded for the left handle.
    double shownSeconds() const;

    const Side m_side;
    double m_duration = 0; // seconds, set by the cut dialog
    QPoint m_pressPoint;
    bool m_dragging = false;
    int m_limit = 0;
    int m_minimumGap = 0;
    int m_widthAtRelease = 36; // the left handle drags from its released width
};
