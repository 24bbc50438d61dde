// Imports the files given as arguments and dies the hard way right after the
// second row of the batch is written, as a power cut or a crash would.
#include "library/ImportJob.h"
#include "library/RecordStore.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {
int rowsWritten = 0;

void dieAfterSecondRow(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("inster DbModel db end")) && ++rowsWritten == 2)
        std::abort();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dieAfterSecondRow);
    RecordStore store;
    ImportJob job(&store);
    QObject::connect(&job, &ImportJob::finished, &app, &QCoreApplication::quit);
    job.importPaths(app.arguments().mid(1), false);
    return app.exec();
}
