#pragma once

#include "playback/PlayObjectState.h"
#include "render/ControlBarInterface.h"
#include "render/RenderView.h"
#include "telemetry/TelemetryEvents.h"

#include <QList>
#include <QPointer>
#include <QVector>

class PlaybackSession;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class VideoSlider;

// The control bar under the picture: position slider, time labels and the row
// of thirteen buttons. Shows the playback session (state, position, speed,
// events) and sends it the user's commands; opens the popup panels (inside
// the render view in full screen, as separate frameless windows otherwise).
// Stills and cuts are asked for by signals: the composition root runs them.
// GUI thread only.
class PlayerTool final : public ControlBarInterface
{
    Q_OBJECT
public:
    explicit PlayerTool(PlaybackSession *session,
                        QWidget *parent = nullptr,
                        QWidget *hostWidget = nullptr);
    ~PlayerTool() override;

    void setZoomButtonsHidden(bool hidden);
    void setZoomButtonsEnabled(bool enabled) override;
    void setPanoramaButtonEnabled(bool enabled) override;
    void clearPopupReferences() override;
    void uncheckFullButton();

    void setHostWidget(QWidget *widget) { m_hostWidget = widget; }
    QWidget *hostWidget() const { return m_hostWidget; }
    void setEmbedded(bool embedded);
    bool isEmbedded() const { return m_embedded; }
    void setRenderView(RenderView *view) { m_renderView = view; }
    PlaybackSession *session() const { return m_session; }
    // Whether any embedded popup is open.
    bool hasEmbeddedPopup() const;
    // The cut dialog opened for this bar, inside the render view in full screen.
    void adoptCutPopup(QWidget *popup) { m_cutPopup = popup; }
    // Elapsed or total label text for a position in milliseconds; minutes
    // are not wrapped into hours.
    static QString timeText(qint64 milliseconds);
    // Whether the folder for stills and cuts exists.
    static bool saveFolderUsable();

signals:
    void postFullSignals(bool isFull);
    void hideShowHud();
    // The user asked for a still of the playing second, or to cut the
    // playing recording; the save folder is usable.
    void stillRequested();
    void cutRequested();

public slots:
    void on_fullButton_clicked(bool checked);
    void on_playButton_clicked(bool checked);
    void on_playSpeedButton_clicked();
    void on_volumeButton_clicked();
    void on_nextButton_clicked();
    void on_previousButton_clicked();
    void on_replayButton_clicked(bool checked);
    void on_imageButton_clicked();
    void on_cutButton_clicked();
    void changeAllState(bool state);
    void updateDurationInfo(qint64 currentInfo);
    void checkSavePath();
    void on_scaleBig_clicked();
    void on_scaleSmall_clicked();
    void on_play360_clicked();
    void on_colorButton_clicked();
    // Plays at one of the speed panel's speeds, as if chosen there.
    void speedChosen(double value);
    // A still runs (the button waits) or has ended with its result.
    void stillStarted();
    void stillFinished(bool isOk, bool programMissing);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Any popup still referenced, shown or hidden.
    bool holdsPopup() const;
    void setupForm();
    void setupButtons();
    void setupSession();
    void retranslate();
    bool hasOpenChannel() const;
    void closeEmbeddedPopups();
    // True when the press only closed an open embedded popup.
    bool popupPressCloses();
    void showPrompt(const QString &text);
    QLabel *embeddedContainer(const QSize &size, const QString &background);
    QDialog *windowContainer(const QString &name,
                             const QSize &size,
                             bool withBackground,
                             const QString &background);
    QPoint windowPosition(QPushButton *button, const QSize &panel, bool colour) const;
    QPoint embeddedPosition(QPushButton *button, const QSize &panel, bool colour) const;
    void panoramaChosen(double value);
    void resetProgress();
    void showState(PlayObjectState state);
    void showPosition(qint64 progress);
    void showDuration(qint64 duration);
    void showRate(double rate);
    void sliderPressed();
    void sliderMoved(int value);
    void sliderReleased();
    void markEvents();

    PlaybackSession *m_session;
    QWidget *m_hostWidget = nullptr;
    bool m_embedded = false;
    QPointer<RenderView> m_renderView;
    QPointer<QWidget> m_panoramaPopup;
    QPointer<QWidget> m_speedPopup;
    QPointer<QWidget> m_soundPopup;
    QPointer<QWidget> m_cutPopup;

    QLabel *m_starLabel = nullptr;
    QLabel *m_endLabel = nullptr;
    VideoSlider *m_slider = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QList<QPushButton *> m_buttons;
    QPushButton *m_scaleSmall = nullptr;
    QPushButton *m_scaleBig = nullptr;
    QPushButton *m_imageButton = nullptr;
    QPushButton *m_cutButton = nullptr;
    QPushButton *m_colorButton = nullptr;
    QPushButton *m_replayButton = nullptr;
    QPushButton *m_previousButton = nullptr;
    QPushButton *m_playButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_volumeButton = nullptr;
    QPushButton *m_playSpeedButton = nullptr;
    QPushButton *m_fullButton = nullptr;
    QPushButton *m_play360 = nullptr;
};
