// The player as the user runs it: the playback session looks the channels'
// records up and shows them in a render view with one OpenGL view per
// channel, the multi-channel player driving all of them, until channel 0 ends.
// Prints frames handed on per channel and frames drawn. With
// KELMORA_BENCH_HIDDEN=1 the views stay hidden: decoding and hand-off only.
#include "bench_common.h"

#include "library/DbModel.h"
#include "library/RecordStore.h"
#include "playback/OrbPlayer.h"
#include "playback/PlayObject.h"
#include "playback/PlaybackSession.h"
#include "render/ControlBarInterface.h"
#include "render/RenderView.h"
#include "render/VideoRender.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {
class SilentBar final : public ControlBarInterface
{
public:
    void setPanoramaButtonEnabled(bool) override { }
    void setZoomButtonsEnabled(bool) override { }
    void clearPopupReferences() override { }
};
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_player_group FILE...\n");
        return 2;
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    qRegisterMetaType<VideoDataOrb>("VideoDataOrb");

    QWidget area;
    area.resize(1108, 660);
    auto *renderView = new RenderView(&area);
    renderView->setGeometry(0, 0, 1108, 600);
    auto *bar = new SilentBar;
    bar->setParent(&area);
    renderView->setControlBar(bar);
    if (qEnvironmentVariableIsEmpty("KELMORA_BENCH_HIDDEN"))
        area.show();

    QList<DbModel> group;
    for (int i = 1; i < argc; ++i) {
        DbModel row;
        row.path = QFileInfo(argv[i]).absoluteFilePath();
        row.fileName = QFileInfo(argv[i]).fileName();
        group << row;
    }
    RecordStore store;
    PlaybackSession session(&store);
    session.setViews(renderView);
    // Told at once when the group is refused, so heard from before it starts.
    QObject::connect(&session, &PlaybackSession::stateChanged, &app, [&app](PlayObjectState state) {
        if (state == Ended || state == Error)
            QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    });
    session.playGroup(group);
    OrbPlayer *player = session.player();
    std::vector<std::atomic_int> handedOn(size_t(player->channels().size()));
    for (int i = 0; i < player->channels().size(); ++i) {
        QObject::connect(
            player->channels().at(i), &PlayObject::updateTexture2D, player->channels().at(i),
            [&handedOn, i] { ++handedOn[size_t(i)]; }, Qt::DirectConnection);
    }
    app.exec();
    const QList<QWidget *> views = renderView->views();
    for (int i = 0; i < views.size(); ++i) {
        auto *render = qobject_cast<VideoRender *>(views.at(i));
        std::printf("channel %d handed_on=%d drawn=%d\n", i, handedOn[size_t(i)].load(),
                    render ? render->framesTaken() : -1);
    }
    session.clear();
    printUsage("player_group");
    return 0;
}
