/*
 * Paints the popup colour as a rounded rectangle with a 15-pixel corner radius on a translucent
 * widget, then lets QWidget paint the rest.
 */
#include "controls/PopupPanel.h"

#include "controls/Palette.h"

#include <QPainter>

PopupPanel::PopupPanel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void PopupPanel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::popupBackground());
    painter.drawRoundedRect(rect(), 15, 15);
    QWidget::paintEvent(event);
}
