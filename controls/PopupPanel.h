#pragma once

#include <QWidget>

// A panel shown over the window inside a HudDialog (an import's, a cut's):
// the popups' colour on a rounded rectangle, transparent around it.
class PopupPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PopupPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
