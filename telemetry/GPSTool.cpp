#include "telemetry/GPSTool.h"

#include "app/Helpers.h"
#include "library/DbModel.h"
#include "telemetry/IndexedPackets.h"
#include "telemetry/LibavProbe.h"
#include "telemetry/Mp4BoxFile.h"
#include "telemetry/Mp4Probe.h"
#include "telemetry/Mp4SampleTable.h"
#include "telemetry/RecordClock.h"
#include "telemetry/TelemetryFormats.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

// qDebug() when on; else nothing is formatted, and a program that logs
// nothing else never starts Qt's logging.
#define DEBUG_IF(on)                                                                               \
    for (bool debugOn = (on); debugOn; debugOn = false)                                            \
    qDebug()
// The tool's lines, while it writes them.
#define TOOL_DEBUG DEBUG_IF(logs)
// The lines written per sample: their text is only built when debug output
// is on, as through qCDebug.
#define SAMPLE_DEBUG DEBUG_IF((logs && QLoggingCategory::defaultCategory()->isDebugEnabled()))

namespace {

QString videoAspectText(int width, int height)
{
    const int g = std::gcd(std::abs(width), std::abs(height));
    if (g == 0)
        return QStringLiteral("0:0");
    return QStringLiteral("%1:%2").arg(width / g).arg(height / g);
}

// Samples per second of a binary data stream; at least 1 whatever the
// stream reports.
int recordsPerSecondOf(const MediaProbe &media, const MediaStream &stream)
{
    const qint64 seconds = media.durationUs > 0 ? media.durationUs / 1000000 : 0;
    if (seconds <= 0 || stream.frames <= 0)
        return 1;
    const double perSecond = std::ceil(double(stream.frames) / double(seconds));
    if (!(perSecond >= 1))
        return 1;
    return perSecond >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                : int(perSecond);
}

// The record of a "gps " box entry from the span read from its marker (the
// entry's offset + 12) on: a marker of 264 puts the record 36 bytes after it,
// any other 4. Bytes past the end of the file read as zero, and a marker not
// whole in the file as none.
QByteArray gpsBoxRecord(const Mp4BoxFile::Read &span, qint64 fileSize)
{
    const qint64 inFile = qMin(span.got, fileSize - span.pos);
    const quint32 marker = inFile >= 4 ? qFromLittleEndian<quint32>(span.data) : 0;
    const int start = marker == 264 ? 36 : 4;
    QByteArray record(TelemetryFormats::gpsBoxRecordSize, '\0');
    const qint64 available = qBound<qint64>(0, inFile - start, TelemetryFormats::gpsBoxRecordSize);
    std::memcpy(record.data(), span.data + start, size_t(available));
    return record;
}

} // namespace

GPSTool::GPSTool() = default;

GPSTool::~GPSTool()
{
    TOOL_DEBUG << "GPSTool close";
}

int GPSTool::probe(const DbModel &model)
{
    const int route = probeRecord(model);
    RecordClock::apply(record);
    return route;
}

int GPSTool::probeRecord(const DbModel &model)
{
    record.resetFromDbModel(model);
    recordsPerSecond = 1;
    const int route = probeMedia(model.path);
    deriveFigures();
    return route;
}

void GPSTool::parse(const DbModel &model)
{
    // The clock is set once, from the samples read.
    const int route = probeRecord(model);
    TOOL_DEBUG.noquote() << "ggggggggggggggggggggggggggggggg:::" << route;
    if (route == 10) {
        readBlockTrack(model.path);
    } else if (route >= 3) {
        readDataStream(model.path);
    } else if (route <= 0) {
        TOOL_DEBUG.noquote() << "FFMpeg没有打开文件:" << model.path;
    } else {
        readGpsBox(model.path);
    }
    TOOL_DEBUG << "解析完成";
    deriveFigures();
    RecordClock::apply(record);
    // The index served this parse only: a tool kept for its record (the
    // command-line reader keeps one per file) holds no sample tables.
    m_index.reset();
    m_media.reset();
}

bool GPSTool::isBlockLayoutName(const QString &path)
{
    // The file name alone: an underscore in a folder ("SD_CARD") must not
    // change how a recording is read.
    const QStringList parts = QFileInfo(path).fileName().split(QLatin1Char('_'));
    return parts.size() == 4 && parts.last().toLower().endsWith(QLatin1String(".mov"));
}

bool GPSTool::isProbed(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("ts"), Qt::CaseInsensitive) != 0;
}

const MediaProbe &GPSTool::mediaOf(const QString &path)
{
    // parse() probes and then reads the same file: one probe serves both.
    if (m_media && m_mediaPath == path)
        return *m_media;
    m_index = std::make_unique<Mp4Probe>(path);
    std::optional<MediaProbe> own = m_index->media();
    if (!own)
        m_index.reset();
    m_media = own ? std::move(*own) : LibavProbe::probe(path);
    m_mediaPath = path;
    return *m_media;
}

int GPSTool::probeMedia(const QString &path)
{
    if (!isProbed(path))
        return 0;
    const MediaProbe &media = mediaOf(path);
    if (!media.ok)
        return 0;
    const auto video
        = std::find_if(media.streams.cbegin(), media.streams.cend(),
                       [](const MediaStream &s) { return s.kind == MediaStream::Kind::Video; });
    if (video == media.streams.cend()) {
        TOOL_DEBUG << "没有找到视频流";
        return 0;
    }
    if (!media.creationTime.isNull())
        record.creationTime = media.creationTime.left(64);
    record.durationM = qint64(media.durationUs / 1000.0);
    record.duration = QString::number(media.durationUs / 1000000);
    record.videoFrameRate
        = QString::number(double(video->frameRateNum) / double(video->frameRateDen), 'g', 6);
    record.width = QString::number(video->width);
    record.height = QString::number(video->height);
    record.videoAspect = videoAspectText(video->width, video->height);
    record.resolution = record.width + "*" + record.height;
    const QString &codecName = video->codecName;
    TOOL_DEBUG.noquote() << "stringValuestringValuestringValuestringValue::::::" << codecName;
    if (codecName.toLower() == QLatin1String("h265")
        || codecName.toLower() == QLatin1String("hevc")) {
        record.videoCodec = QStringLiteral("HEVC(H265)");
        record.hwdec = QStringLiteral("Yes");
    } else {
        record.videoCodec = QStringLiteral("H264");
        record.hwdec = QStringLiteral("NO");
    }
    record.videoBitRate = QString::number(video->bitRate);
    const QFileInfo info(record.path);
    record.format = info.completeSuffix();
    record.name = info.baseName();
    record.pixelFormat = QStringLiteral("nv12");
    record.demuxer = QStringLiteral("lavf");
    record.isProfileHigh = video->highProfile;
    for (const MediaStream &stream : media.streams) {
        if (stream.kind == MediaStream::Kind::Audio) {
            record.audioBitRate = QString::number(stream.bitRate);
            break;
        }
    }
    return isBlockLayoutName(path) ? 10 : int(media.streams.size());
}

void GPSTool::checkPosition(
    GpsItem &sample, double lat, double lon, double lastLat, double lastLon, bool logs)
{
    if (!(lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90 && lon != 0 && lat != 0)) {
        sample.status = false;
        SAMPLE_DEBUG << "Invalid Latitude and longitude: precision and dimension are 0, or "
                        "exceed the latitude and longitude regular expression";
        return;
    }
    // A last position that is null (no text, zeros or NaN) sets no limit.
    if (!(std::fabs(lastLat) + std::fabs(lastLon) > 0.0))
        return;
    // Signed values: a point mirrored across the equator or the prime meridian
    // is far away. Longitude is measured the short way round, so stepping
    // across the 180° meridian is no jump.
    const float dLat = float(std::fabs(lastLat - lat));
    double lonStep = std::fabs(lastLon - lon);
    if (lonStep > 180)
        lonStep = 360 - lonStep;
    const float dLon = float(lonStep);
    if (dLat < 0.5f && dLon < 0.5f)
        return;
    sample.status = false;
    SAMPLE_DEBUG.noquote() << "无效经纬度：前后经纬度相距太远::" + sample.latitude + " "
            + sample.longitude;
}

double GPSTool::TextValues::of(const QString &text)
{
    // Shared data cannot change or be freed while held here, so sharing it
    // means holding the same text.
    for (int i = 0; i < 2; ++i) {
        if (m_texts[i].isSharedWith(text) && !text.isNull())
            return m_values[i];
    }
    m_next ^= 1;
    m_texts[m_next] = text;
    m_values[m_next] = text.toDouble();
    return m_values[m_next];
}

void GPSTool::store(GpsItem sample, bool lastOfSecond)
{
    // Several samples a second share one key.
    if (m_keyIndex != secondIndex || m_key.isNull()) {
        m_key = QString::number(secondIndex);
        m_keyIndex = secondIndex;
    }
    const QString &key = m_key;
    SAMPLE_DEBUG.noquote() << "解析出来的数据：" + sample.latitude + "::" + sample.longitude
            + " 秒 " + key;
    // A sample the next one of its second replaces leaves its axes pending:
    // only the last of a second is kept, so only it is written out.
    m_pendingAxes = !lastOfSecond;
    m_axes = {sample.x, sample.y, sample.z};
    if (lastOfSecond)
        storeAxes();
    record.filesType = sample.sourceType;
    const double lat = m_latitudes.of(sample.latitude);
    const double lon = m_longitudes.of(sample.longitude);
    // As GpsItem::isPositionNull, with the texts read once.
    if (!(std::fabs(lat) + std::fabs(lon) > 0.0) || !sample.status)
        return;
    if (record.gpsItems.isEmpty())
        inChina = isInChina(lat, lon);
    ++storedCount;
    const double s = sample.speed.toDouble();
    if (s > 0 && s < 400) {
        speedSum += s;
        ++speedCount;
        if (m_maxSpeeds.of(record.maxSpeed) < s)
            record.maxSpeed = QString::number(s, 'f', 3);
    } else {
        sample.speed = QStringLiteral("0");
    }
    if (!(sample.angle >= 0 && sample.angle <= 360))
        sample.angle = lastAccepted.angle;
    record.gpsItems[key] = std::move(sample);
}

void GPSTool::storeAxes()
{
    record.gsensorItems.insert(m_key,
                               {QString::number(double(m_axes[0]), 'g', 6),
                                QString::number(double(m_axes[1]), 'g', 6),
                                QString::number(double(m_axes[2]), 'g', 6)});
    m_pendingAxes = false;
}

void GPSTool::finishSamples()
{
    if (m_pendingAxes)
        storeAxes();
}

void GPSTool::acceptSample(GpsItem sample)
{
    accept(std::move(sample), true);
}

void GPSTool::accept(GpsItem sample, bool lastOfSecond)
{
    if (sample.status) {
        checkPosition(sample, m_latitudes.of(sample.latitude), m_longitudes.of(sample.longitude),
                      m_latitudes.of(lastAccepted.latitude),
                      m_longitudes.of(lastAccepted.longitude), logs);
        if (sample.status) {
            // The heading falls back to the previous accepted one; once the
            // sample itself is the last accepted, that fallback would be a no-op.
            if (!(sample.angle >= 0 && sample.angle <= 360))
                sample.angle = lastAccepted.angle;
            lastAccepted = sample;
        }
    }
    store(std::move(sample), lastOfSecond);
}

void GPSTool::deriveFigures()
{
    // speedSum and speedCount both run over every sample, so their quotient
    // already is the average speed, however many samples a second holds.
    if (speedCount < 1)
        record.aevSpeed = QStringLiteral("0");
    else
        record.aevSpeed = QString::number(speedSum / speedCount, 'f', 3);
    record.totalSpeedNum = recordsPerSecond >= 2 ? speedCount / recordsPerSecond : speedCount;
    record.gpsTotailNum = storedCount;
    record.isChina = inChina;
    record.distance = record.aevSpeed;
}

void GPSTool::readDataStream(const QString &path)
{
    TOOL_DEBUG.noquote() << "海思解析：" << path;
    const MediaProbe &media = mediaOf(path);
    if (!media.ok)
        return;
    int chosen = -1;
    int candidate = -1;
    bool textFormat = false;
    for (int i = 0; i < media.streams.size(); ++i) {
        const MediaStream &st = media.streams[i];
        if (st.kind == MediaStream::Kind::Data) {
            chosen = i;
            break;
        }
        if (st.kind == MediaStream::Kind::Subtitle && st.id == 3) {
            candidate = i;
            textFormat = true;
        }
    }
    if (chosen < 0)
        chosen = candidate;
    if (chosen < 0)
        return;
    if (textFormat) {
        TOOL_DEBUG << "安霸gps解析";
    } else {
        TOOL_DEBUG << "海思gps解析";
        recordsPerSecond = recordsPerSecondOf(media, media.streams[chosen]);
    }
    TelemetryFormats::BinarySampleDecoder binary;
    const auto take = [this, textFormat, &binary](const char *data, int size) {
        const QByteArray bytes = QByteArray::fromRawData(data, size);
        if (textFormat) {
            acceptSample(TelemetryFormats::decodeTextSample(bytes));
            ++secondIndex;
        } else {
            // Several records a second: the next one replaces this one's axes
            // unless it starts a new second (or never comes).
            accept(binary.decode(bytes), (recordsRead + 1) % recordsPerSecond == 0);
            ++recordsRead;
            secondIndex = recordsRead / recordsPerSecond;
        }
    };
    if (!m_index || !readIndexedPackets(path, chosen, take))
        LibavProbe::readPackets(path, chosen, maxRecords, take);
    finishSamples();
}

bool GPSTool::readIndexedPackets(const QString &path,
                                 int streamIndex,
                                 const LibavProbe::PacketSink &sink)
{
    const std::optional<QVector<SampleRef>> samples = m_index->packets(streamIndex, maxRecords);
    if (!samples)
        return false;
    QFile file(path);
    // Unbuffered: each packet is a few hundred bytes between megabytes of video.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        TOOL_DEBUG << "无法打开视频文件";
        return true;
    }
    // The decoders look no further than a binary record or a text line.
    constexpr int headBytes
        = std::max(TelemetryFormats::binaryRecordSize, TelemetryFormats::textBufferSize + 3);
    IndexedPackets::read(file, *samples, headBytes, sink, IndexedPackets::longStream,
                         readAhead ? IndexedPackets::longStream : std::numeric_limits<int>::max());
    return true;
}

void GPSTool::readBlockTrack(const QString &path)
{
    TOOL_DEBUG.noquote() << path;
    Mp4BoxFile file(path);
    if (!file.open()) {
        TOOL_DEBUG << "跳出解析1";
        return;
    }
    qint64 mdatAddr = 0;
    Mp4BoxFile::Walk top(file, 0, file.size());
    Mp4BoxFile::Box box;
    while (top.next(&box)) {
        if (box.type == "mdat")
            mdatAddr = box.content;
        if (box.type != "moov")
            continue;
        // The second track holds the telemetry; a file with one track keeps
        // its blocks between the video frames.
        int traks = 0;
        Mp4BoxFile::Box lastTrak;
        Mp4BoxFile::Box child;
        Mp4BoxFile::Walk children(file, box);
        while (true) {
            if (!children.next(&child)) {
                // The moov ended: a box after it is read like a further child.
                Mp4BoxFile::Box next;
                if (traks == 1
                    && file.readHeader(box.end, file.size(), &next) == Mp4BoxFile::Header::Ok)
                    enterTrack(file, lastTrak, 1, mdatAddr);
                break;
            }
            if (child.type == "trak") {
                lastTrak = child;
                if (++traks == 2) {
                    enterTrack(file, child, 2, mdatAddr);
                    break;
                }
            } else if (traks >= 1) {
                enterTrack(file, lastTrak, 1, mdatAddr);
                break;
            }
        }
        break;
    }
}

void GPSTool::enterTrack(Mp4BoxFile &file,
                         const Mp4BoxFile::Box &trak,
                         int trackNumber,
                         qint64 mdatAddr)
{
    // Track 1 is read from its first stsz, track 2 from its first stco (a
    // co64 is not looked at); stbl is walked no further.
    Mp4SampleTable track(file);
    if (!track.read(trak, Mp4SampleTable::Lookup::First)
        || !track.readSampleTable(trackNumber == 2 ? "stco" : "stsz"))
        return;
    const Mp4SampleTable::Boxes &boxes = track.boxes();
    if (trackNumber == 2) {
        if (!boxes.stco.type.isEmpty())
            readChunkOffsetMode(file, boxes.stco);
        return;
    }
    const Mp4BoxFile::Box &stsz = boxes.stsz;
    if (stsz.type.isEmpty())
        return;
    // The version-0 fields whatever the version, and 32-bit arithmetic, as
    // the cameras' own tools compute the rate; a zero duration gives no rate
    // rather than a division fault.
    quint32 timescale = 0;
    quint32 duration = 0;
    quint32 count = 0;
    if (!boxes.mdhd.type.isEmpty()) {
        file.readBe32(boxes.mdhd.content + 12, boxes.mdhd.end, &timescale);
        file.readBe32(boxes.mdhd.content + 16, boxes.mdhd.end, &duration);
    }
    file.readBe32(stsz.content + 8, stsz.end, &count);
    const quint32 fps = duration == 0 ? 0 : quint32(count * timescale) / duration;
    readSampleSizeMode(file, stsz, boxes.stbl, fps, mdatAddr);
}

void GPSTool::readSampleSizeMode(Mp4BoxFile &file,
                                 const Mp4BoxFile::Box &stsz,
                                 const Mp4BoxFile::Box &stbl,
                                 quint32 fps,
                                 qint64 mdatAddr)
{
    if (fps == 0)
        return;
    Mp4BoxFile::Table sizes(file, stsz.content + 8, stsz.content + 12, 4, stsz.end);
    quint32 uniformSize = 0;
    if (!sizes.hasCount() || !file.readBe32(stsz.content + 4, stsz.end, &uniformSize))
        return;
    const quint32 count = sizes.declared();
    // A table with one size for every sample lists no entries.
    const qint64 listed = uniformSize != 0 ? count : sizes.held();

    // The box right after the stsz holds the chunk offsets, whatever its
    // type; they are read as 32-bit values.
    Mp4BoxFile::Box stco;
    if (file.readHeader(stsz.end, stbl.end, &stco) != Mp4BoxFile::Header::Ok)
        return;
    Mp4BoxFile::Table offsets(file, stco.content + 4, stco.content + 8, 4, stco.end);
    const qint64 chunks = offsets.held();

    QVector<quint32> lastFrameSizes;
    for (qint64 k = 1; k * fps <= qint64(count) && lastFrameSizes.size() < maxRecords; ++k) {
        const qint64 index = k * fps - 1;
        if (index >= listed || 30 * k - 1 >= chunks)
            break;
        quint32 size = uniformSize;
        if (size == 0) {
            size = sizes.u32(index);
            if (!sizes.ok())
                break;
        }
        SAMPLE_DEBUG.noquote() << "idx:" << k << "addr:" << size;
        lastFrameSizes.append(size);
    }
    TOOL_DEBUG.noquote() << "size:" << (stco.declaredSize - 8) / 4
                         << "chFlag:" << QString::fromLatin1(stco.type)
                         << "stsz_addr:" << stsz.content << "mdat_addr:" << mdatAddr
                         << "ftell(fd):" << stco.content;

    QVector<quint32> blocks;
    for (int i = 0; i < lastFrameSizes.size(); ++i) {
        // The offset of the chunk of the second's last frame.
        const quint32 offset = offsets.u32(30 * qint64(i + 1) - 1);
        if (!offsets.ok())
            break;
        // The end of the second's last frame, rounded up to 32 KiB.
        blocks.append((lastFrameSizes[i] + offset + 0x7FFFu) & 0xFFFF8000u);
    }
    QByteArray bytes;
    for (quint32 block : blocks) {
        // A block past the end of the file reads as zeros: it keeps its
        // second so the later samples stay on theirs.
        file.readZeroFilled(qint64(block) + 48, TelemetryFormats::layoutASize, &bytes);
        acceptSample(TelemetryFormats::decodeLayoutA(bytes, true, false));
        ++secondIndex;
    }
}

void GPSTool::readChunkOffsetMode(Mp4BoxFile &file, const Mp4BoxFile::Box &stco)
{
    Mp4BoxFile::Table offsets(file, stco.content + 4, stco.content + 8, 4, stco.end);
    if (!offsets.hasCount())
        return;
    const qint64 count = qMin<qint64>(offsets.held(), maxRecords);
    QByteArray bytes;
    for (qint64 i = 0; i < count; ++i) {
        const quint32 offset = offsets.u32(i);
        if (!offsets.ok())
            return;
        // Past the end of the file: zeros, still on its own second.
        file.readZeroFilled(qint64(offset) + 65536 + 48, TelemetryFormats::layoutASize, &bytes);
        acceptSample(TelemetryFormats::decodeLayoutA(bytes, true, false));
        ++secondIndex;
    }
}

void GPSTool::readGpsBox(const QString &path)
{
    TOOL_DEBUG.noquote() << path;
    Mp4BoxFile file(path);
    if (!file.open()) {
        TOOL_DEBUG << "跳出解析1";
        return;
    }
    Mp4BoxFile::Walk top(file, 0, file.size());
    Mp4BoxFile::Box box;
    while (top.next(&box)) {
        if (box.type != "moov")
            continue;
        // Only the "gps " child is needed: it is read alone instead of
        // loading the whole moov.
        Mp4BoxFile::Walk children(file, box);
        Mp4BoxFile::Box child;
        while (children.next(&child)) {
            if (child.type == "gps ") {
                TOOL_DEBUG << "gps box has";
                readGpsBoxEntries(file, child);
            }
        }
    }
    if (top.stop() == Mp4BoxFile::Header::Bad) {
        TOOL_DEBUG << "boxData init fail";
        return;
    }
    TOOL_DEBUG << "跳出解析2";
}

void GPSTool::readGpsBoxEntries(Mp4BoxFile &file, const Mp4BoxFile::Box &box)
{
    // The count and the entries lie where they would after an 8-byte
    // header, whatever the header's size.
    Mp4BoxFile::Table entries(file, box.start + 12, box.start + 16, 8, box.end);
    if (!entries.hasCount())
        return;
    TOOL_DEBUG.noquote() << "gpsNumg个数:" << entries.declared();
    const qint64 count = qMin<qint64>(entries.held(), maxRecords);
    // An entry's marker (at its offset + 12) and record lie in one span: the
    // entries are read several spans to a system call.
    constexpr int markerAt = 12;
    constexpr int spanBytes = 36 + TelemetryFormats::gpsBoxRecordSize;
    constexpr int entriesAtOnce = 16;
    QByteArray spans(entriesAtOnce * spanBytes, Qt::Uninitialized);
    Mp4BoxFile::Read reads[entriesAtOnce];
    for (qint64 first = 0; first < count; first += entriesAtOnce) {
        const int m = int(qMin<qint64>(entriesAtOnce, count - first));
        for (int k = 0; k < m; ++k) {
            const qint64 entry = entries.u32(first + k);
            reads[k] = {entry + markerAt, spans.data() + k * spanBytes, spanBytes, 0};
        }
        if (!entries.ok())
            return;
        file.readMany(reads, m);
        for (int k = 0; k < m; ++k) {
            // A record past the end of the file reads as zeros and still
            // takes its second, so the later samples stay on theirs.
            const QByteArray bytes = gpsBoxRecord(reads[k], file.size());
            if (TelemetryFormats::isLayoutB(bytes))
                acceptSample(TelemetryFormats::decodeLayoutB(bytes));
            else
                acceptSample(TelemetryFormats::decodeLayoutA(
                    bytes.left(TelemetryFormats::layoutASize), false, true));
            ++secondIndex;
        }
    }
}
