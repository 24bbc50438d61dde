#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDateTime;

// Free helpers shared by every subsystem. None keeps state between calls and
// all are reentrant: worker threads call them too.

// The one gateway to the per-user settings store. With write set, stores value
// under key and returns an empty text; otherwise returns the stored value as
// text, or value as text when the key is absent.
QString settingsValue(const QString &key, const QVariant &value = QVariant(), bool write = false);

// Per-user data folder (log, database, thumbnails); created when missing.
// Returns the fallback literal "aaaaaaaaaaaaaa" when it cannot be created.
QString appDataPath();
// Thumbnail folder inside appDataPath(); "aaaaaaaaaaaaaa11111" when it cannot be created.
QString thumbnailPath();

QString formatPlayTime(int seconds);
QString
reformatDateTime(const QString &text, const QString &inputFormat, const QString &outputFormat);
// dateTime as yyyy-MM-ddTHH:mm:ss (its date and time as they stand) in ASCII
// digits: in Qt 5 QDateTime::toString writes the digits of the user's locale,
// and times that are stored or exported are read back by programs. Empty for
// an invalid dateTime.
QString isoDateTimeText(const QDateTime &dateTime);
// "yyyy-MM-ddTHH:mm:ssZ" of a time in UTC; empty for an invalid one.
QString utcText(const QDateTime &utc);
// The UTC time of an ISO 8601 text; invalid for an empty or bad text.
QDateTime parseUtcText(const QString &text);
QString formatByteSize(qint64 bytes, int unit);
QString fileSizeText(const QString &path, int unit);
bool fileExists(const QString &path);
// text as one field of a CSV row: quoted, inner quotes doubled, when it holds
// a comma, a quote or a line break.
QString csvField(const QString &text);

using Coordinate = QPair<double, double>; // latitude, longitude in degrees

Coordinate wgs84ToGcj02(double lat, double lon);
Coordinate gcj02ToBd09(double lat, double lon);
Coordinate convertCoordinate(int mapKind, const QString &lat, const QString &lon, bool convert);
bool isInChina(double lat, double lon);

// True when the two file names (folders ignored, case folded) are channels of
// one moment: equal but for a channel marker (one or two letters, a lone
// digit or a word such as "front", standing just before the extension or a
// final "_"/"-" part: 2023_0501_120000_F.MOV and ..._R.MOV), or of the same
// length and equal in at least 95.5 % of their positions. Never when they
// differ in a number of two or more digits (a time or a counter).
bool isSameFileName(const QString &pathA, const QString &pathB);
// The numbers (two or more digits in a row) of a path's file name, in order:
// names isSameFileName pairs always hold the same ones, so this keys a search
// for the channels of a moment among many files.
QString fileNameNumbers(const QString &path);

// Absolute, clean local paths of the files and folders given on a command
// line: relative ones are taken from workingFolder, file: URLs (as file
// managers may pass them) become paths, anything else is dropped.
QStringList localPathsFromArguments(const QStringList &arguments, const QString &workingFolder);
