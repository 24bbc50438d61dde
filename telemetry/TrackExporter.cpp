/*
 * Runs the "Export track" flow. A save dialog's filter picks GPX, CSV or GeoJSON, the chosen name
 * is brought in line with that format, and then the records of the given library rows are written
 * in one go through TelemetryExport::write. The texts from filters() are both offered in the
 * dialog and compared in formatOfFilter, so they must come from the same translation. m_lastFolder
 * carries the folder of one export to the next dialog.
 */
#include "telemetry/TrackExporter.h"

#include "library/DbModel.h"
#include "library/RecordStore.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

TrackExporter::TrackExporter(QWidget *dialogParent, QObject *parent)
    : QObject(parent)
    , m_dialogParent(dialogParent)
{
}

QStringList TrackExporter::filters()
{
    return {tr("GPX track (*.gpx)"), tr("CSV table (*.csv)"), tr("GeoJSON (*.geojson)")};
}

TelemetryExport::Format TrackExporter::formatOfFilter(const QString &filter)
{
    const QStringList all = filters();
    // Matching goes by position in filters(), and any text that matches neither CSV nor GeoJSON
    // falls back to GPX.
    if (filter == all.value(1))
        return TelemetryExport::Format::Csv;
    if (filter == all.value(2))
        return TelemetryExport::Format::GeoJson;
    return TelemetryExport::Format::Gpx;
}

QString TrackExporter::suffixOf(TelemetryExport::Format format)
{
    // filters() never offers JSON, but write() can still be called with it.
    switch (format) {
    case TelemetryExport::Format::Csv:
        return QStringLiteral("csv");
    case TelemetryExport::Format::GeoJson:
        return QStringLiteral("geojson");
    case TelemetryExport::Format::Json:
        return QStringLiteral("json");
    case TelemetryExport::Format::Gpx:
        break;
    }
    return QStringLiteral("gpx");
}

QString TrackExporter::write(const QList<DbModel> &models,
                             const QString &path,
                             TelemetryExport::Format format)
{
    QList<VideoMessage> records;
    // The records come out in the order of models.
    const RecordStore store;
    for (const DbModel &model : models) {
        // Cached or parsed, the record comes with its clock.
        records.append(store.find(model));
    }
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed export
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return tr("The track could not be saved as %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    file.write(TelemetryExport::write(records, format).toUtf8());
    if (!file.commit())
        return tr("The track could not be saved as %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    // An empty text means success; exportTrack shows any other text in a warning box.
    return QString();
}

void TrackExporter::exportTrack(const QList<DbModel> &models, const QString &suggestedName)
{
    if (models.isEmpty())
        return;
    // The first dialog opens in the documents folder.
    if (m_lastFolder.isEmpty())
        m_lastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QStringList all = filters();
    // GPX is preselected; the dialog writes the user's choice back into filter.
    QString filter = all.first();
    QString path = QFileDialog::getSaveFileName(
        m_dialogParent, tr("Export track"),
        QDir(m_lastFolder).filePath(suggestedName + QStringLiteral(".gpx")),
        all.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    const TelemetryExport::Format format = formatOfFilter(filter);
    // The filter decides the format; the name follows it unless it already does.
    const QString suffix = suffixOf(format);
    // The check ignores case. "drive.gpx" with the CSV filter becomes "drive.csv", while
    // "drive.txt" becomes "drive.txt.csv" because only the three track suffixes are replaced.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0) {
        const QFileInfo info(path);
        const QString known = info.suffix().toLower();
        if (known == QLatin1String("gpx") || known == QLatin1String("csv")
            || known == QLatin1String("geojson"))
            path = info.dir().filePath(info.completeBaseName());
        path += QLatin1Char('.') + suffix;
    }
    // The folder is kept even when the write then fails.
    m_lastFolder = QFileInfo(path).absolutePath();
    const QString error = write(models, path, format);
    if (!error.isEmpty())
        QMessageBox::warning(m_dialogParent, tr("Export track"), error);
}
