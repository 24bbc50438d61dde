#pragma once

#include "library/DbModel.h"
#include "library/TripPlay.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class LibraryModel;

// Which recordings play, from the library: the chosen recording with the
// other channels of its moment, then the next or previous one in the list, or
// along the trip being played clip by clip. Deleting rows and switching a
// recording's view keep what plays in step. While the player opens a group it
// is busy, and steps asked for meanwhile are dropped. GUI thread.
class PlayQueue final : public QObject
{
    Q_OBJECT
public:
    explicit PlayQueue(LibraryModel *model, QObject *parent = nullptr);

    QString currentPath() const { return m_current; }
    const QList<DbModel> &group() const { return m_group; }
    const TripPlay &tripPlay() const { return m_tripPlay; }
    bool isBusy() const { return m_busy; }

public slots:
    // The player is opening a group (true) or has opened or refused it.
    void setBusy(bool busy);
    // The user chose a recording: it plays with its channels. A lead file of
    // the playing trip goes on with the trip; any other plays alone.
    void playEntry(const QString &path);
    // Plays the trip's lead recordings one after the other, from the first.
    void playTrip(int trip);
    // A lead file of the playing trip plays from this second and the trip
    // goes on from it (a click on the trip's route); dropped while busy.
    void playTripPartAt(const QString &path, int second);
    void playNextOf(const QString &url);
    void playPreviousOf(const QString &url);
    // The same group again (loop one, a view switched); the chosen row stays.
    void playSameAs(const QString &url);
    // After an import: the first of the paths that is listed plays.
    void playFirstOf(const QStringList &paths);
    // A row's delete button: the row goes; what played goes on without it.
    void removeEntry(const QString &path);
    // Empties the library: every row and cached record goes.
    void removeAll();
    // The row's menu: flat or 360°; the playing group opens again.
    void setPanorama(const QString &path, bool panorama);
    // The number of channels to play changed: the group is built again.
    void playModeChanged(int type);
    // The player type changed: the group opens again with it.
    void playerTypeChanged(int type);

signals:
    void busyChanged(bool busy);
    // The group to play now, the chosen recording first.
    void groupChosen(const QList<DbModel> &group);
    // Told just before the group of path is chosen: it plays from second.
    void startChosen(const QString &path, int second);
    void groupChosenForPlayerType(int type, const QList<DbModel> &group);
    // The chosen recording; select tells the list to show it chosen.
    void currentChanged(const QString &path, bool select);
    // Before each group a trip plays, and with an empty play when a single
    // recording is chosen instead.
    void tripPlaying(const TripPlay &play);
    // Nothing is left to play: the library was emptied or the playing file
    // is gone from it.
    void nothingToPlay();

private:
    void choose(const QString &path, bool select);
    // Next or previous clip of the playing trip; false when url is not its clip.
    bool stepTrip(const QString &url, int step);
    void playTripClip(int index);
    void endTrip();
    int playLimit() const;

    LibraryModel *m_model;
    QString m_current;
    QList<DbModel> m_group;
    TripPlay m_tripPlay;
    bool m_busy = false;
};
