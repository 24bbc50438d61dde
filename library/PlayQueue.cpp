/*
 * Decides what the player opens. Every play request funnels into choose, which records the current
 * path, marks the queue busy and emits the group built by the model. Trip playback (m_tripPlay)
 * walks the trip's lead paths one by one through playTripClip. stepTrip steps to the next or
 * previous lead, or moves on to the neighbouring trip. Removals and view changes fix m_current,
 * m_group and the trip index, then reopen through playSameAs.
 */
#include "library/PlayQueue.h"

#include "app/AppManager.h"
#include "app/Helpers.h"
#include "library/LibraryModel.h"

#include <QDebug>
#include <QFileInfo>
#include <QUrl>

PlayQueue::PlayQueue(LibraryModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

// Emits only on a real change, so repeated reports from the player send no duplicate signals.
void PlayQueue::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

int PlayQueue::playLimit() const
{
    return choiceNumber(AppManager::instance()->playModelType());
}

void PlayQueue::playEntry(const QString &path)
{
    choose(path, true);
}

// Unlisted paths are ignored before any signal goes out. busy is set before the group is emitted,
// so next/previous requests arriving while the player opens it are dropped.
void PlayQueue::choose(const QString &path, bool select)
{
    if (!m_model->entry(path))
        return;
    emit currentChanged(path, select);
    qDebug() << "执行查找选中行的文件item";
    // A path that is not one of the trip's leads gives index -1; if the play is no longer active
    // it is reset, so tripPlaying then reports an empty play.
    if (m_tripPlay.isActive()) {
        m_tripPlay.index = m_tripPlay.leadPaths.indexOf(path);
        if (!m_tripPlay.isActive())
            m_tripPlay = TripPlay();
        emit tripPlaying(m_tripPlay);
    }
    setBusy(true);
    m_current = path;
    qDebug() << "判断选中item文件是否存在";
    if (fileExists(path)) {
        qDebug() << "选中item文件存在";
        // A missing file yields an empty group, which the player still receives.
        m_group = m_model->group(path, playLimit(), m_tripPlay.isActive(), false);
    } else {
        qDebug() << "选中item文件不存在";
        m_group.clear();
    }
    qDebug() << "发出将要播放文件的信号";
    emit groupChosen(m_group);
}

void PlayQueue::playNextOf(const QString &url)
{
    if (m_busy) {
        qDebug() << "处于选择文件监控时间";
        return;
    }
    qDebug() << "当前播放的地址1111：：：" + url;
    // Inside a trip the step follows the trip; only when stepTrip declines does the flat list
    // decide.
    if (stepTrip(url, 1))
        return;
    const QString path = m_model->pathMatching(url);
    // An empty match means the playing file is no longer listed, e.g. after its last row was
    // deleted.
    if (path.isEmpty()) {
        qDebug() << "单个删除完所有文件了";
        emit nothingToPlay();
        return;
    }
    choose(m_model->entryAfter(path, 1), true);
}

void PlayQueue::playPreviousOf(const QString &url)
{
    if (m_busy) {
        qDebug() << "处于选择文件监控时间";
        return;
    }
    if (stepTrip(url, -1))
        return;
    const QString path = m_model->pathMatching(url);
    if (!path.isEmpty())
        choose(m_model->entryAfter(path, -1), true);
}

void PlayQueue::playSameAs(const QString &url)
{
    const QString path = m_model->pathMatching(url);
    if (!path.isEmpty())
        choose(path, false);
}

// Existing files are matched by canonical path so links and relative forms find their row; a path
// that no longer exists is matched as given.
void PlayQueue::playFirstOf(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString listed
            = m_model->pathMatching(info.exists() ? info.canonicalFilePath() : path);
        if (!listed.isEmpty()) {
            choose(listed, true);
            return;
        }
    }
}

void PlayQueue::removeEntry(const QString &path)
{
    if (!m_model->entry(path))
        return;
    bool replay = false;
    bool removeEverything = false;
    const int tripIndex = m_tripPlay.leadPaths.indexOf(path);
    if (!m_current.isEmpty()) {
        if (m_current == path) {
            // Deleting the only row empties the library; removeAll runs at the end, after the
            // model has dropped the row.
            if (m_model->entryCount() == 1) {
                removeEverything = true;
            } else {
                // The trip's next part becomes the chosen one and plays, else
                // the next row (in a trip that may be the same moment's
                // other channel, which would end the trip).
                const bool nextPart = tripIndex >= 0 && tripIndex == m_tripPlay.index
                    && tripIndex + 1 < m_tripPlay.leadPaths.size();
                // This is computed before the model removes the row, since entryAfter needs path
                // still listed.
                m_current
                    = nextPart ? m_tripPlay.leadPaths[tripIndex + 1] : m_model->entryAfter(path, 1);
                emit currentChanged(m_current, true);
                replay = true;
            }
        } else {
            // A non-current member of the playing group also forces a reopen without it.
            for (const DbModel &member : qAsConst(m_group))
                replay = replay || member.path == path;
        }
    }
    for (int i = m_group.size() - 1; i >= 0; --i) {
        if (m_group[i].path == path)
            m_group.removeAt(i);
    }
    // The trip goes on without the file.
    if (tripIndex >= 0) {
        m_tripPlay.leadPaths.removeAt(tripIndex);
        // Keeps index on the same clip. For example, with leads [A,B,C] and index 2, removing A
        // shifts it to 1 (still C), and removing C at index 2 leaves [A,B] with index 1.
        if (m_tripPlay.index > tripIndex
            || (m_tripPlay.index == tripIndex && m_tripPlay.index >= m_tripPlay.leadPaths.size()))
            --m_tripPlay.index;
        if (!m_tripPlay.isActive())
            m_tripPlay = TripPlay();
    }
    m_model->removeEntry(path);
    // Runs after the model removal, so the reopened group no longer holds the deleted file.
    if (replay && !m_current.isEmpty()) {
        qDebug() << "hjhbkjhkjgbjhvbjhbhjbjh::::" + m_current;
        playSameAs(m_current);
    }
    if (removeEverything)
        removeAll();
}

void PlayQueue::removeAll()
{
    qDebug() << "删除所有文件：：：：";
    emit nothingToPlay();
    m_group.clear();
    m_tripPlay = TripPlay();
    m_current.clear();
    m_model->removeAll();
}

void PlayQueue::setPanorama(const QString &path, bool panorama)
{
    m_model->setViewChoice(path, panorama);
    bool playing = false;
    for (const DbModel &member : qAsConst(m_group))
        playing = playing || member.path == path;
    // The player decides when a group opens: open the group again.
    if (playing && !m_current.isEmpty())
        playSameAs(m_current);
}

void PlayQueue::playModeChanged(int type)
{
    if (m_current.isEmpty() || !m_model->entry(m_current))
        return;
    // Passes true as the fourth argument where choose passes false; the group is rebuilt with the
    // new channel count.
    m_group = m_model->group(m_current, type, m_tripPlay.isActive(), true);
    emit groupChosen(m_group);
}

void PlayQueue::playerTypeChanged(int type)
{
    emit groupChosenForPlayerType(type, m_group);
}

void PlayQueue::playTrip(int trip)
{
    if (trip < 0 || trip >= m_model->tripCount())
        return;
    m_tripPlay = TripPlay();
    m_tripPlay.trip = m_model->trip(trip);
    m_tripPlay.leadPaths = m_model->tripLeadPaths(trip);
    playTripClip(0);
}

void PlayQueue::playTripPartAt(const QString &path, int second)
{
    if (m_busy || second < 0 || !m_tripPlay.isActive() || !m_tripPlay.leadPaths.contains(path)
        || !m_model->entry(path))
        return;
    // Sent before choose, so the start second is known before groupChosen opens the group.
    emit startChosen(path, second);
    choose(path, true);
}

void PlayQueue::playTripClip(int index)
{
    m_tripPlay.index = index;
    // An out-of-range index gives an empty path, which is not an entry, so the trip ends.
    const QString path = m_tripPlay.leadPaths.value(index);
    // The choice tells the trip's progress before the group starts.
    if (m_model->entry(path))
        choose(path, true);
    else
        endTrip();
}

bool PlayQueue::stepTrip(const QString &url, int step)
{
    if (!m_tripPlay.isActive())
        return false;
    const QFileInfo playing(QUrl::fromLocalFile(url).toLocalFile());
    const QFileInfo lead(m_tripPlay.leadPaths[m_tripPlay.index]);
    const auto canonical = [](const QFileInfo &info) {
        return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    };
    // Only the clip currently at index counts; any other url ends the trip and lets the flat list
    // step instead.
    if (canonical(playing).compare(canonical(lead), Qt::CaseInsensitive) != 0) {
        endTrip();
        return false;
    }
    const int next = m_tripPlay.index + step;
    if (next >= 0 && next < m_tripPlay.leadPaths.size()) {
        playTripClip(next);
        return true;
    }
    // Past its first or last file the neighbouring trip plays, as the flat
    // list wraps round.
    int trip = -1;
    // Finds the playing trip by matching its first lead path against the play's key.
    for (int t = 0; t < m_model->tripCount() && trip < 0; ++t) {
        if (m_model->tripLeadPaths(t).value(0) == m_tripPlay.key())
            trip = t;
    }
    if (trip < 0) {
        endTrip();
        return false;
    }
    const int count = m_model->tripCount();
    // Wraps at both ends: with 3 trips, stepping back from trip 0 gives (0 - 1 + 3) % 3 = 2.
    playTrip((trip + step + count) % count);
    return true;
}

void PlayQueue::endTrip()
{
    m_tripPlay = TripPlay();
    emit tripPlaying(m_tripPlay);
}
