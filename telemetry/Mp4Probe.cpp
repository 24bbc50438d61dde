/*
 * Reads an MP4 file's index by walking its boxes directly, to describe its streams and list a
 * stream's packets as libavformat would, and returns nullopt for any layout the code leaves to
 * libavformat. Reader walks the top-level boxes through Mp4BoxFile, checks the single moov, and
 * parses mvhd and each trak (through Mp4SampleTable) into a Movie of Tracks. The H.264/HEVC
 * parameter sets and the AAC esds are decoded here too. Mp4Probe::index runs one Reader on first
 * use and caches its Movie for media() and packets(). Payload bounds each field read, and its
 * failure flag is sticky, so a run of reads is checked once at the end.
 */
#include "telemetry/Mp4Probe.h"

#include "app/Helpers.h"
#include "telemetry/LibavProbe.h"
#include "telemetry/Mp4BoxFile.h"
#include "telemetry/Mp4SampleTable.h"

#include <QDateTime>
#include <QHash>
#include <QtEndian>
#include <limits>
#include <numeric>

namespace {

// The index of a camera recording is well below these; anything larger goes
// to libavformat, which copes with it.
constexpr qint64 kMaxMoovBytes = 64 * 1024 * 1024;
// A walk that reaches this many top-level boxes is abandoned, so a file of tiny boxes cannot make
// read() loop for long.
constexpr int kMaxTopLevelBoxes = 100000;
// Seconds from 1904-01-01 (MP4 epoch) to 1970-01-01.
constexpr qint64 kMp4Epoch = 2082844800;

using Box = Mp4BoxFile::Box;

// Big-endian reads inside one payload; out-of-range reads fail the payload.
class Payload
{
public:
    explicit Payload(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
    }
    int size() const { return m_bytes.size(); }
    // Sums in 64 bits, so a large count cannot wrap round to pass the check; a negative pos or
    // count is refused.
    bool has(qint64 pos, qint64 count) const
    {
        return pos >= 0 && count >= 0 && pos + count <= m_bytes.size();
    }
    // Each reader returns 0 on an out-of-range field and clears ok(), so callers may read several
    // fields and test ok() once afterwards.
    quint8 u8(qint64 pos) { return has(pos, 1) ? quint8(m_bytes.at(int(pos))) : fail<quint8>(); }
    quint16 u16(qint64 pos)
    {
        return has(pos, 2) ? qFromBigEndian<quint16>(m_bytes.constData() + pos) : fail<quint16>();
    }
    quint32 u32(qint64 pos)
    {
        return has(pos, 4) ? qFromBigEndian<quint32>(m_bytes.constData() + pos) : fail<quint32>();
    }
    quint64 u64(qint64 pos)
    {
        return has(pos, 8) ? qFromBigEndian<quint64>(m_bytes.constData() + pos) : fail<quint64>();
    }
    // Not bounds-checked: QByteArray::mid gives a shorter or empty array when the range runs off
    // the end, and it leaves ok() untouched.
    QByteArray mid(qint64 pos, int count) const { return m_bytes.mid(int(pos), count); }
    bool ok() const { return m_ok; }

private:
    // Once set, m_ok stays false for the rest of this Payload's life.
    template<typename T> T fail()
    {
        m_ok = false;
        return 0;
    }
    QByteArray m_bytes;
    bool m_ok = true;
};

// What one trak says, as far as routing and the packet list need it.
struct Track
{
    MediaStream stream;
    QByteArray handler;
    QByteArray format;
    quint32 timescale = 0;
    // Sum of count * delta over the stts runs, in the track's timescale, and the total count of
    // samples those runs cover.
    quint64 sttsDuration = 0;
    qint64 sttsCount = 0;
    // The sample and chunk tables are kept for the tracks telemetry is read
    // from (or all, on request); the others keep only their sums.
    bool tablesKept = false;
    // Sum of every sample size, used for the bit rate when no declared rate is known.
    quint64 sampleBytes = 0;
    Mp4SampleTable::Tables tables;
    bool plainEditList = true; // none, or one edit showing the whole media from its start
    quint64 editDuration = 0; // in the movie's timescale; 0: no edit list
    // The average bit rate from an AAC esds; 0 for every other track, which then gets a rate
    // worked out from its sizes.
    qint64 declaredBitRate = 0;
};

// The whole index of one file: mvhd's timescale, duration and creation time, plus the accepted
// traks in file order, so a stream index is a position in tracks.
struct Movie
{
    quint32 timescale = 0;
    quint64 duration = 0;
    QString creationTime;
    QVector<Track> tracks;
};

// (a * b + c / 2) / c as av_rescale rounds, for non-negative values.
bool rescale(quint64 a, quint64 b, quint64 c, qint64 *out)
{
    if (c == 0)
        return false;
    // Worked in 128 bits so a * b cannot overflow; for example a = 1, b = 1000000, c = 3 gives
    // (1000000 + 1) / 3 = 333333, and a = 90000, b = 1000000, c = 90000 gives 1000000.
    const unsigned __int128 r = (static_cast<unsigned __int128>(a) * b + c / 2) / c;
    using Wide = unsigned __int128;
    // A result beyond qint64 fails rather than being truncated.
    if (r > Wide(std::numeric_limits<qint64>::max()))
        return false;
    *out = qint64(r);
    return true;
}

class Reader
{
public:
    // With keepAllTables every track keeps its sample and chunk tables; packets() builds such a
    // Reader when the first pass dropped the tables it needs.
    explicit Reader(const QString &path, bool keepAllTables = false)
        : m_file(path)
        , m_keepAllTables(keepAllTables)
    {
    }
    // nullopt: beyond this reader.
    std::optional<Movie> read();
    // A whole, undamaged MP4 file without an index, which libavformat refuses.
    bool lacksIndex() const { return m_lacksIndex; }
    // The file's size is only known once read() has opened the file.
    qint64 fileSize() const { return m_file.size(); }

private:
    bool children(const Box &box, QVector<Box> *out) { return m_file.children(box, out); }
    static bool single(const QVector<Box> &boxes, const char *type, const Box **found)
    {
        return Mp4BoxFile::only(boxes, type, found);
    }
    Payload payload(const Box &box);
    bool readMvhd(const Box &box, Movie *movie);
    bool readTrak(const Box &box, Track *track);
    bool readEdts(const Box &box, Track *track);
    bool readTables(Mp4SampleTable &table, Track *track);
    bool readStsd(Mp4SampleTable &table, Track *track);
    bool readVideoEntry(Payload &entry, Track *track);
    bool readAudioEntry(Payload &entry, Track *track);
    bool readDref(const Box &box);

    Mp4BoxFile m_file;
    bool m_keepAllTables = false;
    bool m_lacksIndex = false;
};

// The content of box (header excluded) as one Payload. An empty box or one over kMaxMoovBytes
// gives an empty Payload, whose every read fails.
Payload Reader::payload(const Box &box)
{
    QByteArray bytes;
    const qint64 length = box.end - box.content;
    if (length <= 0 || length > kMaxMoovBytes)
        return Payload(QByteArray());
    // The result of readZeroFilled is not checked: bytes past the end of the file come back as
    // zeros.
    m_file.readZeroFilled(box.content, int(length), &bytes);
    return Payload(bytes);
}

// One pass over the top-level boxes collects the only moov, then its mvhd and traks are read.
// Every layout taken as beyond this reader returns nullopt, and a file whose walk ends cleanly
// with no moov sets lacksIndex.
std::optional<Movie> Reader::read()
{
    if (!m_file.open())
        return std::nullopt;
    Box box;
    Box moov;
    bool haveMoov = false;
    Mp4BoxFile::Walk walk(m_file, 0, m_file.size());
    for (int count = 0; walk.next(&box); ++count) {
        if (count >= kMaxTopLevelBoxes)
            return std::nullopt;
        // Without ftyp first, libavformat's format guess is not certain to be MOV.
        if (count == 0 && box.type != "ftyp")
            return std::nullopt;
        // Fragmented files and a second moov are turned away as soon as they are met.
        if (box.type == "moof" || box.type == "mfra" || box.type == "sidx"
            || (box.type == "moov" && haveMoov))
            return std::nullopt;
        if (box.type == "moov") {
            // A moov whose declared size runs past the end of the file is truncated; box.end alone
            // would not show it, since the walk clips it to the file.
            if (box.start + box.declaredSize > m_file.size() || box.end - box.start > kMaxMoovBytes)
                return std::nullopt;
            moov = box;
            haveMoov = true;
        }
    }
    // Bad ends the walk early on a broken header, while End means the boxes ran up to the end of
    // the file.
    if (walk.stop() == Mp4BoxFile::Header::Bad)
        return std::nullopt;
    // Only a walk that ended cleanly without a moov counts as a file lacking its index.
    if (!haveMoov) {
        m_lacksIndex = true;
        return std::nullopt;
    }
    QVector<Box> top;
    if (!children(moov, &top))
        return std::nullopt;
    Movie movie;
    const Box *mvhd = nullptr;
    // mvhd must appear exactly once: single() fails on a repeat, and a null pointer means it is
    // absent.
    if (!single(top, "mvhd", &mvhd) || !mvhd || !readMvhd(*mvhd, &movie))
        return std::nullopt;
    for (const Box &child : top) {
        if (child.type != "trak")
            continue;
        // More tracks than LibavProbe opens: its refusal stands.
        if (unsigned(movie.tracks.size()) >= LibavProbe::maxStreams)
            return std::nullopt;
        Track track;
        // One bad trak fails the whole movie instead of being skipped, so the stream indices stay
        // in step with libavformat's.
        if (!readTrak(child, &track))
            return std::nullopt;
        // Repeated track ids are renumbered by some readers; leave them.
        for (const Track &other : qAsConst(movie.tracks)) {
            if (other.stream.id == track.stream.id)
                return std::nullopt;
        }
        // Tracks are kept in the order their traks appear, which is the stream index media() and
        // packets() use.
        movie.tracks.append(track);
    }
    // Fragments and compressed headers change what libavformat makes of the tracks.
    for (const Box &child : top) {
        // Checked after the tracks, so a movie with mvex or cmov fails even when all its traks
        // read well.
        if (child.type == "mvex" || child.type == "cmov")
            return std::nullopt;
    }
    return movie;
}

// Fills the movie's timescale, duration and creation time from mvhd. Its fields follow a 4-byte
// version and flags, with 64-bit times in version 1 and 32-bit times in version 0.
bool Reader::readMvhd(const Box &box, Movie *movie)
{
    Payload p = payload(box);
    const quint8 version = p.u8(0);
    qint64 created = 0;
    // Version 1 layout: creation at 4, modification at 12, timescale at 20 and duration at 24.
    if (version == 1) {
        created = qint64(p.u64(4));
        movie->timescale = p.u32(20);
        movie->duration = p.u64(24);
    } else if (version == 0) {
        // Version 0 layout: creation at 4, modification at 8, timescale at 12 and duration at 16.
        created = p.u32(4);
        // Cameras writing Unix time: libavformat reads it as such.
        if (created > 0 && created < kMp4Epoch)
            created += kMp4Epoch;
        movie->timescale = p.u32(12);
        movie->duration = p.u32(16);
    } else {
        return false;
    }
    // The duration cap keeps duration * 1000000 inside qint64.
    if (!p.ok() || movie->timescale == 0 || movie->duration == 0
        || movie->duration > quint64(std::numeric_limits<qint64>::max() / 1000000))
        return false;
    if (created != 0) {
        // A created value that was taken as Unix time has kMp4Epoch added above, so this
        // subtraction gives the camera's number back unchanged.
        const qint64 sinceEpoch = created - kMp4Epoch;
        // Years outside 1970..9999 are formatted differently by gmtime; leave them.
        if (sinceEpoch < 0 || sinceEpoch >= 253402300800LL)
            return false;
        // The text gets six zero fractional digits and a Z, as the suffix shows.
        movie->creationTime = isoDateTimeText(QDateTime::fromSecsSinceEpoch(sinceEpoch, Qt::UTC))
            + QStringLiteral(".000000Z");
    }
    return true;
}

// Reads one trak through Mp4SampleTable, then takes the id and picture size from tkhd, checks edts
// and dinf, and reads the sample description and tables. Any refusal fails the trak.
bool Reader::readTrak(const Box &box, Track *track)
{
    Mp4SampleTable table(m_file);
    if (!table.read(box, Mp4SampleTable::Lookup::Strict))
        return false;
    const Mp4SampleTable::Boxes &boxes = table.boxes();
    // A track with no tkhd, or with a tref naming other tracks, is turned away.
    if (boxes.tkhd.type.isEmpty() || !boxes.tref.type.isEmpty())
        return false;
    Payload head = payload(boxes.tkhd);
    const quint8 version = head.u8(0);
    if (version > 1)
        return false;
    // Version 1 has 8-byte creation and modification times, so every later field sits 8 bytes
    // further on than in version 0.
    const int idAt = version == 1 ? 20 : 12;
    const int sizeAt = version == 1 ? 88 : 76;
    const quint32 id = head.u32(idAt);
    if (id > quint32(INT_MAX))
        return false;
    track->stream.id = int(id);
    const quint32 width = head.u32(sizeAt);
    const quint32 height = head.u32(sizeAt + 4);
    if (!head.ok())
        return false;
    // tkhd stores width and height as 16.16 fixed point, and only the integer part is kept:
    // 0x07800000 becomes 1920.
    track->stream.width = int(width >> 16);
    track->stream.height = int(height >> 16);
    // readEdts runs only when an edts box exists; without one plainEditList keeps its default of
    // true.
    if (!boxes.edts.type.isEmpty() && !readEdts(boxes.edts, track))
        return false;
    track->timescale = table.timescale();
    track->handler = table.handlerType();
    if (track->timescale == 0 || track->timescale > quint32(INT_MAX))
        return false;
    // dinf may be absent; when present it needs at most one dref, and a dref found must pass
    // readDref.
    if (!boxes.dinf.type.isEmpty()) {
        QVector<Box> refs;
        const Box *dref = nullptr;
        if (!children(boxes.dinf, &refs) || !single(refs, "dref", &dref)
            || (dref && !readDref(*dref)))
            return false;
    }
    // The sample table comes first, since readStsd and readTables both use what readSampleTable
    // loaded, and readTables needs the stream kind that readStsd sets.
    return table.readSampleTable() && readStsd(table, track) && readTables(table, track);
}

// Accepts between 1 and 16 data references, all self-contained: bit 0 of an entry's flags set,
// meaning its media is in this file.
bool Reader::readDref(const Box &box)
{
    // Media in another file is opened by libavformat: leave such tracks to it.
    Payload p = payload(box);
    // The entry count follows the 4-byte version and flags; each entry holds its size at 0, a type
    // at 4 and its version and flags at 8.
    const quint32 entries = p.u32(4);
    qint64 pos = 8;
    // The cap of 16 bounds the loop, and the return then fails any larger count.
    for (quint32 i = 0; i < entries && i < 16; ++i) {
        const quint32 size = p.u32(pos);
        const quint32 flags = p.u32(pos + 8) & 0xFFFFFF;
        if (!p.ok() || size < 12 || !(flags & 1))
            return false;
        // A size running past the payload makes the next u32 fail, and the loop then returns
        // false.
        pos += size;
    }
    return p.ok() && entries >= 1 && entries <= 16;
}

// Sets plainEditList and editDuration from edts. A missing elst is accepted as no edit list, and
// only a single-entry list is examined further.
bool Reader::readEdts(const Box &box, Track *track)
{
    QVector<Box> kids;
    const Box *elst = nullptr;
    if (!children(box, &kids) || !single(kids, "elst", &elst))
        return false;
    if (!elst)
        return true;
    Payload p = payload(*elst);
    const quint8 version = p.u8(0);
    const quint32 entries = p.u32(4);
    if (!p.ok() || version > 1)
        return false;
    // Lists with zero or several entries are accepted here but marked not plain, so packets()
    // later refuses them.
    if (entries != 1) {
        track->plainEditList = false;
        return true;
    }
    qint64 mediaTime;
    quint32 rate;
    // The entry follows the 8-byte header: segment duration, media time and a 16.16 rate, with
    // 64-bit duration and time in version 1 and 32-bit in version 0.
    if (version == 1) {
        track->editDuration = p.u64(8);
        mediaTime = qint64(p.u64(16));
        rate = p.u32(24);
    } else {
        track->editDuration = p.u32(8);
        mediaTime = qint32(p.u32(12));
        rate = p.u32(16);
    }
    // Plain means the edit starts at media time 0 and plays at rate 0x10000, which is 1.0 in
    // 16.16.
    track->plainEditList = p.ok() && mediaTime == 0 && rate == 0x10000;
    return p.ok();
}

bool Reader::readTables(Mp4SampleTable &table, Track *track)
{
    std::optional<Mp4SampleTable::Tables> tables = table.tables();
    // Every table must describe the same samples, and there must be some.
    if (!tables || tables->sampleCount() == 0)
        return false;
    // A run of 300 samples with delta 3003 adds 300 to sttsCount and 900900 to sttsDuration.
    for (const Mp4SampleTable::TimeRun &run : tables->timeRuns()) {
        // Negative deltas are rewritten by libavformat.
        if (run.delta > quint32(INT_MAX))
            return false;
        track->sttsCount += run.count;
        track->sttsDuration += quint64(run.delta) * run.count;
    }
    // One size for every sample is left to libavformat.
    if (tables->uniformSize() != 0)
        return false;
    // Each size is checked, and summed for the bit rate in media().
    for (qint64 i = 0; i < tables->sampleCount(); ++i) {
        const quint32 size = tables->sampleSize(i);
        // libavformat refuses such samples and leaves its figures at zero.
        if (size > 0x3FFFFFFF)
            return false;
        track->sampleBytes += size;
    }
    // Samples of another description are left out of the index.
    for (const Mp4SampleTable::ChunkRun &run : tables->chunkRuns()) {
        if (run.description != 1)
            return false;
    }
    // A track whose total time is zero has no bit rate or frame rate to give.
    if (track->sttsDuration == 0)
        return false;
    const MediaStream::Kind kind = track->stream.kind;
    // Video and audio tables are dropped after the sums unless all were asked for; packets()
    // rereads the file for those tracks.
    track->tablesKept
        = m_keepAllTables || (kind != MediaStream::Kind::Video && kind != MediaStream::Kind::Audio);
    if (track->tablesKept)
        track->tables = std::move(*tables);
    return true;
}

bool Reader::readStsd(Mp4SampleTable &table, Track *track)
{
    // Exactly one sample description is accepted, since readTables requires every chunk run to use
    // description 1.
    if (table.sampleEntryCount() != 1)
        return false;
    // The entry's bytes start with its own 8-byte box header, so the offsets in readVideoEntry and
    // readAudioEntry count from its size field.
    Payload entry(table.sampleEntry());
    track->format = table.sampleEntryType();
    if (entry.size() == 0)
        return false;
    const QByteArray &h = track->handler;
    const QByteArray &f = track->format;
    MediaStream &s = track->stream;
    // The handler must match the codec; an avc1 entry under another handler is turned away.
    if (f == "avc1" || f == "avc3" || f == "hvc1" || f == "hev1") {
        if (h != "vide")
            return false;
        s.kind = MediaStream::Kind::Video;
        s.codecName = f.startsWith("avc") ? QStringLiteral("h264") : QStringLiteral("hevc");
        return readVideoEntry(entry, track);
    }
    if (f == "mp4a") {
        if (h != "soun")
            return false;
        s.kind = MediaStream::Kind::Audio;
        s.codecName = QStringLiteral("aac");
        return readAudioEntry(entry, track);
    }
    // Text and binary samples: only handlers libavformat leaves as data first.
    if (h == "vide" || h == "soun" || h == "m1a " || h == "subp" || h == "clcp")
        return false;
    if (f == "tx3g" || f == "text") {
        s.kind = MediaStream::Kind::Subtitle;
        s.codecName = QStringLiteral("mov_text");
        return true;
    }
    if (f == "gpmd") {
        s.kind = MediaStream::Kind::Data;
        s.codecName = QStringLiteral("bin_data");
        s.width = s.height = 0;
        return true;
    }
    return false;
}

// Finds the first box of type among the boxes from pos to the entry's end.
bool findInEntry(Payload &entry, qint64 pos, const char *type, qint64 *content, qint64 *end)
{
    // Steps over sibling boxes from pos; a size below 8 or one running past the entry ends the
    // search with false rather than guessing further.
    while (entry.has(pos, 8)) {
        const quint32 size = entry.u32(pos);
        if (size < 8 || !entry.has(pos, size))
            return false;
        // content and end come back relative to this entry's own bytes.
        if (entry.mid(pos + 4, 4) == type) {
            *content = pos + 8;
            *end = pos + size;
            return true;
        }
        pos += size;
    }
    return false;
}

// A parameter set's cropping window, in chroma units.
struct Crop
{
    quint32 left = 0, right = 0, top = 0, bottom = 0;
};

// Exp-Golomb reading of a parameter set, emulation prevention removed.
class Bits
{
public:
    // Drops each 0x03 that follows two zero bytes and resets the run, so 00 00 03 01 is read as 00
    // 00 01.
    explicit Bits(const QByteArray &nal)
    {
        int zeros = 0;
        for (char c : nal) {
            if (zeros >= 2 && c == 3) {
                zeros = 0;
                continue;
            }
            zeros = c == 0 ? zeros + 1 : 0;
            m_bytes.append(c);
        }
    }
    // Reads count bits most significant first; running out of bytes clears ok() and returns 0, and
    // later reads keep failing.
    quint32 u(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_pos >= qint64(m_bytes.size()) * 8) {
                m_ok = false;
                return 0;
            }
            value = (value << 1) | ((quint8(m_bytes.at(int(m_pos / 8))) >> (7 - m_pos % 8)) & 1);
            ++m_pos;
        }
        return value;
    }
    // Counts zero bits up to a 1, then reads that many more bits: 00101 has two zeros, then bits
    // 01, giving (1 << 2) - 1 + 1 = 4. More than 31 zeros is refused.
    quint32 ue()
    {
        int zeros = 0;
        while (u(1) == 0 && m_ok) {
            if (++zeros > 31) {
                m_ok = false;
                return 0;
            }
        }
        return (quint32(1) << zeros) - 1 + u(zeros);
    }
    // Odd codes are positive and even ones negative: 1 gives 1, 2 gives -1, 3 gives 2 and 4 gives
    // -2.
    qint32 se()
    {
        const quint32 v = ue();
        return (v & 1) ? qint32((v + 1) / 2) : -qint32(v / 2);
    }
    // The cropping window when its flag is set, else none.
    Crop crop()
    {
        Crop c;
        if (u(1)) {
            c.left = ue();
            c.right = ue();
            c.top = ue();
            c.bottom = ue();
        }
        return c;
    }
    bool ok() const { return m_ok; }

private:
    QByteArray m_bytes;
    qint64 m_pos = 0;
    bool m_ok = true;
};

// The picture size a decoder reports for an H.264 SPS (NAL header included).
// False for layouts whose cropping libavcodec adjusts.
bool h264PictureSize(const QByteArray &nal, int *width, int *height)
{
    // Walks the SPS fields in order and keeps only profile_idc, the chroma format, the macroblock
    // counts, frame_mbs_only and the cropping window.
    Bits b(nal);
    // The NAL header byte, then the 16 bits after profile_idc, then seq_parameter_set_id.
    b.u(8);
    const quint32 profile = b.u(8);
    b.u(16);
    b.ue();
    quint32 chroma = 1;
    bool separate = false;
    static const QVector<quint32> high
        = {100, 110, 122, 244, 44, 83, 86, 118, 128, 138, 139, 134, 135};
    // Only the profiles in this list carry the chroma format, bit depths and scaling matrices;
    // others keep the 4:2:0 default of 1.
    if (high.contains(profile)) {
        chroma = b.ue();
        if (chroma > 3)
            return false;
        if (chroma == 3)
            separate = b.u(1);
        b.ue();
        b.ue();
        b.u(1);
        // Scaling lists are parsed only to get past them: each of the 6 or 12 lists present holds
        // 16 or 64 deltas, and once a delta makes next 0 the rest of that list is not in the
        // stream.
        if (b.u(1)) {
            for (int i = 0; i < (chroma == 3 ? 12 : 8) && b.ok(); ++i) {
                if (!b.u(1))
                    continue;
                int last = 8, next = 8;
                for (int j = 0; j < (i < 6 ? 16 : 64) && b.ok(); ++j) {
                    if (next != 0)
                        next = (last + b.se() + 256) % 256;
                    last = next == 0 ? last : next;
                }
            }
        }
    }
    // log2_max_frame_num, then the picture order count type, which decides which fields follow.
    b.ue();
    const quint32 pocType = b.ue();
    if (pocType == 0) {
        b.ue();
    } else if (pocType == 1) {
        b.u(1);
        b.se();
        b.se();
        // The cycle length is capped before the loop that reads one se() per entry.
        const quint32 cycle = b.ue();
        if (cycle > 255)
            return false;
        for (quint32 i = 0; i < cycle && b.ok(); ++i)
            b.se();
    } else if (pocType != 2) {
        return false;
    }
    // max_num_ref_frames and the gaps flag, which come before the size.
    b.ue();
    b.u(1);
    // Widths are stored minus one: 119 here gives 120 macroblocks, 1920 pixels.
    const quint32 mbWidth = b.ue() + 1;
    const quint32 mapHeight = b.ue() + 1;
    // A stream that is not frame-only adds mb_adaptive_frame_field_flag, and each map unit covers
    // two macroblock rows.
    const quint32 frameOnly = b.u(1);
    if (!frameOnly)
        b.u(1);
    b.u(1);
    const Crop crop = b.crop();
    if (!b.ok() || mbWidth > 1024 || mapHeight > 1024 || crop.left != 0)
        return false;
    // Crop offsets are in chroma units: 4:2:0 doubles both. With 120 by 68 macroblocks, frame-only
    // and crop.bottom 4, width is 1920 and height 68 * 16 - 4 * 2 = 1080.
    const quint32 unitX = (chroma == 0 || separate || chroma == 3) ? 1 : 2;
    const quint32 unitY = ((chroma == 0 || separate || chroma != 1) ? 1 : 2) * (2 - frameOnly);
    const qint64 w = qint64(mbWidth) * 16 - qint64(crop.right) * unitX;
    const qint64 h
        = qint64(mapHeight) * 16 * (2 - frameOnly) - qint64(crop.top + crop.bottom) * unitY;
    if (w <= 0 || h <= 0)
        return false;
    *width = int(w);
    *height = int(h);
    return true;
}

// The same for an HEVC SPS, with its general profile.
bool hevcPictureSize(const QByteArray &nal, int *width, int *height, int *profile)
{
    // Reads the NAL header, the VPS id, the sub-layer field and the temporal nesting flag, then
    // the general profile_tier_level.
    Bits b(nal);
    b.u(16);
    b.u(4);
    const quint32 subLayers = b.u(3);
    b.u(1);
    b.u(3);
    *profile = int(b.u(5));
    // The 32 compatibility flags, the 48 bits of constraint flags, then general_level_idc.
    b.u(32);
    b.u(32);
    b.u(16);
    b.u(8);
    // The value read into subLayers is at most 7, so eight slots cover every index the loops use.
    bool profilePresent[8] = {}, levelPresent[8] = {};
    for (quint32 i = 0; i < subLayers; ++i) {
        profilePresent[i] = b.u(1);
        levelPresent[i] = b.u(1);
    }
    // When any sub-layer flags were read, padding of 2 bits per unused slot up to 8 follows.
    if (subLayers > 0) {
        for (quint32 i = subLayers; i < 8; ++i)
            b.u(2);
    }
    // Each sub-layer with a profile adds 88 bits, and one with a level adds 8.
    for (quint32 i = 0; i < subLayers; ++i) {
        if (profilePresent[i]) {
            b.u(32);
            b.u(32);
            b.u(24);
        }
        if (levelPresent[i])
            b.u(8);
    }
    // sps_seq_parameter_set_id, then the chroma format and, for 4:4:4, the separate-planes flag.
    b.ue();
    const quint32 chroma = b.ue();
    if (chroma > 3)
        return false;
    const bool separate = chroma == 3 && b.u(1);
    const quint32 w = b.ue();
    const quint32 h = b.ue();
    const Crop crop = b.crop();
    if (!b.ok() || w == 0 || h == 0 || w > 16384 || h > 16384 || crop.left != 0)
        return false;
    // The conformance window is in chroma units: 4:2:0 doubles both offsets and 4:2:2 doubles only
    // the horizontal ones. 1920x1088 with bottom 4 at 4:2:0 gives 1920x1080.
    const quint32 subW = (chroma == 1 || chroma == 2) && !separate ? 2 : 1;
    const quint32 subH = chroma == 1 && !separate ? 2 : 1;
    const qint64 cw = qint64(w) - qint64(crop.right) * subW;
    const qint64 ch = qint64(h) - qint64(crop.top + crop.bottom) * subH;
    if (cw <= 0 || ch <= 0)
        return false;
    *width = int(cw);
    *height = int(ch);
    return true;
}

// The first parameter set of NAL type in an hvcC box body.
QByteArray hevcParameterSet(Payload &config, int type)
{
    // hvcC's array count is at byte 22; each array has its NAL type in the low 6 bits of one byte,
    // a 16-bit count, then each unit as a 16-bit length and its bytes.
    const int arrays = config.u8(22);
    qint64 pos = 23;
    for (int a = 0; a < arrays && config.ok(); ++a) {
        const int nalType = config.u8(pos) & 0x3F;
        const int count = config.u16(pos + 1);
        pos += 3;
        for (int n = 0; n < count && config.ok(); ++n) {
            const int length = config.u16(pos);
            // A unit that runs past the config is skipped, not cut short; the next length read
            // then fails and ends the loops.
            if (nalType == type && config.has(pos + 2, length))
                return config.mid(pos + 2, length);
            pos += 2 + length;
        }
    }
    return QByteArray();
}

// Takes the picture size from the visual sample entry, then demands that the avcC or hvcC
// parameter set decode to the same size before setting the profile.
bool Reader::readVideoEntry(Payload &entry, Track *track)
{
    MediaStream &s = track->stream;
    // Width and height sit at 32 and 34, counting from the entry's 8-byte header; the colour table
    // id sits at 84 and child boxes start at 86.
    s.width = entry.u16(32);
    s.height = entry.u16(34);
    // A palette follows when the colour table id is not -1.
    if (!entry.ok() || entry.u16(84) != 0xFFFF || s.width == 0 || s.height == 0)
        return false;
    qint64 at, end;
    if (s.codecName == QLatin1String("h264")) {
        // avcC holds the profile at 1, the SPS count in the low 5 bits of byte 5, the first SPS
        // length at 6 and its bytes from 8; NAL type 7 marks an SPS.
        if (!findInEntry(entry, 86, "avcC", &at, &end) || end - at < 12)
            return false;
        // The first SPS: its profile_idc and constraint flags, as the decoder reads them.
        if ((entry.u8(at + 5) & 0x1F) == 0 || entry.u16(at + 6) < 4 || at + 8 + 4 > end)
            return false;
        // The SPS's own profile_idc and constraint byte, just after its NAL header byte.
        const int profile = entry.u8(at + 9);
        const quint8 constraints = entry.u8(at + 10);
        int width = 0, height = 0;
        // The decoder reports the SPS's picture size; answer only when the
        // sample entry says the same.
        if ((entry.u8(at + 8) & 0x1F) != 7 || profile == 0 || !entry.has(at + 8, entry.u16(at + 6))
            || !h264PictureSize(entry.mid(at + 8, entry.u16(at + 6)), &width, &height)
            || width != s.width || height != s.height)
            return false;
        s.profile = profile;
        if (profile == 66 && (constraints & 0x40))
            s.profile |= 1 << 9;
        else if ((profile == 110 || profile == 122 || profile == 244) && (constraints & 0x10))
            s.profile |= 1 << 11;
        // Only a plain profile of 100 counts as high; a value with extra bits ORed in is never
        // 100.
        s.highProfile = s.profile == 100;
    } else {
        if (!findInEntry(entry, 86, "hvcC", &at, &end) || end - at < 23)
            return false;
        // The low 5 bits of hvcC byte 1 are the general profile, which must match the one inside
        // the SPS.
        const int profile = entry.u8(at + 1) & 0x1F;
        // A copy of just the hvcC body, so offsets inside it count from 0.
        Payload config(entry.mid(at, int(end - at)));
        int width = 0, height = 0, spsProfile = 0;
        // Parameter sets of NAL type 33, the SPS, are searched; an empty result fails inside
        // hevcPictureSize.
        if (profile < 1 || profile > 4
            || !hevcPictureSize(hevcParameterSet(config, 33), &width, &height, &spsProfile)
            || spsProfile != profile || width != s.width || height != s.height)
            return false;
        s.profile = profile;
        s.highProfile = false;
    }
    return entry.ok();
}

// Reads a descriptor's tag and length at *pos, moving past them.
bool descriptor(Payload &p, qint64 *pos, quint8 *tag, quint32 *length)
{
    *tag = p.u8(*pos);
    // The length takes 7 bits from each byte while the high bit is set: 0x81 0x10 gives 144. A
    // fourth byte still marked for continuation fails.
    ++*pos;
    *length = 0;
    for (int i = 0; i < 4; ++i) {
        const quint8 b = p.u8(*pos);
        ++*pos;
        *length = (*length << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return p.ok();
    }
    return false;
}

// Reads the audio entry's esds, directly or inside a wave box, and accepts AAC LC with a nonzero
// declared average bit rate.
bool Reader::readAudioEntry(Payload &entry, Track *track)
{
    MediaStream &s = track->stream;
    s.width = s.height = 0;
    const quint16 version = entry.u16(16);
    // Child boxes start after a fixed part whose size depends on the entry's version: 36, 52 or 72
    // bytes.
    const qint64 boxes = version == 0 ? 36 : version == 1 ? 52 : version == 2 ? 72 : -1;
    qint64 at, end;
    if (!entry.ok() || boxes < 0)
        return false;
    // QuickTime files keep the esds inside a "wave" box.
    if (!findInEntry(entry, boxes, "esds", &at, &end)) {
        qint64 waveAt, waveEnd;
        if (!findInEntry(entry, boxes, "wave", &waveAt, &waveEnd))
            return false;
        // The wave body is searched on its own; the offsets found are then shifted back by waveAt
        // to count from the entry's start.
        Payload wave(entry.mid(waveAt, int(waveEnd - waveAt)));
        if (!findInEntry(wave, 0, "esds", &at, &end))
            return false;
        at += waveAt;
        end += waveAt;
    }
    Payload esds(entry.mid(at, int(end - at)));
    // Skips the esds's 4-byte version and flags; the first descriptor must carry tag 3.
    qint64 pos = 4;
    quint8 tag;
    quint32 length;
    if (!descriptor(esds, &pos, &tag, &length) || tag != 0x03)
        return false;
    // After the 2-byte ES id come flags whose bits add optional fields: a 2-byte dependency id, a
    // URL with its length byte, a 2-byte OCR id.
    const quint8 flags = esds.u8(pos + 2);
    pos += 3;
    if (flags & 0x80)
        pos += 2;
    if (flags & 0x40)
        pos += 1 + esds.u8(pos);
    // Next comes the decoder configuration, tag 4: object type, stream type, 3-byte buffer size,
    // 4-byte maximum rate and 4-byte average rate, 13 bytes in all.
    if (flags & 0x20)
        pos += 2;
    if (!descriptor(esds, &pos, &tag, &length) || tag != 0x04 || esds.u8(pos) != 0x40)
        return false;
    // The average bit rate the encoder declared is what libavformat reports.
    const quint32 average = esds.u32(pos + 9);
    if (average == 0 || average >= quint32(INT_MAX))
        return false;
    track->declaredBitRate = average;
    // Past those 13 bytes comes the decoder-specific information, tag 5.
    pos += 13;
    if (!descriptor(esds, &pos, &tag, &length) || tag != 0x05 || length < 2)
        return false;
    // AAC LC only (object type 2): libavcodec's profile is the object type - 1.
    if ((esds.u8(pos) >> 3) != 2 || !esds.ok())
        return false;
    // Object type 2 gives profile 2 - 1 = 1.
    s.profile = 1;
    return true;
}

} // namespace

// The result of the single Reader pass, built once by index().
struct Mp4Probe::Index
{
    std::optional<Movie> movie;
    bool lacksIndex = false;
    qint64 fileSize = 0;
};

Mp4Probe::Mp4Probe(const QString &path)
    : m_path(path)
{
}

Mp4Probe::~Mp4Probe() = default;

// Reads the file on the first call only; later calls, from media() and packets() alike, return the
// cached result even when it holds no movie.
const Mp4Probe::Index &Mp4Probe::index()
{
    if (!m_index) {
        m_index = std::make_unique<Index>();
        Reader reader(m_path);
        m_index->movie = reader.read();
        m_index->lacksIndex = reader.lacksIndex();
        m_index->fileSize = reader.fileSize();
    }
    return *m_index;
}

// Turns the cached movie into a MediaProbe. A file only lacking its index yields a default
// MediaProbe rather than nullopt, and every other refusal is nullopt.
std::optional<MediaProbe> Mp4Probe::media()
{
    const std::optional<Movie> &movie = index().movie;
    if (!movie)
        return index().lacksIndex ? std::optional<MediaProbe>(MediaProbe()) : std::nullopt;
    MediaProbe probe;
    probe.ok = true;
    probe.creationTime = movie->creationTime;
    // For example, duration 90000 at timescale 90000 gives 1000000 microseconds.
    if (!rescale(movie->duration, 1000000, movie->timescale, &probe.durationUs))
        return std::nullopt;
    for (const Track &track : movie->tracks) {
        MediaStream s = track.stream;
        s.frames = track.sttsCount;
        const quint64 bytes = track.sampleBytes;
        if (track.declaredBitRate > 0) {
            s.bitRate = track.declaredBitRate;
        } else {
            // libavformat divides without rounding, and refuses a total it
            // cannot multiply out in 64 bits.
            const quint64 limit = quint64(std::numeric_limits<qint64>::max()) / track.timescale / 8;
            if (bytes > limit || track.sttsDuration == 0)
                return std::nullopt;
            s.bitRate = qint64(bytes * 8 * track.timescale / track.sttsDuration);
        }
        if (s.kind == MediaStream::Kind::Video) {
            // Samples per unit of time, reduced: timescale 30000, 300 samples and duration 300300
            // give 9000000 / 300300, and dividing by the gcd 300 leaves 30000 / 1001.
            const quint64 num = quint64(track.timescale) * quint64(track.sttsCount);
            const quint64 den = track.sttsDuration;
            const quint64 g = std::gcd(num, den);
            if (num / g > quint64(INT_MAX) || den / g > quint64(INT_MAX))
                return std::nullopt;
            s.frameRateNum = int(num / g);
            s.frameRateDen = int(den / g);
        } else {
            s.frameRateNum = 0;
            s.frameRateDen = 0;
        }
        probe.streams.append(s);
    }
    return probe;
}

// Gives the file offset and size of each sample of one stream, as samples() returns them for
// maxSamples, or nullopt where libavformat's packets could differ.
std::optional<QVector<SampleRef>> Mp4Probe::packets(int streamIndex, int maxSamples)
{
    const std::optional<Movie> &movie = index().movie;
    if (!movie || streamIndex < 0 || streamIndex >= movie->tracks.size() || maxSamples < 0)
        return std::nullopt;
    const Track *kept = &movie->tracks[streamIndex];
    // A video or audio track's tables are read again when asked for.
    std::optional<Movie> whole;
    // The first pass dropped this track's tables, so the file is read again with all tables kept
    // and the track at the same index is used.
    if (!kept->tablesKept) {
        whole = Reader(m_path, true).read();
        if (!whole || streamIndex >= whole->tracks.size())
            return std::nullopt;
        kept = &whole->tracks[streamIndex];
    }
    const Track &track = *kept;
    // An edit list that hides samples changes which packets libavformat returns.
    if (!track.plainEditList)
        return std::nullopt;
    // The edit, in the movie's timescale, is rescaled to the track's and must cover every sample:
    // 10000 at 1000 becomes 900000 at 90000, which must be at least sttsDuration.
    if (track.editDuration > 0) {
        qint64 shown = 0;
        if (!rescale(track.editDuration, track.timescale, movie->timescale, &shown)
            || quint64(shown) < track.sttsDuration)
            return std::nullopt;
    }
    // Empty packets come out of libavformat differently.
    const Mp4SampleTable::Tables &tables = track.tables;
    for (qint64 i = 0; i < tables.sampleCount(); ++i) {
        if (tables.sampleSize(i) == 0)
            return std::nullopt;
    }
    // The file size read in the first pass goes to samples() along with the cap.
    const std::optional<QVector<Mp4SampleTable::Sample>> samples
        = tables.samples(index().fileSize, maxSamples);
    if (!samples)
        return std::nullopt;
    QVector<SampleRef> refs;
    refs.reserve(samples->size());
    for (const Mp4SampleTable::Sample &sample : *samples)
        refs.append({sample.offset, int(sample.size)});
    return refs;
}
