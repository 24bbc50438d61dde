// Starts the player the way main() does, with whatever app-data folder the
// environment names, and reports on stdout what the user was shown:
//   rows: <n>                           rows the file list shows at start
//   notice: <text>                      a start-up notice about the library
//   import <stored> notice: <text>      after importing the files given as arguments
// Quits once done; the exit code is 0 unless the window could not be built.
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/KelmoraWidget.h"
#include "app/LogToFile.h"
#include "app/MainComposition.h"
#include "controls/HudView.h"
#include "library/AddLoadWidget.h"
#include "library/FilesListView.h"
#include "library/ImportJob.h"
#include "library/ImportPresenter.h"
#include "library/LibraryModel.h"
#include "library/RecordStore.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTextStream>
#include <QTimer>

namespace {
void printNotices(QTextStream &out, QWidget *window, const QString &name)
{
    for (HudView *hud : window->findChildren<HudView *>(name)) {
        if (auto *label = hud->findChild<QLabel *>(QStringLiteral("messageLabel")))
            out << "notice: " << label->text() << '\n';
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Brisdale");
    QCoreApplication::setApplicationName("KelmoraPlayer");
    LogToFile log(QDir(appDataPath()).filePath("log.txt"));
    QTextStream out(stdout);

    AppManager::instance();
    auto *window = new KelmoraWidget;
    window->resize(1280, 800);
    const MainPanels panels = composeMainWindow(window);
    window->show();
    afterMainWindowShown(panels);
    out << "rows: " << panels.library->entryCount() << '\n';
    printNotices(out, window, QStringLiteral("libraryNotice"));

    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty()) {
        out.flush();
        return 0;
    }
    // An import of its own, shown over the window as the window's is, but
    // without the list playing what it stored.
    RecordStore store;
    auto *import = new ImportJob(&store, window);
    new ImportPresenter(import, window, window);
    QObject::connect(import, &ImportJob::finished, &app, [&](const ImportReport &report) {
        out << "import " << report.storedCount << " notice: " << report.notice << '\n';
        printNotices(out, window, QStringLiteral("importNotice"));
        out.flush();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    import->importPaths(files, false);
    QTimer::singleShot(120000, &app, [] { QCoreApplication::exit(3); });
    const int result = app.exec();
    delete window;
    return result;
}
