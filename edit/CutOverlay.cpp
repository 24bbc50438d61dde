/*
 * Turns a recording's per-second telemetry into what a cut carries with it. That is an ASS
 * subtitle script that writes speed, time and position onto the picture, plus GPX and CSV track
 * files beside the cut video. captionLines picks one second's lines, assText and assTime make them
 * fit for an event, and assScript joins them for the range [start, end). rangeRecord renumbers
 * samples so the cut's second 0 is the range's start, and writeTrack exports that record.
 * attachScript stores the script in a temporary folder owned by the job and points the job's
 * subtitlePath at it.
 */
#include "edit/CutOverlay.h"

#include "library/CmdModel.h"
#include "telemetry/RecordClock.h"
#include "telemetry/TelemetryExport.h"
#include "telemetry/TelemetryText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// ASS colours are &HAABBGGRR, alpha 0 opaque.
const char *const TextColour = "&H00FFFFFF";
const char *const OutlineColour = "&H20000000";
const char *const ShadowColour = "&H80000000";
// Lines of caption per picture height: three lines fill about a sixth of it.
constexpr int LinesPerHeight = 18;

// Holds the script's folder for as long as its job (its parent) lives.
class ScriptFolder : public QObject
{
public:
    // QTemporaryDir replaces the XXXXXX with a unique suffix; check isValid() before use.
    explicit ScriptFolder(QObject *parent)
        : QObject(parent)
        , dir(QDir::tempPath() + QStringLiteral("/kelmora-overlay-XXXXXX"))
    {
    }
    // Destroying the ScriptFolder destroys this member, which removes the folder and the script
    // inside it.
    QTemporaryDir dir;
};

// Unit 0 gets " km/h" after the number speedText formats; any other value gets " mph".
QString speedLine(const GpsItem &item, int speedUnit)
{
    return TelemetryText::speedText(item.speed, speedUnit)
        + (speedUnit == 0 ? QStringLiteral(" km/h") : QStringLiteral(" mph"));
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves an existing file as it was. Returns false if either opening or committing fails.
bool writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace

namespace CutOverlay {

// Lines for one second in the order speed, clock time, coordinates. Each line is added only when
// its data is present. A second with no GPS sample gives an empty list, which assScript skips.
QStringList
captionLines(const VideoMessage &record, int second, int speedUnit, int coordinateFormat)
{
    // Samples are keyed by the second as decimal text, so the int is turned into the same text for
    // the lookup.
    const auto it = record.gpsItems.constFind(QString::number(second));
    if (it == record.gpsItems.cend())
        return {};
    const GpsItem &item = it.value();
    QStringList lines;
    if (!item.speed.isEmpty())
        lines << speedLine(item, speedUnit);
    // The time line is the local clock text, then " UTC", then the record's offset text. An
    // invalid time drops the line.
    const QDateTime utc = RecordClock::timeAt(record, second);
    if (utc.isValid()) {
        lines << RecordClock::localText(record, utc) + QStringLiteral(" UTC")
                + RecordClock::offsetText(record.clockOffset);
    }
    if (item.isDrawable()) {
        lines << TelemetryText::coordinateText(item.latitude, coordinateFormat)
                + QStringLiteral(", ")
                + TelemetryText::coordinateText(item.longitude, coordinateFormat);
    }
    return lines;
}

// Braces would open ASS override blocks and a line break would end the Dialogue line. So braces
// are backslash-escaped and CR and LF become spaces.
QString assText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\u2060"); // a word joiner keeps it from starting an escape
        else if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            out += QLatin1Char(' ');
        else
            out += c;
    }
    return out;
}

// Formats centiseconds as H:MM:SS.cc, the ASS time form. For example, 366150 gives 1:01:01.50, and
// negative input clamps to 0:00:00.00.
QString assTime(int centiseconds)
{
    const int cs = qMax(0, centiseconds);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(cs / 360000)
        .arg(cs / 6000 % 60, 2, 10, QLatin1Char('0'))
        .arg(cs / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(cs % 100, 2, 10, QLatin1Char('0'));
}

// One Dialogue event per second in [start, end) that has caption lines, each lasting exactly one
// second.
QString
assScript(const VideoMessage &record, int start, int end, int speedUnit, int coordinateFormat)
{
    // An unprobed record gets libass's own script size; the picture scales it.
    const bool sized = record.width.toInt() > 0 && record.height.toInt() > 0;
    const int width = sized ? record.width.toInt() : 384;
    const int height = sized ? record.height.toInt() : 288;
    // The font is an eighteenth of the height, with a floor of 8. For example, 1080 rows give a 60
    // px font, outline 5, shadow 2 and margin 27.
    const int fontSize = qMax(8, height / LinesPerHeight);
    const int outline = qMax(1, fontSize / 12);
    const int margin = qMax(4, height / 40);
    QString text;
    text += QStringLiteral("[Script Info]\nScriptType: v4.00+\nWrapStyle: 2\n"
                           "ScaledBorderAndShadow: yes\nPlayResX: %1\nPlayResY: %2\n\n")
                .arg(width)
                .arg(height);
    text += QStringLiteral(
        "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
        "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
        "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n");
    // Each .arg fills the lowest remaining markers, so %2 fills both the primary and secondary
    // colour and %7 all three margins. Alignment 1 places the caption at the bottom left.
    text += QStringLiteral("Style: Telemetry,DejaVu Sans,%1,%2,%2,%3,%4,-1,0,0,0,100,100,0,0,1,%5,"
                           "%6,1,%7,%7,%7,1\n\n")
                .arg(fontSize)
                .arg(QLatin1String(TextColour), QLatin1String(OutlineColour),
                     QLatin1String(ShadowColour))
                .arg(outline)
                .arg(qMax(1, outline / 2))
                .arg(margin);
    text += QStringLiteral("[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                           "MarginV, Effect, Text\n");
    // end is exclusive. When end <= start the loop does nothing and the script holds only its
    // headers.
    for (int second = start; second < end; ++second) {
        const QStringList lines = captionLines(record, second, speedUnit, coordinateFormat);
        if (lines.isEmpty())
            continue;
        QStringList escaped;
        for (const QString &line : lines)
            escaped << assText(line);
        // Times are relative to start, in centiseconds: source second start+3 runs from 300 to
        // 400, that is 0:00:03.00 to 0:00:04.00. Lines are joined by \N, the ASS hard line break.
        const int from = (second - start) * 100;
        text += QStringLiteral("Dialogue: 0,%1,%2,Telemetry,,0,0,0,,%3\n")
                    .arg(assTime(from), assTime(from + 100), escaped.join(QStringLiteral("\\N")));
    }
    return text;
}

// Copies the record limited to seconds in [start, end), with sample keys renumbered from 0 to
// match the cut video's timeline. For example, with start 30, key "42" becomes "12".
VideoMessage rangeRecord(const VideoMessage &record, int start, int end, const QString &videoPath)
{
    VideoMessage cut = record;
    cut.gpsItems.clear();
    cut.gsensorItems.clear();
    for (auto it = record.gpsItems.cbegin(); it != record.gpsItems.cend(); ++it) {
        const int second = it.key().toInt();
        if (second >= start && second < end)
            cut.gpsItems.insert(QString::number(second - start), it.value());
    }
    for (auto it = record.gsensorItems.cbegin(); it != record.gsensorItems.cend(); ++it) {
        const int second = it.key().toInt();
        if (second >= start && second < end)
            cut.gsensorItems.insert(QString::number(second - start), it.value());
    }
    // Seconds without a sample of their own take their time from the start.
    const QString form = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    // A start time in any other format is invalid, and then the copy keeps the source's startTime
    // text unchanged.
    QDateTime startTime = QDateTime::fromString(record.startTime, form);
    startTime.setTimeSpec(Qt::UTC); // zone-less camera time: no daylight-saving jumps
    if (startTime.isValid())
        cut.startTime = startTime.addSecs(start).toString(form);
    // Duration is kept both as seconds text and as milliseconds, clamped at 0 for an empty or
    // reversed range. The 64-bit cast comes before the multiply, so the product cannot overflow
    // int.
    cut.duration = QString::number(qMax(0, end - start));
    cut.durationM = qint64(qMax(0, end - start)) * 1000;
    cut.path = videoPath;
    cut.fileName = QFileInfo(videoPath).fileName();
    return cut;
}

// Writes name.gpx and name.csv next to the cut video, using its complete base name. Returns an
// empty string when both writes succeed; otherwise it returns a message naming each file that
// failed.
QString writeTrack(const VideoMessage &record, int start, int end, const QString &videoPath)
{
    const QList<VideoMessage> cut {rangeRecord(record, start, end, videoPath)};
    const QFileInfo video(videoPath);
    const QString base = video.dir().filePath(video.completeBaseName());
    QString failed;
    if (!writeText(base + QStringLiteral(".gpx"), TelemetryExport::toGpx(cut)))
        failed += base + QStringLiteral(".gpx ");
    if (!writeText(base + QStringLiteral(".csv"), TelemetryExport::toCsv(cut)))
        failed += base + QStringLiteral(".csv");
    return failed.isEmpty() ? QString() : QStringLiteral("cannot write ") + failed.trimmed();
}

// On failure the folder is deleted at once and subtitlePath is left untouched. On success the
// folder is parented to the job and is destroyed with it, which removes the script.
bool attachScript(CmdModel *job, const QString &script)
{
    auto *folder = new ScriptFolder(job);
    const QString path = folder->dir.filePath(QStringLiteral("overlay.ass"));
    if (!folder->dir.isValid() || !writeText(path, script)) {
        delete folder;
        return false;
    }
    job->subtitlePath = path;
    return true;
}

} // namespace CutOverlay
