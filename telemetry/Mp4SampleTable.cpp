/*
 * Reads one track's index from an MP4/MOV file in stages. read() finds the boxes from trak down to
 * stbl and takes the clock and handler type. readSampleTable() then finds the boxes inside stbl
 * and checks the first sample entry. tables() decodes the four sample tables into a Tables value,
 * whose samples() walks chunks, sizes and time runs together to place each sample. The Lookup
 * given to read() decides how find() locates every later box, so read() must come before the other
 * readers; every count taken from the file is checked against maxSamples and its box's bytes
 * before it indexes anything.
 */
#include "telemetry/Mp4SampleTable.h"

#include <QtEndian>
#include <limits>

namespace {

// A sample entry larger than this is no camera's (the whole index of one is
// well below it).
constexpr quint32 kMaxEntryBytes = 64 * 1024 * 1024;
// Chunk offsets beyond this cannot be added to without overflow.
constexpr quint64 kMaxOffset = quint64(std::numeric_limits<qint64>::max() / 2);

// A box left default-constructed has an empty type, which marks it as not found.
bool present(const Mp4BoxFile::Box &box)
{
    return !box.type.isEmpty();
}

// Of two boxes of one kind (stsz and stz2, stco and co64), the one found
// first; only the first-found lookup can have both.
const Mp4BoxFile::Box &earlier(const Mp4BoxFile::Box &a, const Mp4BoxFile::Box &b)
{
    // Falls back to b when a is absent, and b may be absent too; content() then yields nothing and
    // the caller's has() check fails.
    return present(a) && (!present(b) || a.start < b.start) ? a : b;
}

// Big-endian fields of a box's content.
bool has(const QByteArray &bytes, qint64 pos, qint64 count)
{
    // Fails on a negative pos or count, so callers may pass products computed in qint64 without
    // checking their sign.
    return pos >= 0 && count >= 0 && pos + count <= bytes.size();
}

quint32 be32(const QByteArray &bytes, qint64 pos)
{
    // Reads unchecked: callers must first confirm has(bytes, pos, 4).
    return qFromBigEndian<quint32>(bytes.constData() + pos);
}

// Sizes 1, 2 and 4 read that many bytes; any other size reads 8.
quint64 be(const QByteArray &bytes, qint64 pos, int size)
{
    const char *p = bytes.constData() + pos;
    switch (size) {
    case 1:
        return quint8(*p);
    case 2:
        return qFromBigEndian<quint16>(p);
    case 4:
        return qFromBigEndian<quint32>(p);
    default:
        return qFromBigEndian<quint64>(p);
    }
}

} // namespace

Mp4SampleTable::Mp4SampleTable(Mp4BoxFile &file)
    : m_file(file)
{
}

// First walks the children in file order and fills each empty wanted slot with the first child of
// its type; it stops once all are filled, the walk ends, or leadsOn has been taken, and reports
// success even when nothing was found. Strict lists every child and fails when that list cannot be
// had or only() rejects a wanted type; a type that is simply absent leaves its slot empty and
// still succeeds.
bool Mp4SampleTable::find(const Box &parent,
                          std::initializer_list<std::pair<const char *, Box *>> wanted,
                          const char *leadsOn)
{
    if (m_lookup == Lookup::First) {
        Mp4BoxFile::Walk walk(m_file, parent);
        Box child;
        size_t missing = wanted.size();
        // missing drops only when a slot is filled, so a later duplicate never replaces the first,
        // and the walk ends as soon as every type is found.
        while (missing > 0 && walk.next(&child)) {
            for (const auto &[type, box] : wanted) {
                if (!present(*box) && child.type == type) {
                    *box = child;
                    --missing;
                }
            }
            // Checked after the slots are filled, so the leadsOn box itself is still taken before
            // the walk stops.
            if (leadsOn && child.type == leadsOn)
                break;
        }
        return true;
    }
    QVector<Box> children;
    if (!m_file.children(parent, &children))
        return false;
    for (const auto &[type, box] : wanted) {
        const Box *found = nullptr;
        if (!Mp4BoxFile::only(children, type, &found))
            return false;
        if (found)
            *box = *found;
    }
    return true;
}

bool Mp4SampleTable::read(const Box &trak, Lookup lookup)
{
    // Every field is reset so that reusing the object for another track keeps nothing from the
    // last one.
    m_lookup = lookup;
    m_boxes = Boxes();
    m_handler.clear();
    m_format.clear();
    m_entryCount = m_entrySize = m_timescale = 0;
    m_duration = 0;
    Boxes &b = m_boxes;
    // A missing mdia or minf ends the read even under First, since stbl cannot be reached without
    // them.
    if (!find(trak, {{"tkhd", &b.tkhd}, {"edts", &b.edts}, {"tref", &b.tref}, {"mdia", &b.mdia}},
              "mdia")
        || !present(b.mdia)
        || !find(b.mdia, {{"mdhd", &b.mdhd}, {"hdlr", &b.hdlr}, {"minf", &b.minf}}, "minf"))
        return false;
    // Read while the window still holds them, before the walk moves on.
    const bool clock = readClock();
    const bool handler = readHandler();
    if (!present(b.minf) || !find(b.minf, {{"dinf", &b.dinf}, {"stbl", &b.stbl}}, "stbl")
        || !present(b.stbl))
        return false;
    // Under First a missing or unreadable clock or handler is not fatal; only Strict needs both.
    return lookup == Lookup::First || (clock && handler);
}

// Uses the stbl and lookup mode that read() stored, so it fails when read() found no stbl.
bool Mp4SampleTable::readSampleTable(const char *upTo)
{
    Boxes &b = m_boxes;
    if (!present(b.stbl)
        || !find(b.stbl,
                 {{"stsd", &b.stsd},
                  {"stts", &b.stts},
                  {"stsz", &b.stsz},
                  {"stz2", &b.stz2},
                  {"stsc", &b.stsc},
                  {"stco", &b.stco},
                  {"co64", &b.co64}},
                 upTo))
        return false;
    const bool entry = readSampleDescription();
    // The != comparisons demand exactly one of stsz or stz2 and exactly one of stco or co64, so
    // under Strict both or neither fails.
    return m_lookup == Lookup::First
        || (entry && present(b.stts) && present(b.stsc) && present(b.stsz) != present(b.stz2)
            && present(b.stco) != present(b.co64));
}

bool Mp4SampleTable::readClock()
{
    const Box &mdhd = m_boxes.mdhd;
    quint32 versionAndFlags = 0;
    // The first word holds the version in its top byte and the flags below it.
    if (!present(mdhd) || !m_file.readBe32(mdhd.content, mdhd.end, &versionAndFlags))
        return false;
    const quint32 version = versionAndFlags >> 24;
    if (version > 1)
        return false;
    // Version 0 has 32-bit creation and modification times, putting the timescale at content + 12;
    // version 1 has 64-bit times, so it sits at content + 20.
    const qint64 at = mdhd.content + (version == 1 ? 20 : 12);
    if (!m_file.readBe32(at, mdhd.end, &m_timescale))
        return false;
    // The duration is not needed to take the track: a box cut after the
    // timescale leaves it 0.
    quint32 high = 0, low = 0;
    if (version == 1 && m_file.readBe32(at + 4, mdhd.end, &high)
        && m_file.readBe32(at + 8, mdhd.end, &low))
        m_duration = quint64(high) << 32 | low;
    else if (version == 0 && m_file.readBe32(at + 4, mdhd.end, &low))
        m_duration = low;
    return true;
}

bool Mp4SampleTable::readHandler()
{
    const Box &hdlr = m_boxes.hdlr;
    quint32 type = 0;
    // The handler type follows the version-and-flags word and a 4-byte pre_defined field, at
    // content + 8.
    if (!present(hdlr) || !m_file.readBe32(hdlr.content + 8, hdlr.end, &type))
        return false;
    m_handler = QByteArray(4, '\0');
    // Written back big-endian so the four characters keep the order they have in the file.
    qToBigEndian(type, m_handler.data());
    return true;
}

bool Mp4SampleTable::readSampleDescription()
{
    const Box &stsd = m_boxes.stsd;
    quint32 type = 0;
    // stsd holds the entry count at content + 4; the first entry starts at content + 8 with its
    // size, followed by its format at content + 12.
    if (!present(stsd) || !m_file.readBe32(stsd.content + 4, stsd.end, &m_entryCount)
        || !m_file.readBe32(stsd.content + 8, stsd.end, &m_entrySize)
        || !m_file.readBe32(stsd.content + 12, stsd.end, &type))
        return false;
    m_format = QByteArray(4, '\0');
    qToBigEndian(type, m_format.data());
    // Size, type, six reserved bytes and the data reference index at least.
    return m_entryCount >= 1 && m_entrySize >= 16
        && qint64(m_entrySize) <= stsd.end - (stsd.content + 8);
}

QByteArray Mp4SampleTable::sampleEntry()
{
    const Box &stsd = m_boxes.stsd;
    QByteArray entry;
    // The checks are repeated because readSampleDescription() stores m_entrySize even when it
    // rejects it; the kMaxEntryBytes cap keeps the int cast in range.
    if (!present(stsd) || m_entrySize < 16 || m_entrySize > kMaxEntryBytes
        || qint64(m_entrySize) > stsd.end - (stsd.content + 8)
        || !m_file.readZeroFilled(stsd.content + 8, int(m_entrySize), &entry))
        return QByteArray();
    return entry;
}

QByteArray Mp4SampleTable::content(const Box &box, int headerBytes, int entryBytes)
{
    // Caps the read: stts can take at most 8 + 4194304 × 8 = 33554440 bytes, so a box claiming
    // more is cut there and int(length) cannot overflow.
    const qint64 length
        = qMin<qint64>(box.end - box.content, headerBytes + maxSamples * entryBytes);
    QByteArray bytes;
    if (!present(box) || length <= 0 || !m_file.readZeroFilled(box.content, int(length), &bytes))
        return QByteArray();
    return bytes;
}

bool Mp4SampleTable::readTimeRuns(Tables *t)
{
    const QByteArray stts = content(m_boxes.stts, 8, 8);
    if (!has(stts, 4, 4))
        return false;
    // stts: version and flags, the run count at 4, then pairs of count and delta from 8.
    const quint32 count = be32(stts, 4);
    // The count is bounded first so that count × 8 in qint64 stays small.
    if (count > maxSamples || !has(stts, 8, qint64(count) * 8))
        return false;
    t->m_timeRuns.resize(int(count));
    qint64 samples = 0;
    for (int i = 0; i < int(count); ++i) {
        TimeRun &run = t->m_timeRuns[i];
        run.count = be32(stts, 8 + qint64(i) * 8);
        run.delta = be32(stts, 12 + qint64(i) * 8);
        samples += run.count;
        // The running total is bounded, so a run claiming 4294967295 samples fails here rather
        // than later.
        if (samples > maxSamples)
            return false;
    }
    return true;
}

bool Mp4SampleTable::readSizes(Tables *t)
{
    // stsz holds a uniform size at 4 and the count at 8; stz2 keeps the bits per size in the low
    // byte at 4; entries start at 12 in both.
    const Box &box = earlier(m_boxes.stsz, m_boxes.stz2);
    const bool listed = box.type == "stsz";
    QByteArray sizes = content(box, 12, 4);
    if (!has(sizes, 4, 8))
        return false;
    const quint32 field = be32(sizes, 4);
    const quint32 count = be32(sizes, 8);
    if (count > maxSamples)
        return false;
    t->m_sampleCount = count;
    int bytes = 4;
    if (listed) {
        t->m_uniformSize = field;
        // A non-zero uniform size means no per-sample list, so m_sizes stays empty and
        // sampleSize() returns the uniform value.
        if (field != 0)
            return true;
    } else {
        // 4-bit sizes are written by no camera.
        if ((field & 0xFF) != 8 && (field & 0xFF) != 16)
            return false;
        // A field of 16 gives 2 bytes an entry, a field of 8 gives 1.
        bytes = int((field & 0xFF) / 8);
    }
    if (!has(sizes, 12, qint64(count) * bytes))
        return false;
    // The whole content is kept, and entries are decoded on demand from byte 12.
    t->m_sizes = std::move(sizes);
    t->m_sizesAt = 12;
    t->m_sizeBytes = bytes;
    return true;
}

bool Mp4SampleTable::readChunkRuns(Tables *t)
{
    const QByteArray stsc = content(m_boxes.stsc, 8, 12);
    if (!has(stsc, 4, 4))
        return false;
    const quint32 count = be32(stsc, 4);
    // An empty stsc is refused because tables() calls last() on the runs.
    if (count == 0 || count > maxSamples || !has(stsc, 8, qint64(count) * 12))
        return false;
    QVector<ChunkRun> &runs = t->m_chunkRuns;
    runs.resize(int(count));
    for (int i = 0; i < int(count); ++i) {
        const qint64 at = 8 + qint64(i) * 12;
        ChunkRun &run = runs[i];
        run.firstChunk = be32(stsc, at);
        run.samplesPerChunk = be32(stsc, at + 4);
        run.description = be32(stsc, at + 8);
        // Runs start at chunk 1 and rise; a chunk of no samples is no chunk.
        if (run.samplesPerChunk == 0 || (i == 0 && run.firstChunk != 1)
            || (i > 0 && run.firstChunk <= runs[i - 1].firstChunk))
            return false;
    }
    return true;
}

bool Mp4SampleTable::readChunkOffsets(Tables *t)
{
    const Box &box = earlier(m_boxes.stco, m_boxes.co64);
    const bool wide = box.type == "co64";
    const int bytes = wide ? 8 : 4;
    QByteArray offsets = content(box, 8, bytes);
    if (!has(offsets, 4, 4))
        return false;
    const quint32 count = be32(offsets, 4);
    if (count == 0 || count > maxSamples || !has(offsets, 8, qint64(count) * bytes))
        return false;
    // Only co64 entries can exceed kMaxOffset; 32-bit stco offsets never do. The bound keeps
    // offset + size in samples() from overflowing.
    for (quint32 i = 0; wide && i < count; ++i) {
        if (qFromBigEndian<quint64>(offsets.constData() + 8 + qint64(i) * 8) > kMaxOffset)
            return false;
    }
    t->m_chunkCount = count;
    t->m_offsets = std::move(offsets);
    t->m_offsetsAt = 8;
    t->m_offsetBytes = bytes;
    return true;
}

std::optional<Mp4SampleTable::Tables> Mp4SampleTable::tables()
{
    Tables t;
    if (!readTimeRuns(&t) || !readSizes(&t) || !readChunkRuns(&t) || !readChunkOffsets(&t))
        return std::nullopt;
    qint64 timed = 0;
    for (const TimeRun &run : qAsConst(t.m_timeRuns))
        timed += run.count;
    // firstChunk counts from 1, so with 3 chunks a last run starting at chunk 4 names a chunk that
    // does not exist.
    if (timed != t.m_sampleCount || t.m_chunkRuns.last().firstChunk > t.m_chunkCount)
        return std::nullopt;
    return t;
}

std::optional<QVector<Mp4SampleTable::Sample>> Mp4SampleTable::samples(int max)
{
    // Decodes the tables afresh on each call; nothing is cached between calls.
    const std::optional<Tables> t = tables();
    if (!t)
        return std::nullopt;
    return t->samples(m_file.size(), max);
}

quint32 Mp4SampleTable::Tables::sampleSize(qint64 sample) const
{
    // No bounds check: sample must be below sampleCount(), which samples() ensures beforehand.
    if (m_uniformSize != 0)
        return m_uniformSize;
    return quint32(be(m_sizes, m_sizesAt + sample * m_sizeBytes, m_sizeBytes));
}

qint64 Mp4SampleTable::Tables::chunkOffset(qint64 chunk) const
{
    // chunk counts from 0 here, while ChunkRun::firstChunk counts from 1.
    return qint64(be(m_offsets, m_offsetsAt + chunk * m_offsetBytes, m_offsetBytes));
}

std::optional<QVector<Mp4SampleTable::Sample>> Mp4SampleTable::Tables::samples(qint64 fileSize,
                                                                               int max) const
{
    const qint64 count = m_sampleCount;
    // Rechecks the buffers, so a default-constructed Tables yields nullopt rather than an
    // out-of-range read.
    if (m_chunkRuns.isEmpty() || count < 0 || count > maxSamples
        || (m_uniformSize == 0 && !has(m_sizes, m_sizesAt, count * m_sizeBytes))
        || !has(m_offsets, m_offsetsAt, m_chunkCount * m_offsetBytes))
        return std::nullopt;
    QVector<Sample> out;
    // A negative max reserves nothing and keeps nothing, though every sample is still checked.
    out.reserve(int(qBound<qint64>(0, max, count)));
    qint64 sample = 0;
    int run = 0;
    int timeRun = 0;
    quint32 timedInRun = 0;
    quint64 time = 0;
    for (qint64 chunk = 0; chunk < m_chunkCount && sample < count; ++chunk) {
        // Runs starting at chunks 1 (2 samples) and 3 (1 sample) give zero-based chunks 0 and 1
        // two samples each, and chunk 2 onward one.
        while (run + 1 < m_chunkRuns.size()
               && quint64(chunk + 1) >= m_chunkRuns[run + 1].firstChunk)
            ++run;
        qint64 offset = chunkOffset(chunk);
        // Samples in a chunk lie back to back from its offset, so each one starts where the
        // previous ended.
        for (quint32 k = 0; k < m_chunkRuns[run].samplesPerChunk && sample < count; ++k, ++sample) {
            const quint32 size = sampleSize(sample);
            if (offset < 0 || offset + qint64(size) > fileSize)
                return std::nullopt;
            // Steps past exhausted time runs, including runs of zero samples.
            while (timeRun < m_timeRuns.size() && timedInRun == m_timeRuns[timeRun].count) {
                ++timeRun;
                timedInRun = 0;
            }
            if (timeRun == m_timeRuns.size())
                return std::nullopt;
            if (out.size() < max)
                out.append({offset, size, time});
            // Runs {2, 1001} then {1, 500} give decode times 0, 1001 and 2002.
            time += m_timeRuns[timeRun].delta;
            ++timedInRun;
            offset += size;
        }
    }
    // The chunks ran out before every sized sample was placed; chunks left over after the last
    // sample are ignored.
    if (sample != count)
        return std::nullopt;
    return out;
}
