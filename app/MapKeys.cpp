/*
 * Decides which map service shows and with what key. A key saved in the settings wins over one
 * read from a small script file beside the program, and Google or Baidu fall back to OpenStreetMap
 * when neither gives a key. The key file's path can be swapped through a function-local static.
 * The tile address comes from the settings or a built-in default, and is reduced to its server for
 * reachability checks.
 */
#include "app/MapKeys.h"

#include "app/Platform.h"
#include "app/Settings.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// A key file is a few lines; anything larger is not ours.
constexpr qint64 kMaxKeyFileBytes = 64 * 1024;
} // namespace

namespace {
// Built on first use, so the override exists before any caller reads or sets it.
QString &keyFileOverride()
{
    static QString path;
    return path;
}
} // namespace

QString MapKeys::keyFilePath()
{
    if (!keyFileOverride().isEmpty())
        return keyFileOverride();
    return Platform::dataFolder(QStringLiteral("Html")) + QStringLiteral("/map_keys.js");
}

void MapKeys::setKeyFilePath(const QString &path)
{
    keyFileOverride() = path;
}

QString MapKeys::keyFromScript(const QString &script, MapType type)
{
    if (type == MapType::OpenStreetMap)
        return QString();
    // Matches the service name, a colon and a quoted value whose closing quote is the same kind as
    // the opening one. For the text google: 'abc' with Google this yields abc; a value holding a
    // quote, backslash or line break never matches.
    const QRegularExpression pattern(
        QStringLiteral(R"(\b%1\s*:\s*(["'])([^"'\\\r\n]*)\1)").arg(serviceName(type)));
    return pattern.match(script).captured(2).trimmed();
}

QString MapKeys::key(MapType type)
{
    if (type == MapType::OpenStreetMap)
        return QString();
    const QString saved = Settings::mapKey(type).get().trimmed();
    return saved.isEmpty() ? fileKey(type) : saved;
}

QString MapKeys::fileKey(MapType type)
{
    if (type == MapType::OpenStreetMap)
        return QString();
    QFile file(keyFilePath());
    // A file that is too large is skipped before reading, and a missing file fails to open; either
    // way the key is empty.
    if (file.size() > kMaxKeyFileBytes || !file.open(QIODevice::ReadOnly))
        return QString();
    return keyFromScript(QString::fromUtf8(file.read(kMaxKeyFileBytes)), type);
}

MapType MapKeys::shownMap(MapType chosen)
{
    if (chosen != MapType::Google && chosen != MapType::Baidu)
        return MapType::OpenStreetMap;
    return key(chosen).isEmpty() ? MapType::OpenStreetMap : chosen;
}

QString MapKeys::serviceName(MapType type)
{
    switch (type) {
    case MapType::Google:
        return QStringLiteral("google");
    case MapType::Baidu:
        return QStringLiteral("baidu");
    case MapType::OpenStreetMap:
        break;
    }
    return QStringLiteral("osm");
}

QString MapKeys::tileUrl()
{
    const QString url = Settings::mapTileUrl().get().trimmed();
    return url.isEmpty() ? QString::fromLatin1(SettingsKeys::DefaultMapTileUrl) : url;
}

QUrl MapKeys::tileServer()
{
    // The template's braces are not URL text; the origin is all the probe needs.
    QString url = tileUrl();
    url.replace(QRegularExpression(QStringLiteral(R"(\{[a-z]\})")), QStringLiteral("0"));
    const QUrl parsed(url);
    QUrl server;
    server.setScheme(parsed.scheme());
    server.setHost(parsed.host());
    // A template without a port gives -1 here, which leaves the server without one.
    server.setPort(parsed.port());
    server.setPath(QStringLiteral("/"));
    return server;
}
