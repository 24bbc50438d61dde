#pragma once

#include <QWidget>

class DisplayMessageView;
class PlaybackSession;
class PlayerTool;
class QLabel;
class QVBoxLayout;
class RenderView;

// The playback area: the render view over the control bar, with a logo while
// nothing plays. Shows the playback session's channels, switches the area
// into and out of full screen and tells the user when a group cannot play.
// GUI thread only.
class VideoView final : public QWidget
{
    Q_OBJECT
public:
    VideoView(PlaybackSession *session,
              QWidget *parent,
              QWidget *mainWindow,
              DisplayMessageView *telemetryPanel,
              QVBoxLayout *leftLayout);
    ~VideoView() override;

    bool isFull = false;

    PlayerTool *playerTool() const { return m_playerTool; }
    RenderView *renderView() const { return m_renderView; }
    QLabel *logo() const { return m_logo; }
    Qt::WindowFlags savedWindowFlags() const { return m_savedWindowFlags; }

signals:
    void videoViewWindowFrameChange(QSize size);

public slots:
    void setFullScreen(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupLogo();
    void connectControlBar();
    void connectSession();
    void showNothingToPlay();
    void showPlayError();

    PlaybackSession *m_session;
    PlayerTool *m_playerTool = nullptr;
    Qt::WindowFlags m_savedWindowFlags;
    QVBoxLayout *m_leftLayout;
    DisplayMessageView *m_telemetryPanel;
    QWidget *m_mainWindow;
    QWidget *m_parent;
    QLabel *m_logo = nullptr;
    int m_logoWidth = 250;
    int m_logoHeight = 50;
    RenderView *m_renderView = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
