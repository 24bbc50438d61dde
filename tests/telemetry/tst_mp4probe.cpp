// The MP4 index reader against libavformat on the generated recordings and
// on damaged ones: the same answers, or a refusal that sends the caller to
// libavformat, never a different answer.
#include "telemetry/IndexedPackets.h"
#include "telemetry/Mp4Probe.h"
#include "telemetry/Mp4SampleTable.h"
#include "tests/fixtures/FixtureTracks.h"
#include "tests/fixtures/Mp4Box.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// The routing facts as GPSTool reads them from libavformat.
std::optional<MediaProbe> libavProbe(const QString &path)
{
    // avformat_open_input allocates the context when it is handed a null pointer and frees it
    // again on failure, so the close guard is set only after a successful open.
    AVFormatContext *ctx = nullptr;
    if (avformat_open_input(&ctx, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return std::nullopt;
    // From here on, the guard closes the input on every return, including the early one when
    // stream info can't be found.
    const auto close = qScopeGuard([&ctx] { avformat_close_input(&ctx); });
    // Stream info can fill in codec parameters, duration and frame rates by reading some packets.
    // A failure here counts as a refusal, the same as a failed open.
    if (avformat_find_stream_info(ctx, nullptr) < 0)
        return std::nullopt;
    MediaProbe probe;
    probe.ok = true;
    // libavformat gives the duration in AV_TIME_BASE units, which are microseconds, hence the
    // field's name.
    probe.durationUs = ctx->duration;
    // When the container has no creation_time entry, creationTime keeps its default, which
    // Mp4Probe must then match.
    if (const AVDictionaryEntry *made = av_dict_get(ctx->metadata, "creation_time", nullptr, 0))
        probe.creationTime = QString::fromUtf8(made->value);
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream *st = ctx->streams[i];
        const AVCodecParameters *par = st->codecpar;
        MediaStream s;
        // Attachments and any type not listed here become Other, so the kinds compared can come
        // only from these five.
        switch (par->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
            s.kind = MediaStream::Kind::Video;
            break;
        case AVMEDIA_TYPE_AUDIO:
            s.kind = MediaStream::Kind::Audio;
            break;
        case AVMEDIA_TYPE_DATA:
            s.kind = MediaStream::Kind::Data;
            break;
        case AVMEDIA_TYPE_SUBTITLE:
            s.kind = MediaStream::Kind::Subtitle;
            break;
        default:
            s.kind = MediaStream::Kind::Other;
            break;
        }
        s.id = st->id;
        s.codecName = QString::fromLatin1(avcodec_get_name(par->codec_id));
        s.profile = par->profile;
        // highProfile is set only when the decoder publishes a profile table and this stream's
        // profile number has an entry there named exactly "High". Otherwise it keeps its default.
        if (const AVCodec *decoder = avcodec_find_decoder(par->codec_id);
            decoder && decoder->profiles) {
            // A decoder's profile table ends with an entry whose profile is FF_PROFILE_UNKNOWN.
            for (const AVProfile *p = decoder->profiles; p->profile != FF_PROFILE_UNKNOWN; ++p) {
                if (p->profile == par->profile) {
                    s.highProfile = p->name && QLatin1String(p->name) == QLatin1String("High");
                    break;
                }
            }
        }
        s.width = par->width;
        s.height = par->height;
        s.bitRate = par->bit_rate;
        // These are the stream's own counts and average rate as libavformat reports them, so
        // Mp4Probe must give the same values, including zeros, for streams where they are not set.
        s.frames = st->nb_frames;
        s.frameRateNum = st->avg_frame_rate.num;
        s.frameRateDen = st->avg_frame_rate.den;
        probe.streams.append(s);
    }
    return probe;
}

// The packets libavformat reads of one stream, and the first headBytes of
// each into heads.
QVector<SampleRef> libavPackets(const QString &path,
                                int streamIndex,
                                QByteArrayList *heads = nullptr,
                                int headBytes = 0)
{
    // An open or stream-info failure gives an empty vector, which looks the same as a stream with
    // no packets.
    QVector<SampleRef> packets;
    AVFormatContext *ctx = nullptr;
    if (avformat_open_input(&ctx, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return packets;
    const auto close = qScopeGuard([&ctx] { avformat_close_input(&ctx); });
    if (avformat_find_stream_info(ctx, nullptr) < 0)
        return packets;
    // Discarding every other stream keeps the demuxer from handing them out. The stream_index
    // check in the loop still filters whatever else arrives.
    for (unsigned i = 0; i < ctx->nb_streams; ++i)
        ctx->streams[i]->discard = int(i) == streamIndex ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    AVPacket *packet = av_packet_alloc();
    // The loop ends at end of file and also at the first read error, so a damaged file yields the
    // packets before the damage.
    while (av_read_frame(ctx, packet) >= 0) {
        if (packet->stream_index == streamIndex) {
            // pos is the packet's byte offset in the file, and size is its length. Together they
            // give the offset and size that Mp4Probe::samples must match.
            packets.append({packet->pos, packet->size});
            // Each head holds min(size, headBytes) bytes. With the default headBytes of 0, every
            // head is empty.
            if (heads)
                heads->append(QByteArray(reinterpret_cast<const char *>(packet->data),
                                         qMin(packet->size, headBytes)));
        }
        // Each packet is unreferenced before av_read_frame fills the same AVPacket again.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return packets;
}

// Flattening a probe to one line per stream lets a single QCOMPARE show the first field where
// Mp4Probe and libavformat differ.
QString describe(const MediaProbe &p)
{
    QString text
        = QString("ok=%1 duration=%2 created=%3\n").arg(p.ok).arg(p.durationUs).arg(p.creationTime);
    for (const MediaStream &s : p.streams) {
        text += QString("kind=%1 id=%2 codec=%3 profile=%4 high=%5 %6x%7 rate=%8 frames=%9 "
                        "fps=%10/%11\n")
                    .arg(int(s.kind))
                    .arg(s.id)
                    .arg(s.codecName)
                    .arg(s.profile)
                    .arg(s.highProfile)
                    .arg(s.width)
                    .arg(s.height)
                    .arg(s.bitRate)
                    .arg(s.frames)
                    .arg(s.frameRateNum)
                    .arg(s.frameRateDen);
    }
    return text;
}

// The 32-bit field at offset bytes after the payload start of the first
// (or last) box of type.
QByteArray withField(QByteArray mp4, const char *type, int offset, quint32 value, bool last = false)
{
    // With last, the search runs from the end of the file. Otherwise it starts at the top-level
    // moov box, so the same four letters appearing earlier, such as inside mdat, are not hit.
    const int at = last ? mp4.lastIndexOf(type) : mp4.indexOf(type, topLevelBox(mp4, "moov"));
    // A type that is not found gives -1, and the file is then returned unchanged. Offset 0 is
    // skipped too, because a box's size always comes before its type.
    if (at > 0)
        setBe32(&mp4, at + 4 + offset, value);
    return mp4;
}

Mp4Box leaf(const char *type, const QByteArray &payload)
{
    // A leaf box carries only a type and raw payload bytes.
    Mp4Box box;
    box.type = type;
    box.payload = payload;
    return box;
}

Mp4Box container(const char *type, const QVector<Mp4Box> &children)
{
    Mp4Box box;
    box.type = type;
    // A container box carries children instead of a payload.
    box.container = true;
    box.children = children;
    return box;
}

// Big-endian 32-bit words: a full box's version and flags, counts, entries.
QByteArray words(std::initializer_list<quint32> values)
{
    QByteArray out;
    // Each value becomes four big-endian bytes, so n values make 4n bytes.
    for (quint32 value : values)
        putBe32(&out, value);
    return out;
}

// Version 1: a 64-bit duration.
const QByteArray trackClock = words({0x01000000, 0, 0, 0, 0, 1000, 1, 50, 0});
// A 16-byte sample entry: its size, the type gpmd, then six reserved zero bytes and
// data_reference_index 1 spread over the two words.
const QByteArray trackEntry = words({16}) + "gpmd" + words({0, 1});

// A track whose samples lie in a 200-byte mdat at offset 8 and whose trak
// starts at 208, with the stbl children given.
QByteArray trackFile(const QVector<Mp4Box> &tables)
{
    // The hdlr payload: version and flags, pre_defined, the handler type "meta", three reserved
    // words, and a single zero byte as an empty name.
    const QByteArray hdlr = words({0, 0}) + "meta" + words({0, 0, 0}) + QByteArray(1, '\0');
    // stsd holds version and flags, an entry count of 1, and the one sample entry. The tables
    // given follow it in the order passed, which matters when a table type repeats.
    QVector<Mp4Box> stbl = {leaf("stsd", words({0, 1}) + trackEntry)};
    stbl += tables;
    const Mp4Box trak = container("trak",
                                  {container("mdia",
                                             {leaf("mdhd", trackClock), leaf("hdlr", hdlr),
                                              container("minf", {container("stbl", stbl)})})});
    // With its 8-byte header, the 200-byte mdat covers file offsets 8 to 207. The file byte at 8 +
    // k has the value k.
    QByteArray mdat;
    for (int i = 0; i < 200; ++i)
        mdat.append(char(i));
    return leaf("mdat", mdat).serialize() + trak.serialize();
}

// The samples of that track as offset:size@decode time, or "refused".
QString samplesOf(Mp4SampleTable &table,
                  const Mp4BoxFile::Box &trak,
                  Mp4SampleTable::Lookup lookup,
                  int max)
{
    // read must succeed before readSampleTable is tried. A failure in either step, or a nullopt
    // from samples, prints as "refused".
    if (!table.read(trak, lookup) || !table.readSampleTable())
        return "refused";
    // max caps how many samples are returned.
    const std::optional<QVector<Mp4SampleTable::Sample>> samples = table.samples(max);
    if (!samples)
        return "refused";
    QStringList out;
    for (const Mp4SampleTable::Sample &s : *samples)
        out << QString("%1:%2@%3").arg(s.offset).arg(s.size).arg(s.decodeTime);
    return out.join(' ');
}

} // namespace

class TestMp4Probe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probeMatchesLibav_data();
    void probeMatchesLibav();
    void everyWayOfReadingAgrees_data();
    void everyWayOfReadingAgrees();
    void sampleTables_data();
    void sampleTables();
    void repeatedTables_data();
    void repeatedTables();

private:
    // All recordings, damaged copies and per-test files are written to this temporary directory,
    // which is removed along with the test object.
    QTemporaryDir m_dir;
};

void TestMp4Probe::initTestCase()
{
    // Silencing libav keeps its complaints about the damaged files out of the test output.
    av_log_set_level(AV_LOG_QUIET);
    QVERIFY(m_dir.isValid());
    // makeAllRecordings returns an empty string on success and an error text otherwise, which the
    // comparison then shows.
    QCOMPARE(makeAllRecordings(m_dir.path()), QString());
    RecordingFactory factory(m_dir.path());
    const QVector<FixtureSample> drive = tripDrive(0, 3);
    QVERIFY2(factory.makePlain("plain.mov", 2, false), qPrintable(factory.error()));
    QVector<FixtureSample> tenPerSecond;
    // Each drive sample is repeated ten times, matching the rate of 10 given to makeBinaryStream.
    for (const FixtureSample &s : drive)
        tenPerSecond << QVector<FixtureSample>(10, s);
    QVERIFY2(factory.makeBinaryStream("binary-second-together.mp4", tenPerSecond, 10, true),
             qPrintable(factory.error()));
    QVERIFY2(factory.makePlain("plain-audio.mov", 2, true), qPrintable(factory.error()));
    QVector<FixtureSample> twice;
    // Each sample is doubled to match the rate of 2 used for hevc-binary.mp4 below.
    for (const FixtureSample &s : drive)
        twice << s << s;
    // The encoder setting applies to the recordings made after this line, so the four hevc files
    // are encoded with libx265.
    factory.setEncoder("libx265");
    QVERIFY2(
        factory.makeGpsBox("hevc-gpsbox.mp4", drive, RecordingFactory::GpsBoxForm::LayoutB, true),
        qPrintable(factory.error()));
    QVERIFY2(factory.makeBinaryStream("hevc-binary.mp4", twice, 2), qPrintable(factory.error()));
    QVERIFY2(factory.makeTextStream("hevc-text.mp4", drive), qPrintable(factory.error()));
    QVERIFY2(factory.makePlain("hevc-plain.mov", 2, false), qPrintable(factory.error()));

    // The binary and text stream fixtures are the sources for the damaged copies below.
    const QByteArray good = readAll(factory.path(FixtureNames::binaryStream));
    const QByteArray text = readAll(factory.path(FixtureNames::textStream));
    QVERIFY(!good.isEmpty() && !text.isEmpty());
    const int moov = topLevelBox(good, "moov");
    QVERIFY(moov > 0);
    // Each entry is a damaged copy of a source file. no-moov keeps only the bytes before moov, and
    // moov-cut drops the second half of the file from moov on. not-ftyp-first starts at the size
    // field of mdat, so the file no longer begins with ftyp.
    const QVector<QPair<QString, QByteArray>> hostile = {
        {"tracks-0.mp4", withTrackCount(good, 0)},
        {"tracks-3.mp4", withTrackCount(good, 3)},
        {"tracks-70.mp4", withTrackCount(text, 70)},
        {"no-moov.mp4", good.left(moov)},
        {"moov-cut.mp4", good.left(moov + (good.size() - moov) / 2)},
        {"moov-size-huge.mp4", withField(good, "moov", -4, 0x7FFFFFF0)},
        {"ctime-zero.mp4", withField(good, "mvhd", 4, 0)},
        {"ctime-unix.mp4", withField(good, "mvhd", 4, 1682942400)},
        {"stsz-count-huge.mp4", withField(good, "stsz", 8, 0x7FFFFFFF, true)},
        {"sample-size-huge.mp4", withField(good, "stsz", 12, 0x7FFFFFFF, true)},
        {"stts-count-short.mp4", withField(good, "stts", 8, 3, true)},
        {"stco-past-end.mp4", withField(good, "stco", 8, 0xFFFFFF00, true)},
        {"stsc-past-chunks.mp4", withField(good, "stsc", 8, 0x7FFF, true)},
        {"mvhd-timescale-zero.mp4", withField(good, "mvhd", 16, 0)},
        {"not-ftyp-first.mp4", good.mid(good.indexOf("mdat") - 4)},
    };
    // The isEmpty check catches a copy whose slice or edit came out empty before it is written.
    for (const auto &file : hostile)
        QVERIFY(!file.second.isEmpty() && writeAll(m_dir.filePath(file.first), file.second));
}

void TestMp4Probe::probeMatchesLibav_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("camera"); // a camera recording Mp4Probe must answer itself
    // Rows named here are camera recordings that Mp4Probe must answer itself. Any other row may be
    // refused, but it must not be answered differently from libavformat.
    const QStringList cameras = {FixtureNames::gpsBoxA264,
                                 FixtureNames::gpsBoxA,
                                 FixtureNames::gpsBoxB,
                                 FixtureNames::blockSampleSize,
                                 FixtureNames::blockChunkOffset,
                                 FixtureNames::textStream,
                                 FixtureNames::binaryStream,
                                 "binary-second-together.mp4",
                                 "plain.mov",
                                 "plain-audio.mov",
                                 "hevc-gpsbox.mp4",
                                 "hevc-binary.mp4",
                                 "hevc-text.mp4",
                                 "hevc-plain.mov",
                                 "ctime-zero.mp4",
                                 "ctime-unix.mp4"};
    QDirIterator files(m_dir.path(), QDir::Files);
    QStringList paths;
    while (files.hasNext())
        paths << files.next();
    // Saved fuzzing inputs from the source tree, in any subdirectory, join the generated files.
    QDirIterator regressions(QStringLiteral(KELMORA_SOURCE_DIR "/fuzz/regressions"), {"*.mp4"},
                             QDir::Files, QDirIterator::Subdirectories);
    while (regressions.hasNext())
        paths << regressions.next();
    // Sorting keeps the row order stable from run to run.
    paths.sort();
    for (const QString &path : qAsConst(paths)) {
        // The parent directory is part of the row name so that files with the same name in
        // different regression folders get distinct rows.
        const QString name = QFileInfo(path).dir().dirName() + "/" + QFileInfo(path).fileName();
        QTest::newRow(qPrintable(name)) << path << cameras.contains(QFileInfo(path).fileName());
    }
}

void TestMp4Probe::probeMatchesLibav()
{
    QFETCH(QString, path);
    QFETCH(bool, camera);
    const std::optional<MediaProbe> mine = Mp4Probe::probe(path);
    const std::optional<MediaProbe> libav = libavProbe(path);
    if (camera)
        QVERIFY2(mine && mine->ok, "a camera recording was refused");
    // A nullopt from Mp4Probe is a refusal that sends the caller to libavformat, so there is
    // nothing to compare.
    if (!mine)
        return;
    // When libavformat can't open a file, Mp4Probe may still return a probe, but only one marked
    // not ok.
    if (!libav) {
        QVERIFY2(!mine->ok, "libavformat refuses what Mp4Probe answered");
        return;
    }
    QCOMPARE(describe(*mine), describe(*libav));

    for (int i = 0; i < mine->streams.size(); ++i) {
        const MediaStream::Kind kind = mine->streams[i].kind;
        // Only data and subtitle streams have their packets checked against libavformat.
        if (kind != MediaStream::Kind::Data && kind != MediaStream::Kind::Subtitle)
            continue;
        // The cap of 1000000 is far above any fixture's packet count, so every packet is listed.
        const std::optional<QVector<SampleRef>> refs = Mp4Probe::samples(path, i, 1000000);
        if (camera)
            QVERIFY2(refs, "the packets of a camera recording were refused");
        if (!refs)
            continue;
        // Read straight from the file (runs of adjacent packets at once),
        // the packets hold what libavformat reads.
        constexpr int headBytes = 200;
        QByteArrayList theirs;
        const QVector<SampleRef> packets = libavPackets(path, i, &theirs, headBytes);
        // Each packet must match libavformat's in both offset and size, in the same order.
        QCOMPARE(refs->size(), packets.size());
        for (int k = 0; k < packets.size(); ++k) {
            QCOMPARE(refs->at(k).offset, packets[k].offset);
            QCOMPARE(refs->at(k).size, packets[k].size);
        }
        // The one open file is read three times, once in each way of reading.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // One run at a time, in batches, and read ahead on a second thread,
        // each from the first packet.
        constexpr int never = std::numeric_limits<int>::max();
        // A threshold of never turns that mode off, and 0 turns it on from the first packet. The
        // three pairs are plain reading, batched reading, and read-ahead on a second thread.
        for (const auto &[batchedFrom, aheadFrom] :
             {std::pair {never, never}, {0, never}, {never, 0}}) {
            QByteArrayList mine;
            IndexedPackets::read(
                file, *refs, headBytes,
                [&mine](const char *data, int size) { mine.append(QByteArray(data, size)); },
                batchedFrom, aheadFrom);
            // Every way of reading must deliver the same first 200 bytes of each packet that
            // libavformat read.
            QCOMPARE(mine, theirs);
        }
        // A cap of 2 returns the first two packets, or all of them when the stream has fewer.
        const std::optional<QVector<SampleRef>> few = Mp4Probe::samples(path, i, 2);
        QVERIFY(few && few->size() == qMin(2, packets.size()));
    }
}

void TestMp4Probe::everyWayOfReadingAgrees_data()
{
    // endAt picks the case: 0 reads the whole stream, 1 cuts the file mid-way through the last
    // packet, 2 adds one packet past the end, 3 gives packet 3100 a size of -1, and 4 moves packet
    // 2000 past the end. A pauseEvery of 0 never pauses.
    QTest::addColumn<int>("endAt");
    QTest::addColumn<int>("pauseEvery");
    // Packets run to the end of the file, end at a cut packet or at one past
    // the end (the last, or one before others), or stop at a packet of no
    // size; a sink that pauses now and then lets the reader fill the ring and
    // sleep.
    QTest::newRow("whole stream") << 0 << 0;
    QTest::newRow("whole stream, slow sink") << 0 << 700;
    QTest::newRow("cut at the end of the file") << 1 << 0;
    QTest::newRow("past the end of the file") << 2 << 0;
    QTest::newRow("unsized packet") << 3 << 1000;
    QTest::newRow("a packet past the end before others") << 4 << 0;
}

void TestMp4Probe::everyWayOfReadingAgrees()
{
    QFETCH(int, endAt);
    QFETCH(int, pauseEvery);
    constexpr int headBytes = 48;
    // Chunks of adjacent packets (small and over the head) between gaps.
    QVector<SampleRef> refs;
    qint64 at = 0;
    for (int i = 0; i < 5000; ++i) {
        // Every seventh packet, starting at i = 3, is 90 bytes, longer than the 48-byte head. The
        // rest are 10 to 40 bytes.
        const int size = i % 7 == 3 ? 90 : 10 + i % 31;
        refs.append({at, size});
        // After every fifth packet comes a gap of 1000 to 1012 bytes. Packets 0 to 4 sit at
        // offsets 0, 10, 21, 33 and 123. Packet 4 ends at 137, and adding 1000 + 4 places packet 5
        // at 1141.
        at += size + (i % 5 == 4 ? 1000 + i % 13 : 0);
    }
    QByteArray bytes(int(at), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 251);
    if (endAt == 1)
        bytes.resize(int(refs.last().offset + refs.last().size / 2));
    if (endAt == 2)
        refs.append({at + 4096, 20});
    if (endAt == 3)
        refs[3100].size = -1;
    if (endAt == 4)
        refs[2000] = {at + 4096, 20};
    const QString path = m_dir.filePath("packets.bin");
    QVERIFY(writeAll(path, bytes));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    constexpr int never = std::numeric_limits<int>::max();
    const auto readAs = [&](int batchedFrom, int aheadFrom) {
        QByteArrayList packets;
        IndexedPackets::read(
            file, refs, headBytes,
            [&](const char *data, int size) {
                packets.append(QByteArray(data, size));
                // A 2 ms sleep every pauseEvery packets slows the sink, so read-ahead runs ahead
                // of it.
                if (pauseEvery && packets.size() % pauseEvery == 0)
                    QThread::msleep(2);
            },
            batchedFrom, aheadFrom);
        return packets;
    };
    // Reading on this thread, neither batched nor ahead, is the result the other two must match.
    const QByteArrayList onThisThread = readAs(never, never);
    const QByteArrayList ahead = readAs(never, 0);
    QCOMPARE(ahead.size(), onThisThread.size());
    QCOMPARE(ahead, onThisThread);
    const QByteArrayList batched = readAs(0, never);
    QCOMPARE(batched.size(), onThisThread.size());
    QCOMPARE(batched, onThisThread);
    // The packet added past the end in case 2 is dropped, leaving 5000. In case 1 the 5000th
    // packet is the shortened one.
    QCOMPARE(onThisThread.size(), endAt == 3 ? 3100 : endAt == 4 ? 2000 : 5000);
    if (endAt == 1)
        QCOMPARE(onThisThread.last().size(), refs.last().size / 2);
}

void TestMp4Probe::sampleTables_data()
{
    // The tables of one track whose samples lie in a 200-byte mdat at offset
    // 8; samples listed as offset:size@decode time, or "refused".
    QTest::addColumn<QByteArray>("sizeBox"); // stsz or stz2, type first
    QTest::addColumn<QByteArray>("chunkRuns");
    QTest::addColumn<QByteArray>("offsetBox"); // stco or co64, type first
    QTest::addColumn<QByteArray>("timeRuns");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("expected");

    // stsz: version and flags, a common size of 0 so each sample has its own entry, a count of 5,
    // then the sizes 4, 6, 8, 10 and 12.
    const QByteArray fiveSizes = "stsz" + words({0, 0, 5, 4, 6, 8, 10, 12});
    // stsc: two runs. From chunk 1 there are 2 samples a chunk, and from chunk 3 there is 1, all
    // with sample description 1.
    const QByteArray twoThenOne = words({0, 2, 1, 2, 1, 3, 1, 1});
    // stco: three chunks, at offsets 20, 100 and 150, all inside the mdat.
    const QByteArray threeChunks = "stco" + words({0, 3, 20, 100, 150});
    // stts: 3 samples of duration 10, then 2 of duration 20, giving decode times 0, 10, 20, 30 and
    // 50.
    const QByteArray times = words({0, 2, 3, 10, 2, 20});
    // Chunk 1 at offset 20 holds the 4-byte sample at 20 and the 6-byte sample at 24. Chunk 2 at
    // 100 holds 8 bytes at 100 and 10 at 108, and chunk 3 holds the 12 bytes at 150.
    const QString resolved = "20:4@0 24:6@10 100:8@20 108:10@30 150:12@50";
    QTest::newRow("runs of two and one sample a chunk")
        << fiveSizes << twoThenOne << threeChunks << times << 100 << resolved;
    QTest::newRow("capped, every sample still checked")
        << fiveSizes << twoThenOne << threeChunks << times << 2 << "20:4@0 24:6@10";
    // A high word of 0 leaves each 64-bit offset equal to its 32-bit one.
    QTest::newRow("64-bit chunk offsets")
        << fiveSizes << twoThenOne << "co64" + words({0, 3, 0, 20, 0, 100, 0, 150}) << times << 100
        << resolved;
    // Read as 32 bits, the offset would be 100, inside the file.
    QTest::newRow("64-bit chunk offset past the file")
        << fiveSizes << twoThenOne << "co64" + words({0, 3, 0, 20, 1, 100, 0, 150}) << times << 100
        << "refused";
    // stz2: version and flags, a word holding the field size of 8 in its low byte, a count of 5,
    // then one byte per size.
    QTest::newRow("8-bit sizes") << "stz2" + words({0, 8, 5}) + QByteArray::fromHex("0406080a0c")
                                 << twoThenOne << threeChunks << times << 100 << resolved;
    QTest::newRow("16-bit sizes") << "stz2" + words({0, 16, 5})
            + QByteArray::fromHex("000400060008000a000c")
                                  << twoThenOne << threeChunks << times << 100 << resolved;
    // A common size of 3 with no table makes every sample 3 bytes, so the second sample of each
    // chunk starts 3 bytes after the first.
    QTest::newRow("one size for every sample")
        << "stsz" + words({0, 3, 5}) << twoThenOne << threeChunks << times << 100
        << "20:3@0 23:3@10 100:3@20 103:3@30 150:3@50";
    // The count of 6 exceeds the 5 sizes present.
    QTest::newRow("more sizes claimed than the box holds")
        << "stsz" + words({0, 0, 6, 4, 6, 8, 10, 12}) << twoThenOne << threeChunks << times << 100
        << "refused";
    QTest::newRow("more offsets claimed than the box holds")
        << fiveSizes << twoThenOne << "stco" + words({0, 4, 20, 100, 150}) << times << 100
        << "refused";
    // One run covers only 4 of the 5 samples.
    QTest::newRow("time runs short of the samples")
        << fiveSizes << twoThenOne << threeChunks << words({0, 1, 4, 10}) << 100 << "refused";
    QTest::newRow("first run not at chunk 1")
        << fiveSizes << words({0, 1, 2, 2, 1}) << threeChunks << times << 100 << "refused";
    // The second run restarts at chunk 1 instead of coming after the first run's chunk.
    QTest::newRow("runs falling") << fiveSizes << words({0, 2, 1, 2, 1, 1, 1, 1}) << threeChunks
                                  << times << 100 << "refused";
    QTest::newRow("run naming a chunk past the last")
        << fiveSizes << words({0, 2, 1, 2, 1, 4, 1, 1}) << threeChunks << times << 100 << "refused";
    // One sample a chunk across three chunks accounts for only 3 of the 5 samples.
    QTest::newRow("chunks too few for the samples")
        << fiveSizes << words({0, 1, 1, 1, 1}) << threeChunks << times << 100 << "refused";
    // Even with a cap of 2, the third chunk's offset far beyond the file causes a refusal.
    QTest::newRow("sample past the end of the file")
        << fiveSizes << twoThenOne << "stco" + words({0, 3, 20, 100, 0x10000000}) << times << 2
        << "refused";
}

void TestMp4Probe::sampleTables()
{
    QFETCH(QByteArray, sizeBox);
    QFETCH(QByteArray, chunkRuns);
    QFETCH(QByteArray, offsetBox);
    QFETCH(QByteArray, timeRuns);
    QFETCH(int, max);
    QFETCH(QString, expected);

    const QString path = m_dir.filePath("tables.mp4");
    // stts, the size box, stsc and the offset box follow stsd in that order.
    QVERIFY(
        writeAll(path,
                 trackFile({leaf("stts", timeRuns), leaf(sizeBox.left(4), sizeBox.mid(4)),
                            leaf("stsc", chunkRuns), leaf(offsetBox.left(4), offsetBox.mid(4))})));
    Mp4BoxFile file(path);
    QVERIFY(file.open());
    Mp4BoxFile::Box trak;
    // trackFile places the trak at offset 208, right after the mdat.
    QCOMPARE(file.readHeader(208, file.size(), &trak), Mp4BoxFile::Header::Ok);
    Mp4SampleTable table(file);
    // Strict lookup is used here, so any inconsistency in the tables must refuse.
    QCOMPARE(samplesOf(table, trak, Mp4SampleTable::Lookup::Strict, max), expected);
    // The test expects these track facts on every row, refused ones included.
    QCOMPARE(table.handlerType(), QByteArray("meta"));
    QCOMPARE(table.sampleEntryType(), QByteArray("gpmd"));
    QCOMPARE(table.sampleEntry(), trackEntry);
    QCOMPARE(table.timescale(), quint32(1000));
    // The duration is 2^32 + 50, from the high word 1 and low word 50 in trackClock.
    QCOMPARE(table.duration(), (quint64(1) << 32) + 50);
}

void TestMp4Probe::repeatedTables_data()
{
    QTest::addColumn<QByteArray>("repeated"); // a further table after the usual ones, type first
    QTest::addColumn<QString>("strict");
    QTest::addColumn<QString>("firstFound");
    // The usual tables give times 0, 10 and 20. Chunk 1 at 20 holds samples of 4 and 6 bytes, and
    // chunk 2 at 100 holds the 8-byte sample.
    const QString resolved = "20:4@0 24:6@10 100:8@20";
    // As libavformat, strict lookup refuses a track with a table twice; the
    // cameras' tools take the first.
    QTest::newRow("second stco") << "stco" + words({0, 2, 30, 110}) << "refused" << resolved;
    QTest::newRow("co64 beside stco")
        << "co64" + words({0, 2, 0, 30, 0, 110}) << "refused" << resolved;
    QTest::newRow("stz2 beside stsz")
        << "stz2" + words({0, 8, 3}) + QByteArray("\x01\x01\x01") << "refused" << resolved;
    QTest::newRow("second stts") << "stts" + words({0, 1, 3, 1}) << "refused" << resolved;
    // sgpd is not a sample table, so both lookups read the track as usual.
    QTest::newRow("a box of another kind") << "sgpd" + words({0, 0}) << resolved << resolved;
}

void TestMp4Probe::repeatedTables()
{
    QFETCH(QByteArray, repeated);
    QFETCH(QString, strict);
    QFETCH(QString, firstFound);
    const QString path = m_dir.filePath("repeated.mp4");
    // The repeated box comes last, so the usual table is the first of its kind found.
    QVERIFY(writeAll(path,
                     trackFile({leaf("stts", words({0, 2, 2, 10, 1, 0})),
                                leaf("stsz", words({0, 0, 3, 4, 6, 8})),
                                leaf("stsc", words({0, 2, 1, 2, 1, 2, 1, 1})),
                                leaf("stco", words({0, 2, 20, 100})),
                                leaf(repeated.left(4), repeated.mid(4))})));
    Mp4BoxFile file(path);
    QVERIFY(file.open());
    Mp4BoxFile::Box trak;
    QCOMPARE(file.readHeader(208, file.size(), &trak), Mp4BoxFile::Header::Ok);
    Mp4SampleTable table(file);
    QCOMPARE(samplesOf(table, trak, Mp4SampleTable::Lookup::Strict, 100), strict);
    // The same Mp4SampleTable is read a second time, this time with First lookup.
    QCOMPARE(samplesOf(table, trak, Mp4SampleTable::Lookup::First, 100), firstFound);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestMp4Probe)
#include "tst_mp4probe.moc"
