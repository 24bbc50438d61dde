#include "app/Helpers.h"

#include "app/ZCChinaLocation.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QtMath>

QString settingsValue(const QString &key, const QVariant &value, bool write)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Kelmora", "KelmoraPlayer");
    if (write) {
        settings.setValue(key, value);
        return QString();
    }
    return settings.value(key, value).toString();
}

QString appDataPath()
{
    const QString path
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/KelmoraPlayer";
    if (!QDir(path).exists() && !QDir(path).mkpath(path))
        return QStringLiteral("aaaaaaaaaaaaaa");
    return path;
}

QString thumbnailPath()
{
    const QString data = appDataPath();
    const QString path = data + "/Thumbnail";
    // Without a data folder the path would be relative: never make folders
    // in whatever the working folder happens to be.
    if (QDir::isRelativePath(data) || (!QDir(path).exists() && !QDir(path).mkpath(path)))
        return QStringLiteral("aaaaaaaaaaaaaa11111");
    return path;
}

QString formatPlayTime(int seconds)
{
    return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

QString
reformatDateTime(const QString &text, const QString &inputFormat, const QString &outputFormat)
{
    return QDateTime::fromString(text, inputFormat).toString(outputFormat);
}

QString isoDateTimeText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (date.year() < 0)
        return QLocale::c().toString(dateTime, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // asprintf writes the C locale's digits, and unlike a format string for
    // QLocale it is not parsed into pieces again for each of a track's times.
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second());
}

QString formatByteSize(qint64 bytes, int unit)
{
    switch (unit) {
    case 0:
        return QString::number(bytes);
    case 1:
        return QString::number(double(bytes) / 1024.0, 'g', 6);
    case 2:
        return QString::number(double(bytes) / 1048576.0, 'f', 1);
    default:
        return QStringLiteral("Invalid type");
    }
}

QString fileSizeText(const QString &path, int unit)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        qDebug() << "查询文件大小失败：" << path;
        return QStringLiteral("0");
    }
    return formatByteSize(info.size(), unit);
}

bool fileExists(const QString &path)
{
    return QFileInfo(path).exists();
}

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kA = 6378245.0;
constexpr double kEe = 0.006693421622965943;
constexpr double kXPi = 52.35987755982988;

double transformLat(double x, double y)
{
    double r
        = -100.0 + 2.0 * x + 3.0 * y + 0.2 * y * y + 0.1 * x * y + 0.2 * std::sqrt(std::fabs(x));
    r += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    r += (20.0 * std::sin(y * kPi) + 40.0 * std::sin(y / 3.0 * kPi)) * 2.0 / 3.0;
    r += (160.0 * std::sin(y / 12.0 * kPi) + 320.0 * std::sin(y * kPi / 30.0)) * 2.0 / 3.0;
    return r;
}

double transformLon(double x, double y)
{
    double r = 300.0 + x + 2.0 * y + 0.1 * x * x + 0.1 * x * y + 0.1 * std::sqrt(std::fabs(x));
    r += (20.0 * std::sin(6.0 * x * kPi) + 20.0 * std::sin(2.0 * x * kPi)) * 2.0 / 3.0;
    r += (20.0 * std::sin(x * kPi) + 40.0 * std::sin(x / 3.0 * kPi)) * 2.0 / 3.0;
    r += (150.0 * std::sin(x / 12.0 * kPi) + 300.0 * std::sin(x / 30.0 * kPi)) * 2.0 / 3.0;
    return r;
}
} // namespace

Coordinate wgs84ToGcj02(double lat, double lon)
{
    const double x = lon - 105.0;
    const double y = lat - 35.0;
    const double tLat = transformLat(x, y);
    const double tLon = transformLon(x, y);
    const double radLat = lat / 180.0 * kPi;
    const double magic = 1 - kEe * std::sin(radLat) * std::sin(radLat);
    const double sqrtMagic = std::sqrt(magic);
    const double outLat = lat + tLat * 180.0 / ((kA * (1 - kEe)) / (magic * sqrtMagic) * kPi);
    const double outLon = lon + tLon * 180.0 / (kA / sqrtMagic * std::cos(radLat) * kPi);
    return {outLat, outLon};
}

Coordinate gcj02ToBd09(double lat, double lon)
{
    const double x = lon;
    const double y = lat;
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kXPi);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * kXPi);
    return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

Coordinate convertCoordinate(int mapKind, const QString &lat, const QString &lon, bool convert)
{
    if (mapKind < 0 || mapKind > 2)
        return {0.0, 0.0};
    const double la = lat.toDouble();
    const double lo = lon.toDouble();
    // OpenStreetMap draws WGS-84 everywhere, China included.
    if (!convert || mapKind == 2)
        return {la, lo};
    const Coordinate gcj = wgs84ToGcj02(la, lo);
    return mapKind == 0 ? gcj : gcj02ToBd09(gcj.first, gcj.second);
}

bool isInChina(double lat, double lon)
{
    return ZCChinaLocation().isInRegion(lat, lon);
}

namespace {
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isPartSeparator(QChar c)
{
    return c == QLatin1Char('_') || c == QLatin1Char('-');
}

// A digit of a number of two or more digits: a date, a time or a counter,
// never a channel.
bool inNumber(const QString &name, int i)
{
    return isAsciiDigit(name[i])
        && ((i > 0 && isAsciiDigit(name[i - 1]))
            || (i + 1 < name.size() && isAsciiDigit(name[i + 1])));
}

// Long names that differ in a letter or two: at least 95.5 % of positions
// equal, and none of the differences in a number (that is another moment).
bool mostlyEqual(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    int same = 0;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) == b.at(i))
            ++same;
        else if (inNumber(a, i) || inNumber(b, i))
            return false;
    }
    // Two empty names give 0/0: NaN never compares true.
    return double(same) / double(a.size()) * 100.0 >= 95.5;
}

struct MarkerSpot
{
    int start = 0;
    int end = 0;
    bool digit = false;
};

// Where a channel marker may stand in a folded name: just before the
// extension and just before a final "_" or "-" part. A marker is one or two
// letters or a channel word after a separator or a digit ("_F", "0001F",
// "_front"), or a lone digit after a separator ("_2"). Fills at most two
// spots and returns how many.
int markerSpots(const QString &name, MarkerSpot spots[2])
{
    static const QStringList words {QStringLiteral("front"), QStringLiteral("rear"),
                                    QStringLiteral("back"), QStringLiteral("inside"),
                                    QStringLiteral("interior")};
    int stemEnd = name.lastIndexOf(QLatin1Char('.'));
    if (stemEnd < 0)
        stemEnd = name.size();
    int partStart = -1;
    for (int i = stemEnd - 1; i > 0 && partStart < 0; --i) {
        if (isPartSeparator(name[i]))
            partStart = i;
    }
    int count = 0;
    for (const int end : {stemEnd, partStart}) {
        if (end <= 1)
            continue;
        int start = end;
        while (start > 0 && name[start - 1].isLetter())
            --start;
        const int length = end - start;
        if (length == 0 && isAsciiDigit(name[end - 1]) && isPartSeparator(name[end - 2]))
            spots[count++] = {end - 1, end, true};
        else if (length > 0 && start > 0
                 && (isPartSeparator(name[start - 1]) || isAsciiDigit(name[start - 1]))
                 && (length <= 2 || words.contains(QStringView(name).mid(start, length))))
            spots[count++] = {start, end, false};
    }
    return count;
}

bool holdsNumber(const QString &name)
{
    for (int i = 1; i < name.size(); ++i) {
        if (isAsciiDigit(name[i]) && isAsciiDigit(name[i - 1]))
            return true;
    }
    return false;
}

// Whether the names are equal but for a channel marker at the same spot
// (front and rear of one moment, however short the names).
bool sameButMarker(const QString &a, const QString &b)
{
    // A moment is named by a date, a time or a counter: without one, "clip_a"
    // and "clip_b" or "clip_1" and "clip_2" are more likely separate clips.
    if (!holdsNumber(a))
        return false;
    MarkerSpot spotsA[2];
    MarkerSpot spotsB[2];
    const int countA = markerSpots(a, spotsA);
    const int countB = countA > 0 ? markerSpots(b, spotsB) : 0;
    const QStringView viewA(a);
    const QStringView viewB(b);
    for (int i = 0; i < countA; ++i) {
        for (int j = 0; j < countB; ++j) {
            const MarkerSpot &x = spotsA[i];
            const MarkerSpot &y = spotsB[j];
            if (x.digit == y.digit && x.start == y.start && a.size() - x.end == b.size() - y.end
                && viewA.left(x.start) == viewB.left(y.start)
                && viewA.mid(x.end) == viewB.mid(y.end))
                return true;
        }
    }
    return false;
}
} // namespace

bool isSameFileName(const QString &pathA, const QString &pathB)
{
    const QString a = QFileInfo(pathA).fileName().toLower();
    const QString b = QFileInfo(pathB).fileName().toLower();
    if (a.isEmpty() || b.isEmpty())
        return false;
    return mostlyEqual(a, b) || sameButMarker(a, b);
}

QString fileNameNumbers(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QString numbers;
    for (int i = 0; i < name.size(); ++i) {
        if (!inNumber(name, i))
            continue;
        if (!numbers.isEmpty() && !inNumber(name, i - 1))
            numbers += QLatin1Char(' ');
        numbers += name[i];
    }
    return numbers;
}

QStringList localPathsFromArguments(const QStringList &arguments, const QString &workingFolder)
{
    QStringList paths;
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            continue;
        QString path = argument;
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            const QUrl url(argument);
            if (!url.isLocalFile())
                continue;
            path = url.toLocalFile();
        } else if (argument.contains(QLatin1String("://"))) {
            continue; // a web address: nothing to import
        }
        if (path.isEmpty())
            continue;
        path = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
        if (!paths.contains(path))
            paths.append(path);
    }
    return paths;
}

QString utcText(const QDateTime &utc)
{
    return utc.isValid() ? isoDateTimeText(utc.toUTC()) + QLatin1Char('Z') : QString();
}

QDateTime parseUtcText(const QString &text)
{
    if (text.isEmpty())
        return QDateTime();
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    if (t.isValid())
        t = t.toUTC();
    return t;
}

QString csvField(const QString &text)
{
    const bool plain = !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    if (plain)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
